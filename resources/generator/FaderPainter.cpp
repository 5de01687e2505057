#include "FaderPainter.h"

#include "Lettering.h"
#include "Palette.h"

#include <cmath>

namespace
{
    struct ScaleMark
    {
        const char* text;
        double value;   // fader position; the level is 40 log10 (value) dB, the fader scales by its square
        bool major;
    };

    /** The infinity sign as a stroked figure of eight lying on its side, centred on (0, 0). The
        font's own sign is barely half as tall as its digits at the scale's size; this one is
        drawn about three quarters as tall as a digit and twice as wide, so it reads like the
        other marks. */
    juce::Path infinitySign (float width, float height)
    {
        // A lemniscate: x = cos t / (1 + sin^2 t), y = sin t cos t / (1 + sin^2 t), whose height
        // is 1 / sqrt 2 of its half-width; stretched to the size asked for.
        juce::Path sign;
        constexpr int steps = 96;

        for (int i = 0; i <= steps; ++i)
        {
            const auto t = juce::MathConstants<float>::twoPi * (float) i / (float) steps;
            const auto d = 1.0f + std::sin (t) * std::sin (t);
            const juce::Point<float> p (0.5f * width * std::cos (t) / d,
                                        height * std::sqrt (2.0f) * std::sin (t) * std::cos (t) / d);

            if (i == 0)
                sign.startNewSubPath (p);
            else
                sign.lineTo (p);
        }

        sign.closeSubPath();
        return sign;
    }

    /** "-" and the infinity sign, ending (alignRight) or starting at x, with the sign centred on
        the digits' middle height above the baseline and set on whole pixels. */
    void drawMinusInfinity (juce::Graphics& g, const juce::Font& font, juce::Colour colour,
                            float x, int baselineY, bool alignRight)
    {
        const auto digit = Lettering::inkBounds ("0", font);
        const auto minus = Lettering::inkBounds ("-", font);

        // Outer size, stroke included: about three quarters of a digit's height, and an odd
        // number of pixels each way so that the crossing falls on a pixel's centre.
        constexpr float stroke = 1.2f;
        const auto outerHeight = (float) (2 * juce::roundToInt (digit.getHeight() * 0.36f) + 1);
        const auto outerWidth = 2.0f * outerHeight - 1.0f;
        constexpr float gap = 1.0f;

        const auto total = std::ceil (minus.getWidth()) + gap + outerWidth;
        const auto left = std::round (alignRight ? x - total : x);

        Lettering::drawAligned (g, "-", font, colour, left, baselineY, false);

        const juce::Point<float> centre (left + std::ceil (minus.getWidth()) + gap + 0.5f * outerWidth,
                                         std::floor ((float) baselineY + digit.getCentreY()) + 0.5f);
        g.setColour (colour);
        g.strokePath (infinitySign (outerWidth - stroke, outerHeight - stroke),
                      juce::PathStrokeType (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (centre));
    }
}

void FaderPainter::paintTrack (juce::Graphics& g, const PanelLayout::Fader& fader)
{
    const auto area = fader.bounds.toFloat();
    const auto centreX = area.getCentreX();
    const auto top = area.getY() + PanelLayout::faderTravelTop - 5.0f;
    const auto bottom = area.getY() + PanelLayout::faderTravelBottom + 5.0f;
    const auto slot = juce::Rectangle<float> (centreX - 3.0f, top, 6.0f, bottom - top);

    // The slot: a recessed channel, darker at the top where the panel edge shades it.
    g.setColour (Palette::edgeLight().withAlpha (0.6f));
    g.fillRoundedRectangle (slot.expanded (1.0f).translated (0.0f, 1.0f), 3.5f);
    g.setColour (Palette::edgeDark());
    g.fillRoundedRectangle (slot.expanded (1.0f), 3.5f);
    juce::ColourGradient inside (juce::Colour (0xff020202), centreX, slot.getY(),
                                 juce::Colour (0xff141215), centreX, slot.getY() + 10.0f, false);
    g.setGradientFill (inside);
    g.fillRoundedRectangle (slot, 3.0f);

    const ScaleMark marks[] = {
        { "0dB", 1.0,                         true },
        { "-6",  std::pow (10.0, -6.0 / 40.0),  false },
        { "-12", std::pow (10.0, -12.0 / 40.0), false },
        { "-24", std::pow (10.0, -24.0 / 40.0), false },
        { nullptr, 0.0,                       true },
    };

    const auto tickInner = fader.scaleOnLeft ? area.getX() - 3.0f : area.getRight() + 3.0f;
    const auto tickDirection = fader.scaleOnLeft ? -1.0f : 1.0f;
    const auto font = Palette::font (9.5f, true, 0.02f);

    for (const auto& mark : marks)
    {
        const auto y = std::round (area.getY() + PanelLayout::faderHandleCentreY (mark.value)) + 0.5f;
        const auto length = mark.major ? 7.0f : 4.0f;
        g.setColour (mark.major ? Palette::text() : Palette::textDim());
        g.drawLine (tickInner, y, tickInner + tickDirection * length, y, 1.0f);

        const auto textX = tickInner + tickDirection * (length + 3.0f);
        const auto colour = mark.major ? Palette::text() : Palette::textDim();

        if (mark.text != nullptr)
            Lettering::drawAligned (g, mark.text, font, colour, textX, (int) y + 3, fader.scaleOnLeft);
        else
            drawMinusInfinity (g, font, colour, textX, (int) y + 3, fader.scaleOnLeft);
    }

    Lettering::drawCentred (g, fader.label, Palette::font (11.0f, true, 0.18f), Palette::text(),
                            centreX, (int) area.getBottom() + 15, true);
}

void FaderPainter::paintHandle (juce::Graphics& g, double value)
{
    const auto centreY = PanelLayout::faderHandleCentreY (value);
    const auto cap = juce::Rectangle<float> (3.0f, centreY - 7.0f, (float) frameWidth - 6.0f, 14.0f);

    // Shadow: a few soft layers under and below the cap, kept close so the frame stays clear.
    for (int i = 3; i >= 1; --i)
    {
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        g.fillRoundedRectangle (cap.expanded ((float) i * 0.7f).translated (0.0f, 1.5f), 3.0f + (float) i);
    }

    juce::ColourGradient body (juce::Colour (0xff66626a), 0.0f, cap.getY(),
                               juce::Colour (0xff1d1b1f), 0.0f, cap.getBottom(), false);
    body.addColour (0.48, juce::Colour (0xff38353b));
    body.addColour (0.52, juce::Colour (0xff2b282e));
    g.setGradientFill (body);
    g.fillRoundedRectangle (cap, 2.5f);

    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.drawHorizontalLine ((int) cap.getY() + 1, cap.getX() + 2.0f, cap.getRight() - 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRoundedRectangle (cap, 2.5f, 0.8f);

    // Grip lines either side of the index line, and the index line that reads against the scale.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (juce::Rectangle<float> (cap.getX() + 3.0f, centreY - 4.0f, cap.getWidth() - 6.0f, 1.0f));
    g.fillRect (juce::Rectangle<float> (cap.getX() + 3.0f, centreY + 3.0f, cap.getWidth() - 6.0f, 1.0f));
    g.setColour (Palette::pointer());
    g.fillRect (juce::Rectangle<float> (cap.getX() + 1.5f, centreY - 0.75f, cap.getWidth() - 3.0f, 1.5f));
}

juce::Image FaderPainter::renderStrip()
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * PanelLayout::faderFrames, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < PanelLayout::faderFrames; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ 0, frame * frameHeight });
        g.reduceClipRegion (0, 0, frameWidth, frameHeight);
        paintHandle (g, (double) frame / (double) (PanelLayout::faderFrames - 1));
    }

    return strip;
}

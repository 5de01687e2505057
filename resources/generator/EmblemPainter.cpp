/*
 * Draws a wave mark inside a ring and uses it for the logo in the top strip and for the About
 * image. makeWave builds the path, paintEmblem strokes the ring and the wave at any size, and the
 * two callers place the mark with lettering.
 */
#include "EmblemPainter.h"

#include "Lettering.h"
#include "Palette.h"

static juce::Path makeWave (juce::Point<float> centre, float radius)
{
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;
    // The wave spans 1.24 radii and swings 0.36 radius either side of the centre line, which keeps
    // it inside the ring.
    const auto halfWidth = radius * 0.62f;
    const auto amplitude = radius * 0.36f;
    const auto left = centre.x - halfWidth;

    auto xAt = [&] (float phase) { return left + phase * 2.0f * halfWidth; };
    auto yAt = [&] (float phase) { return centre.y - amplitude * std::sin (twoPi * phase); };

    juce::Path wave;
    wave.startNewSubPath (xAt (0.0f), yAt (0.0f));

    // The first half is 24 straight segments along the sine, from phase 0 to 0.5.
    for (int i = 1; i <= 24; ++i)
        wave.lineTo (xAt (0.5f * (float) i / 24.0f), yAt (0.5f * (float) i / 24.0f));

    // The second half is held and quantised: three held samples on a coarse amplitude grid.
    constexpr int heldSamples = 3;
    const auto levelStep = amplitude * 0.5f;

    for (int i = 0; i < heldSamples; ++i)
    {
        const auto startPhase = 0.5f + 0.5f * (float) i / heldSamples;
        const auto endPhase = 0.5f + 0.5f * (float) (i + 1) / heldSamples;
        const auto samplePhase = 0.5f * (startPhase + endPhase);
        // Each step takes the wave at its middle phase, rounded to half an amplitude. Middles
        // 0.583, 0.75 and 0.917 give sines of -0.5, -1 and -0.5, so the levels are 0.5, 1 and 0.5
        // amplitude below the centre.
        const auto level = centre.y + levelStep * std::round ((yAt (samplePhase) - centre.y) / levelStep);
        wave.lineTo (xAt (startPhase), level);
        wave.lineTo (xAt (endPhase), level);
    }

    wave.lineTo (xAt (1.0f), centre.y);
    return wave;
}

void EmblemPainter::paintEmblem (juce::Graphics& g, juce::Point<float> centre, float radius,
                                 juce::Colour ringColour, juce::Colour waveColour)
{
    // The ring is stroked inside the circle of the given radius; at radius 11 its width is
    // max(1.2, 1.21) = 1.21.
    const auto ringWidth = juce::jmax (1.2f, radius * 0.11f);
    g.setColour (ringColour);
    g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre)
                       .reduced (ringWidth * 0.5f), ringWidth);

    g.setColour (waveColour);
    g.strokePath (makeWave (centre, radius),
                  juce::PathStrokeType (juce::jmax (1.3f, radius * 0.12f), juce::PathStrokeType::mitered,
                                        juce::PathStrokeType::rounded));
}

void EmblemPainter::paintMakerLogo (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto centreY = (float) area.getCentreY();
    const auto markRadius = 9.5f;
    const juce::Point<float> markCentre ((float) area.getX() + 12.0f, centreY);

    paintEmblem (g, markCentre, markRadius, Palette::text(), Palette::accent());

    // The wordmark stays inside the logo's hot spot, clear of the preset arrow beside it.
    const juce::String word ("KORVEL");
    const auto left = markCentre.x + markRadius + 6.0f;
    const auto room = (float) area.getRight() - 4.0f - left;
    auto font = Palette::font (12.0f, true, 0.14f);

    // The letters are tightened by 0.01 of kerning at a time until their ink fits the room.
    while (Lettering::inkBounds (word, font).getWidth() > room)
        font = font.withExtraKerningFactor (font.getExtraKerningFactor() - 0.01f);

    Lettering::drawAligned (g, word, font, Palette::text(), left, (int) centreY + 5, false);
}

juce::Image EmblemPainter::renderAboutLogo()
{
    juce::Image logo (juce::Image::ARGB, 109, 77, true);
    juce::Graphics g (logo);

    // Centred on x 54.5, half the 109 px width; the ring spans y 3 to 51 and the word sits on
    // baseline 71.
    paintEmblem (g, { 54.5f, 27.0f }, 24.0f, Palette::text(), Palette::accent());
    Lettering::drawCentred (g, "KORVEL", Palette::font (14.0f, true, 0.22f), Palette::text(), 54.5f, 71);
    return logo;
}

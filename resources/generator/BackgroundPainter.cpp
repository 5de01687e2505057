/*
 * Paints the panel in layers onto one opaque image, each helper drawing over what the earlier ones
 * left. The layers are the ground with its gradients and grain, the top strip, the power bezel,
 * four screws, the fader tracks, the knob scales and titles, the rule with its word, and the
 * product name with its badge. Positions come from PanelLayout and the constants above, and the
 * call order in renderPanel is the stacking order.
 */
#include "BackgroundPainter.h"

#include "EmblemPainter.h"
#include "FaderPainter.h"
#include "KnobPainter.h"
#include "Lettering.h"
#include "Palette.h"

namespace
{
    constexpr int upperTitleBaseline = 327;
    constexpr int lowerTitleBaseline = 438;
    constexpr int envelopeRuleY = 342;
    const juce::Point<float> powerCentre { 360.0f, 56.0f };

    /** A faint, fixed grain that keeps the long gradients from banding. */
    void addGrain (juce::Image& image)
    {
        // The fixed seed gives the same grain on every run, so the generated images are identical
        // each time.
        juce::Random random (0x5eed);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto colour = pixels.getPixelColour (x, y);
                // delta lies within ±0.006, so after the factor of 4 a pixel is brightened or
                // darkened by at most 0.024.
                const auto delta = (random.nextFloat() - 0.5f) * 0.012f;
                pixels.setPixelColour (x, y, delta > 0 ? colour.brighter (delta * 4.0f) : colour.darker (-delta * 4.0f));
            }
        }
    }

    void paintGround (juce::Graphics& g, juce::Image& panel)
    {
        g.setGradientFill ({ Palette::panelTop(), 0.0f, 0.0f, Palette::panelBottom(), 0.0f, (float) PanelLayout::height, false });
        g.fillAll();

        // A soft pool of light behind the main knob gives the panel depth.
        const juce::Point<float> glowCentre { 201.5f, 150.0f };
        // For a radial gradient, the second point sets the radius: here the white fades out over
        // 210 px.
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.045f), glowCentre,
                             juce::Colours::white.withAlpha (0.0f), glowCentre.translated (210.0f, 0.0f), true });
        g.fillAll();

        // Corners fall off into shadow, keeping the eye on the controls.
        const juce::Point<float> middle { 200.0f, 225.0f };
        // The vignette is clear out to 0.55 of its 300 px radius (about 165 px), then darkens to
        // 30% black. The corner (0, 0) lies about 301 px from (200, 225), so the corners get the
        // full shadow.
        juce::ColourGradient vignette (juce::Colours::black.withAlpha (0.0f), middle,
                                       juce::Colours::black.withAlpha (0.3f), middle.translated (300.0f, 0.0f), true);
        vignette.addColour (0.55, juce::Colours::black.withAlpha (0.0f));
        g.setGradientFill (vignette);
        g.fillAll();

        // The grain goes in after the gradients but before every other layer, so only the ground
        // carries it.
        addGrain (panel);

        // Bevelled panel edges.
        g.setColour (Palette::edgeLight().withAlpha (0.5f));
        // The left edge gets a light line and the last column and row a dark one.
        g.drawVerticalLine (0, 0.0f, (float) PanelLayout::height);
        g.setColour (Palette::edgeDark());
        g.drawVerticalLine (PanelLayout::width - 1, 0.0f, (float) PanelLayout::height);
        g.drawHorizontalLine (PanelLayout::height - 1, 0.0f, (float) PanelLayout::width);
    }

    void paintTopStrip (juce::Graphics& g)
    {
        const auto barHeight = (float) PanelLayout::topBarHeight;
        g.setGradientFill ({ Palette::barTop(), 0.0f, 0.0f, Palette::barBottom(), 0.0f, barHeight, false });
        g.fillRect (0.0f, 0.0f, (float) PanelLayout::width, barHeight);

        g.setColour (Palette::edgeDark());
        // A dark line on the bar's bottom edge with a light one just below it forms a groove
        // between the strip and the ground.
        g.drawHorizontalLine (PanelLayout::topBarHeight, 0.0f, (float) PanelLayout::width);
        g.setColour (Palette::edgeLight().withAlpha (0.45f));
        g.drawHorizontalLine (PanelLayout::topBarHeight + 1, 0.0f, (float) PanelLayout::width);

        EmblemPainter::paintMakerLogo (g, PanelLayout::logoArea());

        // The preset field: a recessed well that the preset list's text sits in.
        const auto field = PanelLayout::presetField().toFloat();
        g.setColour (Palette::edgeLight().withAlpha (0.55f));
        // The light copy one pixel lower shows as a highlight along the well's bottom lip.
        g.fillRoundedRectangle (field.translated (0.0f, 1.0f), 3.0f);
        g.setColour (Palette::well());
        g.fillRoundedRectangle (field, 3.0f);
        // Black fading to clear over the first 5 px shades the well just under its top edge.
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.8f), 0.0f, field.getY(),
                             juce::Colours::transparentBlack, 0.0f, field.getY() + 5.0f, false });
        g.fillRoundedRectangle (field, 3.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (field.reduced (0.5f), 3.0f, 1.0f);

        // A hairline between the two preset words.
        g.setColour (Palette::textFaint());
        g.drawVerticalLine (330, 14.0f, 25.0f);
    }

    void paintPowerBezel (juce::Graphics& g)
    {
        // A 28 px circle around the power switch, over a light copy one pixel lower that shows as
        // a lip.
        const auto bezel = juce::Rectangle<float> (28.0f, 28.0f).withCentre (powerCentre);
        g.setColour (Palette::edgeLight().withAlpha (0.6f));
        g.fillEllipse (bezel.translated (0.0f, 1.0f));
        g.setGradientFill ({ juce::Colour (0xff050405), powerCentre.x, bezel.getY(),
                             juce::Colour (0xff19171a), powerCentre.x, bezel.getBottom(), false });
        g.fillEllipse (bezel);
    }

    void paintScrew (juce::Graphics& g, juce::Point<float> centre)
    {
        const auto head = juce::Rectangle<float> (9.0f, 9.0f).withCentre (centre);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (head.translated (0.0f, 1.0f).expanded (0.5f));
        g.setGradientFill ({ juce::Colour (0xff58545b), centre.x - 2.0f, head.getY(),
                             juce::Colour (0xff1e1c20), centre.x + 2.0f, head.getBottom(), false });
        g.fillEllipse (head);
        g.setColour (juce::Colour (0xff0d0c0e));
        g.drawLine ({ centre.translated (-3.0f, 1.5f), centre.translated (3.0f, -1.5f) }, 1.4f);
    }

    void paintKnobDecoration (juce::Graphics& g)
    {
        for (const auto& knob : PanelLayout::knobs())
        {
            {
                // The scale is drawn in the knob's own coordinates; the inner block restores the
                // origin before the title, which uses panel coordinates.
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (knob.bounds.getPosition());
                KnobPainter::paintScale (g, knob);
            }

            if (knob.title.isNotEmpty())
            {
                // Knobs whose top is above y 300 take the upper baseline 327 and the rest take
                // 438. Knobs with an empty title get no lettering.
                const auto baseline = knob.bounds.getY() < 300 ? upperTitleBaseline : lowerTitleBaseline;
                Lettering::drawCentred (g, knob.title, Palette::font (11.0f, true, 0.18f), Palette::text(),
                                        (float) knob.bounds.getX() + knob.centre.x, baseline, true);
            }
        }
    }

    void paintEnvelopeRule (juce::Graphics& g)
    {
        const auto font = Palette::font (9.5f, true, 0.3f);
        const juce::String word ("ENVELOPE");
        const auto ink = Lettering::inkBounds (word, font);
        const auto centreX = 201.5f;
        // The rule stops 9 px beyond each side of the word's ink. With ink 60 px wide, gap is 39
        // and the segments run from 22 to 162.5 and from 240.5 to 378.
        const auto gap = ink.getWidth() * 0.5f + 9.0f;

        for (auto [from, to] : { std::pair { 22.0f, centreX - gap }, std::pair { centreX + gap, 378.0f } })
        {
            g.setColour (Palette::edgeDark());
            // A dark line with a light one a pixel lower, the same groove as under the top strip.
            g.drawHorizontalLine (envelopeRuleY, from, to);
            g.setColour (Palette::edgeLight().withAlpha (0.5f));
            g.drawHorizontalLine (envelopeRuleY + 1, from, to);
        }

        Lettering::drawCentred (g, word, font, Palette::textDim(), centreX, envelopeRuleY + 4, true);
    }

    void paintProductName (juce::Graphics& g)
    {
        const auto centreX = 201.5f;
        constexpr int baseline = 276;
        const auto font = Palette::font (30.0f, true, 0.02f);
        // The sheen runs from the top of the letters (baseline minus ascent) down to the baseline,
        // lighter above and darker below.
        const juce::ColourGradient sheen (Palette::text().brighter (0.35f), 0.0f, (float) baseline - font.getAscent(),
                                          Palette::text().darker (0.25f), 0.0f, (float) baseline, false);
        Lettering::drawCentredFilled (g, "Velmora", font, sheen, centreX, baseline);
        EmblemPainter::paintEmblem (g, { centreX, 303.0f }, 11.0f, Palette::textDim(), Palette::accent());
    }
}

juce::Image BackgroundPainter::renderPanel()
{
    // The last argument clears the image before any layer is painted.
    juce::Image panel (juce::Image::RGB, PanelLayout::width, PanelLayout::height, true);
    juce::Graphics g (panel);

    paintGround (g, panel);
    paintTopStrip (g);
    paintPowerBezel (g);

    for (auto corner : { juce::Point<float> { 12.0f, 48.0f }, juce::Point<float> { 388.0f, 48.0f },
                         juce::Point<float> { 12.0f, 437.0f }, juce::Point<float> { 388.0f, 437.0f } })
        paintScrew (g, corner);

    for (const auto& fader : PanelLayout::faders())
        FaderPainter::paintTrack (g, fader);

    paintKnobDecoration (g);
    paintEnvelopeRule (g);
    paintProductName (g);
    return panel;
}

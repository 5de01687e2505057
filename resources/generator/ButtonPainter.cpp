/*
 * Draws the glyph of each image button and cuts the button images from a panel image. paintGlyph
 * picks a glyph by the button's normal image name and draws it dim or lit; a lit glyph gets
 * translucent accent layers under the solid one. renderButton cuts the button's rectangle from the
 * given ground and paints the lit glyph on it when asked.
 */
#include "ButtonPainter.h"

#include "Lettering.h"
#include "Palette.h"

static void fillWithGlow (juce::Graphics& g, const juce::Path& shape, bool lit)
{
    // The two translucent strokes under the fill reach 2 px and 1 px past the shape's outline.
    if (lit)
    {
        g.setColour (Palette::accent().withAlpha (0.18f));
        g.strokePath (shape, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (Palette::accent().withAlpha (0.3f));
        g.strokePath (shape, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (lit ? Palette::accent() : Palette::glyphDim());
    g.fillPath (shape);
}

static void paintArrow (juce::Graphics& g, juce::Point<float> tip, float direction, bool lit)
{
    juce::Path arrow;
    // A direction of -1 points the arrow left. The previous arrow's tip at (5, 10) gets its base
    // at x 12, spanning y 4.5 to 15.5.
    arrow.addTriangle (tip, tip.translated (-direction * 7.0f, -5.5f), tip.translated (-direction * 7.0f, 5.5f));
    fillWithGlow (g, arrow, lit);
}

static void paintWord (juce::Graphics& g, const juce::String& word, float centreX, bool lit)
{
    const auto font = Palette::font (12.0f, true, 0.02f);

    if (lit)
        for (auto offset : { -1.0f, 1.0f })
            Lettering::drawCentred (g, word, font, Palette::accent().withAlpha (0.22f), centreX + offset, 11);

    Lettering::drawCentred (g, word, font, lit ? Palette::accent() : Palette::glyphDim(), centreX, 11);
}

static void paintPower (juce::Graphics& g, juce::Point<float> centre, bool lit)
{
    constexpr auto gap = 0.7f;
    const auto radius = 7.5f;

    juce::Path symbol;
    // JUCE measures arc angles clockwise from twelve o'clock, so running from 0.7 to 2π - 0.7
    // leaves a 1.4 radian opening at the top for the stem.
    symbol.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, gap, juce::MathConstants<float>::twoPi - gap, true);
    symbol.startNewSubPath (centre.x, centre.y - radius - 1.5f);
    symbol.lineTo (centre.x, centre.y - 1.5f);

    if (lit)
    {
        const float widths[] = { 9.0f, 6.0f, 4.0f };
        const float alphas[] = { 0.08f, 0.16f, 0.3f };

        // Three strokes, widest and faintest first, build a halo under the 2.2 px line.
        for (int i = 0; i < 3; ++i)
        {
            g.setColour (Palette::accent().withAlpha (alphas[i]));
            g.strokePath (symbol, juce::PathStrokeType (widths[i], juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    g.setColour (lit ? Palette::accent() : Palette::glyphDim());
    g.strokePath (symbol, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ButtonPainter::paintGlyph (juce::Graphics& g, const PanelLayout::Button& button, bool lit)
{
    const auto w = (float) button.bounds.getWidth();
    const auto h = (float) button.bounds.getHeight();

    // Names other than these five draw nothing.
    if (button.normalName == "prevArt")
        paintArrow (g, { 5.0f, 10.0f }, -1.0f, lit);
    else if (button.normalName == "nextArt")
        paintArrow (g, { 10.5f, 10.0f }, 1.0f, lit);
    else if (button.normalName == "saveArt")
        paintWord (g, "Save", w * 0.5f, lit);
    else if (button.normalName == "deleteArt")
        paintWord (g, "Delete", w * 0.5f, lit);
    else if (button.normalName == "powerArt")
        paintPower (g, { w * 0.5f, h * 0.5f }, lit);
}

juce::Image ButtonPainter::renderButton (const juce::Image& ground, const PanelLayout::Button& button, bool drawLitGlyph)
{
    auto image = ground.getClippedImage (button.bounds).convertedToFormat (juce::Image::ARGB);
    // Makes sure the lit glyph is painted into the image's own pixels and never into the ground
    // passed in.
    image.duplicateIfShared();

    if (drawLitGlyph)
    {
        juce::Graphics g (image);
        paintGlyph (g, button, true);
    }

    return image;
}

/*
 * Measures and draws short labels, snapping the start x to a whole pixel and the baseline to an
 * integer row. Every drawing function first measures the text with inkBounds and shifts it by that
 * box.
 */
#include "Lettering.h"

juce::Rectangle<float> Lettering::inkBounds (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // A start of 0 with count -1 spans all glyphs, and true includes whitespace. The box is
    // relative to a baseline starting at the origin.
    return glyphs.getBoundingBox (0, -1, true);
}

static void drawAt (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                    const juce::FillType& fill, float startX, int baselineY)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, std::round (startX), (float) baselineY);
    g.setFillType (fill);
    glyphs.draw (g);
}

void Lettering::drawCentred (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                             juce::Colour colour, float centreX, int baselineY, bool engraved)
{
    const auto ink = inkBounds (text, font);

    if (engraved)
        drawAt (g, text, font, juce::Colours::black.withAlpha (0.6f), centreX - ink.getCentreX(), baselineY + 1);

    drawAt (g, text, font, colour, centreX - ink.getCentreX(), baselineY);
}

void Lettering::drawCentredFilled (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                                   const juce::FillType& fill, float centreX, int baselineY)
{
    const auto ink = inkBounds (text, font);
    drawAt (g, text, font, juce::Colours::black.withAlpha (0.6f), centreX - ink.getCentreX(), baselineY + 1);
    drawAt (g, text, font, fill, centreX - ink.getCentreX(), baselineY);
}

void Lettering::drawAligned (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                             juce::Colour colour, float x, int baselineY, bool alignRight)
{
    const auto ink = inkBounds (text, font);
    // Subtracting the box's own left or right edge puts the measured extent, not the pen origin,
    // at x.
    drawAt (g, text, font, colour, alignRight ? x - ink.getRight() : x - ink.getX(), baselineY);
}

#pragma once

#include <juce_graphics/juce_graphics.h>

/** Places short labels on whole pixels. Small type on a panel reads crisply only when its baseline
    sits on a pixel row and its ink is centred by what is actually drawn (extra letter spacing
    otherwise pushes centred words to the left), so every label of the artwork goes through here. */
struct Lettering
{
    /** Draws one line with its ink centred on x and its baseline on the given row. Engraved text
        gets a dark edge one pixel below, as if stamped into the panel. */
    static void drawCentred (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                             juce::Colour colour, float centreX, int baselineY, bool engraved = false);

    /** As drawCentred, engraved, with the ink painted in the given fill (e.g. a gradient). */
    static void drawCentredFilled (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                                   const juce::FillType& fill, float centreX, int baselineY);

    /** Draws one line starting (left) or ending (right) at x, baseline on the given row. */
    static void drawAligned (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                             juce::Colour colour, float x, int baselineY, bool alignRight);

    /** The drawn extent of a line whose baseline starts at (0, 0). */
    static juce::Rectangle<float> inkBounds (const juce::String& text, const juce::Font& font);
};

#include "helpers/FontCaches.h"

#include <juce_graphics/juce_graphics.h>

void FontCaches::forgetAll()
{
    // Each kind of text call keeps its own cache of the last 128 layouts; as many new texts
    // as that push all older ones out. The throwaway texts use their own size and name, so
    // no layout a test draws can be one of them.
    constexpr int cachedLayouts = 128;
    juce::Image scratch (juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    juce::Graphics g (scratch);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 1.5f, juce::Font::plain));

    for (int i = 0; i <= cachedLayouts; ++i)
    {
        const auto text = "forget " + juce::String (i);
        g.drawSingleLineText (text, 0, 4);
        g.drawMultiLineText (text, 0, 4, 8);
        g.drawText (text, 0, 0, 8, 8, juce::Justification::left, false);
        g.drawFittedText (text, 0, 0, 8, 8, juce::Justification::left, 1);
    }

    juce::Typeface::clearTypefaceCache();
}

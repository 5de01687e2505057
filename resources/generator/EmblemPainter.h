#pragma once

#include <juce_graphics/juce_graphics.h>

/** The maker's mark and the product's badge: a ring holding one cycle of a wave that starts smooth
    and ends in steps, the two halves of what the effect does (a sweeping filter, then bit and
    sample-rate reduction). The same mark heads the top-left logo, the badge under the main knob and
    the About window's logo. */
struct EmblemPainter
{
    static void paintEmblem (juce::Graphics& g, juce::Point<float> centre, float radius,
                             juce::Colour ringColour, juce::Colour waveColour);

    /** The maker's logo (mark and "KORVEL" wordmark) inside the given panel area. */
    static void paintMakerLogo (juce::Graphics& g, juce::Rectangle<int> area);

    /** The 109 x 77 About-window logo on a transparent ground. */
    static juce::Image renderAboutLogo();
};

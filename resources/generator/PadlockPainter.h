#pragma once

#include <juce_graphics/juce_graphics.h>

/** The two 12 x 12 padlock icons of the knob and button menus. At this size a smoothed drawing
    turns to mush, so they are drawn pixel by pixel: solid mid-grey (154, 154, 154) on a fully
    transparent ground, the shackle closed, or open with its left leg lifted out of the body. */
struct PadlockPainter
{
    static juce::Image renderClosed();
    static juce::Image renderOpen();

    static juce::Colour grey() { return juce::Colour ((juce::uint8) 154, (juce::uint8) 154, (juce::uint8) 154); }
};

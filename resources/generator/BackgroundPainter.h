#pragma once

#include "PanelLayout.h"

/** Paints the 400 x 450 panel: the ground, the top strip with the maker's logo and the preset field,
    the power switch's bezel, the fader tracks with their scales, the knob scales, titles and scale
    ends, the product name and its badge. The button glyphs are left off here (see ButtonPainter),
    so that the button images can be cut from the same panel. */
struct BackgroundPainter
{
    /** The panel as an opaque RGB image, without button glyphs. */
    static juce::Image renderPanel();
};

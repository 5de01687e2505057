#pragma once

#include "PanelLayout.h"

/** Draws the two faders: the track with its level scale on the panel, and the handle strip that
    both faders share. The handle strip is transparent everywhere but the handle, so the track of
    the panel shows through it. */
struct FaderPainter
{
    /** The track, its scale (0dB at the top down to minus infinity) and its label, in panel coordinates. */
    static void paintTrack (juce::Graphics& g, const PanelLayout::Fader& fader);

    /** The handle at a normalised value, in frame coordinates. */
    static void paintHandle (juce::Graphics& g, double value);

    /** The 128-frame vertical strip: frame 0 has the handle at the bottom, the last frame at the top. */
    static juce::Image renderStrip();

    static constexpr int frameWidth = 29;
    static constexpr int frameHeight = 116;
};

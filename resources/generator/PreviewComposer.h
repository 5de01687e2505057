#pragma once

#include "ArtworkSet.h"

/** Lays the images out as the editor shows them, so the artwork can be judged as a whole: the
    panel, every knob and fader at the frame its value selects, the buttons, and the preset name in
    the list. Also makes a review sheet of single strip frames and small images. */
struct PreviewComposer
{
    struct State
    {
        double knobValues[6];   // in the order of PanelLayout::knobs()
        double faderValues[2];  // left, right
        bool processing;        // power switch on (lit) unless bypassed
        bool buttonsDown;       // show every preset button pressed
        juce::String presetName;
    };

    /** Every control at its parameter's default, processing, "01 Default" loaded. */
    static State defaultState();

    /** Knobs and faders at their extremes and the buttons pressed: the opposite corner of the design. */
    static State alternateState();

    static juce::Image composeEditor (const ArtworkSet& artwork, const State& state);

    /** Frames 0, 16, 32, 48 and 64 of each knob, three fader frames, every button, the About logo on
        the About window's ground and the padlocks enlarged. */
    static juce::Image composeSheet (const ArtworkSet& artwork);

    /** The frame a film-strip control shows for a value: truncation, as the control does it. */
    static int frameFor (double value, int numFrames) noexcept
    {
        return juce::jlimit (0, numFrames - 1, (int) (value * (double) (numFrames - 1)));
    }
};

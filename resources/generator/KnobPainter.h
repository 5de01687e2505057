#pragma once

#include "PanelLayout.h"

/** Draws the rotary knobs. The scale around a knob is static and belongs to the panel; the knob
    itself (shaded body, pointer and, on the main knob, the lit arc from twelve o'clock to the
    pointer) is drawn once per film-strip frame over the panel cut out at the knob's place, so the
    strips are opaque and still continue the panel without a seam. */
struct KnobPainter
{
    /** The scale, its end labels and (main knob) the ring with LP and HP, in frame coordinates. */
    static void paintScale (juce::Graphics& g, const PanelLayout::Knob& knob);

    /** The knob at a normalised value, in frame coordinates. */
    static void paintKnob (juce::Graphics& g, const PanelLayout::Knob& knob, double value);

    /** The vertical film strip of a knob: frame k shows value k / (frames - 1). */
    static juce::Image renderStrip (const juce::Image& panel, const PanelLayout::Knob& knob);

    /** Radius of the main knob's lit arc and of the groove it runs in. */
    static constexpr float mainArcRadius = 70.0f;
};

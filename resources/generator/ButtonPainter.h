#pragma once

#include "PanelLayout.h"

/** Draws the image buttons: preset arrows, the words Save and Delete, and the power symbol, each
    dim (normal and mouse-over) or lit (pressed, and the power switch while processing). The dim
    glyphs are also drawn onto the panel, so a button's normal image is exactly the panel under it. */
struct ButtonPainter
{
    /** The glyph of a button in its own coordinates; buttons without a glyph draw nothing. */
    static void paintGlyph (juce::Graphics& g, const PanelLayout::Button& button, bool lit);

    /** An opaque button image: the ground cut out at the button's place, with the lit glyph on top
        when asked for. The normal images are cut from the finished panel, which already shows the
        dim glyphs; the lit ones are drawn on the panel without glyphs. */
    static juce::Image renderButton (const juce::Image& ground, const PanelLayout::Button& button, bool drawLitGlyph);
};

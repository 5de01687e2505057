/*
 * Paints the rotary knobs and builds their film strips. paintScale draws the fixed marks around a
 * knob: the main knob gets a grooved ring with long and short ticks, the others a row of dots.
 * paintKnob draws the moving part at one value, in this order: shadow, the main knob's lit arc,
 * shaded skirt, ridges, cap and pointer. renderStrip calls paintKnob once per frame over a copy of
 * the panel cut at the knob's bounds. Angles follow JUCE's circle convention: zero at twelve
 * o'clock, increasing clockwise, so knobAngle's negative half lies to the left.
 */
#include "KnobPainter.h"

#include "Lettering.h"
#include "Palette.h"

// Angle is measured clockwise from straight up. For angle -3π/4 and radius 90, the point lies
// about 63.6 left of and 63.6 below the centre.
static juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

static juce::Path arcPath (juce::Point<float> centre, float radius, float fromAngle, float toAngle)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, fromAngle, toAngle, true);
    return arc;
}

static void paintMainRing (juce::Graphics& g, const PanelLayout::Knob& knob)
{
    const auto c = knob.centre;
    const auto r = KnobPainter::mainArcRadius;
    const auto from = -PanelLayout::knobHalfSweep;
    const auto to = PanelLayout::knobHalfSweep;

    // The groove the lit arc runs in: a dark channel with a faint lower lip catching the light.
    g.setColour (Palette::edgeLight().withAlpha (0.55f));
    // This 9-wide stroke sits one pixel lower, so it shows only where it sticks out below the
    // 8-wide channel painted over it next.
    g.strokePath (arcPath (c.translated (0.0f, 1.0f), r, from, to), juce::PathStrokeType (9.0f));
    g.setColour (Palette::well());
    g.strokePath (arcPath (c, r, from, to), juce::PathStrokeType (8.0f));
    g.setColour (juce::Colour (0xff1d1a1e));
    g.strokePath (arcPath (c, r, from, to), juce::PathStrokeType (3.0f));

    // Scale ticks outside the groove: long at the ends and at twelve o'clock, where the arc starts.
    constexpr int ticks = 21;

    // The 21 ticks over 270 degrees fall 13.5 degrees apart, and ticks / 2 = 10 puts the middle
    // major tick exactly on angle 0.
    for (int i = 0; i < ticks; ++i)
    {
        const auto angle = from + (to - from) * (float) i / (float) (ticks - 1);
        const auto major = i == 0 || i == ticks - 1 || i == ticks / 2;
        const auto inner = r + 8.0f;
        const auto outer = r + (major ? 16.0f : 12.0f);
        g.setColour (major ? Palette::text().withAlpha (0.85f) : Palette::textDim().withAlpha (0.7f));
        g.drawLine ({ polar (c, inner, angle), polar (c, outer, angle) }, major ? 2.0f : 1.2f);
    }

    const auto labelFont = Palette::font (12.0f, true, 0.08f);
    // End labels hang 20 past the arc radius at each end angle, then shift 6 outward and 14 down.
    // For the main knob's centre (101.5, 99), the low label centres near x 31.9 on baseline row
    // 177.
    const auto lp = polar (c, r + 20.0f, from);
    const auto hp = polar (c, r + 20.0f, to);
    Lettering::drawCentred (g, knob.minLabel, labelFont, Palette::text(), lp.x - 6.0f, (int) std::round (lp.y) + 14, true);
    Lettering::drawCentred (g, knob.maxLabel, labelFont, Palette::text(), hp.x + 6.0f, (int) std::round (hp.y) + 14, true);
}

void KnobPainter::paintScale (juce::Graphics& g, const PanelLayout::Knob& knob)
{
    if (knob.isMain)
    {
        paintMainRing (g, knob);
        return;
    }

    const auto c = knob.centre;
    const auto from = -PanelLayout::knobHalfSweep;
    const auto to = PanelLayout::knobHalfSweep;
    constexpr int dots = 11;

    for (int i = 0; i < dots; ++i)
    {
        const auto angle = from + (to - from) * (float) i / (float) (dots - 1);
        const auto end = i == 0 || i == dots - 1;
        const auto size = end ? 3.0f : 2.0f;
        g.setColour (end ? Palette::text() : Palette::textDim());
        g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (polar (c, knob.scaleRadius, angle)));
    }

    // Knobs with body radius 17 in the layout fall under 19, so they get smaller type and a
    // baseline one row higher.
    const auto small = knob.bodyRadius < 19.0f;
    const auto labelFont = Palette::font (small ? 9.5f : 10.0f, true, 0.04f);
    const auto minEnd = polar (c, knob.scaleRadius, from);
    const auto maxEnd = polar (c, knob.scaleRadius, to);
    const auto baseline = (int) std::round (minEnd.y) + (small ? 12 : 13);
    Lettering::drawCentred (g, knob.minLabel, labelFont, Palette::textDim(), minEnd.x, baseline);
    Lettering::drawCentred (g, knob.maxLabel, labelFont, Palette::textDim(), maxEnd.x, baseline);
}

static void paintLitArc (juce::Graphics& g, const PanelLayout::Knob& knob, float angle)
{
    // knobAngle gives 0 at value 0.5, where the arc from twelve o'clock to the pointer has no
    // length, so nothing is lit.
    if (std::abs (angle) < 1.0e-4f)
        return;

    const auto arc = arcPath (knob.centre, KnobPainter::mainArcRadius, 0.0f, angle);
    const auto accent = Palette::accent();

    // A soft bloom under a solid core, so the arc reads as light rather than paint.
    const float glowWidths[] = { 15.0f, 11.0f, 8.0f };
    const float glowAlphas[] = { 0.06f, 0.10f, 0.20f };

    // Layers go widest and faintest first. Butt caps end every layer exactly at twelve o'clock and
    // at the pointer angle rather than rounding past them.
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (accent.withAlpha (glowAlphas[i]));
        g.strokePath (arc, juce::PathStrokeType (glowWidths[i], juce::PathStrokeType::curved,
                                                 juce::PathStrokeType::butt));
    }

    g.setColour (accent);
    g.strokePath (arc, juce::PathStrokeType (4.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    g.setColour (Palette::accentHot().withAlpha (0.75f));
    g.strokePath (arc, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void KnobPainter::paintKnob (juce::Graphics& g, const PanelLayout::Knob& knob, double value)
{
    const auto c = knob.centre;
    const auto r = knob.bodyRadius;
    const auto angle = PanelLayout::knobAngle (value);
    const auto body = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c);

    // Drop shadow falling down and slightly right, as from a light above the panel.
    {
        // For r 54 the shadow shifts about 2.2 right and 6.5 down. The gradient ends at 1.3r,
        // which is the filled ellipse's own radius, so it fades out exactly at the edge.
        const auto shadowCentre = c.translated (r * 0.04f, r * 0.12f);
        juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.7f), shadowCentre,
                                     juce::Colours::transparentBlack, shadowCentre.translated (r * 1.3f, 0.0f), true);
        shadow.addColour (0.72, juce::Colours::black.withAlpha (0.55f));
        g.setGradientFill (shadow);
        g.fillEllipse (body.expanded (r * 0.3f).withCentre (shadowCentre));
    }

    if (knob.isMain)
        paintLitArc (g, knob, angle);

    // Skirt: a bevelled outer ring, lit from the top.
    {
        juce::ColourGradient skirt (Palette::knobTop(), c.x, c.y - r, Palette::knobBottom(), c.x, c.y + r, false);
        g.setGradientFill (skirt);
        g.fillEllipse (body);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (body.reduced (0.25f), 0.8f);

        // A catch-light along the upper edge.
        juce::ColourGradient edge (juce::Colours::white.withAlpha (0.28f), c.x, c.y - r,
                                   juce::Colours::white.withAlpha (0.0f), c.x, c.y, false);
        // The catch-light fades to nothing at the centre row, so only the upper half of this ring
        // shows.
        g.setGradientFill (edge);
        g.drawEllipse (body.reduced (1.0f), 1.0f);
    }

    // Grip ridges on the skirt turn with the knob.
    {
        // Each ridge is offset from the knob angle by a fixed step, so the pattern turns with the
        // value. The band from 0.86r to 0.98r lies just outside the cap's 0.85r.
        const auto ridges = knob.isMain ? 36 : 18;
        const auto inner = r * 0.86f;
        const auto outer = r * 0.98f;

        for (int i = 0; i < ridges; ++i)
        {
            const auto a = angle + juce::MathConstants<float>::twoPi * (float) i / (float) ridges;
            const auto lightness = 0.5f + 0.5f * -std::cos (a);   // brighter towards the top
            g.setColour (juce::Colours::black.withAlpha (0.22f + 0.1f * (1.0f - lightness)));
            g.drawLine ({ polar (c, inner, a), polar (c, outer, a) }, knob.isMain ? 1.6f : 1.1f);
        }
    }

    // Cap: a slightly domed face, its sheen off-centre towards the upper left.
    {
        const auto cap = body.reduced (r * 0.15f);
        juce::ColourGradient face (Palette::knobCapCentre().brighter (0.25f), c.x - r * 0.3f, c.y - r * 0.45f,
                                   Palette::knobCapEdge(), c.x + r * 0.35f, c.y + r * 0.8f, true);
        g.setGradientFill (face);
        g.fillEllipse (cap);

        juce::ColourGradient rim (juce::Colours::white.withAlpha (0.16f), c.x, cap.getY(),
                                  juce::Colours::black.withAlpha (0.45f), c.x, cap.getBottom(), false);
        g.setGradientFill (rim);
        g.drawEllipse (cap, knob.isMain ? 1.4f : 1.0f);
    }

    // Pointer: a bright bar from near the centre almost to the cap's edge.
    {
        const auto pointerWidth = knob.isMain ? 4.0f : 2.4f;
        // For r 54 the pointer runs from about 20.5 to 42.1 from the centre, inside the cap's edge
        // at 45.9.
        const auto from = polar (c, r * (knob.isMain ? 0.38f : 0.30f), angle);
        const auto to = polar (c, r * 0.78f, angle);
        juce::Path pointer;
        pointer.startNewSubPath (from);
        pointer.lineTo (to);

        // The wider dark copy, 0.8 lower, must be drawn first so the bright bar leaves only its
        // fringe showing as a shadow.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (pointer, juce::PathStrokeType (pointerWidth + 1.6f, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, 0.8f));
        g.setColour (Palette::pointer());
        g.strokePath (pointer, juce::PathStrokeType (pointerWidth, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
    }
}

juce::Image KnobPainter::renderStrip (const juce::Image& panel, const PanelLayout::Knob& knob)
{
    const auto w = knob.bounds.getWidth();
    const auto h = knob.bounds.getHeight();
    // The panel cut at the knob's bounds, made ARGB, is laid under every frame so each frame is
    // opaque and matches the panel around it.
    const auto ground = panel.getClippedImage (knob.bounds).convertedToFormat (juce::Image::ARGB);

    juce::Image strip (juce::Image::ARGB, w, h * PanelLayout::knobFrames, true);
    juce::Graphics g (strip);

    // Each frame shifts the origin down by h and clips to its own rows, so shadow and glow that
    // reach past the frame cannot spill into neighbouring frames. The saved state undoes both
    // before the next frame.
    for (int frame = 0; frame < PanelLayout::knobFrames; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ 0, frame * h });
        g.reduceClipRegion (0, 0, w, h);
        g.drawImageAt (ground, 0, 0);
        // Frame k gets value k / 64, so frame 32 is 0.5, with the pointer straight up.
        paintKnob (g, knob, (double) frame / (double) (PanelLayout::knobFrames - 1));
    }

    return strip;
}

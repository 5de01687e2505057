/*
 * Draws the glyph-less panel and copies it, painting the dim button glyphs onto the copy as the
 * background. Knob strips and normal button images are cut from that background, and pressed
 * images from the glyph-less panel. Entries keep the order they were added in and are found by
 * name.
 */
#include "ArtworkSet.h"

#include "BackgroundPainter.h"
#include "ButtonPainter.h"
#include "EmblemPainter.h"
#include "FaderPainter.h"
#include "KnobPainter.h"
#include "PadlockPainter.h"

ArtworkSet::ArtworkSet()
{
    const auto panel = BackgroundPainter::renderPanel();

    // Copies of a juce::Image share pixels, so a real copy is needed to keep panel free of glyphs
    // for the pressed images.
    auto background = panel.createCopy();
    {
        juce::Graphics g (background);

        for (const auto& button : PanelLayout::buttons())
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (button.bounds.getPosition());
            // Each glyph is drawn in button coordinates and clipped to its rectangle; the saved
            // state restores the origin and clip for the next button.
            g.reduceClipRegion (0, 0, button.bounds.getWidth(), button.bounds.getHeight());
            ButtonPainter::paintGlyph (g, button, false);
        }
    }

    add ("backgroundArt", background);

    for (const auto& knob : PanelLayout::knobs())
        add (knob.stripName, KnobPainter::renderStrip (background, knob));

    add ("faderStrip", FaderPainter::renderStrip());

    for (const auto& button : PanelLayout::buttons())
    {
        add (button.normalName, ButtonPainter::renderButton (background, button, false));

        if (button.downName != button.normalName)
            add (button.downName, ButtonPainter::renderButton (panel, button, true));
    }

    add ("aboutLogo", EmblemPainter::renderAboutLogo());
    add ("padlockClosed", PadlockPainter::renderClosed());
    add ("padlockOpen", PadlockPainter::renderOpen());
}

void ArtworkSet::add (const juce::String& name, juce::Image image)
{
    entries.push_back ({ name + ".png", std::move (image) });
}

const juce::Image& ArtworkSet::get (const juce::String& name) const
{
    for (const auto& entry : entries)
        if (entry.fileName == name + ".png")
            return entry.image;

    jassertfalse;
    // A static empty image gives the returned reference something that outlives the call when the
    // name is missing.
    static const juce::Image none;
    return none;
}

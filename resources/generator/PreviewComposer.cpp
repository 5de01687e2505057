/*
 * Composes preview images from a finished artwork set. composeEditor rebuilds the editor at a
 * given State by stacking the background, the button images, the preset name and the frames the
 * knob and fader strips would show. defaultState and alternateState supply two such states.
 * composeSheet instead lays out sample frames of every strip, both images of every button, the
 * about logo and the padlocks on a grey sheet.
 */
#include "PreviewComposer.h"

#include "Palette.h"
#include "PanelLayout.h"

static void drawFrame (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame,
                       juce::Rectangle<int> target)
{
    // Assumes the strip is numFrames equal frames stacked vertically. The chosen frame is picked
    // by its top row and scaled into target.
    const auto frameHeight = strip.getHeight() / numFrames;
    g.drawImage (strip, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                 0, frame * frameHeight, strip.getWidth(), frameHeight, false);
}

PreviewComposer::State PreviewComposer::defaultState()
{
    State state {};
    const auto knobs = PanelLayout::knobs();

    // knobValues follows the order of PanelLayout::knobs(), and composeEditor relies on this when
    // it pairs values with strips by index.
    for (size_t i = 0; i < knobs.size(); ++i)
        state.knobValues[i] = knobs[i].defaultValue;

    state.faderValues[0] = state.faderValues[1] = 1.0;
    state.processing = true;
    state.buttonsDown = false;
    state.presetName = "01 Default";
    return state;
}

PreviewComposer::State PreviewComposer::alternateState()
{
    State state {};
    // Six values, one per knob in layout order. The faders at 0 and 0.5 exercise the bottom and
    // middle of the handle's travel.
    const double values[6] = { 0.0, 1.0, 1.0, 1.0, 0.0, 1.0 };
    std::copy (std::begin (values), std::end (values), std::begin (state.knobValues));
    state.faderValues[0] = 0.0;
    state.faderValues[1] = 0.5;
    state.processing = false;
    state.buttonsDown = true;
    state.presetName = "07 Broken Radio Sweep";
    return state;
}

juce::Image PreviewComposer::composeEditor (const ArtworkSet& artwork, const State& state)
{
    juce::Image editor (juce::Image::RGB, PanelLayout::width, PanelLayout::height, true);
    juce::Graphics g (editor);
    g.drawImageAt (artwork.get ("backgroundArt"), 0, 0);

    for (const auto& button : PanelLayout::buttons())
    {
        if (button.normalName == "menuArt")
            continue;   // drawn at opacity 0 by the editor

        // The power button shows its down image while processing; every other button follows
        // buttonsDown.
        const auto lit = button.normalName == "powerArt" ? state.processing : state.buttonsDown;
        g.drawImageAt (artwork.get (lit ? button.downName : button.normalName), button.bounds.getX(), button.bounds.getY());
    }

    // The preset list draws its text over the field; roughly as the list's label does.
    g.setColour (Palette::text());
    g.setFont (juce::Font (Palette::typefaceName(), 15.0f, juce::Font::plain));
    g.drawText (state.presetName, PanelLayout::presetList().reduced (3, 0), juce::Justification::centredLeft, true);

    const auto knobs = PanelLayout::knobs();

    // Knob strips are opaque and cover the background at their bounds. The fader strip is
    // transparent apart from the handle, so the track painted in the background shows through.
    for (size_t i = 0; i < knobs.size(); ++i)
        drawFrame (g, artwork.get (knobs[i].stripName), PanelLayout::knobFrames,
                   frameFor (state.knobValues[i], PanelLayout::knobFrames), knobs[i].bounds);

    const auto faders = PanelLayout::faders();

    for (size_t i = 0; i < faders.size(); ++i)
        drawFrame (g, artwork.get ("faderStrip"), PanelLayout::faderFrames,
                   frameFor (state.faderValues[i], PanelLayout::faderFrames), faders[i].bounds);

    return editor;
}

juce::Image PreviewComposer::composeSheet (const ArtworkSet& artwork)
{
    // With 65 frames these are the values 0, 0.25, 0.5, 0.75 and 1. The fader frames are its
    // bottom, near-middle and top.
    const int knobFramesShown[] = { 0, 16, 32, 48, 64 };
    const int faderFramesShown[] = { 0, 63, 127 };
    const auto knobs = PanelLayout::knobs();
    constexpr int margin = 8;

    // A width of 1063 fits five columns of the 203-wide main frame. With the layout's heights, the
    // knob rows end at y 615, and the fader row then reaches 731 of the 820 rows.
    juce::Image sheet (juce::Image::RGB, 5 * (203 + margin) + margin, 820, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff808080));

    int y = margin;

    for (const auto& knob : knobs)
    {
        int x = margin;

        for (auto frame : knobFramesShown)
        {
            drawFrame (g, artwork.get (knob.stripName), PanelLayout::knobFrames, frame,
                       knob.bounds.withPosition (x, y));
            // Main frames step 211 across; the smaller knobs step 88, which leaves room for their
            // 76- or 68-wide frames.
            x += (knob.isMain ? 203 : 80) + margin;
        }

        if (knob.isMain)
            y += 200 + margin;
        else
            y += knob.bounds.getHeight() + margin;
    }

    int x = margin;

    for (auto frame : faderFramesShown)
    {
        drawFrame (g, artwork.get ("faderStrip"), PanelLayout::faderFrames, frame, { x, y, 29, 116 });
        x += 29 + margin;
    }

    for (const auto& button : PanelLayout::buttons())
    {
        const auto& normal = artwork.get (button.normalName);
        const auto& down = artwork.get (button.downName);
        g.drawImageAt (normal, x, y);
        // The down image sits 4 below the normal one, and x then advances by the normal image's
        // width.
        g.drawImageAt (down, x, y + normal.getHeight() + 4);
        x += normal.getWidth() + margin;
    }

    g.setColour (juce::Colour (0xff1e1e1e));
    g.fillRect (x, y, 129, 97);
    g.drawImageAt (artwork.get ("aboutLogo"), x + 10, y + 10);
    x += 129 + margin;

    for (auto name : { "padlockClosed", "padlockOpen" })
    {
        g.setColour (juce::Colour (0xff202020));
        g.fillRect (x, y, 48, 48);
        // Low-quality resampling keeps the 4x enlargement blocky, so each icon pixel stays a 4 by
        // 4 square. The 1:1 copy below starts 18 in, which centres its 12 pixels under the 48-wide
        // box.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (artwork.get (name), x, y, 48, 48, 0, 0, 12, 12);
        g.drawImageAt (artwork.get (name), x + 18, y + 54);
        x += 48 + margin;
    }

    return sheet;
}

#pragma once

#include "helpers/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What the tests of our dialog windows (About, Save Preset, Presets Manager) do to show one
    next to the editor and to leave nothing open behind them. The windows share no base class
    for this, so these take any window with showCentredOn() and closeWindow(). */
struct DialogWindowTesting
{
    /** Gives the window its own size, shows it centred on the editor and waits until it is on
        screen; returns its bounds as showCentredOn left them, before the window manager has
        had a say. The test display's window manager makes every shown window full-screen; a
        real one leaves these fixed-size windows at their size. */
    template <typename Window>
    static juce::Rectangle<int> showCentredOn (Window& window, juce::Component& editor, int width, int height)
    {
        window.setSize (width, height);
        window.showCentredOn (&editor);
        const auto placed = window.getScreenBounds();

        MessagePump::runUntil ([&window] { return window.isShowing(); });
        MessagePump::run (30);
        return placed;
    }

    /** Closes the window the way its owner would, if it is open, and lets the closing run. */
    template <typename Window>
    static void closeIfVisible (Window& window)
    {
        if (window.isVisible())
            window.closeWindow();

        MessagePump::run (20);
    }
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Drives components the way the operating system does: mouse and key events go in
    through the window's peer, so hit-testing, modal blocking and keyboard focus all take
    part exactly as they would for a user.
*/
class SimulatedInput
{
public:
    /** A left click (press and release) at the centre of target, through its window's peer.
        Returns false when target is not on screen. */
    static bool click (juce::Component& target);

    /** A left click at a point given in window's own coordinates, through its peer. */
    static bool clickAt (juce::Component& window, juce::Point<int> positionInWindow);

    /** Sends key to the window that holds the keyboard focus (as the peer would), waiting
        briefly while no component has the focus (as a queued key would), and falling back to
        window's peer when none gets it. Returns whether a component used the key. */
    static bool pressKey (juce::Component& window, const juce::KeyPress& key);

    /** Types each character of text as its own key press. A few control characters stand for
        editing keys: '\b' Backspace, '\r' Return, '\x1b' Escape, '\x7f' Delete and
        '\x01' select-all (the command key with A). */
    static void type (juce::Component& window, const juce::String& text);

    /** The key press that type() sends for character c. */
    static juce::KeyPress keyFor (juce::juce_wchar c);
};

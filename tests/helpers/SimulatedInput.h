#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Drives components with real mouse and key events.

    Mouse events go in through the window's peer, as the operating system delivers them, so
    hit-testing and modal blocking take part exactly as they would for a user. Key presses go
    to a given component and, when it does not use them, up through its parents, as the peer
    dispatches them from the focused component; they do not depend on which window of the
    shared test display holds the keyboard focus at that moment.
*/
class SimulatedInput
{
public:
    /** A left click (press and release) at the centre of target, through its window's peer.
        Returns false when target is not on screen. */
    static bool click (juce::Component& target);

    /** A left click at a point given in window's own coordinates, through its peer. */
    static bool clickAt (juce::Component& window, juce::Point<int> positionInWindow);

    /** Sends key to target, then to its parents until one uses it, and lets the message loop
        deliver what the key set off. Returns whether a component used the key. */
    static bool pressKey (juce::Component& target, const juce::KeyPress& key);

    /** Sends key as pressKey() does but delivers nothing of what it set off, as when keys
        arrive in one burst faster than the message thread gets to its posted messages. */
    static bool sendKey (juce::Component& target, const juce::KeyPress& key);

    /** Types each character of text as its own key press. A few control characters stand for
        editing keys: '\b' Backspace, '\r' Return, '\x1b' Escape, '\x7f' Delete and
        '\x01' select-all (the command key with A). */
    static void type (juce::Component& target, const juce::String& text);

    /** The key press that type() sends for character c. */
    static juce::KeyPress keyFor (juce::juce_wchar c);
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The buttons and keys that count for a press on the editor's controls.

    A press is judged by what its event carries together with what the mouse and keyboard
    report at the moment it is handled. Either alone misses presses: the live state no longer
    shows a right button whose release reached the window system before the press was handled
    (a quick click, a touchpad tap, a remote desktop, a busy message thread), and the event
    does not show a key pressed after it was queued. So a button or key held in either counts.
*/
struct PressModifiers
{
    /** The event's buttons and keys together with the live ones. */
    static juce::ModifierKeys of (const juce::MouseEvent& e);

    /** For a press whose event is not at hand (a click's focus change comes before the press
        itself): the buttons and keys of the mouse event being handled, with the live ones. */
    static juce::ModifierKeys ofCurrentPress();

    /** Whether a press with these buttons and keys asks for a pop-up menu rather than a click:
        the right button or ctrl held. */
    static bool isPopupClick (const juce::ModifierKeys& modifiers) noexcept;
};

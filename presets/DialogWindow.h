#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The window of each of the plug-in's dialogs (Save Preset, Presets Manager, About): an
    always-on-top window with a native title bar that carries only a close button, showing a
    content component it does not own. The editor builds each one hidden and keeps it for its
    whole life.

    The editor, and so each dialog, is also built where nothing is shown: the LV2 build step
    that asks the plug-in about its editor, or a host probing it, possibly on a display without
    a window manager. There JUCE's first question about a native window's state is an X error,
    which ends a process that has no X error handler of its own. So a dialog makes its native
    window only the first time it is shown, whichever way it is shown.
*/
class DialogWindow : public juce::DocumentWindow
{
public:
    /** Makes the native window the first time the dialog is shown, then shows or hides it. */
    void setVisible (bool shouldBeVisible) override;

protected:
    /** A hidden window with the given title, not yet on the desktop. */
    explicit DialogWindow (const juce::String& title);

    /** Shows content (not owned) in the window, sized to it, and settles the window as a
        hidden dialog: native title bar, centred on the main display where there is one,
        always on top, a close button only. Each dialog calls this from its constructor once
        its content is built. */
    void showAsDialog (juce::Component& content);
};

#pragma once

#include "editor/myLookAndFeel.h"
#include "presets/DialogWindow.h"
#include "presets/SetPresetNameComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The "Save Preset" dialog: an always-on-top window with a native title bar that carries
    only a close button, showing a SetPresetNameComponent it does not own.

    The editor keeps one as a member for its whole life: built hidden, shown modal and
    centred over the editor on each save, hidden again (never destroyed) when closed. Cancel
    in the content arrives here as "close_window" and closes the dialog; every close, by
    Cancel, the title bar or closeWindow(), sends "save_preset_window_closed" through the
    window's own broadcaster. "SavePresetButtonClicked" is for the editor, which closes the
    dialog once the preset is written.
*/
class SetPresetNameWindow : public DialogWindow,
                            public juce::ActionBroadcaster,
                            public juce::ActionListener
{
public:
    /** Builds the dialog hidden and, last, installs its look-and-feel as the process-wide
        default (the editor replaces it with its own at the end of its construction). */
    SetPresetNameWindow();
    ~SetPresetNameWindow() override;

    /** Hides the dialog, ends its modal state and sends "save_preset_window_closed". */
    void closeButtonPressed() override;

    /** Passes the keyboard focus on to the name field whenever the window itself receives it. */
    void focusGained (FocusChangeType cause) override;

    /** Closes the dialog on "close_window"; every other message is ignored. */
    void actionListenerCallback (const juce::String& message) override;

    /** The content, which the editor listens to for "SavePresetButtonClicked". */
    SetPresetNameComponent* getSetPresetNameComponent();

    /** Fills the name field before the dialog is shown. */
    void setPresetName (const juce::String& name);

    /** The name captured by the last Save click or Return key. */
    juce::String getPresetName() const;


    /** Shows the dialog centred over c, modal, with the keyboard focus in the name field. */
    void showCentredOn (juce::Component* c);

    /** The same as closeButtonPressed(), for callers that close the dialog directly. Sends
        the closed message even when the dialog is already hidden. */
    void closeWindow();

private:
    // A myLookAndFeel rather than a plain LookAndFeel_V3 (whose drawing it keeps): while it
    // is the process-wide default, it is the one JUCE asks for every typeface, and the
    // dialog's "Arial" texts need its substitute where Arial is not installed.
    myLookAndFeel windowLookAndFeel;
    SetPresetNameComponent setPresetNameComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetPresetNameWindow)
};

#pragma once

#include "presets/DialogWindow.h"
#include "presets/PresetEditorComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The "Presets Manager" window: an always-on-top window with a native title bar that carries
    only a close button, showing a PresetEditorComponent it does not own.

    The editor keeps one as a member for its whole life, built hidden, and listens to its
    content for "MustReloadBank". Closing from the title bar first offers to save a bank whose
    file no longer matches it (Cancel keeps the window open); closeWindow() closes without
    asking. The host can delete the editor, and this window with it, while that question is
    open; the answer then does nothing. Either way, a key typed just before is in its preset before the window goes.
    Every close sends "save_preset_window_closed" through the window's own broadcaster. The
    window draws with the process-wide default look-and-feel and never changes it.
*/
class PresetEditorWindow : public DialogWindow,
                           public juce::ActionBroadcaster,
                           public juce::ActionListener
{
public:
    /** Builds the window hidden, centred on the screen at the content's 640 x 440. */
    PresetEditorWindow();
    ~PresetEditorWindow() override;

    /** Asks whether to save a changed bank (Yes saves, No discards, Cancel keeps the window
        open), then closes as closeWindow() does. When Yes fails to save, the failure is
        reported and the window stays open. So it does when the bank asked about was deleted
        or replaced while the question was open: the answer was not about the bank shown. */
    void closeButtonPressed() override;

    /** Closes on "close_window"; every other message is ignored. */
    void actionListenerCallback (const juce::String& message) override;


    /** The content, which the editor listens to for "MustReloadBank". */
    PresetEditorComponent* getPresetEditorComponent();

    /** Takes what was typed into the presets (see PresetEditorComponent::takePendingEdits()),
        hides the window, ends its modal state and sends "save_preset_window_closed", without
        asking about unsaved changes. Sends the message even when the window is hidden. */
    void closeWindow();

private:
    PresetEditorComponent presetEditorComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetEditorWindow)
};

#include "presets/PresetEditorWindow.h"

PresetEditorWindow::PresetEditorWindow()
    : DialogWindow ("Presets Manager")
{
    showAsDialog (presetEditorComponent);
    presetEditorComponent.addActionListener (this);
}

PresetEditorWindow::~PresetEditorWindow()
{
    presetEditorComponent.removeActionListener (this);
}

void PresetEditorWindow::closeButtonPressed()
{
    // A key typed just before the close is reported later; the bank is compared with its
    // file only once it holds that key.
    presetEditorComponent.takePendingEdits();
    auto* bank = presetEditorComponent.getBank();

    if (bank != nullptr && bank->hasChangedSinceSaved())
    {
        // The box runs a message loop, in which the host can delete the editor and this
        // window with it, and the bank's owner can delete or replace the bank.
        const juce::WeakReference<PresetBank> asked (bank);
        const juce::Component::SafePointer<PresetEditorWindow> safeThis (this);
        const auto answer = presetEditorComponent.getPrompts().yesNoCancel ("Preset Bank has unsaved changes",
                                                                            "Do you want save this preset bank before closing the editor?");
        if (safeThis == nullptr || answer == 0)
            return;

        // An answer about a bank that is gone or no longer shown stands for nothing: the
        // window stays open, and closing it again asks about what it shows now.
        if (asked == nullptr || presetEditorComponent.getBank() != asked.get())
            return;

        // A bank that could not be saved keeps the window open, so the edits are not lost;
        // a window deleted while the failure was reported is left alone as well.
        if (answer == 1 && ! presetEditorComponent.saveBank())
            return;
    }

    closeWindow();
}

void PresetEditorWindow::actionListenerCallback (const juce::String& message)
{
    if (message == "close_window")
        closeButtonPressed();
}

PresetEditorComponent* PresetEditorWindow::getPresetEditorComponent()
{
    return &presetEditorComponent;
}

void PresetEditorWindow::closeWindow()
{
    presetEditorComponent.takePendingEdits();
    setVisible (false);
    exitModalState (0);
    sendActionMessage ("save_preset_window_closed");
}

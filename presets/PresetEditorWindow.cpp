#include "presets/PresetEditorWindow.h"

PresetEditorWindow::PresetEditorWindow()
    : juce::DocumentWindow ("Presets Manager", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&presetEditorComponent, true);
    presetEditorComponent.addActionListener (this);
    // Without a display (a build step that only asks the plug-in about its editor) there is
    // no screen to centre on; the window is never shown there.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        centreWithSize (getWidth(), getHeight());
    setAlwaysOnTop (true);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
    setVisible (false);
}

PresetEditorWindow::~PresetEditorWindow()
{
    presetEditorComponent.removeActionListener (this);
}

void PresetEditorWindow::closeButtonPressed()
{
    auto* bank = presetEditorComponent.getBank();

    if (bank != nullptr && bank->hasChangedSinceSaved())
    {
        const auto answer = presetEditorComponent.getPrompts().yesNoCancel ("Preset Bank has unsaved changes",
                                                                            "Do you want save this preset bank before closing the editor?");
        if (answer == 0)
            return;

        // A bank that could not be saved keeps the window open, so the edits are not lost.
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
    setVisible (false);
    exitModalState (0);
    sendActionMessage ("save_preset_window_closed");
}

void PresetEditorWindow::setVisible (bool shouldBeVisible)
{
    if (shouldBeVisible && ! isOnDesktop())
        addToDesktop();

    juce::DocumentWindow::setVisible (shouldBeVisible);
}

#include "presets/SetPresetNameWindow.h"

SetPresetNameWindow::SetPresetNameWindow()
    : juce::DocumentWindow ("Save Preset", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&setPresetNameComponent, true);
    setPresetNameComponent.addActionListener (this);
    centreWithSize (getWidth(), getHeight());
    setAlwaysOnTop (true);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
    setVisible (false);

    juce::LookAndFeel::setDefaultLookAndFeel (&windowLookAndFeel);
}

SetPresetNameWindow::~SetPresetNameWindow()
{
    setPresetNameComponent.removeActionListener (this);
}

void SetPresetNameWindow::closeButtonPressed()
{
    closeWindow();
}

void SetPresetNameWindow::actionListenerCallback (const juce::String& message)
{
    if (message == "close_window")
        closeButtonPressed();
}

SetPresetNameComponent* SetPresetNameWindow::getSetPresetNameComponent()
{
    return &setPresetNameComponent;
}

void SetPresetNameWindow::setPresetName (const juce::String& name)
{
    setPresetNameComponent.setPresetName (name);
}

juce::String SetPresetNameWindow::getPresetName() const
{
    return setPresetNameComponent.getPresetName();
}

void SetPresetNameWindow::showCentredOn (juce::Component* c)
{
    centreAroundComponent (c, getWidth(), getHeight());
    setVisible (true);
    enterModalState (true, nullptr, false);
    setPresetNameComponent.grabFocus();
}

void SetPresetNameWindow::closeWindow()
{
    setVisible (false);
    exitModalState (0);
    sendActionMessage ("save_preset_window_closed");
}

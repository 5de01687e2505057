#include "presets/SetPresetNameWindow.h"

SetPresetNameWindow::SetPresetNameWindow()
    : DialogWindow ("Save Preset")
{
    showAsDialog (setPresetNameComponent);
    setPresetNameComponent.addActionListener (this);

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

void SetPresetNameWindow::focusGained (FocusChangeType)
{
    // Under X11 the window manager activates a new window some time after showCentredOn has
    // put the focus into the name field, and JUCE then gives the focus to the window itself,
    // where typing would go nowhere. Nothing in the dialog wants the window to hold it.
    if (isShowing())
        setPresetNameComponent.grabFocus();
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

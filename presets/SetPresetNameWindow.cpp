#include "presets/SetPresetNameWindow.h"

SetPresetNameWindow::SetPresetNameWindow()
    : juce::DocumentWindow ("Save Preset", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&setPresetNameComponent, true);
    setPresetNameComponent.addActionListener (this);
    // Without a display (a build step that only asks the plug-in about its editor) there is
    // no screen to centre on; the window is never shown there.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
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

void SetPresetNameWindow::setVisible (bool shouldBeVisible)
{
    if (shouldBeVisible && ! isOnDesktop())
        addToDesktop();

    juce::DocumentWindow::setVisible (shouldBeVisible);
}

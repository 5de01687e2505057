#include "presets/DialogWindow.h"

DialogWindow::DialogWindow (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
{
}

void DialogWindow::showAsDialog (juce::Component& content)
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&content, true);
    // Without a display (a build step that only asks the plug-in about its editor) there is
    // no screen to centre on; the window is never shown there.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        centreWithSize (getWidth(), getHeight());
    setAlwaysOnTop (true);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
    setVisible (false);
}

void DialogWindow::setVisible (bool shouldBeVisible)
{
    if (shouldBeVisible && ! isOnDesktop())
        addToDesktop();

    juce::DocumentWindow::setVisible (shouldBeVisible);
}

#include "editor/AboutWindow.h"

AboutWindow::AboutWindow()
    : juce::DocumentWindow ("About", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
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

AboutWindow::~AboutWindow() = default;

void AboutWindow::closeButtonPressed()
{
    closeWindow();
}

void AboutWindow::setProductName (const juce::String& name)
{
    setName ("About " + name);
    content.setProductName (name);
}

AboutWindowComponent* AboutWindow::getAboutWindowComponent()
{
    return &content;
}

void AboutWindow::showCentredOn (juce::Component* c)
{
    centreAroundComponent (c, getWidth(), getHeight());
    setVisible (true);
    enterModalState (true, nullptr, false);
}

void AboutWindow::closeWindow()
{
    setVisible (false);
    exitModalState (0);
    sendActionMessage ("about_window_closed");
}

void AboutWindow::setVisible (bool shouldBeVisible)
{
    if (shouldBeVisible && ! isOnDesktop())
        addToDesktop();

    juce::DocumentWindow::setVisible (shouldBeVisible);
}

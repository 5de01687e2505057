/*
 * Runs the About window around its content component. showCentredOn centres the window over a
 * given component, shows it and makes it modal. Every close, by button or by direct call, goes
 * through closeWindow, which hides the window, leaves the modal state and broadcasts the close.
 */
#include "editor/AboutWindow.h"

AboutWindow::AboutWindow()
    : DialogWindow ("About")
{
    showAsDialog (content);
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
    // The window is not deleted when dismissed, so the same window is reused for every showing.
    enterModalState (true, nullptr, false);
}

void AboutWindow::closeWindow()
{
    setVisible (false);
    exitModalState (0);
    sendActionMessage ("about_window_closed");
}

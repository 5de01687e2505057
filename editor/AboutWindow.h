#pragma once

#include "editor/AboutWindowComponent.h"
#include "presets/DialogWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The About window: an always-on-top window with a native title bar that carries only a
    close button, showing an AboutWindowComponent it does not own.

    The editor keeps one as a member: built hidden, named after the product, shown modal and
    centred over the editor each time the user picks "About", hidden again (never destroyed)
    when closed. Every close sends "about_window_closed" through the window's own
    broadcaster. It draws with the process-wide default look-and-feel.
*/
class AboutWindow : public DialogWindow,
                    public juce::ActionBroadcaster
{
public:
    /** Builds the window hidden, titled "About". */
    AboutWindow();
    ~AboutWindow() override;

    /** Hides the window, ends its modal state and sends "about_window_closed". */
    void closeButtonPressed() override;

    /** Titles the window "About " + name and shows name in the content. */
    void setProductName (const juce::String& name);

    /** The content, through which the editor sets the version. */
    AboutWindowComponent* getAboutWindowComponent();


    /** Shows the window centred over c, modal. */
    void showCentredOn (juce::Component* c);

    /** The same as closeButtonPressed(), for callers that close the window directly. */
    void closeWindow();

private:
    AboutWindowComponent content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};

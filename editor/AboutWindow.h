#pragma once

#include "editor/AboutWindowComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The About window: an always-on-top window with a native title bar that carries only a
    close button, showing an AboutWindowComponent it does not own.

    The editor keeps one as a member: built hidden, named after the product, shown modal and
    centred over the editor each time the user picks "About", hidden again (never destroyed)
    when closed. Every close sends "about_window_closed" through the window's own
    broadcaster. It draws with the process-wide default look-and-feel.
*/
class AboutWindow : public juce::DocumentWindow,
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

    /** Gives the window its native window the first time it is shown, not when it is built.
        The editor, and so this window, is also built where nothing is shown: the LV2 build
        step that asks the plug-in about its editor, or a host probing it, possibly on a
        display without a window manager. There JUCE's first question about a native window's
        state is an X error, which ends a process that has no X error handler of its own. */
    void setVisible (bool shouldBeVisible) override;

    /** Shows the window centred over c, modal. */
    void showCentredOn (juce::Component* c);

    /** The same as closeButtonPressed(), for callers that close the window directly. */
    void closeWindow();

private:
    AboutWindowComponent content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};

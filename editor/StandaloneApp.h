#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
    class StandaloneFilterWindow;
}

/**
    The Standalone app: the plug-in in a window of its own, with the audio settings and the
    saved session that JUCE's standalone window brings, run just as JUCE's own Standalone app
    runs it, except that it first makes sure there is a screen to show the window on.

    Started over ssh, or with DISPLAY unset or naming an X server it cannot reach, there is
    none, and JUCE's window would crash looking for it. The app then says so in one line on
    the standard error and ends with noDisplayExitCode, so that a script can tell this case
    from a user closing the window.
*/
class StandaloneApp : public juce::JUCEApplication
{
public:
    /** The exit status when there is no display to show the window on. */
    static constexpr int noDisplayExitCode = 2;

    /** The line printed to the standard error when there is no display. */
    static const char* const noDisplayMessage;

    StandaloneApp();
    ~StandaloneApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** Opens the window, or ends the app with noDisplayExitCode when there is no display. */
    void initialise (const juce::String& commandLine) override;

    /** Closes the window and keeps the app's settings. */
    void shutdown() override;

    /** Saves the plug-in's session, then quits once no modal box is left open. */
    void systemRequestedQuit() override;

    /** True when the desktop has at least one screen to show a window on. */
    static bool hasDisplay();

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE (StandaloneApp)
};

/** Makes the Standalone's application object; JUCE's Standalone entry point calls it. */
juce::JUCEApplicationBase* juce_CreateApplication();

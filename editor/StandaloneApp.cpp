/*
 * Runs the plug-in as a desktop application. The constructor points the settings store at a
 * per-user file, and initialise() checks for a screen before it builds JUCE's standalone window on
 * those settings. shutdown() and systemRequestedQuit() save the session and the settings on the
 * way out, and the window exists only between a successful initialise() and shutdown().
 */
#include "editor/StandaloneApp.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <cstdio>

const char* const StandaloneApp::noDisplayMessage =
    "Velmora: no display to show its window on; set DISPLAY to a running X display (for example DISPLAY=:0) and start it again.";

StandaloneApp::StandaloneApp()
{
    juce::PropertiesFile::Options options;
    options.applicationName = getApplicationName();
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
   #if JUCE_LINUX || JUCE_BSD
    // On Linux and BSD the settings file goes under the user's config directory instead of the
    // default folder.
    options.folderName = "~/.config";
   #endif

    appProperties.setStorageParameters (options);
}

StandaloneApp::~StandaloneApp() = default;

const juce::String StandaloneApp::getApplicationName()          { return juce::CharPointer_UTF8 (JucePlugin_Name); }
const juce::String StandaloneApp::getApplicationVersion()       { return JucePlugin_VersionString; }
bool StandaloneApp::moreThanOneInstanceAllowed()                { return true; }
void StandaloneApp::anotherInstanceStarted (const juce::String&) {}

bool StandaloneApp::hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void StandaloneApp::initialise (const juce::String&)
{
    if (! hasDisplay())
    {
        std::fprintf (stderr, "%s\n", noDisplayMessage);
        std::fflush (stderr);
        // The return value is set before quit() so that the process ends with the no-display
        // status and not the usual one.
        setApplicationReturnValue (noDisplayExitCode);
        quit();
        return;
    }

    // The false keeps the settings object owned by appProperties, which outlives the window.
    mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
        getApplicationName(),
        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
        appProperties.getUserSettings(),
        false, juce::String(), nullptr,
        juce::Array<juce::StandalonePluginHolder::PluginInOuts>());

    mainWindow->setVisible (true);
}

void StandaloneApp::shutdown()
{
    // The window is destroyed first, while the settings object it was handed still exists, and
    // only then are the settings written.
    mainWindow = nullptr;
    appProperties.saveIfNeeded();
}

void StandaloneApp::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->pluginHolder->savePluginState();

    // An open modal box would block the quit. Once it is dismissed, the request is repeated after
    // 100 ms through whatever application instance still exists, which saves the session again
    // before quitting.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
    }
    else
    {
        quit();
    }
}

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}

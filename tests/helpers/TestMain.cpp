#include "helpers/FontCaches.h"
#include "helpers/PrivateDisplay.h"
#include "helpers/TemporaryHome.h"
#include "helpers/XErrorTolerance.h"

#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** How long the program may take to end once its tests have run. */
    constexpr unsigned shutdownLimitSeconds = 30;

    /** What the program is doing on its way out, for the message of a shutdown that hangs. */
    std::atomic<const char*> shutdownStep { "" };

    /** Under ctest every test has a process, and so a font state, of its own; in one process
        each test meets the same fresh font state, so that no test depends on which ran before. */
    class FreshFontsForEachTest : public testing::EmptyTestEventListener
    {
        void OnTestStart (const testing::TestInfo&) override { FontCaches::forgetAll(); }
    };

    /** A program that hangs after its last test says where, and fails, instead of leaving the
        test driver to wait for its own much longer time limit. */
    void onShutdownTimeout (int)
    {
        const char* step = shutdownStep.load();
        const char prefix[] = "\nThe test program did not end within its time after the last test; it was ";
        [[maybe_unused]] auto written = write (STDERR_FILENO, prefix, sizeof (prefix) - 1);
        written = write (STDERR_FILENO, step, std::strlen (step));
        written = write (STDERR_FILENO, "\n", 1);
        _exit (3);
    }
}

/** Runs every test with JUCE's message manager up and HOME pointing at a fresh folder,
    so no test can read or write the real user's presets. Test programs share one virtual
    display, so an X error caused by another program's vanishing window must not end this one. */
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    std::unique_ptr<PrivateDisplay> display;

    if (std::getenv ("VELMORA_PRIVATE_DISPLAY") != nullptr && ! testing::GTEST_FLAG (list_tests))
    {
        display = std::make_unique<PrivateDisplay>();

        if (! display->isRunning())
        {
            std::fprintf (stderr, "Could not start a private virtual display (Xvfb and matchbox-window-manager)\n");
            return 1;
        }
    }

    auto home = std::make_unique<TemporaryHome>();
    auto juceRuntime = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    XErrorTolerance::install();
    testing::UnitTest::GetInstance()->listeners().Append (new FreshFontsForEachTest());
    const auto result = RUN_ALL_TESTS();

    std::signal (SIGALRM, onShutdownTimeout);
    alarm (shutdownLimitSeconds);

    shutdownStep = "dispatching the last messages";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    shutdownStep = "shutting JUCE down";
    juceRuntime.reset();
    shutdownStep = "removing the temporary home";
    home.reset();
    shutdownStep = "stopping the private display";
    display.reset();
    shutdownStep = "running the static destructors";
    return result;
}

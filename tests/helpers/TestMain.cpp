#include "helpers/PrivateDisplay.h"
#include "helpers/TemporaryHome.h"
#include "helpers/XErrorTolerance.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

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

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    XErrorTolerance::install();
    const auto result = RUN_ALL_TESTS();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return result;
}

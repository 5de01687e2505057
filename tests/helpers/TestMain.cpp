#include "helpers/TemporaryHome.h"
#include "helpers/XErrorTolerance.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Runs every test with JUCE's message manager up and HOME pointing at a fresh folder,
    so no test can read or write the real user's presets. Test programs share one virtual
    display, so an X error caused by another program's vanishing window must not end this one. */
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    XErrorTolerance::install();
    const auto result = RUN_ALL_TESTS();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return result;
}

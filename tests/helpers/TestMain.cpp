#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Runs every test with JUCE's message manager up and HOME pointing at a fresh folder,
    so no test can read or write the real user's presets. */
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = RUN_ALL_TESTS();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return result;
}

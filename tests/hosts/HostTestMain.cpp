#include "helpers/PrivateDisplay.h"
#include "helpers/TemporaryHome.h"
#include "hosts/ExpectedParameters.h"
#include "hosts/Lv2StateFolder.h"
#include "hosts/PluginLoader.h"
#include "hosts/SettingsBlock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <iostream>

namespace
{
/** `--write-lv2-state FOLDER [ID=value ...] [Preset=name]`: writes a state folder for
    `jalv -l` holding the defaults with the given values replaced. */
int writeLv2State (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: " << argv[0] << " --write-lv2-state FOLDER [ID=value ...] [Preset=name]\n";
        return 2;
    }

    auto values = SettingsBlock::defaults();
    juce::String presetName ("Host Check");

    for (int i = 3; i < argc; ++i)
    {
        const juce::String assignment (argv[i]);
        const auto key = assignment.upToFirstOccurrenceOf ("=", false, false);
        const auto value = assignment.fromFirstOccurrenceOf ("=", false, false);

        if (key == "Preset")
        {
            presetName = value;
            continue;
        }

        const auto match = std::find_if (expectedParameters.begin(), expectedParameters.end(),
                                         [&] (const ExpectedParameter& p) { return key == p.id; });

        if (match == expectedParameters.end() || ! assignment.contains ("="))
        {
            std::cerr << "unknown parameter in '" << argv[i] << "'\n";
            return 2;
        }

        values[(size_t) std::distance (expectedParameters.begin(), match)] = value.getFloatValue();
    }

    const auto result = Lv2StateFolder::write (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]),
                                               PluginLoader::lv2Uri(), SettingsBlock::make (values, presetName));

    if (result.failed())
        std::cerr << result.getErrorMessage() << "\n";

    return result.wasOk() ? 0 : 1;
}
} // namespace

/** Runs the real-host checks with JUCE's message manager up and HOME pointing at a fresh
    folder, so the plug-in never reads or writes the real user's presets. With
    VELMORA_PRIVATE_DISPLAY set the run gets an X display of its own, so that the checks that
    click in a hosted editor with the real pointer share it with no other program. */
int main (int argc, char** argv)
{
    if (argc >= 2 && juce::String (argv[1]) == "--write-lv2-state")
        return writeLv2State (argc, argv);

    testing::InitGoogleTest (&argc, argv);

    std::unique_ptr<PrivateDisplay> display;

    if (std::getenv ("VELMORA_PRIVATE_DISPLAY") != nullptr && ! testing::GTEST_FLAG (list_tests))
    {
        display = std::make_unique<PrivateDisplay>();

        if (! display->isRunning())
        {
            std::cerr << "Could not start a private virtual display (Xvfb and matchbox-window-manager)\n";
            return 1;
        }
    }

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    int result = 1;

    {
        PluginLoader loader;
        result = RUN_ALL_TESTS();
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return result;
}

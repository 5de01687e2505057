#pragma once

#include "hosts/PluginLoader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

/** A test that runs once per plug-in format (VST3, LV2), loading the built plug-in through
    JUCE's hosting code and driving it as a host does: prepare, set parameters, process blocks. */
class HostedPluginTest : public testing::TestWithParam<PluginLoader::Format>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    /** A new instance of the format under test; fails the test (and returns null) when the
        plug-in cannot be loaded. */
    std::unique_ptr<juce::AudioPluginInstance> load();

    /** The nine parameters in index order, found by name (LV2 hosts list them by URI, not by
        index); missing ones are null and fail the test. */
    static std::array<juce::AudioProcessorParameter*, 9> ourParameters (juce::AudioPluginInstance& plugin);

    /** Sets a parameter as host automation does. */
    static void set (juce::AudioProcessorParameter* parameter, float value);

    /** Prepares for playback at sampleRate with blockSize and the given channel count on
        both sides (the layout must be accepted). */
    static void prepare (juce::AudioPluginInstance& plugin, int numChannels);

    /** Runs the signal through the plug-in in blocks of blockSize (the last one shorter),
        channel by channel, and returns what came out. */
    static std::vector<std::vector<float>> render (juce::AudioPluginInstance& plugin,
                                                   const std::vector<std::vector<float>>& input);

    /** Processes one block of silence, which delivers pending parameter changes to the plug-in. */
    static void processSilentBlock (juce::AudioPluginInstance& plugin);

    /** The plug-in's own settings element inside a state that the host saved for a format. */
    static std::unique_ptr<juce::XmlElement> settingsIn (const juce::MemoryBlock& hostState, PluginLoader::Format format);

    PluginLoader::Format format() const { return GetParam(); }
    bool isVst3() const { return GetParam() == PluginLoader::Format::vst3; }
};

/** Names the formats in test names: "VST3", "LV2". */
std::string formatName (const testing::TestParamInfo<PluginLoader::Format>& info);

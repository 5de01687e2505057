/*
 * Loads the built plug-in and drives it as a host would, for tests parameterised by format. A test
 * calls load, then prepare to set the layout and rate, then ourParameters and set to automate. It
 * then calls render or processSilentBlock to push audio, which is when pending changes arrive, and
 * settingsIn reads the plug-in's settings back out of a host state. Every helper uses the class's
 * fixed sampleRate and blockSize.
 */
#include "hosts/HostedPluginTest.h"

#include "hosts/ExpectedParameters.h"
#include "hosts/SettingsBlock.h"

std::unique_ptr<juce::AudioPluginInstance> HostedPluginTest::load()
{
    juce::String error;
    auto plugin = PluginLoader::get().load (format(), sampleRate, blockSize, error);
    // EXPECT rather than ASSERT, since gtest's fatal assertions compile only in functions
    // returning void, so the caller must check for null itself.
    EXPECT_NE (plugin, nullptr) << PluginLoader::nameOf (format()) << ": " << error;
    return plugin;
}

std::array<juce::AudioProcessorParameter*, 9> HostedPluginTest::ourParameters (juce::AudioPluginInstance& plugin)
{
    std::array<juce::AudioProcessorParameter*, 9> found {};

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        // There is no break, so if two parameters share a name the last one listed is kept.
        for (auto* parameter : plugin.getParameters())
            if (parameter->getName (1024) == expectedParameters[i].name)
                found[i] = parameter;

        EXPECT_NE (found[i], nullptr) << "the host sees no parameter named \"" << expectedParameters[i].name << "\"";
    }

    return found;
}

void HostedPluginTest::set (juce::AudioProcessorParameter* parameter, float value)
{
    // In a void function ASSERT_NE returns early, so a null entry from ourParameters fails the
    // test instead of crashing.
    ASSERT_NE (parameter, nullptr);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (value);
    parameter->endChangeGesture();
}

void HostedPluginTest::prepare (juce::AudioPluginInstance& plugin, int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    ASSERT_TRUE (plugin.setBusesLayout (layout)) << numChannels << " in/" << numChannels << " out refused";
    // The layout is set before the rate and prepareToPlay, so the plug-in prepares for the channel
    // count asked for.
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
}

std::vector<std::vector<float>> HostedPluginTest::render (juce::AudioPluginInstance& plugin,
                                                          const std::vector<std::vector<float>>& input)
{
    const auto numChannels = (int) input.size();
    // Input must hold at least one channel, and every channel must be at least as long as the
    // first, since each block copies n samples from each.
    const auto length = input.front().size();
    std::vector<std::vector<float>> output (input.size(), std::vector<float> (length));
    // The buffer is as wide as the larger side, so the plug-in can write every output channel;
    // channels beyond the input carry silence.
    juce::AudioBuffer<float> buffer (juce::jmax (numChannels, plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;

    for (size_t start = 0; start < length; start += (size_t) blockSize)
    {
        // With 1200 samples this gives blocks of 512, 512 and 176.
        const auto n = (int) std::min ((size_t) blockSize, length - start);
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        // Clearing drops the previous block's output from channels that copyFrom does not refill.
        buffer.clear();

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data() + start, n);

        plugin.processBlock (buffer, midi);

        for (int ch = 0; ch < numChannels; ++ch)
            std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + n, output[(size_t) ch].begin() + (long) start);
    }

    return output;
}

void HostedPluginTest::processSilentBlock (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

std::unique_ptr<juce::XmlElement> HostedPluginTest::settingsIn (const juce::MemoryBlock& hostState, PluginLoader::Format format)
{
    return format == PluginLoader::Format::vst3 ? SettingsBlock::readFromVst3HostState (hostState)
                                                : SettingsBlock::readFromLv2HostState (hostState, PluginLoader::lv2Uri());
}

std::string formatName (const testing::TestParamInfo<PluginLoader::Format>& info)
{
    return PluginLoader::nameOf (info.param);
}

/*
 * Checks what the loaded plug-in does with audio in each format. It tests which single-bus layouts
 * the plug-in accepts. It also tests that a second of noise, run through in full blocks, comes out
 * silent in the first block, finite everywhere, and at about twice the input's RMS once settled.
 * noise makes the reproducible input and layoutOf builds the layouts both groups ask about. Each
 * test loads its own instance directly instead of using HostedPluginTest's prepare and render.
 */
#include "hosts/ExpectedParameters.h"
#include "hosts/HostedPluginTest.h"
#include "hosts/SpectrumMeter.h"

#include <random>

namespace
{
// The seed fixes the noise, so each run feeds the same samples; a uniform spread over ±0.3 gives
// an RMS of 0.3/√3, about 0.17, per channel.
std::vector<std::vector<float>> noise (int numChannels, size_t length, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-0.3f, 0.3f);
    std::vector<std::vector<float>> signal ((size_t) numChannels, std::vector<float> (length));

    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = uniform (generator);

    return signal;
}

juce::AudioProcessor::BusesLayout layoutOf (int numIn, int numOut)
{
    // A count of 2 yields stereo; any other count above 1 gets JUCE's canonical set of that size,
    // as the 6-channel case asks.
    const auto setFor = [] (int n) { return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::canonicalChannelSet (n); };
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (setFor (numIn));
    layout.outputBuses.add (setFor (numOut));
    return layout;
}

struct LayoutCase
{
    int numIn, numOut;
    // The result checkBusesLayoutSupported must give for numIn channels in and numOut channels
    // out.
    bool accepted;
};

/** Only the 1 in/1 out and 2 in/2 out layouts exist (checked on VST3: an LV2 plug-in has one
    fixed set of ports, which JUCE's LV2 wrapper declares as 2 in/2 out). */
class HostedLayouts : public HostedPluginTest {};

TEST_F (HostedLayouts, Vst3AcceptsOnlyMonoAndStereo)
{
    juce::String error;
    // Loads VST3 directly; the LV2 layout is covered by the next test.
    auto plugin = PluginLoader::get().load (PluginLoader::Format::vst3, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    // Matched mono and stereo are accepted; mixing the counts, or asking for six channels, is
    // refused.
    constexpr LayoutCase cases[] {
        { 1, 1, true }, { 2, 2, true }, { 2, 1, false }, { 1, 2, false }, { 6, 6, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layoutOf (c.numIn, c.numOut)), c.accepted)
            << c.numIn << " in/" << c.numOut << " out";
}

TEST_F (HostedLayouts, Lv2DeclaresStereoInAndOut)
{
    juce::String error;
    auto plugin = PluginLoader::get().load (PluginLoader::Format::lv2, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (2, 2)));
    // Even with stereo in, a mono output is refused.
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layoutOf (2, 1)));
}

struct BlocksCase
{
    PluginLoader::Format format;
    int numChannels;
};

/** Blocks go through: the first block after loading comes out silent (the plug-in's start-up
    mute), and once the start-up blocks and the 10 ms ramps are over, the defaults give the
    input plus the processed signal, about twice the input, all finite. */
class HostedProcessing : public testing::TestWithParam<BlocksCase> {};

TEST_P (HostedProcessing, BlocksComeOutAfterStartUpAndAreFinite)
{
    const auto [format, numChannels] = GetParam();
    constexpr double rate = 48000.0;
    constexpr int block = 512;

    juce::String error;
    auto plugin = PluginLoader::get().load (format, rate, block, error);
    ASSERT_NE (plugin, nullptr) << error;

    juce::AudioProcessor::BusesLayout layout = layoutOf (numChannels, numChannels);
    ASSERT_TRUE (plugin->setBusesLayout (layout));
    plugin->setRateAndBufferSizeDetails (rate, block);
    plugin->prepareToPlay (rate, block);

    // One second at 48 kHz, so 48000 samples per channel, from seed 7.
    const auto input = noise (numChannels, (size_t) rate, 7);
    std::vector<std::vector<float>> output (input.size(), std::vector<float> (input[0].size()));
    juce::AudioBuffer<float> buffer (numChannels, block);
    juce::MidiBuffer midi;

    // Only full blocks run: 48000 / 512 gives 93 blocks, or 47616 samples, so the last 384 output
    // samples stay zero and are never measured.
    for (size_t start = 0; start + block <= input[0].size(); start += block)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data() + start, block);

        plugin->processBlock (buffer, midi);

        for (int ch = 0; ch < numChannels; ++ch)
            std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + block, output[(size_t) ch].begin() + (long) start);
    }

    const size_t processed = (input[0].size() / block) * block;
    // 4096 samples is eight blocks, about 85 ms, well past the 10 ms ramps (480 samples), so the
    // ratio is taken over the 43520 settled samples.
    const size_t settled = 4096;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto& in = input[(size_t) ch];
        const auto& out = output[(size_t) ch];

        EXPECT_TRUE (SpectrumMeter::allFinite (out.data(), processed)) << "channel " << ch;
        // Demands an RMS of exactly zero over the first 512 samples, not merely a quiet block.
        EXPECT_EQ (SpectrumMeter::rms (out.data(), block), 0.0) << "first block of channel " << ch << " is not silent";

        const auto ratio = SpectrumMeter::rms (out.data() + settled, processed - settled)
                         / SpectrumMeter::rms (in.data() + settled, processed - settled);
        // Accepts a ratio from 1.8 to 2.2.
        EXPECT_NEAR (ratio, 2.0, 0.2) << "output/input RMS on channel " << ch;
        // Written to gtest's XML report with four decimals, under names such as rmsRatio0.
        RecordProperty ("rmsRatio" + std::to_string (ch), juce::String (ratio, 4).toStdString());
    }
}

// There are only three cases, with no LV2 mono case because the LV2 plug-in's ports are fixed at 2
// in/2 out; the names come out as VST3Mono, VST3Stereo and LV2Stereo.
INSTANTIATE_TEST_SUITE_P (FormatsAndLayouts, HostedProcessing,
                          testing::Values (BlocksCase { PluginLoader::Format::vst3, 1 },
                                           BlocksCase { PluginLoader::Format::vst3, 2 },
                                           BlocksCase { PluginLoader::Format::lv2, 2 }),
                          [] (const testing::TestParamInfo<BlocksCase>& info)
                          {
                              return std::string (PluginLoader::nameOf (info.param.format))
                                     + (info.param.numChannels == 1 ? "Mono" : "Stereo");
                          });
} // namespace

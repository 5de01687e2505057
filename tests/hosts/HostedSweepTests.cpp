#include "hosts/ExpectedParameters.h"
#include "hosts/HostedPluginTest.h"
#include "hosts/SweepCheck.h"

namespace
{
struct SweepCase
{
    PluginLoader::Format format;
    float velmora;
    SweepCheck::Side side;
};

/** White noise through the built plug-in with the main sweep off centre and only the
    processed signal in the mix ("Wet", which scales the unprocessed copy, at 0): at 0.2 the
    low-pass at about 420 Hz takes the highs away, at 0.8 the high-pass at about 613 Hz the
    lows. Both channels are checked, fed with different noise. */
class HostedSweep : public testing::TestWithParam<SweepCase> {};

TEST_P (HostedSweep, MainSweepTakesAwayItsBand)
{
    const auto [format, velmora, side] = GetParam();
    constexpr double rate = 48000.0;
    constexpr int block = 512;

    juce::String error;
    auto plugin = PluginLoader::get().load (format, rate, block, error);
    ASSERT_NE (plugin, nullptr) << error;

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (plugin->setBusesLayout (layout));
    plugin->setRateAndBufferSizeDetails (rate, block);
    plugin->prepareToPlay (rate, block);

    const SweepCheck check (side, rate);
    const std::vector<std::vector<float>> input { check.makeInput (11), check.makeInput (12) };

    // LV2 hosts deliver parameter changes with the next block, so set them before any audio.
    for (auto* parameter : plugin->getParameters())
    {
        if (parameter->getName (1024) == expectedParameters[ParameterIndex::velmora].name)
            parameter->setValueNotifyingHost (velmora);
        else if (parameter->getName (1024) == expectedParameters[ParameterIndex::wet].name)
            parameter->setValueNotifyingHost (0.0f);
    }

    std::vector<std::vector<float>> output (input.size(), std::vector<float> (input[0].size()));
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;

    for (size_t start = 0; start + block <= input[0].size(); start += block)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input[(size_t) ch].data() + start, block);

        plugin->processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            std::copy (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + block, output[(size_t) ch].begin() + (long) start);
    }

    for (size_t ch = 0; ch < 2; ++ch)
    {
        const auto figures = check.measure (input[ch].data() + check.settleLength(), output[ch].data() + check.settleLength());
        const auto label = std::string (side == SweepCheck::Side::darker ? "above 2 kHz" : "below 200 Hz")
                         + ", channel " + std::to_string (ch);

        RecordProperty ("bandDb" + std::to_string (ch), juce::String (figures.bandRatioDb, 1).toStdString());
        RecordProperty ("toneDb" + std::to_string (ch), juce::String (figures.worstToneRatioDb, 1).toStdString());
        std::cout << "  " << label << ": band energy " << figures.bandRatioDb << " dB, worst tone "
                  << figures.worstToneRatioDb << " dB\n";

        EXPECT_LE (figures.worstToneRatioDb, -20.0) << label;

        // On the thinner side the plain band energy cannot fall that far: at 0.8 the
        // sample-and-hold (6 samples) folds the high-passed noise down into the lowest band,
        // so only what of the input's own lows gets through is held to the 20 dB.
        if (side == SweepCheck::Side::darker)
            EXPECT_LE (figures.bandRatioDb, -20.0) << label;
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedSweep,
                          testing::Values (SweepCase { PluginLoader::Format::vst3, 0.2f, SweepCheck::Side::darker },
                                           SweepCase { PluginLoader::Format::vst3, 0.8f, SweepCheck::Side::thinner },
                                           SweepCase { PluginLoader::Format::lv2, 0.2f, SweepCheck::Side::darker },
                                           SweepCase { PluginLoader::Format::lv2, 0.8f, SweepCheck::Side::thinner }),
                          [] (const testing::TestParamInfo<SweepCase>& info)
                          {
                              return std::string (PluginLoader::nameOf (info.param.format))
                                     + (info.param.side == SweepCheck::Side::darker ? "Darker" : "Thinner");
                          });
} // namespace

/*
 * Renders the same noise twice through each plug-in format with full feedback and envelope amount,
 * once with bad floats planted in one block and once with zeros in their place, then compares the
 * two outputs after a settling gap.
 */
#include "hosts/ExpectedParameters.h"
#include "hosts/HostedPluginTest.h"
#include "hosts/SpectrumMeter.h"

#include <cmath>
#include <limits>
#include <random>

namespace
{
/** Bad samples from upstream (a NaN, both infinities and the largest floats, in one block)
    leave no trace in the built plug-in: every later block is finite, and from 100 ms after
    them on the output is what a fresh instance gives when those samples are silence. With
    full feedback and envelope modulation, where a lost state would last. */
class HostedBadInput : public HostedPluginTest {};

TEST_P (HostedBadInput, SoundsAsIfTheBadSamplesWereSilence)
{
    // Rounds down to a block boundary; at 48000 Hz with 512-sample blocks, 14400 becomes 14336,
    // and the bad samples at offsets 10 to 95 share one block when blocks are longer than 95.
    const auto blockStart = (size_t) (0.3 * sampleRate) / blockSize * blockSize;
    // Comparison starts 100 ms after the end of the bad block.
    const auto compareStart = blockStart + blockSize + (size_t) (0.1 * sampleRate);
    const auto compareLength = (size_t) (0.5 * sampleRate);
    const auto length = compareStart + compareLength + blockSize;

    // A fixed seed keeps the noise the same from one test run to the next, and the copy below
    // gives both renders the same noise.
    std::mt19937 generator (17);
    std::uniform_real_distribution<float> uniform (-0.25f, 0.25f);
    std::vector<std::vector<float>> silenced (2, std::vector<float> (length));

    for (auto& channel : silenced)
        for (auto& sample : channel)
            sample = uniform (generator);

    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 3.4e38f, -3.4e38f };
    auto damaged = silenced;

    // Five values 20 samples apart, at offsets 10 to 90 on the left and 15 to 95 on the right; the
    // reference gets zeros at the same places.
    for (size_t i = 0; i < std::size (bad); ++i)
    {
        damaged[0][blockStart + 10 + 20 * i] = bad[i];
        damaged[1][blockStart + 15 + 20 * i] = bad[i];
        silenced[0][blockStart + 10 + 20 * i] = 0.0f;
        silenced[1][blockStart + 15 + 20 * i] = 0.0f;
    }

    std::vector<std::vector<float>> outputs[2];
    const std::vector<std::vector<float>>* inputs[2] = { &damaged, &silenced };

    for (int run = 0; run < 2; ++run)
    {
        // A fresh instance for each run, so nothing from the damaged run reaches the reference.
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        prepare (*plugin, 2);
        const auto parameters = ourParameters (*plugin);
        set (parameters[ParameterIndex::feedback], 1.0f);
        set (parameters[ParameterIndex::envelopeAmount], 1.0f);
        outputs[run] = render (*plugin, *inputs[run]);
    }

    for (size_t ch = 0; ch < 2; ++ch)
    {
        const auto& out = outputs[0][ch];
        const auto& reference = outputs[1][ch];
        const auto afterBadBlock = blockStart + blockSize;
        // Finiteness is checked from the block after the bad one to the end.
        EXPECT_TRUE (SpectrumMeter::allFinite (out.data() + afterBadBlock, length - afterBadBlock)) << "channel " << ch;

        double difference = 0.0;

        // Squared differences are summed in double over the compared stretch.
        for (size_t i = compareStart; i < compareStart + compareLength; ++i)
            difference += ((double) out[i] - reference[i]) * ((double) out[i] - reference[i]);

        const auto level = SpectrumMeter::rms (out.data() + compareStart, compareLength);
        // Both arguments are mean squares: the difference per sample and the output level squared.
        const auto differenceDb = SpectrumMeter::powerRatioDb (difference / (double) compareLength, level * level);
        // Without this level check, a silent output would pass the difference check trivially.
        EXPECT_GT (level, 0.01) << "channel " << ch;
        EXPECT_LE (differenceDb, -60.0) << "channel " << ch;
        RecordProperty ("differenceDb" + std::to_string (ch), juce::String (differenceDb, 1).toStdString());
    }
}

// Runs the test once for VST3 and once for LV2.
INSTANTIATE_TEST_SUITE_P (Formats, HostedBadInput,
                          testing::Values (PluginLoader::Format::vst3, PluginLoader::Format::lv2), formatName);
} // namespace

/*
 * Exercises Decimator, which rounds each sample onto multiples of 1/(2^bits - 1) counted from -1
 * and repeats the first sample of each hold-length group for the rest of the group. A new
 * decimator uses 16 bits and a hold of 1. setDownsampleFactor applies to the next block, but a
 * depth from setBitDepth is first used in the call after the next process. prepare builds two LFOs
 * and two envelope followers: LFO 1 and follower 1 shift the bit depth, LFO 2 and follower 2 shift
 * the hold, limited to 1..24 bits and 1..50 samples. Without prepare, modulation settings have no
 * effect.
 */
#include "engine/Decimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
juce::AudioSampleBuffer sineBlock (int numSamples, float amplitude = 0.8f)
{
    juce::AudioSampleBuffer buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, amplitude * std::sin (0.013f * (float) i));
        buffer.setSample (1, i, amplitude * std::cos (0.029f * (float) i));
    }

    return buffer;
}

juce::AudioSampleBuffer constantBlock (int numSamples, float value)
{
    juce::AudioSampleBuffer buffer (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, value);

    return buffer;
}

/** True when every sample of both channels lies on the grid of `levels` steps per unit. */
::testing::AssertionResult onGrid (const juce::AudioSampleBuffer& buffer, int levels)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // A sample is on the grid when (x + 1) * levels is whole. Float samples hold about
            // seven significant digits, so the tolerance widens above 4096 levels, reaching about
            // 0.016 steps at 65535.
            const double steps = ((double) buffer.getSample (ch, i) + 1.0) * levels;

            if (std::abs (steps - std::round (steps)) > 1.0e-3 * std::max (1.0, levels / 4096.0))
                return ::testing::AssertionFailure() << "channel " << ch << " sample " << i << " is "
                                                     << buffer.getSample (ch, i) << ", off the grid of " << levels;
        }
    }

    return ::testing::AssertionSuccess();
}

/** Sets a bit depth and runs one block so that it applies from the next block on. */
void settleBitDepth (Decimator& decimator, int bits)
{
    // The process call below adopts the new depth at its end, so the caller's next block is the
    // first to use it.
    decimator.setBitDepth (bits);
    auto scratch = sineBlock (8);
    decimator.process (scratch);
}

TEST (Decimator, NewDecimatorOnlyQuantisesToSixteenBits)
{
    Decimator decimator;
    auto buffer = sineBlock (512);
    const juce::AudioSampleBuffer input (buffer);

    decimator.process (buffer);

    EXPECT_TRUE (onGrid (buffer, 65535));

    // Half a step of the 16-bit grid plus float slack: the output only rounds, with no hold or
    // other change.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (buffer.getSample (ch, i), input.getSample (ch, i), 0.5 / 65535 + 1.0e-7) << "channel " << ch << " sample " << i;
}

TEST (Decimator, NewBitDepthTakesEffectOneCallLate)
{
    Decimator decimator;
    decimator.setBitDepth (8);

    auto first = sineBlock (256);
    decimator.process (first);
    // The first block still uses the starting 16 bits; only the next one sees 8.
    EXPECT_TRUE (onGrid (first, 65535));
    EXPECT_FALSE (onGrid (first, 255));

    auto second = sineBlock (256);
    decimator.process (second);
    EXPECT_TRUE (onGrid (second, 255));

    decimator.setBitDepth (5);
    auto third = sineBlock (256);
    decimator.process (third);
    EXPECT_TRUE (onGrid (third, 255)) << "still the depth current when this call began";
    EXPECT_FALSE (onGrid (third, 31));
}

struct QuantiseCase
{
    const char* name;
    float input;
    int levels;
    float expected;
};

void PrintTo (const QuantiseCase& c, std::ostream* os) { *os << c.name; }

class DecimatorQuantise : public testing::TestWithParam<QuantiseCase> {};

TEST_P (DecimatorQuantise, RoundsHalvesAwayFromZeroWithoutClipping)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ (Decimator::quantise (c.input, c.levels), c.expected) << c.name;
}

// fiveBitsHalf is (0.5 + 1) * 31 = 46.5 steps, rounded away from zero to 47, so 47/31 - 1.
// fiveBitsBelowMinusOne is (-1.5 + 1) * 31 = -15.5, rounded to -16, so inputs outside -1..1 stay
// outside. With one level, -2.5 becomes -1.5 steps, then -2, then -3.
INSTANTIATE_TEST_SUITE_P (Table, DecimatorQuantise, testing::Values (
    QuantiseCase { "fiveBitsHalf",          0.5f,  31, 47.0f / 31.0f - 1.0f },
    QuantiseCase { "fiveBitsMinusOne",     -1.0f,  31, -1.0f },
    QuantiseCase { "fiveBitsPlusOne",       1.0f,  31, 1.0f },
    QuantiseCase { "fiveBitsAboveOne",      1.2f,  31, 68.0f / 31.0f - 1.0f },
    QuantiseCase { "fiveBitsBelowMinusOne", -1.5f, 31, -16.0f / 31.0f - 1.0f },
    QuantiseCase { "zeroStaysZero",         0.0f,  65535, 0.0f },
    QuantiseCase { "positiveHalfUp",        0.5f,  1, 1.0f },
    QuantiseCase { "negativeHalfDown",     -1.5f,  1, -2.0f },
    QuantiseCase { "negativeHalfFurther",  -2.5f,  1, -3.0f },
    QuantiseCase { "smallHalfUp",          -0.5f,  1, 0.0f }),
    [] (const testing::TestParamInfo<QuantiseCase>& testCase) { return std::string (testCase.param.name); });

TEST (Decimator, FiveBitExamplesThroughTheBlock)
{
    Decimator decimator;
    settleBitDepth (decimator, 5);

    juce::AudioSampleBuffer buffer (2, 3);
    const float inputs[] = { 0.5f, -1.0f, 1.2f };

    for (int i = 0; i < 3; ++i)
    {
        buffer.setSample (0, i, inputs[i]);
        buffer.setSample (1, i, -inputs[i]);
    }

    decimator.process (buffer);

    // 0.5161 is 47/31 - 1 and 1.1935 is 68/31 - 1 (1.2 lies 68.2 steps up); -1 and, on the right
    // channel, +1 sit exactly on the grid's ends.
    EXPECT_NEAR (buffer.getSample (0, 0), 0.5161f, 1.0e-4f);
    EXPECT_EQ (buffer.getSample (0, 1), -1.0f);
    EXPECT_NEAR (buffer.getSample (0, 2), 1.1935f, 1.0e-4f);
    EXPECT_NEAR (buffer.getSample (1, 0), 16.0f / 31.0f - 1.0f, 1.0e-6f) << "-0.5 lies 15.5 steps up, rounded away from zero";
    EXPECT_EQ (buffer.getSample (1, 1), 1.0f);
}

TEST (Decimator, HoldFourOverTenSamplesRepeatsSamplesZeroFourAndEight)
{
    Decimator decimator;
    decimator.setDownsampleFactor (4);

    juce::AudioSampleBuffer buffer (2, 10);

    for (int i = 0; i < 10; ++i)
    {
        buffer.setSample (0, i, 0.05f * (float) (i + 1));
        buffer.setSample (1, i, -0.07f * (float) (i + 1));
    }

    const juce::AudioSampleBuffer input (buffer);
    decimator.process (buffer);

    // With hold 4 the groups start at 0, 4 and 8, and the block's end cuts the last group to two
    // samples; the default 16 bits still quantise each held value.
    const int source[] = { 0, 0, 0, 0, 4, 4, 4, 4, 8, 8 };

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ (buffer.getSample (ch, i), Decimator::quantise (input.getSample (ch, source[i]), 65535))
                << "channel " << ch << " sample " << i;
}

TEST (Decimator, EveryBlockStartsANewHoldGroup)
{
    Decimator decimator;
    decimator.setDownsampleFactor (4);

    // Six samples with hold 4 leave a group unfinished at each block's end; samples 0 and 4 must
    // start groups in every block, so no partial group carries over.
    for (int block = 0; block < 3; ++block)
    {
        juce::AudioSampleBuffer buffer (2, 6);

        for (int i = 0; i < 6; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, 0.1f * (float) (block * 6 + i) - 0.5f);

        const juce::AudioSampleBuffer input (buffer);
        decimator.process (buffer);

        EXPECT_EQ (buffer.getSample (0, 0), Decimator::quantise (input.getSample (0, 0), 65535)) << "block " << block;
        EXPECT_EQ (buffer.getSample (0, 3), Decimator::quantise (input.getSample (0, 0), 65535)) << "block " << block;
        EXPECT_EQ (buffer.getSample (0, 4), Decimator::quantise (input.getSample (0, 4), 65535)) << "block " << block;
        EXPECT_EQ (buffer.getSample (0, 5), Decimator::quantise (input.getSample (0, 4), 65535)) << "block " << block;
    }
}

TEST (Decimator, HoldLengthIsLimitedToOneThroughFifty)
{
    struct Case { int requested; float stored; };
    // Zero and negative requests are raised to 1, and 80 is cut to 50.
    const Case cases[] = { { 0, 1.0f }, { -5, 1.0f }, { 1, 1.0f }, { 7, 7.0f }, { 50, 50.0f }, { 80, 50.0f } };

    for (const auto& c : cases)
    {
        Decimator decimator;
        decimator.setDownsampleFactor (c.requested);
        EXPECT_EQ (decimator.getHoldFactor(), c.stored) << "requested " << c.requested;

        auto buffer = sineBlock (120);
        const juce::AudioSampleBuffer input (buffer);
        decimator.process (buffer);

        const int hold = (int) c.stored;

        // i - i % hold is the first sample of i's group, e.g. sample 9 with hold 7 repeats sample
        // 7.
        for (int i = 0; i < 120; ++i)
            ASSERT_EQ (buffer.getSample (0, i), Decimator::quantise (input.getSample (0, i - i % hold), 65535))
                << "requested " << c.requested << " sample " << i;
    }
}

TEST (Decimator, NewHoldLengthAppliesToTheVeryNextBlock)
{
    Decimator decimator;
    auto buffer = sineBlock (12);
    decimator.process (buffer);

    decimator.setDownsampleFactor (3);
    buffer = sineBlock (12);
    const juce::AudioSampleBuffer input (buffer);
    decimator.process (buffer);

    // Sample 2 repeats sample 0 and sample 3 starts a group, so hold 3 is in force in the first
    // block after it was set, unlike the bit depth.
    EXPECT_EQ (buffer.getSample (1, 2), Decimator::quantise (input.getSample (1, 0), 65535));
    EXPECT_EQ (buffer.getSample (1, 3), Decimator::quantise (input.getSample (1, 3), 65535));
}

TEST (Decimator, BitDepthIsLimitedSoTheGridNeverVanishes)
{
    struct Case { int requested; int stored; };
    // Requests below 1 are raised to 1 and 40 is cut to 24; with 2^bits - 1 levels a depth of 0
    // would leave no step, and the loop below checks every output stays finite at each stored
    // depth.
    const Case cases[] = { { 0, 1 }, { -3, 1 }, { 1, 1 }, { 24, 24 }, { 40, 24 } };

    for (const auto& c : cases)
    {
        Decimator decimator;
        settleBitDepth (decimator, c.requested);
        EXPECT_EQ (decimator.getBaseBits(), c.stored) << "requested " << c.requested;

        auto buffer = sineBlock (64);
        decimator.process (buffer);

        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (0, i))) << "requested " << c.requested << " sample " << i;
    }
}

TEST (Decimator, OneChannelBufferIsProcessedAlone)
{
    Decimator decimator;
    decimator.setDownsampleFactor (2);
    juce::AudioSampleBuffer mono (1, 4);

    for (int i = 0; i < 4; ++i)
        mono.setSample (0, i, 0.1f * (float) i);

    decimator.process (mono);

    // Hold 2 makes sample 1 repeat sample 0, which is 0 and stays 0 on the grid, and sample 3
    // repeat sample 2.
    EXPECT_EQ (mono.getSample (0, 1), 0.0f);
    EXPECT_EQ (mono.getSample (0, 3), Decimator::quantise (0.2f, 65535));
}

TEST (Decimator, EmptyBlockStillAdvancesTheBitDepth)
{
    Decimator decimator;
    decimator.setBitDepth (6);
    juce::AudioSampleBuffer empty (2, 0);
    // Even with no samples, the call ends by making the pending depth current.
    decimator.process (empty);

    EXPECT_EQ (decimator.getCurrentBits(), 6);
    auto buffer = sineBlock (64);
    decimator.process (buffer);
    EXPECT_TRUE (onGrid (buffer, 63));
}

TEST (Decimator, PrepareBuildsFreshModulatorsWithTheirTimes)
{
    Decimator decimator;
    EXPECT_EQ (decimator.getLfo1(), nullptr);
    EXPECT_EQ (decimator.getFollower1(), nullptr);

    // Times set before prepare are handed to the new followers; the untouched ones show the
    // defaults, 50 ms release on follower 1 and 1 ms attack on follower 2.
    decimator.attackMs1 = 7;
    decimator.releaseMs2 = 120;
    decimator.prepare (48000.0);

    ASSERT_NE (decimator.getLfo1(), nullptr);
    ASSERT_NE (decimator.getLfo2(), nullptr);
    ASSERT_NE (decimator.getFollower1(), nullptr);
    ASSERT_NE (decimator.getFollower2(), nullptr);
    EXPECT_EQ (decimator.getSampleRate(), 48000.0);
    EXPECT_EQ (decimator.getLfo1()->getSampleRate(), 48000.0f);
    EXPECT_EQ (decimator.getFollower1()->getSampleRate(), 48000.0f);
    EXPECT_EQ (decimator.getFollower1()->getAttackMs(), 7.0f);
    EXPECT_EQ (decimator.getFollower1()->getReleaseMs(), 50.0f);
    EXPECT_EQ (decimator.getFollower2()->getAttackMs(), 1.0f);
    EXPECT_EQ (decimator.getFollower2()->getReleaseMs(), 120.0f);

    // Non-zero amounts make process run the modulators, moving the LFO phase and the left envelope
    // off zero.
    decimator.lfoDepth1 = 0.5f;
    decimator.followerAmount1 = 0.5f;
    auto buffer = sineBlock (256);
    decimator.process (buffer);
    ASSERT_GT (decimator.getLfo1()->getPhase(), 0.0f);
    ASSERT_GT (decimator.getFollower1()->getEnvelopeLeft(), 0.0f);

    // A second prepare builds fresh modulators, so phase and envelope start again from zero.
    decimator.prepare (48000.0);
    EXPECT_EQ (decimator.getLfo1()->getPhase(), 0.0f);
    EXPECT_EQ (decimator.getFollower1()->getEnvelopeLeft(), 0.0f);
}

TEST (Decimator, ModulationWithoutPreparationLeavesTheBlockToItsSettings)
{
    Decimator decimator;
    decimator.lfoDepth1 = 1.0f;
    decimator.followerAmount1 = 1.0f;
    decimator.lfoDepth2 = 1.0f;
    decimator.followerAmount2 = 1.0f;
    // Full modulation without prepare: the block must stay on the plain 10-bit grid and the hold
    // at 1.
    settleBitDepth (decimator, 10);

    auto buffer = sineBlock (128);
    decimator.process (buffer);

    EXPECT_TRUE (onGrid (buffer, 1023));
    // sineBlock is deterministic, so a new two-sample block gives the same input sample 1 for
    // reference.
    EXPECT_EQ (buffer.getSample (0, 1), Decimator::quantise (sineBlock (2).getSample (0, 1), 1023)) << "hold stays 1";
}

struct LfoBitsCase
{
    const char* name;
    int mode;
    float depth;
    int baseBits;
    int expectedBits;
};

void PrintTo (const LfoBitsCase& c, std::ostream* os) { *os << c.name; }

class DecimatorLfoBits : public testing::TestWithParam<LfoBitsCase> {};

TEST_P (DecimatorLfoBits, SquareLfoShiftsTheBitDepthOfEveryGroup)
{
    const auto& c = GetParam();
    Decimator decimator;
    decimator.prepare (44100.0);
    decimator.lfoWaveform1 = NimbrelDSP::Lfo::square;   // 1 for the first half second
    decimator.lfoMode1 = c.mode;
    decimator.lfoDepth1 = c.depth;
    settleBitDepth (decimator, c.baseBits);

    auto buffer = sineBlock (256);
    decimator.process (buffer);

    // The whole block lies on the shifted grid, so the LFO's shift applies from the block's first
    // group rather than a call later.
    EXPECT_EQ (decimator.getCurrentBits(), c.expectedBits) << c.name;
    EXPECT_TRUE (onGrid (buffer, (1 << c.expectedBits) - 1)) << c.name;
}

// With the square at 1, modes 0 and 1 at depth 0.25 move the depth 6 bits up and down, and mode 2
// at 0.1 moves 8 to 10. Mode 5 does not shift. Full depth pushes 16 above 24 and 6 below 1, where
// the limits hold them.
INSTANTIATE_TEST_SUITE_P (Table, DecimatorLfoBits, testing::Values (
    LfoBitsCase { "unipolarAddsBits",   0, 0.25f, 4,  10 },
    LfoBitsCase { "invertedTakesBits",  1, 0.25f, 12, 6 },
    LfoBitsCase { "rawValue",           2, 0.1f,  8,  10 },
    LfoBitsCase { "unknownModeNoShift", 5, 1.0f,  9,  9 },
    LfoBitsCase { "limitedAbove",       0, 1.0f,  16, 24 },
    LfoBitsCase { "limitedBelow",       1, 1.0f,  6,  1 }),
    [] (const testing::TestParamInfo<LfoBitsCase>& testCase) { return std::string (testCase.param.name); });

struct LfoHoldCase
{
    const char* name;
    int mode;
    float depth;
    int baseHold;
    int expectedHold;
};

void PrintTo (const LfoHoldCase& c, std::ostream* os) { *os << c.name; }

class DecimatorLfoHold : public testing::TestWithParam<LfoHoldCase> {};

TEST_P (DecimatorLfoHold, SquareLfoSetsTheHoldOfTheFollowingGroups)
{
    const auto& c = GetParam();
    Decimator decimator;
    decimator.prepare (44100.0);
    decimator.lfoWaveform2 = NimbrelDSP::Lfo::square;
    decimator.lfoMode2 = c.mode;
    decimator.lfoDepth2 = c.depth;
    decimator.setDownsampleFactor (c.baseHold);

    auto buffer = sineBlock (200);
    const juce::AudioSampleBuffer input (buffer);
    decimator.process (buffer);

    // The first group uses the plain hold length; the LFO chooses the length of every later one.
    for (int i = 0; i < 200; ++i)
    {
        // Before baseHold the group starts at 0; after it, groups of expectedHold start at
        // baseHold. For fullDepth, sample 0 stands alone, samples 1 to 41 repeat sample 1, and
        // sample 42 starts the next group.
        const int source = i < c.baseHold ? 0 : c.baseHold + (i - c.baseHold) / c.expectedHold * c.expectedHold;
        ASSERT_EQ (buffer.getSample (0, i), Decimator::quantise (input.getSample (0, source), 65535)) << c.name << " sample " << i;
    }
}

// The LFO's share adds to the setting: 40 at full depth and 20 at half depth give 41, 21 and, on a
// base of 3, 23. Inverted mode brings 2 down to the limit of 1, and 20 plus 40 is cut to 50.
INSTANTIATE_TEST_SUITE_P (Table, DecimatorLfoHold, testing::Values (
    LfoHoldCase { "fullDepth",        0, 1.0f, 1, 41 },
    LfoHoldCase { "halfDepth",        0, 0.5f, 1, 21 },
    LfoHoldCase { "addsToTheSetting", 0, 0.5f, 3, 23 },
    LfoHoldCase { "invertedIsShort",  1, 1.0f, 2, 1 },
    LfoHoldCase { "unknownMode",      4, 1.0f, 2, 3 },
    LfoHoldCase { "limitedToFifty",   0, 1.0f, 20, 50 }),
    [] (const testing::TestParamInfo<LfoHoldCase>& testCase) { return std::string (testCase.param.name); });

struct FollowerBitsCase
{
    const char* name;
    float amount;
    float polarity;
    int expectedBits;
};

void PrintTo (const FollowerBitsCase& c, std::ostream* os) { *os << c.name; }

class DecimatorFollowerBits : public testing::TestWithParam<FollowerBitsCase> {};

TEST_P (DecimatorFollowerBits, InputLevelShiftsTheBitDepth)
{
    const auto& c = GetParam();
    Decimator decimator;
    decimator.prepare (44100.0);
    decimator.followerAmount1 = c.amount;
    decimator.followerPolarity1 = c.polarity;
    settleBitDepth (decimator, 8);

    // A full-scale constant stays on every grid, so the follower sees 1.0 on both channels
    // throughout: 3 dB, mapped from -45..0 dB to 48/45.
    auto buffer = constantBlock (512, 1.0f);
    decimator.process (buffer);

    EXPECT_EQ (decimator.getCurrentBits(), c.expectedBits) << c.name;
}

// Amount 0.25 moves 8 bits to 14 with polarity 1 and to 2 with polarity 0. Polarity 0.5 with
// amount 0.1 lowers 8 to 6, and amount 2 drives the depth to the 24 and 1 limits.
INSTANTIATE_TEST_SUITE_P (Table, DecimatorFollowerBits, testing::Values (
    FollowerBitsCase { "positive",       0.25f, 1.0f, 14 },
    FollowerBitsCase { "negative",       0.25f, 0.0f, 2 },
    FollowerBitsCase { "polarityAtHalf", 0.1f,  0.5f, 6 },
    FollowerBitsCase { "limitedAbove",   2.0f,  1.0f, 24 },
    FollowerBitsCase { "limitedBelow",   2.0f,  0.0f, 1 }),
    [] (const testing::TestParamInfo<FollowerBitsCase>& testCase) { return std::string (testCase.param.name); });

TEST (Decimator, FollowerLengthensTheHoldWithTheInputLevel)
{
    Decimator decimator;
    decimator.prepare (44100.0);
    // A tiny amount keeps the offset to a few samples, since the follower's share of the hold
    // scales with the sample rate.
    decimator.followerAmount2 = 1.0e-4f;
    decimator.followerPolarity2 = 1.0f;

    // Alternating full-scale samples keep the envelope at 1.0 (3 dB, mapped to 48/45), so the
    // offset is 1e-4 * 48/45 * 44100 = 4.7, truncated to 4, on top of the hold of 1.
    juce::AudioSampleBuffer buffer (2, 64);

    for (int i = 0; i < 64; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, i % 2 == 0 ? 1.0f : -1.0f);

    const juce::AudioSampleBuffer input (buffer);
    decimator.process (buffer);

    for (int i = 0; i < 64; ++i)
    {
        // Sample 0 is the first group at the plain hold of 1; from sample 1, groups of 5 (1 plus
        // the offset 4) start at 1, 6, 11 and so on.
        const int source = i < 1 ? 0 : 1 + (i - 1) / 5 * 5;
        // Plus and minus 1 lie on every grid, so the output is compared with the raw input.
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, source)) << "sample " << i;
    }

    decimator.followerPolarity2 = 0.0f;
    // The same alternating input keeps the envelope high; with polarity 0 the offset turns
    // negative and the hold stays at 1, so every sample passes through.
    buffer = input;
    decimator.process (buffer);

    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i)) << "negative offset limited to a hold of 1, sample " << i;
}
}

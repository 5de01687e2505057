/*
 * Tests EnvelopeFollower, whose envelope jumps or glides toward each sample's magnitude, capped at
 * 2. Separate attack and release coefficients are chosen so that 99 % of a step is covered in the
 * set time. processSample drives envelopeMono, while processBuffer drives separate left and right
 * envelopes from channels 0 and 1 without altering the audio. Every time or rate setter recomputes
 * both coefficients, and a new follower does not move until one of them runs. getLevelDb reports
 * 20 log10 of an envelope plus 3 dB, floored at -97.
 */
#include "engine/EnvelopeFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
juce::AudioSampleBuffer stereoBlock (int numSamples, float left, float right)
{
    juce::AudioSampleBuffer buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, right);
    }

    return buffer;
}

/** Drives a new follower's left envelope to exactly `level`: with attack 0 it jumps there. */
void driveLeftTo (EnvelopeFollower& follower, float level)
{
    // setAttack also computes the coefficients, which a new follower needs before its envelope
    // moves at all.
    follower.setAttack (0.0f);
    auto block = stereoBlock (1, level, 0.0f);
    follower.processBuffer (block);
}

TEST (EnvelopeFollower, NewFollowerStaysFrozenUntilARateOrTimeIsSet)
{
    EnvelopeFollower follower;
    auto block = stereoBlock (256, 0.8f, -0.6f);

    for (int i = 0; i < 256; ++i)
        follower.processSample (0.9f);

    follower.processBuffer (block);

    EXPECT_EQ (follower.envelopeMono, 0.0f);
    EXPECT_EQ (follower.getEnvelopeLeft(), 0.0f);
    EXPECT_EQ (follower.getEnvelopeRight(), 0.0f);
    EXPECT_EQ (follower.getLevelDb (0), -97.0f);

    // Setting the sample rate alone is enough to start the follower.
    follower.setSampleRate (44100.0f);
    follower.processSample (0.9f);
    EXPECT_GT (follower.envelopeMono, 0.0f);
}

struct StepCase
{
    const char* name;
    bool attack;
    float ms;
    float rate;
};

void PrintTo (const StepCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeFollowerStep : public testing::TestWithParam<StepCase> {};

TEST_P (EnvelopeFollowerStep, CoversNinetyNinePercentOfAStepInTheGivenTime)
{
    const auto& c = GetParam();
    EnvelopeFollower follower;
    follower.setSampleRate (c.rate);
    follower.setAttack (c.attack ? c.ms : 0.0f);
    // The other time is 0, so only the phase under test shapes the curve.
    follower.setRelease (c.attack ? 0.0f : c.ms);

    // A release starts from a full step, reached at once with the attack at 0.
    if (! c.attack)
        follower.processSample (1.0f);

    const float input = c.attack ? 1.0f : 0.0f;
    const auto remaining = [&] { return std::abs (input - follower.envelopeMono); };
    // The full time in samples, e.g. 500 ms at 44100 Hz is 22050 samples; the first half runs
    // before the midway check.
    const int samples = (int) std::lround (c.ms * c.rate / 1000.0f);

    // The remaining part of the step decays as 0.01^(elapsed / time): 10 % is left halfway.
    for (int i = 0; i < samples / 2; ++i)
        follower.processSample (input);

    EXPECT_NEAR (remaining(), 0.1f, 0.001f) << c.name << " halfway";

    for (int i = samples / 2; i < samples; ++i)
        follower.processSample (input);

    EXPECT_NEAR (remaining(), 0.01f, 0.0001f) << c.name << " at the full time";
}

INSTANTIATE_TEST_SUITE_P (Table, EnvelopeFollowerStep, testing::Values (
    StepCase { "release500msAt44100", false, 500.0f, 44100.0f },
    StepCase { "release20msAt48000",  false, 20.0f,  48000.0f },
    StepCase { "release1sAt96000",    false, 1000.0f, 96000.0f },
    StepCase { "attack50msAt44100",   true,  50.0f,  44100.0f },
    StepCase { "attack250msAt48000",  true,  250.0f, 48000.0f },
    StepCase { "attack1msAt96000",    true,  1.0f,   96000.0f }),
    [] (const testing::TestParamInfo<StepCase>& testCase) { return std::string (testCase.param.name); });

TEST (EnvelopeFollower, TheTimeIsMultipliedByTheRateInSinglePrecision)
{
    // Times whose product with 44100 rounds in single precision so that the coefficient lands
    // one float below the one a double product would give (0x1.fc3b62p-1, 0x1.ffed8ep-1).
    const struct { float ms; float coefficient; } cases[] = {
        { 14.137f, 0x1.fc3b6p-1f }, { 741.837f, 0x1.ffed8cp-1f },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (EnvelopeFollower::coefficientFor (c.ms, 44100.0f), c.coefficient) << c.ms << " ms";

        EnvelopeFollower follower;
        follower.setSampleRate (44100.0f);
        follower.setAttack (c.ms);
        follower.setRelease (c.ms);
        // Both setters must land on the same float as coefficientFor, so computing the product in
        // double anywhere along the way would fail here.
        EXPECT_EQ (follower.getAttackCoefficient(), c.coefficient) << c.ms << " ms";
        EXPECT_EQ (follower.getReleaseCoefficient(), c.coefficient) << c.ms << " ms";
    }
}

TEST (EnvelopeFollower, ZeroAttackFollowsEveryRisingSampleExactly)
{
    EnvelopeFollower follower;
    follower.setSampleRate (44100.0f);
    follower.setAttack (0.0f);
    follower.setRelease (500.0f);

    // Magnitudes rise at every step while signs alternate, so with zero attack the envelope equals
    // each |x| exactly.
    const float rising[] = { 0.01f, -0.1f, 0.25f, -0.5f, 0.75f, -0.9f, 1.0f, -1.5f };

    for (float x : rising)
    {
        follower.processSample (x);
        EXPECT_EQ (follower.envelopeMono, std::abs (x)) << "input " << x;
    }

    // 0.2 is below the envelope, so the 500 ms release applies and lowers it only slightly in one
    // sample.
    follower.processSample (0.2f);
    EXPECT_GT (follower.envelopeMono, 1.49f);
    EXPECT_LT (follower.envelopeMono, 1.5f);
}

TEST (EnvelopeFollower, InputsAboveTwoCountAsTwo)
{
    EnvelopeFollower follower;
    follower.setSampleRate (44100.0f);
    follower.setAttack (0.0f);

    // The magnitude 3 is capped at 2 before the envelope jumps to it.
    follower.processSample (3.0f);
    EXPECT_EQ (follower.envelopeMono, 2.0f);

    follower.setAttack (5.0f);
    for (int i = 0; i < 10000; ++i)
        follower.processSample (-3.0f);
    EXPECT_LE (follower.envelopeMono, 2.0f);

    // Right-channel input -50 also counts as 2, and 10000 samples at a 5 ms attack bring the right
    // envelope within 1e-5 of it.
    auto block = stereoBlock (10000, 3.0f, -50.0f);
    follower.processBuffer (block);
    EXPECT_LE (follower.getEnvelopeLeft(), 2.0f);
    EXPECT_LE (follower.getEnvelopeRight(), 2.0f);
    EXPECT_NEAR (follower.getEnvelopeRight(), 2.0f, 1.0e-5f);
}

TEST (EnvelopeFollower, BufferChannelsMatchSampleBySampleFollowing)
{
    // Three followers with equal settings: one is fed the stereo block, two are fed one channel
    // each, sample by sample.
    EnvelopeFollower blockwise, left, right;

    for (auto* f : { &blockwise, &left, &right })
    {
        f->setSampleRate (48000.0f);
        f->setAttack (3.0f);
        f->setRelease (40.0f);
    }

    juce::AudioSampleBuffer buffer (2, 512);

    for (int i = 0; i < 512; ++i)
    {
        buffer.setSample (0, i, std::sin (0.05f * (float) i) * (i < 256 ? 1.0f : 0.1f));
        buffer.setSample (1, i, (i % 64 < 8) ? -0.7f : 0.02f);
    }

    juce::AudioSampleBuffer copy (buffer);
    blockwise.processBuffer (buffer);

    for (int i = 0; i < 512; ++i)
    {
        left.processSample (copy.getSample (0, i));
        right.processSample (copy.getSample (1, i));
    }

    // Exact equality requires processBuffer to run the same per-sample arithmetic as
    // processSample.
    EXPECT_EQ (blockwise.getEnvelopeLeft(), left.envelopeMono);
    EXPECT_EQ (blockwise.getEnvelopeRight(), right.envelopeMono);
    EXPECT_EQ (blockwise.envelopeMono, 0.0f) << "the mono envelope is only fed by processSample";

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), copy.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

TEST (EnvelopeFollower, OneChannelBufferMovesOnlyTheLeftEnvelope)
{
    EnvelopeFollower follower;
    // No sample rate is set; setAttack alone starts the follower.
    follower.setAttack (0.0f);
    juce::AudioSampleBuffer mono (1, 16);
    mono.clear();
    mono.setSample (0, 15, 0.5f);

    follower.processBuffer (mono);

    // Only the last sample is non-zero, and the zero attack jumps straight to it, while the right
    // envelope sees no input.
    EXPECT_EQ (follower.getEnvelopeLeft(), 0.5f);
    EXPECT_EQ (follower.getEnvelopeRight(), 0.0f);
}

struct LevelCase
{
    const char* name;
    float envelope;
    int channel;
    float expectedDb;
};

void PrintTo (const LevelCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeFollowerLevel : public testing::TestWithParam<LevelCase> {};

TEST_P (EnvelopeFollowerLevel, ReportsTheEnvelopeInDecibelsPlusThree)
{
    const auto& c = GetParam();
    EnvelopeFollower follower;
    driveLeftTo (follower, c.envelope);
    EXPECT_NEAR (follower.getLevelDb (c.channel), c.expectedDb, 1.0e-4f) << c.name;
}

// 0.001 is -60 dB, reported as -57. 0.00001 is -100 dB, reported at the -97 floor, as is anything
// lower or zero. 2.0 gives 6.0206 + 3. driveLeftTo feeds only the left, so channel 1 reads as
// silence, as do channels outside 0 and 1.
INSTANTIATE_TEST_SUITE_P (Table, EnvelopeFollowerLevel, testing::Values (
    LevelCase { "unity",             1.0f,      0, 3.0f },
    LevelCase { "half",              0.5f,      0, 3.0f + 20.0f * std::log10 (0.5f) },
    LevelCase { "ceiling",           2.0f,      0, 9.0206f },
    LevelCase { "minus60",           0.001f,    0, -57.0f },
    LevelCase { "minus100",          0.00001f,  0, -97.0f },
    LevelCase { "belowMinus100",     0.000001f, 0, -97.0f },
    LevelCase { "silence",           0.0f,      0, -97.0f },
    LevelCase { "silentRight",       1.0f,      1, -97.0f },
    LevelCase { "channelTwo",        1.0f,      2, -97.0f },
    LevelCase { "negativeChannel",   1.0f,     -1, -97.0f }),
    [] (const testing::TestParamInfo<LevelCase>& testCase) { return std::string (testCase.param.name); });

TEST (EnvelopeFollower, EveryTimeSetterRecomputesBothCoefficients)
{
    EnvelopeFollower follower;
    follower.setAttack (10.0f);

    // 10 ms at the default 44100 Hz is 441 samples; the release coefficient comes from its 20 ms
    // default (882 samples), although only the attack was set.
    EXPECT_FLOAT_EQ (follower.getAttackCoefficient(), (float) std::pow (0.01, 1.0 / 441.0));
    EXPECT_FLOAT_EQ (follower.getReleaseCoefficient(), (float) std::pow (0.01, 1.0 / 882.0)) << "20 ms default release";

    // Doubling the rate doubles both sample counts.
    follower.setSampleRate (88200.0f);
    EXPECT_FLOAT_EQ (follower.getAttackCoefficient(), (float) std::pow (0.01, 1.0 / 882.0));
    EXPECT_FLOAT_EQ (follower.getReleaseCoefficient(), (float) std::pow (0.01, 1.0 / 1764.0));
}

TEST (EnvelopeFollower, NegativeOrNanTimesRespondAtOnceInsteadOfRunningAway)
{
    for (float ms : { -5.0f, std::nanf ("") })
    {
        EnvelopeFollower follower;
        follower.setSampleRate (44100.0f);
        follower.setAttack (ms);
        follower.setRelease (ms);

        for (int i = 0; i < 1000; ++i)
            follower.processSample (i % 2 == 0 ? 0.5f : 0.25f);

        // A negative or NaN time behaves like 0: the envelope follows each sample up and down and
        // ends on the last input, 0.25.
        EXPECT_EQ (follower.envelopeMono, 0.25f) << "time " << ms;
    }
}
}

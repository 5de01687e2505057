/*
 * Pins down the saturator's curve at known points and its bound, and the linear, unclamped range
 * mapping and the first-channel copy in DspUtilities. The saturator's amount blends the shaped
 * sample with the unshaped one, so amount 0 passes the input through unchanged.
 */
#include "engine/DspUtilities.h"
#include "engine/SoftSaturator.h"

#include <gtest/gtest.h>

TEST (SoftSaturator, KnownPointsOfTheFoldedCurve)
{
    // With amount 1 the curve gives 0.5 at 1, and -0.5 at 2 and at -1; with amount 0 any input,
    // even -3.5, comes out unchanged.
    const struct { float x, amount, expected; } cases[] = {
        { 1.0f, 1.0f, 0.5f }, { 2.0f, 1.0f, -0.5f }, { -1.0f, 1.0f, -0.5f }, { 0.0f, 1.0f, 0.0f },
        { 0.0f, 0.3f, 0.0f }, { 0.7f, 0.0f, 0.7f }, { -3.5f, 0.0f, -3.5f },
        { 1.0f, 0.5f, 0.75f },                    // half the shape (0.25) plus half the dry sample (0.5)
        { std::sqrt (3.0f), 1.0f, 0.0f },         // the cubic crosses zero again at sqrt 3
    };

    const SoftSaturator saturator;

    for (const auto& c : cases)
        EXPECT_NEAR (saturator.processSample (c.x, c.amount), c.expected, 2e-7f) << "x " << c.x << " amount " << c.amount;
}

TEST (SoftSaturator, OutputStaysBelowOneForAnyInputWhenFullyShaped)
{
    const SoftSaturator saturator;

    // With amount 1, every input from -20 to 20 in steps of 0.01 must stay strictly below 1 in
    // magnitude.
    for (float x = -20.0f; x <= 20.0f; x += 0.01f)
        ASSERT_LT (std::abs (saturator.processSample (x, 1.0f)), 1.0f) << x;
}

TEST (DspUtilities, MapRangeIsLinearAndUnclamped)
{
    const DspUtilities utilities;
    // Maps 0.5 from 0..1 onto 1..10: 1 + 0.5 * 9 = 5.5.
    EXPECT_FLOAT_EQ (utilities.mapRange (0, 1, 1, 10, 0.5f), 5.5f);
    // 0.25 lies half a range below 0.5..1, so it maps to 1 - 4.5 = -3.5, outside the output range.
    EXPECT_FLOAT_EQ (utilities.mapRange (0.5f, 1, 1, 10, 0.25f), -3.5f);
    // An output range given high to low runs downward: halfway gives 10 - 4.5 = 5.5.
    EXPECT_FLOAT_EQ (utilities.mapRange (0, 0.5f, 10, 1, 0.25f), 5.5f);
    EXPECT_FLOAT_EQ (utilities.mapRange (-1, 1, 0, 1, -1), 0.0f);
}

TEST (DspUtilities, CopyFirstChannelCopiesTheDestinationLength)
{
    juce::AudioSampleBuffer source (2, 8), destination (1, 5);
    destination.clear();

    for (int i = 0; i < 8; ++i)
    {
        source.setSample (0, i, (float) i + 1.0f);
        source.setSample (1, i, -1.0f);
    }

    // Only the destination's five samples are filled from channel 0; channel 1 and the last three
    // source samples are ignored.
    DspUtilities().copyFirstChannel (destination, source);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (destination.getSample (0, i), (float) i + 1.0f);

    // Writing into the cleared destination must also reset its cleared flag.
    EXPECT_FALSE (destination.hasBeenCleared());
}

/*
 * Checks the linear smoother. `reset (rate)` sets the ramp length to rate / 100 steps, rounded
 * down, and ends any running ramp at its target. `setTarget` starts a ramp of that many steps, and
 * each `next` adds one step, landing exactly on the target when the countdown ends. A smoother
 * that was never reset ramps over 441 steps.
 */
#include "engine/LinearSmoother.h"

#include <gtest/gtest.h>

TEST (LinearSmoother, RampsLinearlyOver441StepsThenReturnsTheExactTarget)
{
    LinearSmoother smoother;
    smoother.reset (44100.0);
    smoother.setTarget (1.0f);

    float accumulated = 0.0f;

    for (int k = 1; k <= 441; ++k)
    {
        accumulated += 1.0f / 441.0f;
        const float value = smoother.next();
        // Both checks apply: the value must track a float sum of the steps, and stay within 1e-5
        // of the exact fraction k / 441.
        ASSERT_FLOAT_EQ (value, accumulated) << "step " << k;
        ASSERT_NEAR (value, (float) k / 441.0f, 1e-5f) << "step " << k;
    }

    EXPECT_EQ (smoother.getCountdown(), 0);

    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (smoother.next(), 1.0f);
}

TEST (LinearSmoother, ResetSetsTheRampLengthForTheRate)
{
    const struct { double rate; int steps; } cases[] = {
        { 44100.0, 441 }, { 48000.0, 480 }, { 96000.0, 960 }, { 22050.0, 220 }, { 50.0, 0 }, { 99.0, 0 }, { 100.0, 1 },
    };

    for (const auto& c : cases)
    {
        LinearSmoother smoother;
        smoother.reset (c.rate);
        EXPECT_EQ (smoother.getStepsToTarget(), c.steps) << c.rate << " Hz";

        smoother.setTarget (0.5f);

        if (c.steps == 0)
        {
            EXPECT_EQ (smoother.getCurrent(), 0.5f) << "no ramp at " << c.rate << " Hz";
            EXPECT_EQ (smoother.next(), 0.5f);
        }
        else
        {
            int calls = 0;
            while (smoother.isRamping()) { smoother.next(); ++calls; }
            EXPECT_EQ (calls, c.steps) << c.rate << " Hz";
        }
    }
}

TEST (LinearSmoother, TheSameTargetDuringARampChangesNothing)
{
    LinearSmoother smoother;
    smoother.setTarget (1.0f);

    for (int k = 0; k < 100; ++k)
        smoother.next();

    const float step = smoother.getStep();
    smoother.setTarget (1.0f);

    // 341 is 441 minus the 100 steps already taken. Setting the same target again must neither
    // restart the countdown nor change the step.
    EXPECT_EQ (smoother.getCountdown(), 341);
    EXPECT_EQ (smoother.getStep(), step);
}

TEST (LinearSmoother, ARampTowardANegativeTargetStopsAtZero)
{
    LinearSmoother smoother;
    smoother.setTarget (-1.0f);

    for (int k = 0; k < 441; ++k)
        ASSERT_EQ (smoother.next(), 0.0f) << "step " << k;

    EXPECT_EQ (smoother.next(), -1.0f);
}

TEST (LinearSmoother, ResetEndsARampAtItsTargetAndANewStepStartsFromThere)
{
    LinearSmoother smoother;
    smoother.setTarget (1.0f);
    smoother.next();
    // The reset jumps the value to the target, so the next ramp starts from 1: 1 to 0 in 441 steps
    // gives a step of -1/441.
    smoother.reset (44100.0);

    EXPECT_EQ (smoother.getCountdown(), 0);
    EXPECT_EQ (smoother.getCurrent(), 1.0f);
    EXPECT_EQ (smoother.next(), 1.0f);

    smoother.setTarget (0.0f);
    EXPECT_FLOAT_EQ (smoother.getStep(), -1.0f / 441.0f);
}

TEST (LinearSmoother, ANanTargetAlwaysStartsANewRamp)
{
    LinearSmoother smoother;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    smoother.setTarget (nan);
    smoother.reset (44100.0);
    // NaN never compares equal to itself, so a repeated NaN target is never treated as the same
    // target, and a full 441-step ramp starts.
    smoother.setTarget (nan);
    EXPECT_EQ (smoother.getCountdown(), 441);
}

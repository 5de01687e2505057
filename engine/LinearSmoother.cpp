/*
 * setTarget restarts the per-sample ramp from the current value, and reset sets the ramp length
 * from the sample rate.
 */
#include "engine/LinearSmoother.h"

#include <cmath>

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;
}

void LinearSmoother::setTarget (float newTarget) noexcept
{
    if (newTarget == target.load (relaxed))
        return;

    target.store (newTarget, relaxed);

    const int steps = stepsToTarget.load (relaxed);
    countdown.store (steps, relaxed);

    if (steps >= 1)
        step.store ((newTarget - current.load (relaxed)) / (float) steps, relaxed);
    else
        current.store (newTarget, relaxed);
}

void LinearSmoother::reset (double sampleRate) noexcept
{
    // At 44100 Hz this is 441 steps. A rate below 100 Hz gives 0 steps, so setTarget then jumps
    // straight to the target.
    const double steps = std::floor (0.01 * sampleRate);
    stepsToTarget.store (steps >= 1.0 ? (int) steps : 0, relaxed);
    current.store (target.load (relaxed), relaxed);
    countdown.store (0, relaxed);
}

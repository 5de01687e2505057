#pragma once

#include <atomic>

/**
    A linear ramp of one control value towards a target over a fixed number of samples,
    so that parameter changes reach the audio without clicks.

    Parameter changes call setTarget() from any thread while the audio thread calls next()
    once per sample, without a lock: every field is a single 32-bit value, read and written
    whole. A ramp read while it is being restarted may use one sample of mixed old and new
    fields, which is inaudible.
*/
class LinearSmoother
{
public:
    LinearSmoother() noexcept = default;

    /** Starts a ramp towards a new target over stepsToTarget samples; a target equal to
        the present one changes nothing, so re-applying an unchanged value restarts no ramp. */
    void setTarget (float newTarget) noexcept;

    /** Sets the ramp length to 10 ms at the given rate and ends any running ramp at its target. */
    void reset (double sampleRate) noexcept;

    /** Returns the value for the next sample: the accumulated ramp value while counting down
        (never below 0), the exact target once the ramp has ended. */
    float next() noexcept
    {
        constexpr auto relaxed = std::memory_order_relaxed;
        const int remaining = countdown.load (relaxed);

        if (remaining > 0)
        {
            countdown.store (remaining - 1, relaxed);
            float value = current.load (relaxed) + step.load (relaxed);

            if (value < 0.0f)
                value = 0.0f;

            current.store (value, relaxed);
            return value;
        }

        return target.load (relaxed);
    }

    float getCurrent() const noexcept       { return current.load (std::memory_order_relaxed); }
    float getTarget() const noexcept        { return target.load (std::memory_order_relaxed); }
    float getStep() const noexcept          { return step.load (std::memory_order_relaxed); }
    int getCountdown() const noexcept       { return countdown.load (std::memory_order_relaxed); }
    int getStepsToTarget() const noexcept   { return stepsToTarget.load (std::memory_order_relaxed); }

    /** True while a ramp is running. */
    bool isRamping() const noexcept         { return getCountdown() > 0; }

private:
    std::atomic<float> current { 0.0f };
    std::atomic<float> target { 0.0f };
    std::atomic<float> step { 0.0f };
    std::atomic<int> countdown { 0 };
    std::atomic<int> stepsToTarget { 441 };
};

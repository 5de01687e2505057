#pragma once

#include "engine/DspUtilities.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace NimbrelDSP
{

/** Points per cycle of every waveform table, plus the guard point read by the interpolation
    at the end of a cycle. */
constexpr int lfoTableSize = 257;

/** Waveform 5: rises to 1 over ten steps, holds, falls through 0 to -1 over nineteen steps,
    holds, and returns to 0 over eleven steps. */
extern const std::array<float, lfoTableSize> trapezoidTable;

/** Waveform 6: rises with an eased start to about 0.99, falls like the trapezoid, and climbs
    from about -0.99 back to 0 with an eased end. */
extern const std::array<float, lfoTableSize> smoothRampTable;

/**
    A low-frequency wavetable oscillator with seven waveforms: sine, triangle, saw, square and
    random steps computed per instance, and the shared trapezoid and smoothed-ramp tables.

    Each tick() advances the phase by 256 / sampleRate table points, so one call per sample
    completes a cycle in one second. Values between table points are interpolated linearly,
    except for the random steps, which hold two values per cycle and are redrawn at each wrap.
*/
class Lfo
{
public:
    enum Waveform
    {
        sine = 0,
        triangle,
        saw,
        square,
        randomSteps,
        trapezoid,
        smoothRamp
    };

    /** Builds the computed tables and seeds the random steps from the clock. */
    explicit Lfo (float sampleRate);
    virtual ~Lfo();

    /** Recomputes the table of waveform 0 to 4; other numbers are ignored. For the random
        steps this draws two new values. */
    void fillTable (int waveform);

    /** Advances the phase and returns the chosen waveform at the phase before the step.
        A waveform outside 0..6 returns the last value unchanged (0 before any tick). */
    float tick (int waveform) noexcept;

    /** The table that tick() reads for a waveform, or nullptr outside 0..6. */
    const std::array<float, lfoTableSize>* getTable (int waveform) const noexcept;

    float getPhase() const noexcept         { return phase; }
    float getLastValue() const noexcept     { return lastValue; }
    float getSampleRate() const noexcept    { return sampleRate; }
    float getIncrement() const noexcept     { return increment; }

private:
    void drawRandomSteps() noexcept;

    float phase = 0.0f;
    float lastValue = 0.0f;
    float sampleRate = 44100.0f;
    float increment = 0.0f;
    std::array<float, lfoTableSize> sineTable {};
    std::array<float, lfoTableSize> triangleTable {};
    std::array<float, lfoTableSize> sawTable {};
    std::array<float, lfoTableSize> squareTable {};
    std::array<float, lfoTableSize> randomTable {};
    DspUtilities utilities;
    std::unique_ptr<juce::Random> random;
};

} // namespace NimbrelDSP

/*
 * Builds the waveform tables an Lfo reads and steps through them. The constructor fills the five
 * per-instance tables, including the first random pair, while the trapezoid and smoothed-ramp
 * shapes are built once and shared by every instance. tick() wraps the phase, picks a table
 * through getTable() and interpolates between neighbouring points. fillTable() can rebuild one
 * computed table at any time.
 */
#include "engine/Lfo.h"

#include <cmath>

namespace NimbrelDSP
{

namespace
{
using Table = std::array<float, lfoTableSize>;

// 256 stretches make one cycle; index 256 is the guard, so interpolating at i = 255 reads t[256].
constexpr int cycleLength = lfoTableSize - 1;

/** The shared descent of both constant tables, entries 118 to 136: from 0.9 through 0 to -0.9. */
constexpr float fall[19] = { 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.2997f, 0.2f, 0.097f, 0.0f,
                             -0.051f, -0.197f, -0.3f, -0.3999f, -0.5f, -0.6f, -0.7f, -0.8f, -0.9f };

// Indices 0–10 rise, 11–117 hold at 1, 118–136 take the shared descent, 137–245 hold at -1 and
// 246–256 return towards 0, so all 257 entries are set, guard included.
constexpr Table makeTrapezoidTable()
{
    constexpr float rise[11] = { 0.0f, 0.0507f, 0.2f, 0.2989f, 0.4f, 0.4997f, 0.6f, 0.6999f, 0.8f, 0.9f, 1.0f };
    constexpr float ret[11]  = { -0.9f, -0.8f, -0.6999f, -0.6f, -0.4997f, -0.4f, -0.299f, -0.2f, -0.0747f, -0.0225f, 0.0f };

    Table t {};

    for (int i = 0; i <= 10; ++i)      t[(size_t) i] = rise[i];
    for (int i = 11; i <= 117; ++i)    t[(size_t) i] = 1.0f;
    for (int i = 118; i <= 136; ++i)   t[(size_t) i] = fall[i - 118];
    for (int i = 137; i <= 245; ++i)   t[(size_t) i] = -1.0f;
    for (int i = 246; i <= 256; ++i)   t[(size_t) i] = ret[i - 246];

    return t;
}

// The segment boundaries are the trapezoid's, but the holds become lines. Entries 11 to 117 run
// from 11/118 ≈ 0.093 up to 117/118 ≈ 0.99, and entries 137 to 245 run from -118/119 ≈ -0.99 up to
// -10/119 ≈ -0.084.
constexpr Table makeSmoothRampTable()
{
    constexpr float easeIn[11]  = { 0.0f, 0.0004f, 0.0034f, 0.0076f, 0.0136f, 0.0212f, 0.0305f, 0.0415f, 0.0542f, 0.0686f, 0.0847f };
    constexpr float easeOut[11] = { -0.0681f, -0.0538f, -0.0412f, -0.0303f, -0.021f, -0.0134f, -0.0075f, -0.0034f, -0.0006f, 0.0f, 0.0f };

    Table t {};

    for (int i = 0; i <= 10; ++i)      t[(size_t) i] = easeIn[i];
    for (int i = 11; i <= 117; ++i)    t[(size_t) i] = (float) i / 118.0f;
    for (int i = 118; i <= 136; ++i)   t[(size_t) i] = fall[i - 118];
    for (int i = 137; i <= 245; ++i)   t[(size_t) i] = -(float) (255 - i) / 119.0f;
    for (int i = 246; i <= 256; ++i)   t[(size_t) i] = easeOut[i - 246];

    return t;
}
}

// These are outside the unnamed namespace, so they define the extern tables declared in the
// header.
const Table trapezoidTable = makeTrapezoidTable();
const Table smoothRampTable = makeSmoothRampTable();

Lfo::Lfo (float rate)
{
    phase = 0.0f;
    sampleRate = rate;
    random = std::make_unique<juce::Random> (juce::Time::currentTimeMillis());

    for (int w = sine; w <= randomSteps; ++w)
        fillTable (w);

    // This is table points per sample. At 44100 Hz it is 256 / 44100 ≈ 0.0058, so 44100 ticks
    // cover one cycle.
    increment = (float) cycleLength * (1.0f / sampleRate);
}

Lfo::~Lfo() = default;

void Lfo::fillTable (int waveform)
{
    switch (waveform)
    {
        case sine:
        {
            const float twoPi = 8.0f * std::atan (1.0f);

            for (int i = 0; i < cycleLength; ++i)
                sineTable[(size_t) i] = std::sin ((float) i * (1.0f / (float) cycleLength) * twoPi);

            // The guard is sin of the single-precision 2 pi, a hair above 0, so the last
            // interpolated stretch of a cycle ends where the computed curve does.
            sineTable[(size_t) cycleLength] = std::sin (twoPi);
            break;
        }

        case triangle:
            // Four quarters of 64 points: up from 0 to 63/64, down from 1 to 1/64, down from 0 to
            // -63/64, and up from -1 to -1/64.
            for (int k = 0; k < 64; ++k)
            {
                triangleTable[(size_t) k]         = (float) k / 64.0f;
                triangleTable[(size_t) (64 + k)]  = (float) (64 - k) / 64.0f;
                triangleTable[(size_t) (128 + k)] = (float) -k / 64.0f;
                triangleTable[(size_t) (192 + k)] = (float) (k - 64) / 64.0f;
            }

            triangleTable[(size_t) cycleLength] = 0.0f;
            break;

        case saw:
            for (int i = 0; i < cycleLength; ++i)
            {
                // Dividing by 255 makes entry 0 exactly -1 and entry 255 exactly 1. The guard of 0
                // then makes the last stretch run from 1 down to 0.
                const float ramp = (float) i / 255.0f;
                sawTable[(size_t) i] = ramp + ramp - 1.0f;
            }

            sawTable[(size_t) cycleLength] = 0.0f;
            break;

        case square:
            for (int i = 0; i < cycleLength; ++i)
                squareTable[(size_t) i] = i < 128 ? 1.0f : -1.0f;

            squareTable[(size_t) cycleLength] = 0.0f;
            break;

        case randomSteps:
            if (random == nullptr)
                random = std::make_unique<juce::Random> (juce::Time::currentTimeMillis());

            drawRandomSteps();
            break;

        default:
            break;
    }
}

void Lfo::drawRandomSteps() noexcept
{
    const float r1 = random->nextFloat();
    const float r2 = random->nextFloat();
    const float first = utilities.mapRange (0.0f, 1.0f, -1.0f, 1.0f, r1);
    const float second = utilities.mapRange (0.0f, 1.0f, -1.0f, 1.0f, r2);

    // The first half of the cycle holds one value, and the second half, guard included, holds the
    // other; tick reads them without interpolation.
    for (int i = 0; i < 128; ++i)
        randomTable[(size_t) i] = first;

    for (int i = 128; i < lfoTableSize; ++i)
        randomTable[(size_t) i] = second;
}

const std::array<float, lfoTableSize>* Lfo::getTable (int waveform) const noexcept
{
    switch (waveform)
    {
        case sine:          return &sineTable;
        case triangle:      return &triangleTable;
        case saw:           return &sawTable;
        case square:        return &squareTable;
        case randomSteps:   return &randomTable;
        case trapezoid:     return &trapezoidTable;
        case smoothRamp:    return &smoothRampTable;
        default:            return nullptr;
    }
}

float Lfo::tick (int waveform) noexcept
{
    // A redraw happens only when the tick that wraps asks for random steps, so wraps taken while
    // ticking other waveforms keep the old pair.
    if (phase >= (float) cycleLength)
    {
        phase -= (float) cycleLength;

        if (waveform == randomSteps)
            drawRandomSteps();
    }

    // One subtraction wraps any increment below a whole cycle; a rate below 1 Hz (or none)
    // would leave the phase outside the table, so it restarts the cycle instead.
    if (! (phase >= 0.0f && phase < (float) cycleLength))
        phase = 0.0f;

    const int i = (int) std::floor (phase);
    const float f = phase - (float) i;
    // The phase advances before the table is looked up, so even an unknown waveform moves the
    // oscillator on.
    phase += increment;

    const auto* table = getTable (waveform);

    if (table == nullptr)
        return lastValue;

    const auto& t = *table;
    // For example, phase 10.25 gives i = 10 and f = 0.25, so the value is 0.25 * t[11] + 0.75 *
    // t[10].
    const float value = waveform == randomSteps
                          ? t[(size_t) i]
                          : f * t[(size_t) (i + 1)] + (1.0f - f) * t[(size_t) i];

    lastValue = value;
    return value;
}

} // namespace NimbrelDSP

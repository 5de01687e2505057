/*
 * Turns attack and release times into one-pole coefficients, runs the left and right envelopes
 * over a buffer and reports them in dB. Each setter stores one relaxed atomic and then recomputes
 * both coefficients from all three stored values. The setters can therefore come in any order, and
 * the last one leaves the coefficients consistent.
 */
#include "engine/EnvelopeFollower.h"

#include <algorithm>
#include <cmath>

EnvelopeFollower::EnvelopeFollower() = default;
EnvelopeFollower::~EnvelopeFollower() = default;

float EnvelopeFollower::coefficientFor (float ms, float hz) noexcept
{
    const float timeTimesRate = ms * hz;

    // A negative time would give a coefficient above 1 and an envelope that runs away;
    // treat it, like 0 and NaN, as an instant response.
    if (! (timeTimesRate > 0.0f))
        return 0.0f;

    // At 44100 Hz, 50 ms is 2205 samples, so c = 0.01^(1/2205) ≈ 0.99791. After 2205 samples, 1 %
    // of a step remains.
    return (float) std::pow (0.01, 1.0 / ((double) timeTimesRate * 0.001));
}

void EnvelopeFollower::updateCoefficients() noexcept
{
    const float hz = sampleRate.load (std::memory_order_relaxed);
    attackCoef.store (coefficientFor (attackMs.load (std::memory_order_relaxed), hz), std::memory_order_relaxed);
    releaseCoef.store (coefficientFor (releaseMs.load (std::memory_order_relaxed), hz), std::memory_order_relaxed);
}

void EnvelopeFollower::setSampleRate (float hz) noexcept
{
    sampleRate.store (hz, std::memory_order_relaxed);
    updateCoefficients();
}

void EnvelopeFollower::setAttack (float ms) noexcept
{
    attackMs.store (ms, std::memory_order_relaxed);
    updateCoefficients();
}

void EnvelopeFollower::setRelease (float ms) noexcept
{
    releaseMs.store (ms, std::memory_order_relaxed);
    updateCoefficients();
}

void EnvelopeFollower::processBuffer (juce::AudioSampleBuffer& buffer) noexcept
{
    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    // The coefficients are loaded once per buffer, so a change made during a buffer applies from
    // the next call.
    const float attack = attackCoef.load (std::memory_order_relaxed);
    const float release = releaseCoef.load (std::memory_order_relaxed);

    if (numChannels > 0)
    {
        const float* left = buffer.getWritePointer (0);

        // The envelope carries over from buffer to buffer. Only the coefficients depend on the
        // rate and the times.
        for (int i = 0; i < numSamples; ++i)
            envelopeL = follow (envelopeL, left[i], attack, release);
    }

    if (numChannels > 1)
    {
        const float* right = buffer.getWritePointer (1);

        for (int i = 0; i < numSamples; ++i)
            envelopeR = follow (envelopeR, right[i], attack, release);
    }
}

float EnvelopeFollower::getLevelDb (int channel) const noexcept
{
    if (channel != 0 && channel != 1)
        return floorDb;

    const float e = channel == 0 ? envelopeL : envelopeR;

    if (! (e > 0.0f))
        return floorDb;

    // An envelope of 1 gives 0 dB and is reported as 3. An envelope of 0.5 gives about -6.02 and
    // is reported as about -3.02.
    const float d = 20.0f * std::log10 (e);
    return d > -100.0f ? d + 3.0f : floorDb;
}

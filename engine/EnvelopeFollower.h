#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

/**
    A peak follower with separate attack and release times: a one-pole smoother of the
    rectified input whose coefficient depends on whether the input rises above the envelope.

        in = min (|x|, ceiling)
        c  = in > e ? attackCoef : releaseCoef
        e  = min (in + (e - in) c, ceiling)

    A time of t ms at rate r gives c = 0.01^(1 / (t r / 1000)), so the envelope covers 99 % of
    a step in t ms; a time of 0 gives c = 0 and the envelope jumps to the input.

    Three independent envelopes are kept: left and right (fed a two-channel buffer at a time)
    and mono (fed one sample at a time). A new follower has both coefficients at 1 and so
    holds its envelopes at 0 until a rate or a time is first set.

    The times, the rate and the coefficients may be written from any thread while the audio
    thread runs; each is a relaxed atomic. The envelopes themselves belong to the audio thread.
*/
class EnvelopeFollower
{
public:
    EnvelopeFollower();
    ~EnvelopeFollower();

    /** Upper limit of the rectified input and of every envelope. */
    static constexpr float ceiling = 2.0f;

    /** What getLevelDb() reports for silence, an unknown channel or a level at or below -100 dB. */
    static constexpr float floorDb = -97.0f;

    /** Stores the rate in Hz and recomputes both coefficients. */
    void setSampleRate (float hz) noexcept;

    /** Stores the attack time in milliseconds and recomputes both coefficients. */
    void setAttack (float ms) noexcept;

    /** Stores the release time in milliseconds and recomputes both coefficients. */
    void setRelease (float ms) noexcept;

    /** Advances the mono envelope by one sample. */
    void processSample (float x) noexcept
    {
        envelopeMono = follow (envelopeMono, x,
                               attackCoef.load (std::memory_order_relaxed),
                               releaseCoef.load (std::memory_order_relaxed));
    }

    /** Advances the left envelope over channel 0 and the right one over channel 1; the samples
        are left as they are. A one-channel buffer only moves the left envelope. */
    void processBuffer (juce::AudioSampleBuffer& buffer) noexcept;

    /** The left (0) or right (1) envelope in dB plus 3, or floorDb for silence, levels at or
        below -100 dB and any other channel. */
    float getLevelDb (int channel) const noexcept;

    float getEnvelopeMono() const noexcept      { return envelopeMono; }
    float getEnvelopeLeft() const noexcept      { return envelopeL; }
    float getEnvelopeRight() const noexcept     { return envelopeR; }
    float getSampleRate() const noexcept        { return sampleRate.load (std::memory_order_relaxed); }
    float getAttackMs() const noexcept          { return attackMs.load (std::memory_order_relaxed); }
    float getReleaseMs() const noexcept         { return releaseMs.load (std::memory_order_relaxed); }
    float getAttackCoefficient() const noexcept { return attackCoef.load (std::memory_order_relaxed); }
    float getReleaseCoefficient() const noexcept { return releaseCoef.load (std::memory_order_relaxed); }

    /** The smoothing coefficient for a time in ms at a rate in Hz. Times that give no positive
        number of samples (0, negative or NaN) jump at once (coefficient 0). */
    static float coefficientFor (float ms, float hz) noexcept;

    /** One step of an envelope e towards the rectified input x (at most the ceiling):
        e = in + (e - in) * c, with c the attack coefficient while the input is above the
        envelope and the release coefficient otherwise. */
    static float follow (float envelope, float x, float attack, float release) noexcept
    {
        const float in = std::min (std::abs (x), ceiling);

        // A select without a branch: with a noisy input, rising and falling alternate at random.
        const std::uint32_t rising = 0u - (std::uint32_t) (in > envelope);
        std::uint32_t attackBits, releaseBits;
        std::memcpy (&attackBits, &attack, sizeof (float));
        std::memcpy (&releaseBits, &release, sizeof (float));
        const std::uint32_t chosenBits = (attackBits & rising) | (releaseBits & ~rising);
        float c;
        std::memcpy (&c, &chosenBits, sizeof (float));

        envelope = in + (envelope - in) * c;
        return std::min (envelope, ceiling);
    }

    /** The envelope of the samples given to processSample(); its owners read it directly. */
    float envelopeMono = 0.0f;

private:
    void updateCoefficients() noexcept;

    std::atomic<float> sampleRate { 44100.0f };
    std::atomic<float> attackCoef { 1.0f };
    std::atomic<float> releaseCoef { 1.0f };
    float envelopeL = 0.0f;
    float envelopeR = 0.0f;
    std::atomic<float> attackMs { 50.0f };
    std::atomic<float> releaseMs { 20.0f };
};

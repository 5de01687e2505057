/*
 * Reduces the resolution of a stereo buffer in place. process() walks the block in hold groups.
 * For each group it quantises the first sample on each channel to the current grid and writes that
 * value over the whole group. When modulation is on, modulatedBits() and modulatedHold() are
 * consulted once per group. Each of them ticks its oscillator and runs its follower over the whole
 * buffer, so the modulators advance once per group rather than once per sample. The atomics
 * written from other threads are read only at the top of each call.
 */
#include "engine/Decimator.h"

#include <algorithm>
#include <cmath>

namespace
{
// A depth of 24 bits gives 16777215 levels, well inside int. The hold limits are in samples and
// also bound the modulated hold.
constexpr int minimumBits = 1;
constexpr int maximumBits = 24;
constexpr float minimumHold = 1.0f;
constexpr float maximumHold = 50.0f;

/** Truncates toward zero like a plain cast, but keeps huge modulation products and NaN
    inside the range of int; every result is limited far more tightly afterwards. */
int truncateToInt (double value) noexcept
{
    // NaN is the only value unequal to itself. It maps to 0 instead of reaching an undefined cast.
    if (! (value == value))
        return 0;

    // With the clamp the cast stays defined and truncates toward zero: 3.7 gives 3, and -2.9 gives
    // -2.
    return (int) std::clamp (value, -1.0e6, 1.0e6);
}
}

Decimator::Decimator() = default;
Decimator::~Decimator() = default;

void Decimator::setBitDepth (int bits) noexcept
{
    // Without a lower limit 0 bits would leave no grid at all (0/0 per sample), and depths past
    // 30 would overflow the level count; the modulated depth uses the same limits.
    baseBits.store (std::clamp (bits, minimumBits, maximumBits), std::memory_order_relaxed);
}

void Decimator::setDownsampleFactor (int samples) noexcept
{
    // The hold is stored as a float. process() truncates it back to whole samples.
    holdFactor.store (std::clamp ((float) samples, minimumHold, maximumHold), std::memory_order_relaxed);
}

void Decimator::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // Each prepare() builds new modulators, which restarts their state and allocates memory.
    lfo1 = std::make_unique<NimbrelDSP::Lfo> ((float) sampleRate);
    lfo2 = std::make_unique<NimbrelDSP::Lfo> ((float) sampleRate);
    follower1 = std::make_unique<EnvelopeFollower>();
    follower2 = std::make_unique<EnvelopeFollower>();

    // Each setter recomputes both coefficients, so after these calls they match this rate and the
    // ms fields. Later changes to attackMs1 and the other times apply only at the next prepare().
    follower1->setSampleRate ((float) sampleRate);
    follower2->setSampleRate ((float) sampleRate);
    follower1->setAttack ((float) attackMs1);
    follower1->setRelease ((float) releaseMs1);
    follower2->setAttack ((float) attackMs2);
    follower2->setRelease ((float) releaseMs2);
}

int Decimator::levelsFor (int bits) noexcept
{
    // 1 bit gives 1 level, 16 bits give 65535 and 24 bits give 16777215.
    return (int) (std::pow (2.0, (double) bits) - 1.0);
}

float Decimator::quantise (float x, int levels) noexcept
{
    // With 2 bits (3 levels), x = 0.3 gives d = 3.9, n = 4 and q = 4/3 - 1 ≈ 0.333. x = 0 gives d
    // = levels exactly, so q = 0.
    const double d = ((double) x + 1.0) * (double) levels;
    // d = 2.5 rounds to 3 and d = -2.5 rounds to -3. d is negative only for x below -1.
    const double n = d > 0.0 ? std::floor (d + 0.5) : std::ceil (d - 0.5);
    return (float) n / (float) levels - 1.0f;
}

void Decimator::process (juce::AudioSampleBuffer& buffer) noexcept
{
    // The levels come from the depth stored by the previous call, which is why a new depth is
    // heard one call late.
    int levels = levelsFor (currentBits);
    const float holdSetting = holdFactor.load (std::memory_order_relaxed);
    int hold = (int) holdSetting;
    const int base = baseBits.load (std::memory_order_relaxed);

    // The depth set now is used from the next call on: this one keeps the depth that was
    // current when the previous call began.
    currentBits = base;

    // Channels past the second are left untouched.
    const int numChannels = std::min (2, buffer.getNumChannels());
    const int numSamples = buffer.getNumSamples();

    if (numChannels < 1)
        return;

    // For a one-channel buffer the second pointer stays null, and the channel loop never reaches
    // it.
    float* channels[2] = { buffer.getWritePointer (0),
                           numChannels > 1 ? buffer.getWritePointer (1) : nullptr };

    const bool bitsModulated = lfoDepth1 != 0.0f || followerAmount1 != 0.0f;
    const bool holdModulated = lfoDepth2 != 0.0f || followerAmount2 != 0.0f;

    for (int i = 0; i < numSamples;)
    {
        if (bitsModulated)
        {
            currentBits = modulatedBits (base, buffer);
            levels = levelsFor (currentBits);
        }

        // max (1, hold) guarantees the loop moves forward. The last group is cut at the block end:
        // 10 samples with hold 4 give the groups 0-3, 4-7 and 8-9.
        const int groupEnd = std::min (numSamples, i + std::max (1, hold));

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* data = channels[ch];
            // Only the group's first sample is quantised. On each channel it then overwrites the
            // rest of the group.
            const float q = quantise (data[i], levels);
            std::fill (data + i, data + groupEnd, q);
        }

        i = groupEnd;

        // The new hold applies from the next group. The first group of every call uses the
        // unmodulated setting.
        if (holdModulated)
            hold = modulatedHold (holdSetting, buffer);
    }
}

float Decimator::shapeLfo (float value, int mode) const noexcept
{
    switch (mode)
    {
        // Mode 0 sends -1 to 0 and 1 to 1. Mode 1 sends -1 to 0 and 1 to -1.
        case 0:  return utilities.mapRange (-1.0f, 1.0f, 0.0f, 1.0f, value);
        case 1:  return utilities.mapRange (-1.0f, 1.0f, 0.0f, -1.0f, value);
        case 2:  return value;
        default: return 0.0f;
    }
}

double Decimator::meanFollowerLevel (EnvelopeFollower& follower, juce::AudioSampleBuffer& buffer) const noexcept
{
    // The follower sees the buffer as it stands, with the groups held so far in this call already
    // overwritten.
    follower.processBuffer (buffer);

    // The dB levels are mapped without clamping. -45 dB gives 0 and 0 dB gives 1, while floorDb
    // (-97) gives about -1.16.
    const float sum = utilities.mapRange (-45.0f, 0.0f, 0.0f, 1.0f, follower.getLevelDb (0))
                    + utilities.mapRange (-45.0f, 0.0f, 0.0f, 1.0f, follower.getLevelDb (1));
    return (double) sum * 0.5;
}

int Decimator::modulatedBits (int base, juce::AudioSampleBuffer& buffer) noexcept
{
    int lfoOffset = 0;
    int followerOffset = 0;

    // A modulator that prepare() has not built yet contributes nothing.
    if (lfoDepth1 != 0.0f && lfo1 != nullptr)
    {
        const float shaped = shapeLfo (lfo1->tick (lfoWaveform1), lfoMode1);
        // In mode 0 with depth 0.5, an LFO peak of 1 adds 0.5 * 24 = 12 bits.
        lfoOffset = truncateToInt (shaped * lfoDepth1 * 24.0f);
    }

    if (followerAmount1 != 0.0f && follower1 != nullptr)
    {
        const double level = meanFollowerLevel (*follower1, buffer);
        const double scale = followerPolarity1 > 0.5f ? 24.0 : -24.0;
        followerOffset = truncateToInt ((double) followerAmount1 * level * scale);
    }

    return std::clamp (base + lfoOffset + followerOffset, minimumBits, maximumBits);
}

int Decimator::modulatedHold (float baseHold, juce::AudioSampleBuffer& buffer) noexcept
{
    float lfoHold = 0.0f;
    int followerOffset = 0;

    if (lfoDepth2 != 0.0f && lfo2 != nullptr)
    {
        const float shaped = shapeLfo (lfo2->tick (lfoWaveform2), lfoMode2) * lfoDepth2;
        // A shaped value of 0.5 maps to 20.5 and truncates to 20. A shaped value of 0 still maps
        // to 1 sample, which is added to the base hold.
        lfoHold = (float) truncateToInt (utilities.mapRange (0.0f, 1.0f, 1.0f, 40.0f, shaped));
    }

    if (followerAmount2 != 0.0f && follower2 != nullptr)
    {
        const double level = meanFollowerLevel (*follower2, buffer);
        // The offset is in samples and scales with the rate. An amount of 0.0005 at level 1 and
        // 44100 Hz gives 22.05, truncated to 22.
        double offset = (double) followerAmount2 * level * sampleRate;

        if (! (followerPolarity2 > 0.5f))
            offset = -offset;

        followerOffset = truncateToInt (offset);
    }

    const float total = (float) followerOffset + (lfoHold + baseHold);
    // The sum of the base, LFO and follower holds ends up within 1..50 samples.
    return std::clamp (truncateToInt (total), (int) minimumHold, (int) maximumHold);
}

#pragma once

#include "engine/DspUtilities.h"
#include "engine/EnvelopeFollower.h"
#include "engine/Lfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>

/**
    Bit-depth and sample-and-hold reduction of a stereo signal.

    Each sample is quantised to a grid of levels = 2^bits - 1 steps over -1..1:

        n = round ((x + 1) * levels)       (halves away from zero)
        q = n / levels - 1

    so 0 stays exactly 0 and samples beyond +-1 land on the same grid without clipping. Each
    quantised value is then held for holdFactor samples; every block starts a new hold group.
    A new bit depth takes effect one process() call late, a new hold length at once.

    The bit depth and hold length can also be modulated per hold group by an LFO and by an
    envelope follower each. That modulation is off while its depth and amount fields are 0,
    as they are after construction; it needs prepare() to have run once it is switched on.

    setBitDepth() and setDownsampleFactor() may be called from any thread while the audio
    thread processes. The modulation fields are set before processing and are not shared.
*/
class Decimator
{
public:
    Decimator();
    ~Decimator();

    /** Sets the bit depth, limited to 1..24, for the process() call after the next one. */
    void setBitDepth (int bits) noexcept;

    /** Sets how many samples each quantised value is held for, limited to 1..50. */
    void setDownsampleFactor (int samples) noexcept;

    /** Stores the rate and builds fresh modulators for it: two oscillators and two
        followers with their attack and release times. */
    void prepare (double sampleRate);

    /** Quantises and holds channels 0 and 1 of the buffer in place (channel 0 alone for a
        one-channel buffer). */
    void process (juce::AudioSampleBuffer& buffer) noexcept;

    /** One sample on a grid of `levels` steps per unit over -1..1, halves rounded away from zero. */
    static float quantise (float x, int levels) noexcept;

    int getBaseBits() const noexcept        { return baseBits.load (std::memory_order_relaxed); }
    int getCurrentBits() const noexcept     { return currentBits; }
    float getHoldFactor() const noexcept    { return holdFactor.load (std::memory_order_relaxed); }
    double getSampleRate() const noexcept   { return sampleRate; }

    const NimbrelDSP::Lfo* getLfo1() const noexcept               { return lfo1.get(); }
    const NimbrelDSP::Lfo* getLfo2() const noexcept               { return lfo2.get(); }
    const EnvelopeFollower* getFollower1() const noexcept         { return follower1.get(); }
    const EnvelopeFollower* getFollower2() const noexcept         { return follower2.get(); }

    /** Attack and release times in ms of the bit-depth follower (1) and the hold follower (2),
        applied by prepare(). */
    int attackMs1 = 1, releaseMs1 = 50;
    int attackMs2 = 1, releaseMs2 = 50;

    /** Bit-depth modulation by follower 1: depth (0 is off) and sign (above 0.5 adds bits). */
    float followerAmount1 = 0.0f, followerPolarity1 = 0.0f;

    /** Hold modulation by follower 2: depth (0 is off) and sign (above 0.5 lengthens). */
    float followerAmount2 = 0.0f, followerPolarity2 = 0.0f;

    /** Bit-depth modulation by LFO 1: the waveform it ticks, the output shaping (0 maps -1..1
        to 0..1, 1 maps it to 0..-1, 2 leaves it, any other mode gives 0) and the depth
        (0 is off). */
    int lfoWaveform1 = 0, lfoMode1 = 0;
    float lfoDepth1 = 0.0f;

    /** Hold modulation by LFO 2, shaped as for LFO 1. */
    int lfoWaveform2 = 0, lfoMode2 = 0;
    float lfoDepth2 = 0.0f;

private:
    float shapeLfo (float value, int mode) const noexcept;
    double meanFollowerLevel (EnvelopeFollower& follower, juce::AudioSampleBuffer& buffer) const noexcept;
    int modulatedBits (int base, juce::AudioSampleBuffer& buffer) noexcept;
    int modulatedHold (float baseHold, juce::AudioSampleBuffer& buffer) noexcept;
    static int levelsFor (int bits) noexcept;

    std::unique_ptr<NimbrelDSP::Lfo> lfo1, lfo2;
    std::unique_ptr<EnvelopeFollower> follower1, follower2;
    int currentBits = 16;
    std::atomic<int> baseBits { 16 };
    std::atomic<float> holdFactor { 1.0f };
    double sampleRate = 44100.0;
    DspUtilities utilities;
};

#pragma once

#include "engine/EnvelopeFollower.h"

#include <atomic>
#include <vector>

/**
    Turns a block of samples into a block of levels: each sample s drives an inner
    EnvelopeFollower's mono envelope e, and its level is |s| * e * 4.

    The output block is sized once by prepare() and reused, so process() never allocates.
    The inner follower runs at the rate it was given at construction (44100 Hz); attackMs and
    releaseMs may be written from any thread and reach the follower through updateTimes().
*/
class BlockEnvelopeFollower
{
public:
    /** Builds the inner follower at sampleRate; the times take effect at the first updateTimes(). */
    BlockEnvelopeFollower();
    ~BlockEnvelopeFollower();

    /** Passes attackMs and then releaseMs on to the inner follower. */
    void updateTimes() noexcept;

    /** Sizes the output block for blocks of up to maximumBlockSize samples. Not for the
        audio thread: it may allocate. */
    void prepare (int maximumBlockSize);

    /** Computes one level per sample.

        Every sample drives the envelope, so it stays continuous whatever the block size; but
        only the first getCapacity() levels are stored when a block is longer than the size
        given to prepare(), because the audio thread must neither allocate nor write past the
        output block. getNumLevels() tells how many were stored.
    */
    void process (const float* samples, int numSamples) noexcept;

    /** The same as first.process (firstSamples, n) followed by second.process (secondSamples, n),
        with the two followers' sample-by-sample updates interleaved so that their dependency
        chains overlap: the stereo pair costs little more than one channel. */
    static void processPair (BlockEnvelopeFollower& first, const float* firstSamples,
                             BlockEnvelopeFollower& second, const float* secondSamples, int numSamples) noexcept;

    /** The levels of the last process() call; getNumLevels() of them are valid. */
    const float* getLevels() const noexcept         { return output.data(); }
    int getNumLevels() const noexcept               { return numLevels; }

    /** How many levels one call can store, as set by prepare(). */
    int getCapacity() const noexcept                { return (int) output.size(); }

    /** The level of the last sample processed. */
    float getLevel() const noexcept                 { return level; }

    const EnvelopeFollower& getFollower() const noexcept { return follower; }

    std::atomic<float> attackMs { 500.0f };
    std::atomic<float> releaseMs { 500.0f };

    /** The host's rate, recorded by the owner. The inner follower keeps the rate it was built
        with, so changing this later has no effect on the levels. */
    float sampleRate = 44100.0f;

private:
    std::vector<float> output;
    int numLevels = 0;
    float level = 0.0f;
    EnvelopeFollower follower;
};

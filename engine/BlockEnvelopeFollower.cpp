/*
 * Runs an envelope follower over whole blocks and keeps one level per sample in a reusable buffer.
 * process() handles one channel through the inner follower's processSample(). processPair()
 * handles two channels at once, working on local copies of each follower's coefficients, envelope
 * and last level, and writes them back after the loop.
 */
#include "engine/BlockEnvelopeFollower.h"

#include <algorithm>
#include <cmath>

BlockEnvelopeFollower::BlockEnvelopeFollower()
{
    follower.setSampleRate (sampleRate);
}

BlockEnvelopeFollower::~BlockEnvelopeFollower() = default;

void BlockEnvelopeFollower::updateTimes() noexcept
{
    follower.setAttack (attackMs.load (std::memory_order_relaxed));
    follower.setRelease (releaseMs.load (std::memory_order_relaxed));
}

void BlockEnvelopeFollower::prepare (int maximumBlockSize)
{
    // A negative size gives an empty buffer, so nothing is stored, and any old levels are
    // discarded.
    output.assign ((size_t) std::max (0, maximumBlockSize), 0.0f);
    numLevels = 0;
}

void BlockEnvelopeFollower::process (const float* samples, int numSamples) noexcept
{
    if (samples == nullptr || numSamples <= 0)
    {
        // A null or empty block leaves the envelope and the last level as they were.
        numLevels = 0;
        return;
    }

    const int capacity = (int) output.size();
    float* levels = output.data();

    for (int i = 0; i < numSamples; ++i)
    {
        const float s = samples[i];
        follower.processSample (s);
        // Example: a sample of 0.5 with an envelope of 0.25 gives a level of 0.5.
        level = std::abs (s) * follower.envelopeMono * 4.0f;

        if (i < capacity)
            levels[i] = level;
    }

    // With 600 samples and a capacity of 512, 512 levels are stored, while the envelope and the
    // last level reflect all 600 samples.
    numLevels = std::min (numSamples, capacity);
}

void BlockEnvelopeFollower::processPair (BlockEnvelopeFollower& first, const float* firstSamples,
                                         BlockEnvelopeFollower& second, const float* secondSamples, int numSamples) noexcept
{
    if (firstSamples == nullptr || secondSamples == nullptr || numSamples <= 0)
    {
        // If either channel is missing, both go through process(), which zeroes the count of a
        // null channel and still runs the other one.
        first.process (firstSamples, numSamples);
        second.process (secondSamples, numSamples);
        return;
    }

    // The coefficients are read once per block, so time changes reach the pair only between
    // blocks.
    const float firstAttack = first.follower.getAttackCoefficient(), firstRelease = first.follower.getReleaseCoefficient();
    const float secondAttack = second.follower.getAttackCoefficient(), secondRelease = second.follower.getReleaseCoefficient();
    float firstEnvelope = first.follower.envelopeMono, secondEnvelope = second.follower.envelopeMono;
    float firstLevel = first.level, secondLevel = second.level;

    const int firstStored = std::min (numSamples, first.getCapacity());
    const int secondStored = std::min (numSamples, second.getCapacity());
    float* firstLevels = first.output.data();
    float* secondLevels = second.output.data();

    for (int i = 0; i < numSamples; ++i)
    {
        const float a = firstSamples[i], b = secondSamples[i];
        firstEnvelope = EnvelopeFollower::follow (firstEnvelope, a, firstAttack, firstRelease);
        secondEnvelope = EnvelopeFollower::follow (secondEnvelope, b, secondAttack, secondRelease);
        firstLevel = std::abs (a) * firstEnvelope * 4.0f;
        secondLevel = std::abs (b) * secondEnvelope * 4.0f;

        if (i < firstStored)  firstLevels[i] = firstLevel;
        if (i < secondStored) secondLevels[i] = secondLevel;
    }

    first.follower.envelopeMono = firstEnvelope;
    second.follower.envelopeMono = secondEnvelope;
    first.level = firstLevel;
    second.level = secondLevel;
    first.numLevels = firstStored;
    second.numLevels = secondStored;
}

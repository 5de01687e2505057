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
    output.assign ((size_t) std::max (0, maximumBlockSize), 0.0f);
    numLevels = 0;
}

void BlockEnvelopeFollower::process (const float* samples, int numSamples) noexcept
{
    if (samples == nullptr || numSamples <= 0)
    {
        numLevels = 0;
        return;
    }

    const int capacity = (int) output.size();
    float* levels = output.data();

    for (int i = 0; i < numSamples; ++i)
    {
        const float s = samples[i];
        follower.processSample (s);
        level = std::abs (s) * follower.envelopeMono * 4.0f;

        if (i < capacity)
            levels[i] = level;
    }

    numLevels = std::min (numSamples, capacity);
}

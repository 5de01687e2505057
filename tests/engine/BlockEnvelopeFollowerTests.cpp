/*
 * Checks BlockEnvelopeFollower, which runs an inner EnvelopeFollower over a block and stores one
 * level per sample, into storage sized by prepare. A stand-alone EnvelopeFollower at 44100 Hz fed
 * the same samples gives the reference levels, and the results are compared exactly. The tests
 * cover how attack and release reach the inner follower only through updateTimes, and that state
 * carries across blocks. They also cover blocks longer than the prepared capacity, calls with no
 * storage or no input, and that processPair matches two separate calls.
 */
#include "engine/BlockEnvelopeFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> testSignal (int numSamples)
{
    std::vector<float> samples ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = std::sin (0.031f * (float) i) * (0.2f + 0.8f * (float) ((i / 50) % 2));

    return samples;
}

/** The levels a stand-alone follower gives for the same samples: |s| * envelope * 4. */
std::vector<float> referenceLevels (EnvelopeFollower& follower, const std::vector<float>& samples)
{
    std::vector<float> levels;

    for (float s : samples)
    {
        follower.processSample (s);
        // envelopeMono is read after processSample, so each level uses the envelope that already
        // includes this sample.
        levels.push_back (std::abs (s) * follower.envelopeMono * 4.0f);
    }

    return levels;
}

TEST (BlockEnvelopeFollower, ConstantFullScaleWithZeroAttackGivesLevelsOfFour)
{
    BlockEnvelopeFollower follower;
    follower.prepare (64);
    // With zero attack the envelope reaches a constant input at once, so each level of a
    // full-scale block is exactly 1 · 1 · 4.
    follower.attackMs = 0.0f;
    // Attack and release fields take effect only when updateTimes passes them to the inner
    // follower.
    follower.updateTimes();

    const std::vector<float> ones (64, 1.0f);
    follower.process (ones.data(), 64);

    ASSERT_EQ (follower.getNumLevels(), 64);

    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (follower.getLevels()[i], 4.0f) << "sample " << i;

    EXPECT_EQ (follower.getLevel(), 4.0f);
}

TEST (BlockEnvelopeFollower, UpdatedTimesReachTheInnerFollower)
{
    BlockEnvelopeFollower follower;
    follower.attackMs = 5.0f;
    follower.releaseMs = 120.0f;
    follower.updateTimes();
    // Calling updateTimes before prepare still reaches the inner follower, as the exact match
    // below requires.
    follower.prepare (300);

    EnvelopeFollower reference;
    reference.setSampleRate (44100.0f);
    reference.setAttack (5.0f);
    reference.setRelease (120.0f);

    const auto samples = testSignal (300);
    const auto expected = referenceLevels (reference, samples);
    follower.process (samples.data(), 300);

    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (follower.getLevels()[i], expected[(size_t) i]) << "sample " << i;
}

TEST (BlockEnvelopeFollower, FollowsWithTheInnerDefaultsBeforeTimesArePassedOn)
{
    BlockEnvelopeFollower follower;
    follower.prepare (200);

    EnvelopeFollower reference;
    reference.setSampleRate (44100.0f);

    const auto samples = testSignal (200);
    const auto expected = referenceLevels (reference, samples);
    follower.process (samples.data(), 200);

    // Without updateTimes, the inner follower keeps its own 50 ms attack and 20 ms release.
    EXPECT_EQ (follower.getFollower().getAttackMs(), 50.0f);
    EXPECT_EQ (follower.getFollower().getReleaseMs(), 20.0f);

    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (follower.getLevels()[i], expected[(size_t) i]) << "sample " << i;
}

TEST (BlockEnvelopeFollower, InnerFollowerKeepsItsConstructionRate)
{
    BlockEnvelopeFollower follower;
    // Setting the sampleRate field does not retune the inner follower; updateTimes still computes
    // coefficients at its 44100 Hz rate.
    follower.sampleRate = 96000.0f;
    follower.attackMs = 10.0f;
    follower.updateTimes();

    EXPECT_EQ (follower.getFollower().getSampleRate(), 44100.0f);
    // 10 ms at 44100 Hz is 441 samples, so the coefficient is the per-sample factor that falls to
    // 0.01 over 441 samples.
    EXPECT_FLOAT_EQ (follower.getFollower().getAttackCoefficient(), (float) std::pow (0.01, 1.0 / 441.0));
}

TEST (BlockEnvelopeFollower, ConsecutiveBlocksEqualOneLongBlock)
{
    BlockEnvelopeFollower split, whole;

    for (auto* f : { &split, &whole })
    {
        f->attackMs = 2.0f;
        f->releaseMs = 30.0f;
        f->updateTimes();
    }

    // Both followers see the same samples in different block sizes, so the envelope state must
    // carry across process calls without a reset.
    split.prepare (128);
    whole.prepare (512);

    const auto samples = testSignal (512);
    whole.process (samples.data(), 512);

    for (int block = 0; block < 4; ++block)
    {
        split.process (samples.data() + block * 128, 128);

        for (int i = 0; i < 128; ++i)
            ASSERT_EQ (split.getLevels()[i], whole.getLevels()[block * 128 + i]) << "block " << block << " sample " << i;
    }
}

TEST (BlockEnvelopeFollower, OversizedBlockStoresWhatFitsAndKeepsFollowingEverySample)
{
    BlockEnvelopeFollower follower;
    follower.attackMs = 1.0f;
    follower.releaseMs = 50.0f;
    follower.updateTimes();
    follower.prepare (64);

    EnvelopeFollower reference;
    reference.setSampleRate (44100.0f);
    reference.setAttack (1.0f);
    reference.setRelease (50.0f);

    const float* storage = follower.getLevels();
    const auto samples = testSignal (100);
    const auto expected = referenceLevels (reference, samples);
    // 100 samples into 64 slots: only the first 64 levels are stored, yet getLevel reports the
    // level of sample 99.
    follower.process (samples.data(), 100);

    EXPECT_EQ (follower.getNumLevels(), 64);
    EXPECT_EQ (follower.getCapacity(), 64);
    EXPECT_EQ (follower.getLevels(), storage) << "the output block must not be reallocated";
    EXPECT_EQ (follower.getLevel(), expected[99]) << "the envelope follows the samples past the stored ones";

    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (follower.getLevels()[i], expected[(size_t) i]) << "sample " << i;
}

TEST (BlockEnvelopeFollower, UnpreparedOrEmptyBlocksStoreNothing)
{
    BlockEnvelopeFollower follower;
    const auto samples = testSignal (32);

    // Without prepare there is no storage, but a getLevel above zero shows the envelope still ran.
    follower.process (samples.data(), 32);
    EXPECT_EQ (follower.getNumLevels(), 0);
    EXPECT_GT (follower.getLevel(), 0.0f);

    follower.prepare (32);
    // A zero length, and later a null input, leave nothing stored.
    follower.process (samples.data(), 0);
    EXPECT_EQ (follower.getNumLevels(), 0);

    follower.process (nullptr, 32);
    EXPECT_EQ (follower.getNumLevels(), 0);
}
}

TEST (BlockEnvelopeFollowerPair, InterleavedPairEqualsTwoSeparateCalls)
{
    // The cases cover a block equal to, longer than and shorter than the capacity, a zero attack,
    // and no storage at all.
    const struct { int prepared, blockLength; float attackMs, releaseMs; } cases[] = {
        { 64, 64, 0.0f, 500.0f }, { 64, 100, 5.0f, 50.0f }, { 128, 17, 250.0f, 1.0f }, { 0, 32, 10.0f, 10.0f },
    };

    for (const auto& c : cases)
    {
        BlockEnvelopeFollower separateL, separateR, pairL, pairR;

        for (auto* follower : { &separateL, &separateR, &pairL, &pairR })
        {
            follower->attackMs = c.attackMs;
            follower->releaseMs = c.releaseMs;
            follower->updateTimes();
            follower->prepare (c.prepared);
        }

        std::vector<float> left ((size_t) c.blockLength), right ((size_t) c.blockLength);

        for (int block = 0; block < 4; ++block)
        {
            for (int i = 0; i < c.blockLength; ++i)
            {
                left[(size_t) i] = std::sin (0.37f * (float) (i + block * c.blockLength));
                // The right channel is silent in block 0 and grows with each block, spiking every
                // seventh sample, so the pair's two followers see very different envelopes.
                right[(size_t) i] = (i % 7 == 0 ? 1.5f : -0.2f) * (float) block;
            }

            separateL.process (left.data(), c.blockLength);
            separateR.process (right.data(), c.blockLength);
            BlockEnvelopeFollower::processPair (pairL, left.data(), pairR, right.data(), c.blockLength);

            // Level count, last level, inner envelope and every stored level must match exactly,
            // showing processPair keeps the two channels independent.
            for (auto [separate, pair] : { std::pair { &separateL, &pairL }, std::pair { &separateR, &pairR } })
            {
                ASSERT_EQ (pair->getNumLevels(), separate->getNumLevels());
                ASSERT_EQ (pair->getLevel(), separate->getLevel());
                ASSERT_EQ (pair->getFollower().getEnvelopeMono(), separate->getFollower().getEnvelopeMono());

                for (int i = 0; i < separate->getNumLevels(); ++i)
                    ASSERT_EQ (pair->getLevels()[i], separate->getLevels()[i]) << "prepared " << c.prepared << " sample " << i;
            }
        }
    }
}

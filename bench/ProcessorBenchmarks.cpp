#include "engine/KorvelVelmoraAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <random>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    /** A prepared processor past its start-up blocks, and a block of white noise. */
    struct Rig
    {
        juce::ScopedJuceInitialiser_GUI juce;
        KorvelVelmoraAudioProcessor processor;
        juce::AudioSampleBuffer noise { 2, blockSize }, block { 2, blockSize };
        juce::MidiBuffer midi;

        Rig (float sweep, float envelopeAmount)
        {
            std::mt19937 generator (7);
            std::uniform_real_distribution<float> distribution (-0.5f, 0.5f);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    noise.setSample (c, i, distribution (generator));

            processor.sweepParam->setValue (sweep);
            processor.envAmountParam->setValue (envelopeAmount);
            processor.envAttackParam->setValue (0.0f);
            processor.envReleaseParam->setValue (0.05f);
            processor.prepareToPlay (sampleRate, blockSize);

            for (int i = 0; i < 50; ++i)
                run();
        }

        void run()
        {
            block.makeCopyOf (noise, true);
            processor.processBlock (block, midi);
        }
    };

    void reportPerSampleAndChannel (benchmark::State& state)
    {
        state.counters["ns_per_sample_channel"] = benchmark::Counter (
            (double) state.iterations() * blockSize * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

/** A static sweep: the coefficients never change, so the per-sample cost is the filters,
    the decimator and the later passes. */
static void staticSweep (benchmark::State& state)
{
    Rig rig (0.3f, 0.0f);

    for (auto _ : state)
        rig.run();

    reportPerSampleAndChannel (state);
}
BENCHMARK (staticSweep);

/** Full envelope modulation: the sweep position, and with it both low-pass sections, move
    on every sample. */
static void envelopeDrivenSweep (benchmark::State& state)
{
    Rig rig (0.3f, 1.0f);

    for (auto _ : state)
        rig.run();

    reportPerSampleAndChannel (state);
}
BENCHMARK (envelopeDrivenSweep);

/** Loud input followed by long silence: the cost per block must not rise while the filter
    and feedback states decay towards denormal values. */
static void silenceAfterLoudInput (benchmark::State& state)
{
    Rig rig (0.3f, 0.5f);
    rig.processor.feedbackParam->setValue (0.9f);

    for (int i = 0; i < 20; ++i)
        rig.run();

    const int silentBlocks = (int) (10.0 * sampleRate / blockSize);
    rig.noise.clear();

    for (int i = 0; i < silentBlocks; ++i)
        rig.run();

    for (auto _ : state)
        rig.run();

    reportPerSampleAndChannel (state);
}
BENCHMARK (silenceAfterLoudInput);


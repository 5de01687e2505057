/*
 * Checks the processor as a host would drive it: its defaults and answers to host queries, which
 * bus layouts it accepts, and how `prepareToPlay` picks a sample rate. It also checks what a later
 * preparation resets, and that bypass, mono and long blocks behave like the plain stereo path.
 * Each test builds its own processor, so no state carries from one case to the next. The inspector
 * reads internal smoothers and counters that the public interface does not show. The rendering
 * helpers drive processing in blocks.
 */
#include "helpers/KorvelVelmoraAudioProcessorInspector.h"
#include "helpers/ProcessorRendering.h"
#include "helpers/SignalTools.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // Builds a repeatable test signal: a sine of amplitude 0.5 whose frequency grows with `seed`
    // and with the channel number, so the two channels of a stereo buffer differ. Indexing from i
    // + 1 makes the first sample non-zero: channel 0 with seed 1 starts at 0.5 * sin (0.01), about
    // 0.005.
    juce::AudioSampleBuffer makeSignal (int channels, int samples, float seed = 1.0f)
    {
        juce::AudioSampleBuffer buffer (channels, samples);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, 0.5f * std::sin (0.01f * seed * (float) (i + 1) * (float) (c + 1)));

        return buffer;
    }

    using namespace ProcessorRendering;

    // Requests one input bus and one output bus with the canonical set for each channel count, and
    // returns whether the processor accepted that layout.
    bool setLayout (KorvelVelmoraAudioProcessor& processor, int inputs, int outputs)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputs));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
        return processor.setBusesLayout (layout);
    }
}

TEST (Processor, ANewInstanceWithoutADefaultPresetHasTheDefaults)
{
    TemporaryHome home;
    KorvelVelmoraAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Velmora");
    EXPECT_EQ (processor.currentPresetName, "01 Default");
    EXPECT_FALSE (processor.isBypassed());

    // Normalised values of the first nine parameters, in the order `getParameters` lists them.
    // They are compared exactly, so any rounding during construction fails the test.
    const float defaults[] = { 0.5f, 0, 0, 0, 0.5f, 0, 0, 1, 1 };

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (processor.getParameters()[i]->getValue(), defaults[i]) << i;
}

TEST (Processor, HostQuestionsAndPrograms)
{
    KorvelVelmoraAudioProcessor processor;

    // The per-channel name and stereo-pair queries are deprecated in the framework, so their
    // warnings are silenced only around these four checks.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_EQ (processor.getInputChannelName (0), "1");
    EXPECT_EQ (processor.getOutputChannelName (1), "2");
    EXPECT_TRUE (processor.isInputChannelStereoPair (0));
    EXPECT_TRUE (processor.isOutputChannelStereoPair (1));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    EXPECT_FALSE (processor.silenceInProducesSilenceOut());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");

    // Program 3 does not exist and only one program is reported, so the processor must ignore both
    // the switch and the rename. The host program stays 0 and "Default", apart from the preset
    // name "01 Default" checked in the test above.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "x");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
}

TEST (Processor, AcceptsExactlyMatchingMonoAndStereoLayouts)
{
    // Only layouts with the same count on both sides, and only mono or stereo, may be accepted. A
    // fresh processor per case keeps an earlier accepted layout from hiding a rejection.
    const struct { int in, out; bool accepted; } cases[] = {
        { 1, 1, true }, { 2, 2, true }, { 2, 1, false }, { 1, 2, false }, { 6, 6, false }, { 0, 2, false },
    };

    for (const auto& c : cases)
    {
        KorvelVelmoraAudioProcessor processor;
        EXPECT_EQ (setLayout (processor, c.in, c.out), c.accepted) << c.in << " in, " << c.out << " out";
    }
}

TEST (Processor, PreparationUsesTheHostRateOrFallsBackTo44100)
{
    // The expected step count is the rate used divided by 100, rounded down: 22050 gives 220 and
    // 10e6 gives 100000. Zero, negative, NaN, infinite, and anything above 10e6 (even 10e6 + 1)
    // must fall back to 44100 and 441 steps.
    const struct { double rate; double used; int steps; } cases[] = {
        { 0.0, 44100.0, 441 }, { -1.0, 44100.0, 441 }, { std::numeric_limits<double>::quiet_NaN(), 44100.0, 441 },
        { std::numeric_limits<double>::infinity(), 44100.0, 441 }, { 1.0e12, 44100.0, 441 }, { 3.0e11, 44100.0, 441 },
        { 10.0e6 + 1.0, 44100.0, 441 },
        { 8000.0, 8000.0, 80 }, { 22050.0, 22050.0, 220 }, { 48000.0, 48000.0, 480 }, { 96000.0, 96000.0, 960 },
        { 768000.0, 768000.0, 7680 }, { 10.0e6, 10.0e6, 100000 },
    };

    for (const auto& c : cases)
    {
        KorvelVelmoraAudioProcessor processor;
        KorvelVelmoraAudioProcessorInspector inspector (processor);
        processor.prepareToPlay (c.rate, 256);

        EXPECT_EQ (inspector.sampleRate(), c.used) << c.rate;

        for (auto [name, smoother] : inspector.smoothers())
        {
            // These three smoothers are expected to keep the 441 steps they were built with,
            // whatever the rate. Every other smoother is expected to take its length from the
            // prepared rate.
            const bool resetByPreparation = juce::String (name) != "pumpGain" && juce::String (name) != "pumpDrive"
                                         && juce::String (name) != "envelopeAmount";
            EXPECT_EQ (smoother->getStepsToTarget(), resetByPreparation ? c.steps : 441) << name << " at " << c.rate;
        }

        EXPECT_NE (inspector.lowPassL(), nullptr);
        // The low-pass cutoff is held as a fraction of the rate: 22000 / 48000 is about 0.458.
        EXPECT_FLOAT_EQ (inspector.lowPassCutoff().getTarget(), (float) (22000.0 / c.used)) << c.rate;
    }
}

// A rate that falls back must behave exactly like 44100 itself, down to the last bit. Four
// parameters are set away from their defaults so that every stage contributes to the output.
TEST (Processor, ARateThatIsNoRateRendersExactlyLikeTheDefaultRate)
{
    const auto input = SignalTools::noise (2, 8192, 0.5f);

    const auto renderAt = [&] (double rate)
    {
        KorvelVelmoraAudioProcessor processor;
        processor.prepareToPlay (rate, 512);

        for (auto* parameter : { processor.sweepParam, processor.envAmountParam, processor.feedbackParam, processor.pumpParam })
            parameter->setValueNotifyingHost (0.7f);

        return render (processor, input, 512);
    };

    const auto reference = renderAt (44100.0);

    for (const double rate : { std::numeric_limits<double>::infinity(), 1.0e12, 3.0e11,
                               std::numeric_limits<double>::quiet_NaN(), 0.0, -1.0 })
    {
        const auto output = renderAt (rate);
        int differing = 0;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                differing += output.getSample (c, i) != reference.getSample (c, i) ? 1 : 0;

        EXPECT_EQ (differing, 0) << "at " << rate;
    }
}

// At the highest real rates the output must stay finite, be louder than 0.01 (not silent), and
// stay below 10 (not running away).
TEST (Processor, TheHighestRealRatesKeepTheSoundFinite)
{
    for (const double rate : { 384000.0, 768000.0 })
    {
        KorvelVelmoraAudioProcessor processor;
        processor.prepareToPlay (rate, 512);
        processor.sweepParam->setValueNotifyingHost (0.9f);
        processor.envAmountParam->setValueNotifyingHost (1.0f);

        const auto output = render (processor, SignalTools::noise (2, 16384, 0.9f), 512);
        float peak = 0.0f;
        bool finite = true;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                finite = finite && std::isfinite (output.getSample (c, i));
                peak = juce::jmax (peak, std::abs (output.getSample (c, i)));
            }

        EXPECT_TRUE (finite) << "at " << rate;
        EXPECT_GT (peak, 0.01f) << "at " << rate;
        EXPECT_LT (peak, 10.0f) << "at " << rate;
    }
}

TEST (Processor, FirstPreparationAt48kRampsTheCutoffFromIts44kNormalisation)
{
    KorvelVelmoraAudioProcessor processor;
    KorvelVelmoraAudioProcessorInspector inspector (processor);
    processor.prepareToPlay (48000.0, 64);

    auto& lowPass = inspector.lowPassCutoff();
    // 480 is 48000 / 100. The cutoff ramps from the value it was given at construction, 22000 /
    // 44100 (about 0.499), down to 22000 / 48000 (about 0.458).
    EXPECT_EQ (lowPass.getCountdown(), 480);
    EXPECT_FLOAT_EQ (lowPass.getCurrent(), (float) (22000.0 / 44100.0));
    EXPECT_FLOAT_EQ (lowPass.getTarget(), (float) (22000.0 / 48000.0));
}

TEST (Processor, ASecondPreparationKeepsTheSectionsAtTheSweepPosition)
{
    // Main knob at 0.2: the low-pass sits at about 420 Hz, so 5 kHz is cut by some 20 dB more
    // than the sample-and-hold alone takes off, from the first block after the preparation.
    KorvelVelmoraAudioProcessor processor;
    processor.sweepParam->setValue (0.2f);
    processor.wetParam->setValue (0.0f);
    processor.prepareToPlay (44100.0, 512);
    // `settle` runs the processor past its start-up, so the second preparation below is not the
    // first one. The 5 kHz level is then measured in the very first block after that second
    // preparation.
    settle (processor, 512);
    processor.prepareToPlay (44100.0, 512);

    const auto input = SignalTools::sines (2, 512, 44100.0, { { 5000.0, 0.5f } });
    auto block = input;
    process (processor, block);

    for (int c = 0; c < 2; ++c)
        EXPECT_LT (SignalTools::decibels (SignalTools::amplitudeAt (block, c, 0, 512, 5000.0, 44100.0)
                                          / SignalTools::amplitudeAt (input, c, 0, 512, 5000.0, 44100.0)), -20.0) << "channel " << c;
}

TEST (Processor, ASecondPreparationBringsBackNeitherTheSilenceNorTheFadeIn)
{
    // Wet 1, Dry 0: the output is the unprocessed input, unless a start-up block mutes it.
    KorvelVelmoraAudioProcessor processor;
    processor.dryParam->setValue (0.0f);
    processor.prepareToPlay (44100.0, 256);
    settle (processor, 256);
    // The second preparation uses a different rate from the first. Even so, both following blocks
    // must match the input sample for sample, so no start-up mute or fade is re-armed.
    processor.prepareToPlay (48000.0, 256);

    for (int blockIndex = 0; blockIndex < 2; ++blockIndex)
    {
        auto block = makeSignal (2, 256, (float) blockIndex + 2.0f);
        const auto original = block;
        process (processor, block);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (block.getSample (c, i), original.getSample (c, i)) << "block " << blockIndex << " sample " << i;
    }
}

TEST (Processor, ASecondPreparationForgetsTheFeedback)
{
    KorvelVelmoraAudioProcessor processor;
    processor.feedbackParam->setValue (0.9f);
    processor.wetParam->setValue (0.0f);
    processor.prepareToPlay (44100.0, 256);
    settle (processor, 256);

    // Four blocks of signal with feedback at 0.9 leave energy circulating in the chain.
    for (int blockIndex = 0; blockIndex < 4; ++blockIndex)
    {
        auto loud = makeSignal (2, 256, (float) blockIndex + 1.0f);
        process (processor, loud);
    }

    // After the re-preparation, a silent block shows anything the feedback path still holds.
    processor.prepareToPlay (44100.0, 256);
    juce::AudioSampleBuffer silence (2, 256);
    silence.clear();
    process (processor, silence);

    // Only the pump stage's tiny offset remains.
    EXPECT_LT (silence.getMagnitude (0, 256), 1e-20f);
}

TEST (Processor, PumpFadesInOverThe441FirstProcessedSamples)
{
    KorvelVelmoraAudioProcessor processor;
    KorvelVelmoraAudioProcessorInspector inspector (processor);
    auto& pump = inspector.pumpGain();

    // The pump smoother's state straight from the constructor: it fades from 0 to 1 over 441
    // steps.
    EXPECT_EQ (pump.getCurrent(), 0.0f);
    EXPECT_EQ (pump.getTarget(), 1.0f);
    EXPECT_EQ (pump.getCountdown(), 441);

    processor.prepareToPlay (96000.0, 512);
    // The fade is still 441 steps at 96 kHz, not 960, so this smoother is neither resized nor
    // ended by `prepareToPlay`.
    EXPECT_EQ (pump.getCountdown(), 441) << "preparation does not end the fade-in";

    float accumulated = 0.0f;

    for (int k = 1; k <= 441; ++k)
    {
        // The expected value is summed one float step at a time and compared exactly. The smoother
        // must therefore add its step on each call rather than compute k / 441, and it must land
        // on exactly 1 afterwards.
        accumulated += 1.0f / 441.0f;
        ASSERT_EQ (pump.next(), accumulated) << k;
    }

    EXPECT_EQ (pump.next(), 1.0f);
}

TEST (Processor, BypassLeavesTheBlockUntouchedAndTheChainStill)
{
    KorvelVelmoraAudioProcessor processor;
    KorvelVelmoraAudioProcessorInspector inspector (processor);
    processor.prepareToPlay (44100.0, 128);
    processor.bypassParam->setValue (1.0f);

    auto buffer = makeSignal (2, 128);
    const auto original = buffer;

    for (int block = 0; block < 3; ++block)
    {
        process (processor, buffer);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 128; ++i)
                ASSERT_EQ (buffer.getSample (c, i), original.getSample (c, i));
    }

    // Three bypassed blocks must leave the start-up counter and the pump fade where they were, so
    // processing state does not advance while bypassed.
    EXPECT_EQ (inspector.startupCounter(), 0.0f) << "the start-up blocks come after the bypass ends";
    EXPECT_EQ (inspector.pumpGain().getCountdown(), 441);
}

TEST (Processor, MonoOutputIsTheLeftChannelOfTheStereoChainFedTheSameSignal)
{
    KorvelVelmoraAudioProcessor mono, stereo;
    ASSERT_TRUE (setLayout (mono, 1, 1));

    // Both instances get the same parameters before preparation. Six blocks then cover the
    // start-up and the pump fade as well as steady state.
    for (auto* p : { &mono, &stereo })
    {
        p->sweepParam->setValue (0.3f);
        p->feedbackParam->setValue (0.5f);
        p->envAmountParam->setValue (0.8f);
        p->pumpParam->setValue (0.4f);
        p->prepareToPlay (44100.0, 256);
    }

    for (int block = 0; block < 6; ++block)
    {
        auto monoBuffer = makeSignal (1, 256, (float) block + 1.0f);
        juce::AudioSampleBuffer stereoBuffer (2, 256);
        // The stereo instance gets the mono signal on both channels, so its left output is what
        // the mono instance must produce sample for sample.
        stereoBuffer.copyFrom (0, 0, monoBuffer, 0, 0, 256);
        stereoBuffer.copyFrom (1, 0, monoBuffer, 0, 0, 256);

        process (mono, monoBuffer);
        process (stereo, stereoBuffer);

        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (monoBuffer.getSample (0, i), stereoBuffer.getSample (0, i)) << "block " << block << " sample " << i;
    }
}

TEST (Processor, BlocksBeforePreparationPassThroughUntouched)
{
    KorvelVelmoraAudioProcessor processor;
    auto buffer = makeSignal (2, 512);
    const auto original = buffer;
    // `process` is called without any `prepareToPlay`; the block must come back unchanged (only
    // channel 0 is checked).
    process (processor, buffer);

    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (buffer.getSample (0, i), original.getSample (0, i));
}

TEST (Processor, ABlockLongerThanPreparedIsProcessedInPiecesLikeSeparateBlocks)
{
    for (int inputs : { 1, 2 })
    {
        KorvelVelmoraAudioProcessor whole, pieces;

        for (auto* p : { &whole, &pieces })
        {
            ASSERT_TRUE (setLayout (*p, inputs, inputs));
            p->sweepParam->setValue (0.7f);
            // Both instances are prepared for at most 100 samples per block, so the 250-sample
            // block below exceeds what they were prepared for.
            p->prepareToPlay (44100.0, 100);
        }

        // Get both past the start-up blocks with identical input.
        for (int block = 0; block < 2; ++block)
        {
            auto a = makeSignal (inputs, 100), b = makeSignal (inputs, 100);
            process (whole, a);
            process (pieces, b);
        }

        auto longBlock = makeSignal (inputs, 250, 3.0f);
        auto expected = longBlock;
        process (whole, longBlock);

        for (int start = 0; start < 250; start += 100)
        {
            // Splits the long block into pieces of 100, 100 and 50. Processing them one by one
            // must give the same output as the single long call.
            const int length = juce::jmin (100, 250 - start);
            juce::AudioSampleBuffer piece (inputs, length);

            for (int c = 0; c < inputs; ++c)
                piece.copyFrom (c, 0, expected, c, start, length);

            process (pieces, piece);

            for (int c = 0; c < inputs; ++c)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (longBlock.getSample (c, start + i), piece.getSample (c, i)) << inputs << " channels, sample " << start + i;
        }
    }
}

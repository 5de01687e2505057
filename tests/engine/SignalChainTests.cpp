/*
 * Checks the processor's sweep mapping and its signal chain, reading internal smoothers, the
 * decimator and counters through the inspector. Most tests set parameters with setValue before
 * prepareToPlay, drain the start-up blocks with settle and then render, so that each test sees
 * steady processing rather than the silent and faded first blocks. Several effects are isolated by
 * rendering twice, once with the setting under test and once with it off, and comparing the two
 * sample by sample or by the amplitude SignalTools measures at one frequency. A fresh processor is
 * built for every case, so no state carries between cases.
 */
#include "helpers/KorvelVelmoraAudioProcessorInspector.h"
#include "helpers/ProcessorRendering.h"
#include "helpers/SignalTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using namespace ProcessorRendering;

    // Expected state for one sweep position: the low-pass and high-pass cutoffs in Hz, the
    // decimator's base bit depth and its hold factor.
    struct SweepRow { float position, lowHz, highHz; int bits, hold; };

    // Below 0.5 the high-pass rests at 20 Hz while the low-pass cutoff rises; from 0.5 up the
    // low-pass rests at 22000 Hz while the high-pass rises. Bits and hold mirror around the
    // centre: 0.25 and 0.75 both give 8 bits and a hold of 5, and 0.5 gives 16 bits and a hold of
    // 1.
    const SweepRow sweepTable[] = {
        { 0.0f, 30.0f, 20.0f, 5, 10 },    { 0.1f, 112.2f, 20.0f, 6, 8 },    { 0.2f, 420.0f, 20.0f, 7, 6 },
        { 0.25f, 812.4f, 20.0f, 8, 5 },   { 0.3f, 1571.5f, 20.0f, 9, 4 },   { 0.4f, 5879.8f, 20.0f, 12, 2 },
        { 0.45f, 11373.4f, 20.0f, 14, 1 },{ 0.49f, 19280.4f, 20.0f, 15, 1 },{ 0.5f, 22000.0f, 20.0f, 16, 1 },
        { 0.51f, 22000.0f, 22.4f, 15, 1 },{ 0.6f, 22000.0f, 62.6f, 12, 2 }, { 0.7f, 22000.0f, 195.8f, 9, 4 },
        { 0.75f, 22000.0f, 346.4f, 8, 5 },{ 0.8f, 22000.0f, 612.8f, 7, 6 }, { 0.9f, 22000.0f, 1917.5f, 6, 8 },
        { 1.0f, 22000.0f, 5999.998f, 5, 10 },
    };
}

TEST (SweepMapping, TheSixteenRowsOfTheSweepTable)
{
    // The cutoff targets are fractions of the sample rate, multiplied back to Hz below, so the
    // same table must hold at both rates.
    for (double rate : { 44100.0, 48000.0 })
    {
        KorvelVelmoraAudioProcessor processor;
        KorvelVelmoraAudioProcessorInspector inspector (processor);
        processor.prepareToPlay (rate, 64);

        for (const auto& row : sweepTable)
        {
            processor.setSweepPosition (row.position);
            // Relative error of 1e-4 plus 0.06 Hz: for the 0.2 row that is 0.042 + 0.06 = 0.102
            // Hz, and for a 22000 Hz row 2.26 Hz.
            const double tolerance = row.lowHz * 1e-4 + 0.06;
            EXPECT_NEAR (inspector.lowPassCutoff().getTarget() * rate, row.lowHz, tolerance) << "position " << row.position << " at " << rate;
            EXPECT_NEAR (inspector.highPassCutoff().getTarget() * rate, row.highHz, row.highHz * 1e-4 + 0.06) << "position " << row.position;
            EXPECT_EQ (inspector.decimator().getBaseBits(), row.bits) << "position " << row.position;
            // The hold factor comes back as a float, so the integer from the table is cast and
            // compared exactly.
            EXPECT_EQ (inspector.decimator().getHoldFactor(), (float) row.hold) << "position " << row.position;
        }
    }
}

TEST (SweepMapping, OutOfRangeAndNanPositions)
{
    KorvelVelmoraAudioProcessor processor;
    KorvelVelmoraAudioProcessorInspector inspector (processor);

    // Packing all four values into one tuple lets a single EXPECT_EQ show that two positions give
    // identical settings.
    auto snapshot = [&] (float position)
    {
        processor.setSweepPosition (position);
        return std::make_tuple (inspector.lowPassCutoff().getTarget(), inspector.highPassCutoff().getTarget(),
                                inspector.decimator().getBaseBits(), inspector.decimator().getHoldFactor());
    };

    // Positions below 0 behave as 0, positions above 1 as 1, and NaN falls to the centre, 0.5.
    EXPECT_EQ (snapshot (-1.0f), snapshot (0.0f));
    EXPECT_EQ (snapshot (2.0f), snapshot (1.0f));
    EXPECT_EQ (snapshot (std::numeric_limits<float>::quiet_NaN()), snapshot (0.5f));
}

TEST (SweepMapping, TheSamePositionTwiceStartsNoNewRamp)
{
    KorvelVelmoraAudioProcessor processor;
    KorvelVelmoraAudioProcessorInspector inspector (processor);
    processor.setSweepPosition (0.2f);

    // Ten steps move the low-pass ramp partway, so its countdown is mid-way and a restarted ramp
    // would change it.
    for (int i = 0; i < 10; ++i)
        inspector.lowPassCutoff().next();

    const int countdown = inspector.lowPassCutoff().getCountdown();
    // Setting the position it already has must leave the running ramp untouched.
    processor.setSweepPosition (0.2f);
    EXPECT_EQ (inspector.lowPassCutoff().getCountdown(), countdown);
}

TEST (SignalChain, FirstBlockSilentSecondFadedInThirdProcessed)
{
    KorvelVelmoraAudioProcessor processor;
    processor.prepareToPlay (44100.0, 100);
    const auto input = SignalTools::sines (2, 100, 44100.0, { { 440.0, 0.5f } });

    // Before prepareToPlay has been followed by any processed block, the first block comes out all
    // zero.
    auto first = input;
    process (processor, first);
    EXPECT_EQ (first.getMagnitude (0, 100), 0.0f);

    // A bypassed block in between is not counted as a start-up block: the next unbypassed block is
    // still the fade-in.
    processor.bypassParam->setValue (1.0f);
    auto bypassed = input;
    process (processor, bypassed);
    processor.bypassParam->setValue (0.0f);

    auto second = input;
    process (processor, second);

    // The fade-in scales the input by i / 100 across the 100-sample block: sample 0 is silent,
    // sample 50 is half the input and sample 99 is 0.99 of it.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 100; ++i)
            ASSERT_NEAR (second.getSample (c, i), input.getSample (c, i) * (float) i / 100.0f, 1e-6f) << "sample " << i;

    auto third = input;
    process (processor, third);
    // By the third block full processing has begun, so the output departs from the input.
    EXPECT_NE (third.getSample (0, 50), input.getSample (0, 50));
}

TEST (SignalChain, ZeroAndOneSampleBlocks)
{
    KorvelVelmoraAudioProcessor processor;
    KorvelVelmoraAudioProcessorInspector inspector (processor);
    processor.prepareToPlay (44100.0, 16);

    // A zero-length block still advances the start-up counter by one.
    juce::AudioSampleBuffer empty (2, 0);
    process (processor, empty);
    EXPECT_EQ (inspector.startupCounter(), 1.0f) << "an empty block counts as a start-up block";
    process (processor, empty);
    EXPECT_EQ (inspector.startupCounter(), 2.0f);

    // With the start-up blocks used up, a further empty block must not step the per-sample pump
    // smoother.
    const int pumpCountdown = inspector.pumpGain().getCountdown();
    process (processor, empty);
    EXPECT_EQ (inspector.pumpGain().getCountdown(), pumpCountdown) << "no per-sample pass runs for an empty block";

    juce::AudioSampleBuffer one (2, 1);
    one.setSample (0, 0, 0.25f);
    one.setSample (1, 0, -0.25f);
    // One sample steps the pump countdown exactly once, which shows the countdown advances per
    // sample.
    process (processor, one);
    EXPECT_EQ (inspector.pumpGain().getCountdown(), pumpCountdown - 1);
    EXPECT_TRUE (std::isfinite (one.getSample (0, 0)));
}

TEST (SignalChain, WetScalesTheUnprocessedCopyAndDryTheProcessedSignal)
{
    // Wet and dry cases covering each gain alone, both at zero and mixed.
    const struct { float wet, dry; } cases[] = { { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 0.5f, 0.0f }, { 0.0f, 0.0f }, { 0.5f, 1.0f } };
    const auto input = SignalTools::noise (2, 4096, 0.5f);

    // With wet at 0 and dry at its default of 1, this render yields the processed signal alone,
    // the second term of the expected mix.
    KorvelVelmoraAudioProcessor reference;
    reference.sweepParam->setValue (0.2f);
    reference.wetParam->setValue (0.0f);
    reference.prepareToPlay (44100.0, 512);
    settle (reference, 512);
    const auto processedOnly = render (reference, input, 512);

    for (const auto& c : cases)
    {
        KorvelVelmoraAudioProcessor processor;
        processor.sweepParam->setValue (0.2f);
        processor.wetParam->setValue (c.wet);
        processor.dryParam->setValue (c.dry);
        processor.prepareToPlay (44100.0, 512);
        settle (processor, 512);
        const auto output = render (processor, input, 512);

        for (int i = 0; i < 4096; ++i)
        {
            // Both gains act squared: for wet 0.5 and dry 1 the output is 0.25 times the input
            // plus the processed-only signal.
            const float expected = input.getSample (0, i) * c.wet * c.wet + processedOnly.getSample (0, i) * c.dry * c.dry;
            ASSERT_NEAR (output.getSample (0, i), expected, 1e-5f) << "wet " << c.wet << " dry " << c.dry << " sample " << i;
        }
    }
}

TEST (SignalChain, FeedbackIsAOneSampleRecursionAcrossBlocks)
{
    // The recursion gain is the feedback setting squared: 0.9 gives 0.81.
    const float feedback = 0.9f, f = feedback * feedback;
    const auto input = SignalTools::noise (2, 2048, 0.2f, 3);

    auto renderWith = [&] (float amount)
    {
        KorvelVelmoraAudioProcessor processor;
        processor.feedbackParam->setValue (amount);
        // With wet at 0 the output is the processed path alone, so only the feedback term
        // separates the two renders.
        processor.wetParam->setValue (0.0f);
        processor.prepareToPlay (44100.0, 64);
        settle (processor, 64);
        return render (processor, input, 64);
    };

    const auto without = renderWith (0.0f);
    const auto with = renderWith (feedback);

    // Starting at 1 leaves sample 0 without a previous sample; the check runs through every
    // boundary between 64-sample blocks, so the previous output must carry from one block into the
    // next.
    for (int i = 1; i < 2048; ++i)
    {
        const float expected = without.getSample (1, i) + f * with.getSample (1, i - 1);
        ASSERT_NEAR (with.getSample (1, i), expected, 1e-5f) << "sample " << i << " (block " << i / 64 << ")";
    }
}

TEST (SignalChain, EnvelopeModulationMovesTheSweepTowardAndPastTheCentre)
{
    // One case starts at the centre and one below it, at 0.3.
    const struct { float mainValue; } cases[] = { { 0.5f }, { 0.3f } };

    for (const auto& c : cases)
    {
        KorvelVelmoraAudioProcessor processor;
        KorvelVelmoraAudioProcessorInspector inspector (processor);
        processor.sweepParam->setValue (c.mainValue);
        processor.envAmountParam->setValue (1.0f);
        processor.prepareToPlay (44100.0, 256);
        settle (processor, 256);

        const auto loud = SignalTools::noise (2, 256, 1.0f);
        float largest = 0.0f;
        bool highPassMoved = false, lowPassBelowRest = false;

        for (int block = 0; block < 40; ++block)
        {
            auto buffer = loud;
            process (processor, buffer);
            // Over 40 blocks of full-scale noise the largest envelope modulation reached must lie
            // between 0.2 and 0.5.
            largest = juce::jmax (largest, inspector.envelopeModulation());
            // 20 Hz as a fraction of 44100 is the high-pass's resting target; any target above it
            // shows the position went past the centre.
            highPassMoved |= inspector.highPassCutoff().getTarget() > (float) (20.0 / 44100.0);
            lowPassBelowRest |= inspector.lowPassCutoff().getTarget() < (float) (22000.0 / 44100.0);
        }

        EXPECT_GT (largest, 0.2f) << c.mainValue;
        EXPECT_LE (largest, 0.5f) << c.mainValue;
        EXPECT_TRUE (highPassMoved) << "the position passes the centre upward from " << c.mainValue;

        // Only from the centre is the low-pass checked, because from 0.3 the low-pass is below its
        // rest from the start.
        if (c.mainValue == 0.5f)
        {
            EXPECT_FALSE (lowPassBelowRest) << "from the centre the position never moves downward";
        }
    }
}

/** What the envelope follower and the pump stage do to a rendered 100 Hz tone, measured
    against the same render with Envelope Amount and Pump at 0. The envelope follows
    left + right, pushes the sweep toward the centre with its attack and release times, and
    the pump's gain runs into the saturator. */
TEST (SignalChain, EnvelopeAndPumpShapeTheRenderedTone)
{
    // One scenario: the processor settings, a two-channel 100 Hz test tone, the channel and
    // stretch measured, and the allowed gain range in dB against the reference render.
    struct Case
    {
        const char* name;
        float sweep, amount, attack, release, pump;
        float left, right;          // tone amplitude per channel; a negative one is in opposite phase
        double quietFromMs;         // from here on the tone is ten times softer (0: never)
        int channel;
        double fromMs, toMs;        // measured stretch, from the tone's onset
        double minDb, maxDb;
    };

    // A lower bound of minus infinity accepts any level down to full silence.
    constexpr double silence = -std::numeric_limits<double>::infinity();

    // For example the pump case expects the 100 Hz tone 12 to 17 dB louder than with pump at 0.
    const Case cases[] = {
        { "the pump's gain of 10 runs into the saturator", 0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 0.1f, 0.1f, 0, 0, 100, 300, 12.0, 17.0 },
        { "from the centre the envelope opens the high-pass", 0.5f, 0.5f, 0.0f, 0.5f, 0.0f, 0.25f, 0.25f, 0, 0, 100, 300, silence, -10.0 },
        { "the right channel alone feeds the envelope", 0.5f, 0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0, 1, 100, 300, silence, -10.0 },
        { "opposite phases cancel in the envelope", 0.5f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, -0.5f, 0, 0, 100, 300, -0.5, 0.5 },
        { "above the centre the envelope moves the sweep down toward it", 0.8f, 0.3f, 0.0f, 0.5f, 0.0f, 0.25f, 0.25f, 0, 0, 100, 300, 10.0, 40.0 },
        { "a zero attack closes in at the onset", 0.5f, 1.0f, 0.0f, 0.5f, 0.0f, 0.25f, 0.25f, 0, 0, 5, 35, silence, -20.0 },
        { "a one-second attack lets the onset through", 0.5f, 1.0f, 1.0f, 0.5f, 0.0f, 0.25f, 0.25f, 0, 0, 5, 35, -4.0, 1.0 },
        { "a 50 ms release lets the soft tail through", 0.5f, 1.0f, 0.0f, 0.05f, 0.0f, 0.25f, 0.25f, 300, 0, 360, 460, -3.0, 1.0 },
        { "a one-second release holds the sweep up over the soft tail", 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.25f, 0.25f, 300, 0, 360, 460, silence, -10.0 },
    };

    constexpr double rate = 44100.0, hz = 100.0;
    constexpr int blockSize = 64, length = 22050;

    for (const auto& c : cases)
    {
        juce::AudioSampleBuffer input (2, length);

        for (int i = 0; i < length; ++i)
        {
            // With quietFromMs at 300 the tone drops to a tenth of its level from sample 300 *
            // 44100 / 1000 = 13230 on.
            const float tone = (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate)
                             * (c.quietFromMs > 0 && i >= (int) (c.quietFromMs * rate / 1000.0) ? 0.1f : 1.0f);
            input.setSample (0, i, tone * c.left);
            input.setSample (1, i, tone * c.right);
        }

        auto renderWith = [&] (float amount, float pump)
        {
            KorvelVelmoraAudioProcessor processor;
            processor.sweepParam->setValue (c.sweep);
            processor.envAmountParam->setValue (amount);
            processor.envAttackParam->setValue (c.attack);
            processor.envReleaseParam->setValue (c.release);
            processor.pumpParam->setValue (pump);
            processor.wetParam->setValue (0.0f);
            processor.prepareToPlay (rate, blockSize);
            settle (processor, blockSize);
            return render (processor, input, blockSize);
        };

        const auto output = renderWith (c.amount, c.pump);
        // The reference keeps the same sweep, attack and release, so only Envelope Amount and Pump
        // differ between the two renders.
        const auto reference = renderWith (0.0f, 0.0f);
        // A stretch from 100 to 300 ms starts at sample 4410 and spans 8820 samples.
        const int start = (int) (c.fromMs * rate / 1000.0), span = (int) ((c.toMs - c.fromMs) * rate / 1000.0);
        // The ratio of the two 100 Hz amplitudes in dB: 0 means the setting changed nothing and
        // minus infinity means the output tone vanished.
        const double db = SignalTools::decibels (SignalTools::amplitudeAt (output, c.channel, start, span, hz, rate)
                                                 / SignalTools::amplitudeAt (reference, c.channel, start, span, hz, rate));
        EXPECT_GE (db, c.minDb) << c.name;
        EXPECT_LE (db, c.maxDb) << c.name;
    }
}

/** A few seconds of a deterministic signal through the whole effect at several settings,
    block sizes and rates, checked against what the effect must do whatever the block size. */
TEST (SignalChain, EndToEndRenders)
{
    // One parameter setting, with a name that also picks the extra checks below.
    struct Setting { const char* name; float sweep, feedback, pump, amount, wet, dry; };

    const Setting settings[] = {
        { "defaults", 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
        { "dark", 0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f },
        { "thin", 0.8f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f },
        { "everything", 0.35f, 0.9f, 0.7f, 0.6f, 0.5f, 0.8f },
    };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // Two seconds of signal at each rate.
        const int length = (int) (2.0 * rate);
        const auto input = SignalTools::sines (2, length, rate, { { 100.0, 0.3f }, { 5000.0, 0.3f } });
        // Amplitudes are measured from 0.5 s over one second, leaving the start-up blocks and
        // ramps out of the measurement.
        const int start = (int) (0.5 * rate), span = (int) rate;
        const double inLow = SignalTools::amplitudeAt (input, 0, start, span, 100.0, rate);
        const double inHigh = SignalTools::amplitudeAt (input, 0, start, span, 5000.0, rate);

        // Block sizes include 1, 441, which does not divide into powers of two, and 4096, so any
        // dependence on block boundaries would show.
        for (int blockSize : { 1, 64, 441, 512, 4096 })
        {
            for (const auto& s : settings)
            {
                KorvelVelmoraAudioProcessor processor;
                processor.sweepParam->setValue (s.sweep);
                processor.feedbackParam->setValue (s.feedback);
                processor.pumpParam->setValue (s.pump);
                processor.envAmountParam->setValue (s.amount);
                processor.wetParam->setValue (s.wet);
                processor.dryParam->setValue (s.dry);
                processor.prepareToPlay (rate, blockSize);

                // No settle here, so the render starts with the silent start-up block that is
                // checked below.
                const auto output = render (processor, input, blockSize);
                const auto where = juce::String (s.name) + " at " + juce::String (rate) + " Hz, blocks of " + juce::String (blockSize);

                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < length; ++i)
                        ASSERT_TRUE (std::isfinite (output.getSample (c, i)) && std::abs (output.getSample (c, i)) < 50.0f) << where;

                // The first block is exactly silent, however long it is; with blocks of 1 that is
                // sample 0 alone.
                for (int i = 0; i < blockSize && i < length; ++i)
                    ASSERT_EQ (output.getSample (0, i), 0.0f) << "the first block is silent: " << where;

                const double outLow = SignalTools::amplitudeAt (output, 0, start, span, 100.0, rate);
                const double outHigh = SignalTools::amplitudeAt (output, 0, start, span, 5000.0, rate);

                if (juce::String (s.name) == "defaults")
                {
                    // The unprocessed copy plus an almost transparent processed signal: close to
                    // twice the input, less a little where the resting high-pass turns the phase
                    // (20 Hz, but 38.4 Hz at 96 kHz, where the filter's lowest frequency lies).
                    EXPECT_NEAR (outLow / inLow, rate > 90000.0 ? 1.91 : 1.98, 0.02) << where;
                    // The 5 kHz tone passes the resting filters almost unchanged, so the sum of
                    // the two paths is about twice it.
                    EXPECT_NEAR (outHigh / inHigh, 2.0, 0.05) << where;
                }
                else if (juce::String (s.name) == "dark")
                {
                    // At sweep 0.2 the low-pass cuts 5 kHz by more than 20 dB while 100 Hz loses
                    // less than 3 dB.
                    EXPECT_LT (SignalTools::decibels (outHigh / inHigh), -20.0) << where;
                    EXPECT_GT (SignalTools::decibels (outLow / inLow), -3.0) << where;
                }
                else if (juce::String (s.name) == "thin")
                {
                    // At sweep 0.8 the high-pass takes 100 Hz down by more than 20 dB.
                    EXPECT_LT (SignalTools::decibels (outLow / inLow), -20.0) << where;
                    // Holding each value for six samples rounds off the top: about -8 dB at 5 kHz.
                    EXPECT_GT (SignalTools::decibels (outHigh / inHigh), -12.0) << where;
                }
            }
        }
    }
}

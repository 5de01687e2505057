/*
 * Checks that non-finite or extreme input samples, and non-finite internal state, leave no lasting
 * mark on the processor. The parameterised test damages one sample or one whole block of a fixed
 * noise signal and renders it through one processor. It renders the same signal with silence in
 * that place through a second processor prepared the same way, then compares the two over a later
 * stretch for each of 24 parameter corners. The recovery tests warm a processor up, spoil it with
 * a NaN block or a poisoned state, and require that a 440 Hz tone afterwards comes out at the
 * expected level or the level an untouched processor gives.
 */
#include "helpers/KorvelVelmoraAudioProcessorInspector.h"
#include "helpers/ParamCaseName.h"
#include "helpers/SignalTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
    // Sample rate and block size shared by every rendering in this file, including the tone
    // helpers further down.
    constexpr double rate = 44100.0;
    constexpr int blockSize = 256;

    // The damaged block comes after 0.3 s; the comparison starts 100 ms after it and lasts 500 ms.
    constexpr int badBlock = 52;
    // With these numbers the comparison starts at 53 × 256 + 4410 = 17978 samples: the first
    // sample after the bad block, plus 100 ms.
    constexpr int compareStart = (badBlock + 1) * blockSize + (int) (0.1 * rate);
    // 22050 samples.
    constexpr int compareLength = (int) (0.5 * rate);
    // 17978 + 22050 + 256 = 40284 samples, one block beyond the end of the compared stretch.
    constexpr int totalLength = compareStart + compareLength + blockSize;

    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    // One setting of the four varied parameters, as normalised 0..1 values handed straight to
    // setValue.
    struct Corner
    {
        float sweep, feedback, pump, envelopeAmount;
    };

    std::string describe (const Corner& c)
    {
        // Used in SCOPED_TRACE so that a failing check names the corner it happened in.
        return "Velmora " + std::to_string (c.sweep) + ", Feedback " + std::to_string (c.feedback)
             + ", Pump " + std::to_string (c.pump) + ", Envelope Amount " + std::to_string (c.envelopeAmount);
    }

    /** Velmora 0/0.5/1 x Feedback 0/1 x Pump 0/1 x Envelope Amount 0/1; every other parameter
        at its default. Velmora 0.5 with the rest at 0 is the default setting. */
    std::vector<Corner> corners()
    {
        std::vector<Corner> result;

        // 3 × 2 × 2 × 2 = 24 corners, with the envelope amount changing fastest.
        for (float sweep : { 0.0f, 0.5f, 1.0f })
            for (float feedback : { 0.0f, 1.0f })
                for (float pump : { 0.0f, 1.0f })
                    for (float amount : { 0.0f, 1.0f })
                        result.push_back ({ sweep, feedback, pump, amount });

        return result;
    }

    void prepare (KorvelVelmoraAudioProcessor& processor, const Corner& c)
    {
        // The parameters are set before prepareToPlay so that both processors of a pair start from
        // identical settings.
        processor.sweepParam->setValue (c.sweep);
        processor.feedbackParam->setValue (c.feedback);
        processor.pumpParam->setValue (c.pump);
        processor.envAmountParam->setValue (c.envelopeAmount);
        processor.prepareToPlay (rate, blockSize);
    }

    void process (KorvelVelmoraAudioProcessor& processor, juce::AudioSampleBuffer& block)
    {
        // A new, empty MIDI buffer on each call; the processor gets no MIDI events.
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
    }

    /** Renders the whole signal in blocks of blockSize, in place. */
    void render (KorvelVelmoraAudioProcessor& processor, juce::AudioSampleBuffer& signal)
    {
        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            // The block is a view onto the signal's two channel pointers from start, so processing
            // writes its output back into the signal; 40284 = 157 × 256 + 92, so the last call
            // gets a 92-sample block.
            juce::AudioSampleBuffer block (signal.getArrayOfWritePointers(), 2, start,
                                           juce::jmin (blockSize, signal.getNumSamples() - start));
            process (processor, block);
        }
    }

    bool allFinite (const juce::AudioSampleBuffer& buffer, int start, int length)
    {
        // The scan ends at the first non-finite sample in any channel.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = start; i < start + length; ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;

        return true;
    }

    /** The level of the difference between two renderings relative to the first one's level,
        over a stretch of one channel, in dB. */
    double differenceDb (const juce::AudioSampleBuffer& output, const juce::AudioSampleBuffer& reference,
                         int channel, int start, int length)
    {
        // difference sums the squared error and level the energy of the output, so their ratio is
        // an energy ratio and takes 10·log10: a difference energy one millionth of the level gives
        // −60 dB.
        double difference = 0.0, level = 0.0;

        for (int i = start; i < start + length; ++i)
        {
            const double out = output.getSample (channel, i);
            difference += (out - reference.getSample (channel, i)) * (out - reference.getSample (channel, i));
            level += out * out;
        }

        // Identical stretches give minus infinity instead of the logarithm of zero.
        return difference == 0.0 ? -std::numeric_limits<double>::infinity()
                                 : 10.0 * std::log10 (difference / level);
    }

    double rms (const juce::AudioSampleBuffer& buffer, int channel, int start, int length)
    {
        double sum = 0.0;

        for (int i = start; i < start + length; ++i)
            sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

        // Root of the mean square over the stretch: a steady sine of amplitude 0.5 gives about
        // 0.354.
        return std::sqrt (sum / length);
    }

    struct BadInputCase
    {
        const char* name;
        // Written into the damaged copy in place of the clean samples.
        float value;
        bool wholeBlock;   // else a single sample on the left channel
    };

    // Empty fixture; it exists so that TEST_P can fetch each BadInputCase through GetParam.
    class NonFiniteInput : public testing::TestWithParam<BadInputCase> {};
}

/** A bad input leaves no trace: the blocks after it are finite, and from 100 ms after it on the
    output is what a fresh instance gives when the bad samples are silence. */
TEST_P (NonFiniteInput, SoundsAsIfTheBadSamplesWereSilenceInEveryCorner)
{
    const auto& badCase = GetParam();
    // One noise signal for all corners, so the two renderings of a pair differ only in the damaged
    // stretch.
    const auto clean = SignalTools::noise (2, totalLength, 0.25f, 11);
    // Starts at minus infinity so that the first comparison replaces it.
    double worstDifferenceDb = -std::numeric_limits<double>::infinity();

    for (const auto& corner : corners())
    {
        SCOPED_TRACE (describe (corner));

        juce::AudioSampleBuffer damaged (clean), silenced (clean);
        // 52 × 256 = 13312, the first sample of the bad block.
        const int first = badBlock * blockSize;

        if (badCase.wholeBlock)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = first; i < first + blockSize; ++i)
                {
                    damaged.setSample (c, i, badCase.value);
                    silenced.setSample (c, i, 0.0f);
                }
        }
        else
        {
            // A single sample, 100 into the block (sample 13412), on channel 0 only; channel 1
            // stays clean in both copies.
            damaged.setSample (0, first + 100, badCase.value);
            silenced.setSample (0, first + 100, 0.0f);
        }

        // New processors for each corner, so no state carries over from the previous corner.
        KorvelVelmoraAudioProcessor processor, fresh;
        prepare (processor, corner);
        prepare (fresh, corner);
        render (processor, damaged);
        render (fresh, silenced);

        const int afterBadBlock = first + blockSize;
        // Finiteness is checked from 13568, the first sample after the bad block; the bad block's
        // own output is not checked, and a failure ends the whole test.
        ASSERT_TRUE (allFinite (damaged, afterBadBlock, totalLength - afterBadBlock));

        for (int c = 0; c < 2; ++c)
        {
            // Keeps two renderings that have both gone quiet from passing the comparison with a
            // difference of minus infinity.
            EXPECT_GT (rms (damaged, c, compareStart, compareLength), 0.01) << "channel " << c;
            const auto difference = differenceDb (damaged, silenced, c, compareStart, compareLength);
            EXPECT_LE (difference, -60.0) << "channel " << c;
            // The largest difference over both channels and all corners.
            worstDifferenceDb = juce::jmax (worstDifferenceDb, difference);
        }
    }

    // Recorded as a test property with one decimal.
    RecordProperty ("worstDifferenceDb", juce::String (worstDifferenceDb, 1).toStdString());
}

// Five bad values, each once as a single sample and once as a whole block; ParamCaseName supplies
// the instance names.
INSTANTIATE_TEST_SUITE_P (Values, NonFiniteInput,
                          testing::Values (BadInputCase { "NaN sample", notANumber, false },
                                           BadInputCase { "plus infinity sample", infinity, false },
                                           BadInputCase { "minus infinity sample", -infinity, false },
                                           BadInputCase { "largest float sample", 3.4e38f, false },
                                           BadInputCase { "lowest float sample", -3.4e38f, false },
                                           BadInputCase { "NaN block", notANumber, true },
                                           BadInputCase { "plus infinity block", infinity, true },
                                           BadInputCase { "minus infinity block", -infinity, true },
                                           BadInputCase { "largest float block", 3.4e38f, true },
                                           BadInputCase { "lowest float block", -3.4e38f, true }),
                          ParamCaseName());

namespace
{
    /** A 440 Hz tone of RMS 0.35 through the processed path alone (Wet 0) at the centre of
        the sweep without envelope modulation: it comes out at nearly the same level. */
    double toneLevelAfter (KorvelVelmoraAudioProcessor& processor)
    {
        // 8192 samples of a 440 Hz sine with amplitude 0.5 on both channels.
        auto tone = SignalTools::sines (2, 8192, rate, { { 440.0, 0.5f } });
        render (processor, tone);
        // Only the left channel's second half, samples 4096 to 8191, is measured, leaving out the
        // onset of the tone.
        return rms (tone, 0, 4096, 4096);
    }

    void prepareForTone (KorvelVelmoraAudioProcessor& processor)
    {
        // Wet is set before prepareToPlay, as with the parameters in prepare above.
        processor.wetParam->setValue (0.0f);
        processor.prepareToPlay (rate, blockSize);

        // 4096 samples, 16 blocks of noise, so the processor's state is no longer at rest when a
        // test disturbs it.
        auto warmUp = SignalTools::noise (2, 4096, 0.25f);
        render (processor, warmUp);
    }
}

TEST (NonFiniteInputRecovery, ANanBlockThenAPreparationLeavesTheSweepFree)
{
    KorvelVelmoraAudioProcessor processor;
    prepareForTone (processor);

    // The NaN fill below overwrites every sample, so the buffer's initial contents do not matter.
    juce::AudioSampleBuffer bad (2, blockSize);

    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (bad.getWritePointer (c), notANumber, blockSize);

    process (processor, bad);
    // Release and then prepare again, the sequence the test name describes; no clean block is
    // processed in between.
    processor.releaseResources();
    processor.prepareToPlay (rate, blockSize);

    // 0.35 ± 0.02, the level the tone helper's comment gives for an intact processor.
    EXPECT_NEAR (toneLevelAfter (processor), 0.35, 0.02);
}

/** Whatever brought it there, a state that is no longer a number starts again from rest: at
    the end of the block that leaves it so, or at the next preparation. */
TEST (NonFiniteInputRecovery, ANonFiniteStateStartsAgainFromRest)
{
    struct StateCase
    {
        const char* name;
        // The captureless generic lambdas in the table convert to this function pointer type.
        void (*spoil) (KorvelVelmoraAudioProcessorInspector&);
        // When true, recovery must come from prepareToPlay; otherwise from processing one silent
        // block.
        bool prepareAfterwards;
    };

    // The envelope is set directly, the two filter sections are driven by feeding one non-finite
    // sample through processSample, and the feedback memories are set to infinity and NaN.
    const StateCase cases[] = {
        { "envelope, next block", [] (auto& i) { i.envelope().envelopeMono = notANumber; }, false },
        { "envelope, preparation", [] (auto& i) { i.envelope().envelopeMono = notANumber; }, true },
        { "low-pass section", [] (auto& i) { i.lowPassL()->processSample (notANumber); }, false },
        { "high-pass section", [] (auto& i) { i.highPassL()->processSample (infinity); }, false },
        { "feedback memories", [] (auto& i) { i.setFeedbackMemories (infinity, notANumber); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // untouched runs the same sequence without spoiling and serves as the reference level.
        KorvelVelmoraAudioProcessor processor, untouched;
        // The inspector is bound to processor only, so only that one is spoiled and checked.
        KorvelVelmoraAudioProcessorInspector inspector (processor);
        double levels[2] {};

        // processor runs first and untouched second, and both get Feedback 0.5 before warming up.
        for (auto* p : { &processor, &untouched })
        {
            p->feedbackParam->setValue (0.5f);
            prepareForTone (*p);

            // Spoiled after the warm-up, so the poisoned value replaces a state that is not at
            // rest.
            if (p == &processor)
                c.spoil (inspector);

            if (c.prepareAfterwards)
            {
                p->prepareToPlay (rate, blockSize);
            }
            else
            {
                juce::AudioSampleBuffer silence (2, blockSize);
                // The AudioBuffer constructor does not zero its samples, hence clear().
                silence.clear();
                process (*p, silence);
            }

            if (p == &processor)
            {
                // Only the left filter sections are inspected, after the block or preparation that
                // should have reset them.
                EXPECT_TRUE (std::isfinite (inspector.envelope().envelopeMono));
                EXPECT_TRUE (std::isfinite (inspector.lowPassL()->getState1()) && std::isfinite (inspector.lowPassL()->getState2()));
                EXPECT_TRUE (std::isfinite (inspector.highPassL()->getState1()) && std::isfinite (inspector.highPassL()->getState2()));
            }

            // levels[0] holds the spoiled processor's tone level and levels[1] the untouched
            // one's.
            levels[p == &processor ? 0 : 1] = toneLevelAfter (*p);
        }

        // The spoiled processor must come within 0.1% of the untouched level.
        EXPECT_NEAR (levels[0], levels[1], 1.0e-3 * levels[1]);
    }
}

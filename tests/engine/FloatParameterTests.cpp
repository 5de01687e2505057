/*
 * Checks FloatParameter's static text conversions by parameter index. Through a fixture that holds
 * a processor and an inspector on it, it also checks each parameter's name, ID and default, and
 * the smoothing targets each setValue drives. The text tests need no processor: they call
 * textForValue and valueForText with the enum's indices, including out-of-range ones. The fixture
 * tests set a parameter and then read the matching target or follower field through the inspector,
 * or count change broadcasts delivered by the message loop.
 */
#include "helpers/KorvelVelmoraAudioProcessorInspector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Parameter indices in the order the processor lists them; NamesIdsDefaultsAndSteps checks
    // that parameter (i) is the member named in the same position.
    enum { sweep, feedback, pump, attack, release, amount, bypass, wet, dry };

    struct TextCase { int index; float value; const char* text; };

    // The cases show the display rules: percentages truncate (0.999 shows 99%), pump shows 1 + 9 ×
    // value (0.5 gives 5.50x), and times show value × 1000 ms with 1.0 as 1sec. Bypass reads off
    // from 0.5 up. Wet and dry show 40 × log10 of the value (0.5 gives -12.0dB, 2.0 gives 12.0dB),
    // down to -inf dB for small values. Indices 9 and -1 give an empty text.
    const TextCase valueTexts[] = {
        { sweep, 0.5f, "50%" }, { sweep, 0.999f, "99%" }, { sweep, 0.0f, "0%" }, { sweep, 1.0f, "100%" },
        { feedback, 0.97f, "97%" }, { amount, 0.07f, "7%" },
        { pump, 0.0f, "1.00x" }, { pump, 0.5f, "5.50x" }, { pump, 1.0f, "10.00x" },
        { attack, 1.0f, "1sec" }, { attack, 0.25f, "250ms" }, { attack, 0.0f, "0ms" }, { release, 0.5f, "500ms" },
        { attack, 0.00000001f, "1e-05ms" }, { release, 0.1234567f, "123.457ms" },
        { bypass, 0.5f, "off" }, { bypass, 0.49f, "on" }, { bypass, 1.0f, "off" }, { bypass, 0.0f, "on" },
        { wet, 1.0f, "0.0dB" }, { wet, 0.5f, "-12.0dB" }, { dry, 0.003f, "-inf dB" }, { dry, 0.0f, "-inf dB" },
        { wet, 0.99999f, "-0.0dB" }, { wet, 0.1f, "-40.0dB" }, { dry, 2.0f, "12.0dB" },
        { 9, 0.5f, "" }, { -1, 0.5f, "" },
    };

    // A tolerance of 0 demands the exact float, since EXPECT_NEAR then allows no difference.
    struct ParseCase { int index; const char* text; float value; float tolerance; };

    // Read-back clamps to 0..1 (150% and 5000ms give 1, -5% gives 0) and pump inverts 1 + 9 ×
    // value. dB is read as 40 × log10, so -6dB gives about 0.708, while -inf dB and -200dB both
    // give 0.0031806, which is -99.9 dB. Unreadable dB text counts as 0 dB and so 1.0. A text
    // containing off in any case gives 1, a bare time number is milliseconds, and index 9 gives 0.
    const ParseCase textValues[] = {
        { sweep, "150%", 1.0f, 0.0f }, { sweep, "-5%", 0.0f, 0.0f }, { sweep, "50%", 0.5f, 0.0f }, { feedback, "abc", 0.0f, 0.0f },
        { pump, "5.50x", 0.5f, 1e-6f }, { pump, "0.5x", 0.0f, 0.0f }, { pump, "20x", 1.0f, 0.0f },
        { attack, "250ms", 0.25f, 0.0f }, { attack, "1sec", 1.0f, 0.0f }, { release, "5000ms", 1.0f, 0.0f }, { release, "-3", 0.0f, 0.0f },
        { bypass, "OFF", 1.0f, 0.0f }, { bypass, "switched Off", 1.0f, 0.0f }, { bypass, "on", 0.0f, 0.0f },
        { wet, "-6dB", 0.70795f, 1e-4f }, { wet, "-inf dB", 0.0031806f, 2e-6f }, { dry, "+6dB", 1.0f, 0.0f },
        { dry, "garbage", 1.0f, 0.0f }, { wet, "-12.0DB", 0.5012f, 1e-3f }, { wet, "-200dB", 0.0031806f, 2e-6f },
        { 9, "50%", 0.0f, 0.0f },
        // Times given in seconds.
        { attack, "0.5 s", 0.5f, 1e-6f }, { release, "0.5sec", 0.5f, 1e-6f }, { attack, "1 s", 1.0f, 0.0f },
        { release, "2sec", 1.0f, 0.0f }, { attack, "0.25 s", 0.25f, 1e-6f }, { release, "0.25 S", 0.25f, 1e-6f },
        { attack, " 0.75  Sec ", 0.75f, 1e-6f }, { release, "0.1s", 0.1f, 1e-6f }, { attack, ".5s", 0.5f, 1e-6f },
        { attack, "250 ms", 0.25f, 0.0f }, { release, "250MS", 0.25f, 0.0f }, { attack, "250", 0.25f, 0.0f },
        { release, "-1 s", 0.0f, 0.0f }, { attack, "s", 0.0f, 0.0f },
        { attack, "0.5 seconds", 0.5f, 1e-6f }, { release, "0.5 second", 0.5f, 1e-6f }, { attack, "0.5 secs", 0.5f, 1e-6f },
        { release, "2 Seconds", 1.0f, 0.0f }, { attack, "0.25 SECONDS", 0.25f, 1e-6f }, { release, "0.3Seconds", 0.3f, 1e-6f },
        { attack, "0.75secs", 0.75f, 1e-6f }, { release, " .2 Second ", 0.2f, 1e-6f }, { attack, "1e-3 s", 0.001f, 1e-6f },
        { attack, "seconds", 0.0f, 0.0f }, { release, "-0.5 seconds", 0.0f, 0.0f },
        // Milliseconds spelled out stay milliseconds.
        { attack, "500 msec", 0.5f, 0.0f }, { release, "500msecs", 0.5f, 0.0f }, { attack, "250 MSEC", 0.25f, 0.0f },
        { release, "20 millisecond", 0.02f, 1e-6f }, { attack, "20 Milliseconds", 0.02f, 1e-6f }, { release, "2000 milliseconds", 1.0f, 0.0f },
    };

    // processor is declared before inspector so it is built first; the inspector's initializer
    // takes it by name.
    struct Fixture : public ::testing::Test
    {
        KorvelVelmoraAudioProcessor processor;
        KorvelVelmoraAudioProcessorInspector inspector { processor };

        // Returns the processor's parameter at index as a FloatParameter; NamesIdsDefaultsAndSteps
        // checks each index against the named member.
        FloatParameter& parameter (int index) { return *dynamic_cast<FloatParameter*> (processor.getParameters()[index]); }
    };

    using FloatParameterTest = Fixture;
}

TEST (FloatParameterText, ValueTextsByIndex)
{
    for (const auto& c : valueTexts)
        EXPECT_EQ (FloatParameter::textForValue (c.index, c.value), juce::String (c.text)) << "index " << c.index << " value " << c.value;
}

TEST (FloatParameterText, TextsReadBackByIndex)
{
    for (const auto& c : textValues)
        EXPECT_NEAR (FloatParameter::valueForText (c.index, c.text), c.value, c.tolerance) << "index " << c.index << " text " << c.text;
}

TEST (FloatParameterText, EveryStepShownReadsBackToTheSameText)
{
    // Every index is walked over the values 0, 0.007, 0.014 … 0.994, 143 in all, each shown, read
    // back and shown again.
    for (int index : { sweep, feedback, pump, attack, release, amount, bypass, wet, dry })
    {
        for (int step = 0; step <= 1000; step += 7)
        {
            const float value = (float) step / 1000.0f;
            const auto text = FloatParameter::textForValue (index, value);
            const auto again = FloatParameter::textForValue (index, FloatParameter::valueForText (index, text));

            if (text.contains ("inf") || index == sweep || index == feedback || index == amount)
                continue;   // silence reads back as -99.9 dB, and truncated percentages may land one below

            EXPECT_EQ (again, text) << "index " << index << " value " << value;
        }
    }
}

TEST_F (FloatParameterTest, NamesIdsDefaultsAndSteps)
{
    const struct { const char* name; const char* id; float defaultValue; FloatParameter* member; } table[] = {
        { "Velmora", "Velmora", 0.5f, processor.sweepParam },
        { "Feedback", "Feedback", 0.0f, processor.feedbackParam },
        { "Pump", "Pump", 0.0f, processor.pumpParam },
        { "Envelope Attack", "EnvelopeAttack", 0.0f, processor.envAttackParam },
        { "Envelope Release", "EnvelopeRelease", 0.5f, processor.envReleaseParam },
        { "Envelope Amount", "EnvelopeAmount", 0.0f, processor.envAmountParam },
        { "DSP Bypass", "DSPBypass", 0.0f, processor.bypassParam },
        { "Wet", "Wet", 1.0f, processor.wetParam },
        { "Dry", "Dry", 1.0f, processor.dryParam },
    };

    ASSERT_EQ (processor.getParameters().size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        auto& p = parameter (i);
        EXPECT_EQ (&p, table[i].member) << i;
        EXPECT_EQ (p.getName (4), juce::String (table[i].name)) << "the length limit is ignored";
        EXPECT_EQ (p.getParameterID(), juce::String (table[i].id));
        EXPECT_EQ (p.getDefaultValue(), table[i].defaultValue) << table[i].name;
        EXPECT_EQ (p.getValue(), table[i].defaultValue) << table[i].name;
        EXPECT_EQ (p.getParameterIndex(), i);
        // 1000 steps, the same resolution as the value = step / 1000 grid walked in the round-trip
        // test.
        EXPECT_EQ (p.getNumSteps(), 1000);
        EXPECT_TRUE (p.getLabel().isEmpty());
    }
}

// Feedback targets the value squared below 0.98 and exactly 0.98 from there up: 0.979 gives
// 0.958441, while 0.98, 1.0 and 3.0 all give 0.98.
TEST_F (FloatParameterTest, FeedbackTargetIsTheSquareUpToTheCap)
{
    const struct { float value, target; } cases[] = {
        { 0.97f, 0.97f * 0.97f }, { 0.5f, 0.25f }, { 0.979f, 0.979f * 0.979f }, { 0.98f, 0.98f }, { 1.0f, 0.98f }, { 3.0f, 0.98f },
    };

    for (const auto& c : cases)
    {
        processor.feedbackParam->setValue (c.value);
        EXPECT_FLOAT_EQ (inspector.feedbackAmount().getTarget(), c.target) << c.value;
    }

    // Going back below the cap restores the square, 0.97 × 0.97 = 0.9409, so reaching the cap
    // leaves nothing behind.
    processor.feedbackParam->setValue (0.97f);
    EXPECT_NEAR (inspector.feedbackAmount().getTarget(), 0.9409f, 1e-6f);
}

TEST_F (FloatParameterTest, EachParameterDrivesItsTargets)
{
    // Pump 0.5 sets the gain to 1 + 9 × 0.5 = 5.5 and passes the raw value on as drive.
    processor.pumpParam->setValue (0.5f);
    EXPECT_FLOAT_EQ (inspector.pumpGain().getTarget(), 5.5f);
    EXPECT_FLOAT_EQ (inspector.pumpDrive().getTarget(), 0.5f);

    processor.envAmountParam->setValue (0.7f);
    EXPECT_FLOAT_EQ (inspector.envelopeAmount().getTarget(), 0.7f);

    // Wet gain is the value squared: 0.5 gives 0.25.
    processor.wetParam->setValue (0.5f);
    EXPECT_FLOAT_EQ (inspector.wetGain().getTarget(), 0.25f);

    processor.dryParam->setValue (2.0f);
    EXPECT_FLOAT_EQ (inspector.dryGain().getTarget(), 1.0f) << "values are limited to 0..1";

    // Attack and release reach both channel followers as value × 1000 ms: 0.25 gives 250, 0.1
    // gives 100.
    processor.envAttackParam->setValue (0.25f);
    EXPECT_FLOAT_EQ (inspector.blockFollowerL().attackMs.load(), 250.0f);
    EXPECT_FLOAT_EQ (inspector.blockFollowerR().attackMs.load(), 250.0f);

    processor.envReleaseParam->setValue (0.1f);
    EXPECT_FLOAT_EQ (inspector.blockFollowerL().releaseMs.load(), 100.0f);
    EXPECT_FLOAT_EQ (inspector.blockFollowerR().releaseMs.load(), 100.0f);
}

TEST_F (FloatParameterTest, BypassSwitchesAtOneHalfAndTakesNanAsZero)
{
    // The second NaN comes right after 1.0, so it shows that NaN clears bypass rather than keeping
    // the previous state.
    const struct { float value; bool bypassed; } cases[] = {
        { 0.5f, true }, { 0.49f, false }, { std::nanf (""), false }, { 1.0f, true }, { std::nanf (""), false }, { 0.0f, false },
    };

    for (const auto& c : cases)
    {
        processor.bypassParam->setValue (c.value);
        EXPECT_EQ (processor.isBypassed(), c.bypassed) << c.value;
    }
}

TEST_F (FloatParameterTest, AnUnchangedValueRestartsNoRampButStillBroadcasts)
{
    struct Counter : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } counter;

    processor.addChangeListener (&counter);
    // Lets any broadcast pending from construction arrive before counting starts.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    counter.count = 0;

    processor.wetParam->setValue (0.5f);
    // Stepping the ramp 100 times moves its countdown along, so a restarted ramp can be told apart
    // from an untouched one.
    for (int i = 0; i < 100; ++i)
        inspector.wetGain().next();

    // The change itself is delivered first, so only the unchanged value can bring the next one.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_EQ (counter.count, 1);
    counter.count = 0;

    // The countdown must read the same before and after setting the same value again, so the ramp
    // was not restarted.
    const int countdown = inspector.wetGain().getCountdown();
    processor.wetParam->setValue (0.5f);
    EXPECT_EQ (inspector.wetGain().getCountdown(), countdown);

    // A broadcast still arrives for the unchanged value.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (counter.count, 1);
    processor.removeChangeListener (&counter);
}

TEST_F (FloatParameterTest, TheDefaultOfTheMainParameterSetsTheSweepTargets)
{
    // The default sweep of 0.5 opens the filters fully: 22000 for the low pass and 20 for the high
    // pass, each divided by 44100.
    EXPECT_FLOAT_EQ (inspector.lowPassCutoff().getTarget(), (float) (22000.0 / 44100.0));
    EXPECT_FLOAT_EQ (inspector.highPassCutoff().getTarget(), (float) (20.0 / 44100.0));
}

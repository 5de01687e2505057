/*
 * Implements the nine parameters, with behaviour chosen by index. setValue() limits the value,
 * pushes it into the owning processor's smoothed targets, followers and bypass flag, and
 * broadcasts a change. textForValue() and valueForText() convert between a normalised value and
 * its display text with units. Typed text is read through DecimalReader, and every branch of
 * valueForText() returns a value within 0..1.
 */
#include "engine/FloatParameter.h"

#include "engine/DecimalReader.h"
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/NumberText.h"
#include "engine/SettingsElement.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    // A parameter's index picks its case in each switch below. Reordering these names changes what
    // every parameter index does.
    enum Index { sweep, feedback, pump, envelopeAttack, envelopeRelease, envelopeAmount, bypass, wet, dry };

    /** Truncation toward zero that stays defined for values an int cannot hold. */
    int truncateToInt (float v) noexcept
    {
        // Past about two billion, or for NaN, the plain cast would be undefined. 3e9 gives the
        // largest int, and -3e9 gives the smallest.
        if (! (std::abs (v) < 2.0e9f))
            return std::isnan (v) ? 0 : (v < 0.0f ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());

        return (int) v;
    }

    /** The leading number of a typed text, as a float. A number spelled as not-a-number or
        infinity ("nan", "inf") is no number at all, so the text reads as 0, except a minus
        infinity where keepMinusInfinity asks for it (the gain texts show silence that way).
        Digits too large for a float read as an infinity, which the caller's limits take. */
    float numberIn (const juce::String& text, bool keepMinusInfinity)
    {
        const double number = DecimalReader::read (text);

        if (std::isnan (number))
            return 0.0f;

        if (std::isinf (number))
        {
            // A digit or a point after the blanks and signs means the digits overflowed, so the
            // infinity stands. A letter means infinity was spelled out. "1e400" keeps +inf and
            // "inf" reads as 0. "-inf" keeps -inf only with keepMinusInfinity.
            const auto start = text.trimStart().trimCharactersAtStart ("+-");
            const bool spelled = ! (start.startsWithChar ('.') || juce::CharacterFunctions::isDigit (start[0]));

            if (spelled && ! (keepMinusInfinity && number < 0.0))
                return 0.0f;
        }

        // Converting a double beyond float's range is undefined in C++, so the sign picks the
        // infinity explicitly.
        if (std::abs (number) > (double) std::numeric_limits<float>::max())
            return number < 0.0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();

        return (float) number;
    }

    /** True when a time text gives its number in seconds: the number is followed by s, sec,
        secs, second or seconds, in any letter case and with or without blanks between
        ("0.5 s", "2sec", "0.25 Seconds"). A number of milliseconds ("250ms", "500 msec",
        "20 milliseconds") or without a unit is not. */
    bool isInSeconds (const juce::String& text)
    {
        // Lower-casing lets "Seconds" and "SEC" match the units below.
        const auto trimmed = text.trim().toLowerCase();

        // Longest first, so that the whole unit is taken and not only its end: the "s" of
        // "seconds" alone would leave "second" where the number should end.
        for (const auto* unit : { "seconds", "second", "secs", "sec", "s" })
        {
            if (! trimmed.endsWith (unit))
                continue;

            // "0.25 seconds" leaves "0.25", which ends in a digit, so it is seconds. "250ms"
            // matches only "s" and leaves "250m", whose last character is a letter, so it is not
            // seconds.
            const auto number = trimmed.dropLastCharacters ((int) std::strlen (unit)).trimEnd();
            const auto last = number.getLastCharacter();
            return juce::CharacterFunctions::isDigit (last) || last == '.';
        }

        return false;
    }
}

FloatParameter::FloatParameter (const juce::String& parameterName, int index, KorvelVelmoraAudioProcessor* ownerToUse, float defaultValueToUse)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { SettingsElement::keyFor (parameterName), 1 }, parameterName),
      defaultValue (defaultValueToUse),
      value (defaultValueToUse),
      paramIndex (index),
      owner (ownerToUse)
{
    // The owner is dereferenced here, so it must already be usable when the parameter is
    // constructed.
    setValue (defaultValue);
}

FloatParameter::~FloatParameter() = default;

float FloatParameter::getValue() const
{
    return value.load (std::memory_order_relaxed);
}

float FloatParameter::limit (float v) noexcept
{
    if (std::isnan (v))
        return 0.0f;

    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void FloatParameter::setValue (float v)
{
    v = limit (v);
    value.store (v, std::memory_order_relaxed);

    switch (paramIndex)
    {
        case sweep:
            owner->setSweepPosition (v);
            break;

        case feedback:
            // Below 0.98, v is squared: 0.5 gives 0.25 and 0.97 gives 0.9409. From 0.98 up, the
            // target is 0.98.
            owner->feedbackAmount.setTarget ((double) v < 0.98 ? v * v : 0.98f);
            break;

        case pump:
            // The pump gain runs from 1 to 10, so v = 0.5 gives 5.5. The drive takes v unchanged.
            owner->pumpGain.setTarget (utilities.mapRange (0.0f, 1.0f, 1.0f, 10.0f, v));
            owner->pumpDrive.setTarget (v);
            break;

        case envelopeAttack:
        {
            // 0..1 maps to 0..1000 ms. Both block followers and the envelope get the same time.
            // updateTimes() runs after each store, so it sees the new time.
            const float ms = v * 1000.0f;
            owner->blockFollowerL.attackMs.store (ms, std::memory_order_relaxed);
            owner->blockFollowerL.updateTimes();
            owner->blockFollowerR.attackMs.store (ms, std::memory_order_relaxed);
            owner->blockFollowerR.updateTimes();
            owner->envelope.setAttack (ms);
            break;
        }

        case envelopeRelease:
        {
            const float ms = v * 1000.0f;
            owner->blockFollowerL.releaseMs.store (ms, std::memory_order_relaxed);
            owner->blockFollowerL.updateTimes();
            owner->blockFollowerR.releaseMs.store (ms, std::memory_order_relaxed);
            owner->blockFollowerR.updateTimes();
            owner->envelope.setRelease (ms);
            break;
        }

        case envelopeAmount:
            owner->envelopeAmount.setTarget (v);
            break;

        case bypass:
            // 0.5 and above means bypassed. Below 0.5 means active.
            if (v >= 0.5f)
                owner->bypassed.store (true, std::memory_order_relaxed);
            else if (v < 0.5f)
                owner->bypassed.store (false, std::memory_order_relaxed);
            break;

        case wet:
            // The gain is v squared: 0.5 gives 0.25, about -12 dB.
            owner->wetGain.setTarget (v * v);
            break;

        case dry:
            owner->dryGain.setTarget (v * v);
            break;

        default:
            break;
    }

    owner->sendChangeMessage();
}

float FloatParameter::getDefaultValue() const
{
    return defaultValue;
}

juce::String FloatParameter::getName (int) const
{
    return name;
}

juce::String FloatParameter::getLabel() const
{
    return {};
}

int FloatParameter::getNumSteps() const
{
    // The host sees 1000 steps over the normalised range.
    return 1000;
}

juce::String FloatParameter::getText (float v, int) const
{
    return textForValue (paramIndex, v);
}

float FloatParameter::getValueForText (const juce::String& text) const
{
    return valueForText (paramIndex, text);
}

juce::String FloatParameter::textForValue (int index, float v)
{
    switch (index)
    {
        case sweep:
        case feedback:
        case envelopeAmount:
            // The percentage is truncated, not rounded: 0.999 shows "99%".
            return juce::String (truncateToInt (v * 100.0f)) + "%";

        case pump:
            // The text uses the same 1..10 mapping as setValue(): 0.5 shows "5.50x".
            return NumberText::fixed ((double) (9.0f * v + 1.0f), 2) + "x";

        case envelopeAttack:
        case envelopeRelease:
        {
            const float ms = v * 1000.0f;

            // Exactly 1000 ms shows "1sec". valueForText() matches that text whole and returns 1.
            if (ms == 1000.0f)
                return "1sec";

            return NumberText::general ((double) ms, 6) + "ms";
        }

        case bypass:
            return v >= 0.5f ? "off" : "on";

        case wet:
        case dry:
        {
            const double squared = (double) v * (double) v;
            // v = 0.5 gives 0.25, which is about -12.04 dB. v = 0 gives -100.
            double decibels = squared <= 0.0 ? -100.0 : 20.0 * std::log10 (squared);

            // This catches NaN, and any level below -100 dB, by sending it to -100.
            if (! (decibels >= -100.0))
                decibels = -100.0;

            juce::String text = NumberText::fixed (decibels, 1);

            // Any text at -100 dB shows as "-inf dB".
            if (text.contains ("-100"))
                text = "-inf ";

            return text + "dB";
        }

        default:
            return {};
    }
}

float FloatParameter::valueForText (int index, const juce::String& text)
{
    switch (index)
    {
        case sweep:
        case feedback:
        case envelopeAmount:
        {
            // Every percent sign is removed, wherever it is. "150%" gives 1, and "-5" gives 0.
            float y = numberIn (text.removeCharacters ("%"), false);
            y = juce::jmin (y, 100.0f);
            return y < 0.0f ? 0.0f : y / 100.0f;
        }

        case pump:
        {
            // "5.5x" gives (5.5 - 1) / 9 = 0.5.
            const float y = juce::jlimit (1.0f, 10.0f, numberIn (text.removeCharacters ("x"), false));
            return (y - 1.0f) / 9.0f;
        }

        case envelopeAttack:
        case envelopeRelease:
        {
            if (text == "1sec")
                return 1.0f;

            const float number = numberIn (text, false);
            // "0.5 s" gives 500 ms and the value 0.5. "2 sec" gives 2000 ms, which is limited to
            // 1.
            const float y = juce::jlimit (0.0f, 1000.0f, isInSeconds (text) ? number * 1000.0f : number);
            return y / 1000.0f;
        }

        case bypass:
            // Any text containing "off", in any case, means bypassed. This matches textForValue(),
            // which shows "off" for 0.5 and above.
            return text.containsIgnoreCase ("off") ? 1.0f : 0.0f;

        case wet:
        case dry:
        {
            // Removing every d and b leaves the number: "-6 dB" reads -6. "-inf dB" keeps minus
            // infinity, which the floor below turns into -99.9.
            float x = numberIn (text.toLowerCase().removeCharacters ("db"), true);
            x = juce::jmin (x, 0.0f);

            if (! (x >= -99.9f))
                x = -99.9f;

            // This inverts textForValue(): 10^(x/20) is the gain and its square root is the value.
            // -6 dB gives a gain of about 0.501 and a value of about 0.708.
            return std::sqrt (std::pow (10.0f, x * 0.05f));
        }

        default:
            return 0.0f;
    }
}

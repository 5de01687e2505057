#pragma once

#include "engine/DspUtilities.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class KorvelVelmoraAudioProcessor;

/**
    One of the plug-in's nine automatable parameters.

    The value is normalised to 0..1, whoever sets it: a host, a state block, a preset file or
    a typed text can bring anything, and the parameter keeps it within that range (a value
    that is not a number counts as 0). Its index selects what a new value does to the
    processor's signal chain, how a value is shown as text and how a typed text is read back. Setting the value applies it at once to the processor's DSP
    state and sends the processor's change broadcast, so an open editor can follow.

    The parameter ID is the name without spaces ("EnvelopeAttack"): it is also the key under
    which presets and host projects store the value, and hosts keep automation by it, so it
    must never change.
*/
class FloatParameter final : public juce::AudioProcessorParameterWithID
{
public:
    /** Creates the parameter and applies the default to the owner straight away, so every
        DSP target starts from its default during the processor's construction. */
    FloatParameter (const juce::String& name, int index, KorvelVelmoraAudioProcessor* owner, float defaultValue);
    ~FloatParameter() override;

    float getValue() const override;

    /** Stores v limited to 0..1 (NaN as 0), applies it to the owner by index and sends the
        owner's change broadcast, also when nothing changed. Safe on any thread; allocates
        nothing. */
    void setValue (float v) override;

    /** What a parameter holds for v: v within 0..1, a value that is not a number as 0. */
    static float limit (float v) noexcept;

    float getDefaultValue() const override;

    /** The whole display name, whatever the length limit. */
    juce::String getName (int maximumStringLength) const override;

    /** Empty: the unit is part of the value text. */
    juce::String getLabel() const override;

    int getNumSteps() const override;

    /** The text of the given value (not of the stored one), by index; the limit is ignored. */
    juce::String getText (float value, int maximumStringLength) const override;

    /** The normalised value that a text stands for, by index. */
    float getValueForText (const juce::String& text) const override;

    /** The index 0..8 that selects this parameter's behaviour. */
    int getParameterIndexInProcessor() const noexcept { return paramIndex; }

    /** The text a value shows for the parameter with the given index. */
    static juce::String textForValue (int index, float value);

    /** The value a text stands for with the parameter of the given index. The two envelope
        times read a number of milliseconds, or of seconds when "s" or "sec" follows it. */
    static float valueForText (int index, const juce::String& text);

private:
    const float defaultValue;
    std::atomic<float> value;
    const int paramIndex;
    const DspUtilities utilities;
    KorvelVelmoraAudioProcessor* const owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloatParameter)
};

/*
 * Keeps a preset parameter's name and value exactly as constructed; the two getters only return
 * them.
 */
#include "presets/PresetParameter.h"

PresetParameter::PresetParameter (const juce::String& parameterName, float parameterValue)
    : value (parameterValue), name (parameterName)
{
}

float PresetParameter::getValue() const noexcept { return value; }
juce::String PresetParameter::getName() const    { return name; }

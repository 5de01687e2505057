#pragma once

#include <juce_core/juce_core.h>

/**
    One named value inside a bank preset.

    Fixed once made: a bank preset gains parameters only from a bank file and hands them
    back only into one, so there is nothing to edit in place. Any float is accepted, no
    range applies.
*/
class PresetParameter
{
public:
    PresetParameter (const juce::String& name, float value);

    /** The stored value, exactly as it was given. */
    float getValue() const noexcept;

    /** The parameter's name. */
    juce::String getName() const;

private:
    float value;
    juce::String name;

    JUCE_LEAK_DETECTOR (PresetParameter)
};

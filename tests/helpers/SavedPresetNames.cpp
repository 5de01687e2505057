/*
 * Lists a bank's preset names in order, first loading a file into a fresh bank when given one.
 */
#include "helpers/SavedPresetNames.h"

juce::StringArray SavedPresetNames::in (const juce::File& bankFile)
{
    PresetBank saved;

    if (saved.loadFromFile (bankFile).failed())
        return {};

    return of (saved);
}

juce::StringArray SavedPresetNames::of (const PresetBank& bank)
{
    juce::StringArray names;

    for (int i = 0; i < bank.getNumPresets(); ++i)
        if (const auto* preset = bank.getPreset (i))
            names.add (preset->getName());

    return names;
}

#include "helpers/SavedPresetNames.h"

juce::StringArray SavedPresetNames::in (const juce::File& bankFile)
{
    PresetBank saved;
    juce::StringArray names;

    if (saved.loadFromFile (bankFile).wasOk())
        for (int i = 0; i < saved.getNumPresets(); ++i)
            names.add (saved.getPreset (i)->getName());

    return names;
}

#pragma once

#include "presets/PresetBank.h"

/** What a bank file on disk holds, as the names of its presets in order, so tests can check
    what a save wrote without trusting the bank object that wrote it; and the same view of a
    bank in memory. */
class SavedPresetNames
{
public:
    /** The preset names in the bank file; empty when it does not load. */
    static juce::StringArray in (const juce::File& bankFile);

    /** The preset names of the bank, in order. */
    static juce::StringArray of (const PresetBank& bank);
};

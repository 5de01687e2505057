#pragma once

#include <juce_core/juce_core.h>

/**
    Names where presets live: the per-user preset folder
    ~/Music/Audio Music Apps/Korvel/Presets/Velmora, the extensions of single preset files
    (".nmp") and of preset banks (".nmb"), and the bank file names.

    The folder is resolved anew on every request and each missing level is created on the
    way, so asking for the folder also makes it exist.
*/
class PresetPaths
{
public:
    PresetPaths();
    ~PresetPaths();

    /** The extension of a single preset file: ".nmp". */
    static juce::String getPresetExtension();

    /** The extension of a preset bank file: ".nmb". */
    static juce::String getBankExtension();

    /** The full path of the preset folder, created when missing; empty when it cannot be made. */
    juce::String getPresetsFolder() const;

    /** Creates every missing level of the preset folder and returns its full path, or an
        empty String when the folder does not exist afterwards. */
    juce::String createPresetsFolder() const;

    /** The factory bank file "FactoryBank.nmb" inside the preset folder. */
    juce::File getFactoryBankFile() const;

    const juce::String userBankFileName;
    const juce::String factoryBankFileName;
    const juce::String productFolderName;
    const juce::String vendorFolderName;
};

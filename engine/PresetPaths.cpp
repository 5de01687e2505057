#include "engine/PresetPaths.h"

#include <cstdlib>

namespace
{
    const char* const productName = "Velmora";
    const char* const vendorName = "Korvel";

    bool homeIsUsable (const juce::File& home)
    {
       #if ! JUCE_WINDOWS
        if (const char* variable = std::getenv ("HOME"))
            if (variable[0] != '/')
                return false;
       #endif

        // "/" is a home like any other: the preset folder then lies in /Music, not at the root.
        return juce::File::isAbsolutePath (home.getFullPathName());
    }

    void createIfMissing (const juce::File& folder)
    {
        if (! folder.isDirectory())
            folder.createDirectory();
    }
}

PresetPaths::PresetPaths()
    : userBankFileName ("UserBank" + getBankExtension()),
      factoryBankFileName ("FactoryBank" + getBankExtension()),
      productFolderName (juce::String (productName).removeCharacters (" ")),
      vendorFolderName (juce::String (vendorName).removeCharacters (" "))
{
}

PresetPaths::~PresetPaths() = default;

juce::String PresetPaths::getPresetExtension() { return ".nmp"; }
juce::String PresetPaths::getBankExtension()   { return ".nmb"; }

juce::String PresetPaths::getPresetsFolder() const
{
    return createPresetsFolder();
}

juce::String PresetPaths::createPresetsFolder() const
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (productFolderName.isEmpty())
        return home.getFullPathName();

    // An empty or relative HOME would put the preset folders at the file-system root or in
    // whatever the current folder happens to be: there is no preset folder then.
    if (! homeIsUsable (home))
        return {};

    createIfMissing (home);

    const auto music = home.getChildFile ("Music");
    createIfMissing (music);

    const auto apps = music.getChildFile ("Audio Music Apps");
    createIfMissing (apps);

    const juce::File presets (apps.getFullPathName() + "/" + vendorFolderName + "/Presets");
    createIfMissing (presets);

    const juce::File product (presets.getFullPathName() + "/" + productFolderName);
    createIfMissing (product);

    return product.isDirectory() ? product.getFullPathName() : juce::String();
}

juce::File PresetPaths::getFactoryBankFile() const
{
    return juce::File (createPresetsFolder() + "/" + factoryBankFileName);
}

/*
 * Loads the built plug-in through a JUCE format manager that holds one VST3 and one LV2 hosting
 * format. The constructor registers itself as the single loader that get() returns, and the
 * destructor clears it, so get() works only while a loader lives. load() first asks describe() for
 * the bundle's description and returns null with an error when that is empty. describe() points
 * the LV2 format at the bundle's parent folder once per loader, then looks up the URI.
 */
#include "hosts/PluginLoader.h"

namespace
{
PluginLoader* current = nullptr;
}

PluginLoader::PluginLoader()
{
    // The manager takes ownership of each format; the raw pointers are kept only to call the
    // formats directly.
    manager.addFormat (vst3 = new juce::VST3PluginFormat());
    manager.addFormat (lv2 = new juce::LV2PluginFormat());
    current = this;
}

PluginLoader::~PluginLoader()
{
    current = nullptr;
}

PluginLoader& PluginLoader::get()
{
    jassert (current != nullptr);
    return *current;
}

juce::File PluginLoader::vst3Bundle()
{
    // The build passes the folder of the shared object inside the bundle (Contents/<arch>).
    return juce::File (VELMORA_VST3_BINARY_FOLDER).getParentDirectory().getParentDirectory();
}

juce::File PluginLoader::lv2Bundle()
{
    return juce::File (VELMORA_LV2_BUNDLE);
}

juce::String PluginLoader::lv2Uri()
{
    return VELMORA_LV2_URI;
}

const char* PluginLoader::nameOf (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

juce::AudioPluginFormat* PluginLoader::formatFor (Format format) const
{
    return format == Format::vst3 ? vst3 : lv2;
}

juce::PluginDescription PluginLoader::describe (Format format)
{
    juce::OwnedArray<juce::PluginDescription> found;

    if (format == Format::vst3)
    {
        vst3->findAllTypesForFile (found, vst3Bundle().getFullPathName());
    }
    else
    {
        // JUCE's LV2 format reads only the folders it is given (not LV2_PATH): name the
        // folder that holds the built bundle before asking for the URI.
        if (! lv2Searched)
        {
            lv2->searchPathsForPlugins (juce::FileSearchPath (lv2Bundle().getParentDirectory().getFullPathName()),
                                        false, false);
            lv2Searched = true;
        }

        lv2->findAllTypesForFile (found, lv2Uri());
    }

    // Only the first description found is used. An empty description has an empty
    // fileOrIdentifier, which load() treats as not found.
    return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (Format format, double sampleRate, int blockSize,
                                                               juce::String& error)
{
    const auto description = describe (format);

    if (description.fileOrIdentifier.isEmpty())
    {
        error = juce::String (nameOf (format)) + " plug-in not found in the build output";
        return nullptr;
    }

    return manager.createPluginInstance (description, sampleRate, blockSize, error);
}

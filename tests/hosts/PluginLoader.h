#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads the built plug-in the way a host does: through JUCE's own format manager with its
    VST3 and LV2 hosting formats, from the bundles that the build produced (never from the
    user's plug-in folders). One loader serves a whole test run; the instances it makes may
    outlive nothing but the loader. */
class PluginLoader
{
public:
    enum class Format { vst3, lv2 };

    PluginLoader();
    ~PluginLoader();

    /** A new instance, or null with the reason in error. The instance is not yet prepared. */
    std::unique_ptr<juce::AudioPluginInstance> load (Format format, double sampleRate, int blockSize,
                                                     juce::String& error);

    /** The description that the format gives for the built bundle (empty when not found). */
    juce::PluginDescription describe (Format format);

    static juce::File vst3Bundle();
    static juce::File lv2Bundle();
    static juce::String lv2Uri();
    static const char* nameOf (Format format);

    /** The loader of this run, made by the test program's main. */
    static PluginLoader& get();

private:
    juce::AudioPluginFormat* formatFor (Format format) const;

    juce::AudioPluginFormatManager manager;
    juce::AudioPluginFormat* vst3 = nullptr;
    juce::AudioPluginFormat* lv2 = nullptr;
    bool lv2Searched = false;
};

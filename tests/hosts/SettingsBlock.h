#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** The plug-in's host state block as hosts store it: "VC2!", a 32-bit little-endian length,
    the settings element as one line of XML and a zero byte. The checks build blocks of their
    own (to hand a host a state it never got from the plug-in, with a preset name of our
    choosing) and read the blocks that hosts carry back out of the plug-in. */
class SettingsBlock
{
public:
    /** A block holding the nine values in index order and the "Preset" attribute. */
    static juce::MemoryBlock make (const std::array<float, 9>& values, const juce::String& presetName);

    /** The nine defaults. */
    static std::array<float, 9> defaults();

    /** The settings element of a block, or null when the bytes are not one. */
    static std::unique_ptr<juce::XmlElement> read (const void* data, size_t size);

    /** The plug-in's block inside a JUCE VST3 host's state (the plug-in's component state,
        which starts with the block and may carry the wrapper's private data after it). */
    static std::unique_ptr<juce::XmlElement> readFromVst3HostState (const juce::MemoryBlock& hostState);

    /** The plug-in's block inside a JUCE LV2 host's state (the wrapper stores it base64-encoded
        under the plug-in's "StateString" property of the lilv state). */
    static std::unique_ptr<juce::XmlElement> readFromLv2HostState (const juce::MemoryBlock& hostState,
                                                                   const juce::String& pluginUri);
};

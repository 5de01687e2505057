#pragma once

#include <juce_core/juce_core.h>

/** A saved LV2 state folder as lilv writes it (manifest.ttl naming state.ttl, which holds the
    plug-in's own state under its "StateString" property, base64-encoded the way JUCE's LV2
    wrapper stores it), so that `jalv -l FOLDER` starts the plug-in with a state of our choosing. */
class Lv2StateFolder
{
public:
    static juce::Result write (const juce::File& folder, const juce::String& pluginUri, const juce::MemoryBlock& stateBlock);
};

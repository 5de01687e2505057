#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Every image of the plug-in, drawn in one pass because they depend on each other: the knob
    strips and button images are cut from the finished panel. The file name of each image is also
    the name of its embedded resource. */
class ArtworkSet
{
public:
    struct Entry
    {
        juce::String fileName;
        juce::Image image;
    };

    ArtworkSet();

    const std::vector<Entry>& getEntries() const noexcept { return entries; }

    /** The image stored under a file name without its ".png"; asserts when there is none. */
    const juce::Image& get (const juce::String& name) const;

private:
    void add (const juce::String& name, juce::Image image);

    std::vector<Entry> entries;
};

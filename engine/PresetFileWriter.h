#pragma once

#include <juce_core/juce_core.h>

/**
    Writes single preset files: the settings element as an XML document in the exact text that
    preset files have always had, replacing the target in one step.

    The text is the declaration `<?xml version="1.0" encoding="UTF-8"?>`, an empty line, the
    element with its attributes wrapped once a line already holds more than 60 characters of
    them (each continuation indented by the tag's length + 1 so the names line up), and a final
    line break; every line break is CR LF.

    The bytes go to a hidden temporary file beside the target, which is then renamed over it,
    so a reader sees either the old file or the whole new one, and a failed write leaves the
    old file as it was. Every failure comes back as a failed Result that says what went wrong.
*/
class PresetFileWriter
{
public:
    /** The bytes of the preset file of the element. */
    static juce::MemoryBlock textFor (const juce::XmlElement& element);

    /** Writes the element's preset file to file, creating missing parent folders.
        Refuses an empty path and any file directly in the file-system root (where the
        preset would land when the preset folder cannot be made). */
    static juce::Result write (const juce::XmlElement& element, const juce::File& file);

    /** Replaces file with the given bytes through a temporary file beside it and a rename;
        the failure names the file and the system's reason. */
    static juce::Result replaceFile (const juce::File& file, const juce::MemoryBlock& bytes);
};

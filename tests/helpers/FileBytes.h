#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** A file's bytes as a std::string, so tests can compare what was written byte for byte and
    print the difference, and can plant exactly the bytes a case needs. */
class FileBytes
{
public:
    /** The file's whole content; empty when it cannot be read. */
    static std::string read (const juce::File& file);

    /** Replaces the file with one holding exactly the bytes. */
    static void write (const juce::File& file, const std::string& bytes);
};

#include "engine/RegularFileReader.h"

#include "engine/PresetFileReader.h"

#include <filesystem>

juce::Result RegularFileReader::read (const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const auto path = file.getFullPathName();

    std::error_code error;

    if (! std::filesystem::is_regular_file (PresetFileReader::nativePathOf (file), error))
        return juce::Result::fail ("Not a regular file: " + path);

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return juce::Result::fail ("File can't be read: " + path);

    // One byte more than allowed tells a file at the limit from a larger one, and the size
    // is not taken from the file system, which can change under us.
    if (in.readIntoMemoryBlock (bytes, maximumBytes + 1) > (size_t) maximumBytes)
    {
        bytes.reset();
        return juce::Result::fail ("File is larger than " + juce::String (maximumBytes) + " bytes: " + path);
    }

    if (in.getStatus().failed())
    {
        bytes.reset();
        return juce::Result::fail ("File can't be read: " + path);
    }

    return juce::Result::ok();
}

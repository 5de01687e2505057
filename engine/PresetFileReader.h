#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <memory>

/**
    Reads the settings element of a single preset file.

    The path comes from the preset list, and through it from file names and from preset names
    that a host project carried, so it is handled as outside input: anything but a plain
    absolute path to a regular file of sensible size outside the file-system root is refused,
    as a missing file is, and the caller learns why. The file is read as a whole into memory
    first, from the one file that was opened, and parsed from there, so the parser never opens
    other files on the document's behalf.
*/
class PresetFileReader
{
public:
    /** True for a path that may be read: not empty, absolute without a leading "~", no "."
        or ".." component, no control character, and not naming an entry directly in the
        file-system root. Says nothing about whether the file exists. */
    static bool isAcceptablePath (const juce::String& path);

    /** Reads the element of the preset file at the path into element when its tag equals the
        tag regardless of case. Fails, with element null and a reason that names the file,
        when the path is not acceptable, does not name a regular file of at most
        SettingsElement::maximumStoredBytes bytes, cannot be read, or holds no such element
        that SettingsElement::parse accepts. */
    static juce::Result read (const juce::String& path, const juce::String& tag, std::unique_ptr<juce::XmlElement>& element);

    /** The file's path as std::filesystem takes it, in the platform's own encoding, so that
        names outside ASCII reach the file system unchanged. */
    static std::filesystem::path nativePathOf (const juce::File& file);
};

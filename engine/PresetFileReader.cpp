#include "engine/PresetFileReader.h"

#include "engine/RegularFileReader.h"
#include "engine/SettingsElement.h"

namespace
{
    bool isControlCharacter (juce::juce_wchar c) noexcept
    {
        return c < 0x20 || (c >= 0x7f && c <= 0x9f);
    }
}

bool PresetFileReader::isAcceptablePath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('~') || ! juce::File::isAbsolutePath (path))
        return false;

    for (auto p = path.getCharPointer(); ! p.isEmpty();)
        if (isControlCharacter (p.getAndAdvance()))
            return false;

    // '\\' separates folders on Windows only; elsewhere it is part of a name.
    juce::StringArray components;
   #if JUCE_WINDOWS
    components.addTokens (path, "/\\", {});
   #else
    components.addTokens (path, "/", {});
   #endif

    if (components.contains (".") || components.contains (".."))
        return false;

    const auto folder = juce::File (path).getParentDirectory();
    return folder.getParentDirectory() != folder;
}

std::unique_ptr<juce::XmlElement> PresetFileReader::read (const juce::String& path, const juce::String& tag)
{
    if (! isAcceptablePath (path))
        return {};

    const juce::File file (path);

    // Only a regular file: a device or a pipe under a preset's name would never end or
    // block the message thread.
    juce::MemoryBlock bytes;

    if (RegularFileReader::read (file, maximumFileSize, bytes).failed())
        return {};

    return SettingsElement::parse (SettingsElement::decodeText (bytes.getData(), bytes.getSize()), tag);
}

std::filesystem::path PresetFileReader::nativePathOf (const juce::File& file)
{
   #if JUCE_WINDOWS
    return std::filesystem::path (file.getFullPathName().toWideCharPointer());
   #else
    return std::filesystem::path (file.getFullPathName().toStdString());
   #endif
}

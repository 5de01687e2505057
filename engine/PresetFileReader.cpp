/*
 * Checks a preset path against textual rules, reads the named regular file whole under the
 * settings size cap, decodes the bytes with StoredText and hands the text to
 * SettingsElement::parse with the expected tag. read() applies isAcceptablePath before touching
 * the file system. nativePathOf only converts a juce::File for std::filesystem.
 */
#include "engine/PresetFileReader.h"

#include "engine/RegularFileReader.h"
#include "engine/SettingsElement.h"
#include "engine/StoredText.h"

namespace
{
    bool isControlCharacter (juce::juce_wchar c) noexcept
    {
        // This covers the C0 range, DEL and the C1 range.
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

    // Only the root is its own parent. For "/a.xml" the folder is "/", whose parent is "/", so the
    // path is refused.
    const auto folder = juce::File (path).getParentDirectory();
    return folder.getParentDirectory() != folder;
}

juce::Result PresetFileReader::read (const juce::String& path, const juce::String& tag, std::unique_ptr<juce::XmlElement>& element)
{
    // Cleared first, so every failing return leaves the element null.
    element.reset();

    if (! isAcceptablePath (path))
        return juce::Result::fail ("Not a path a preset can be read from: " + path);

    // Only a regular file: a device or a pipe under a preset's name would never end or
    // block the message thread.
    juce::MemoryBlock bytes;

    // The reader's own failure reason is passed on unchanged.
    if (const auto read = RegularFileReader::read (juce::File (path), SettingsElement::maximumStoredBytes, bytes); read.failed())
        return read;

    element = SettingsElement::parse (StoredText::decode (bytes.getData(), bytes.getSize()), tag);

    if (element == nullptr)
        return juce::Result::fail ("File holds no readable " + tag + " settings: " + path);

    return juce::Result::ok();
}

// Windows takes the path as wide characters; elsewhere it goes over as the String's std::string
// form.
std::filesystem::path PresetFileReader::nativePathOf (const juce::File& file)
{
   #if JUCE_WINDOWS
    return std::filesystem::path (file.getFullPathName().toWideCharPointer());
   #else
    return std::filesystem::path (file.getFullPathName().toStdString());
   #endif
}

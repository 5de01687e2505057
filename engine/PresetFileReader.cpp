#include "engine/PresetFileReader.h"

#include "engine/SettingsElement.h"

#include <cstring>
#include <filesystem>
#include <limits>

namespace
{
    bool isControlCharacter (juce::juce_wchar c) noexcept
    {
        return c < 0x20 || (c >= 0x7f && c <= 0x9f);
    }

    std::filesystem::path toNativePath (const juce::File& file)
    {
       #if JUCE_WINDOWS
        return std::filesystem::path (file.getFullPathName().toWideCharPointer());
       #else
        return std::filesystem::path (file.getFullPathName().toStdString());
       #endif
    }
}

bool PresetFileReader::isAcceptablePath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('~') || ! juce::File::isAbsolutePath (path))
        return false;

    for (auto p = path.getCharPointer(); ! p.isEmpty();)
        if (isControlCharacter (p.getAndAdvance()))
            return false;

    juce::StringArray components;
    components.addTokens (path, "/\\", {});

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
    std::error_code error;

    if (! std::filesystem::is_regular_file (toNativePath (file), error))
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;

    if (in.readIntoMemoryBlock (bytes, maximumFileSize + 1) > (size_t) maximumFileSize)
        return {};

    return SettingsElement::parse (decode (bytes.getData(), bytes.getSize()), tag);
}

juce::String PresetFileReader::decode (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    // A zero-padded copy: the UTF-8 decoder may look up to three bytes past a cut-off
    // sequence at the end, and the UTF-16 reader needs whole pairs.
    juce::HeapBlock<char> copy (size + 4, true);
    std::memcpy (copy.get(), data, size);

    const auto* bytes = copy.get();

    if (size > 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                     || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return juce::String::createStringFromData (bytes, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

    size_t start = 0;

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
        start = 3;

    return juce::String (juce::CharPointer_UTF8 (copy.get() + start), juce::CharPointer_UTF8 (copy.get() + size));
}

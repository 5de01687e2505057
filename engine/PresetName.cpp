#include "engine/PresetName.h"

#include "engine/PresetPaths.h"
#include "engine/TextLength.h"

namespace
{
    bool isControlCharacter (juce::juce_wchar c) noexcept
    {
        return c < 0x20 || (c >= 0x7f && c <= 0x9f);
    }

    // '\\' separates folders on Windows only; elsewhere it is an ordinary character of a file
    // name, and a preset saved under such a name on a Mac must load here too.
   #if JUCE_WINDOWS
    bool isFolderSeparator (juce::juce_wchar c) noexcept { return c == '/' || c == '\\'; }
    const char* const folderSeparatorMessage = "A preset name cannot contain \"/\" or \"\\\".";
   #else
    bool isFolderSeparator (juce::juce_wchar c) noexcept { return c == '/'; }
    const char* const folderSeparatorMessage = "A preset name cannot contain \"/\".";
   #endif
}

juce::Result PresetName::check (const juce::String& name)
{
    if (name.isEmpty())
        return juce::Result::fail ("The preset name is empty.");

    if (name == "." || name == "..")
        return juce::Result::fail ("\"" + name + "\" cannot be used as a preset name.");

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isFolderSeparator (c))
            return juce::Result::fail (folderSeparatorMessage);

        if (isControlCharacter (c))
            return juce::Result::fail ("A preset name cannot contain control characters such as tabs or line breaks.");
    }

    const auto fileName = name + PresetPaths::getPresetExtension();

    if (fileName.getNumBytesAsUTF8() > (size_t) maximumFileNameBytes)
        return juce::Result::fail ("The preset name is too long.");

    return juce::Result::ok();
}

int PresetName::maximumNameBytes()
{
    return maximumFileNameBytes - (int) PresetPaths::getPresetExtension().getNumBytesAsUTF8();
}

juce::String PresetName::limitLength (const juce::String& name)
{
    return TextLength::cutToBytes (name, (size_t) maximumNameBytes());
}

juce::File PresetName::fileFor (const juce::String& folder, const juce::String& name)
{
    // A folder starting with "~" would be expanded to some user's home, so only a plain
    // absolute path counts.
    if (folder.isEmpty() || folder.startsWithChar ('~') || ! juce::File::isAbsolutePath (folder)
        || check (name).failed())
        return {};

    const juce::File folderFile (folder);

    // The root is its own parent; a preset is never read from or written there.
    if (folderFile.getParentDirectory() == folderFile)
        return {};

    return juce::File (folder + "/" + name + PresetPaths::getPresetExtension());
}

/*
 * Writes a settings element to its preset file. textFor turns the element into bytes, write checks
 * the target path and creates its folder, and replaceFile writes those bytes to a temporary
 * sibling and renames it over the target. Each failing step returns a failed Result whose message
 * names the file, and once the temporary name is chosen a failure deletes that file.
 */
#include "engine/PresetFileWriter.h"

#include "engine/PresetFileReader.h"

namespace
{
    // Wraps the full path in double quotes for messages, so a path holding spaces still reads as
    // one.
    juce::String quoted (const juce::File& file)
    {
        return "\"" + file.getFullPathName() + "\"";
    }

    /** A name no other file in the folder has; hidden and without the preset extension, so a
        leftover from a crash never shows up as a preset. */
    juce::File temporarySiblingOf (const juce::File& file)
    {
        auto& random = juce::Random::getSystemRandom();

        // Draws random 64-bit hex names until one names no existing file.
        for (;;)
        {
            const auto candidate = file.getSiblingFile (".velmora-" + juce::String::toHexString (random.nextInt64()) + ".tmp");

            if (! candidate.exists())
                return candidate;
        }
    }
}

juce::MemoryBlock PresetFileWriter::textFor (const juce::XmlElement& element)
{
    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customEncoding = "UTF-8";
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";

    juce::MemoryOutputStream text;
    element.writeTo (text, format);
    return text.getMemoryBlock();
}

juce::Result PresetFileWriter::write (const juce::XmlElement& element, const juce::File& file)
{
    // An empty File is what PresetName::fileFor returns for a refused name or folder.
    if (file == juce::File())
        return juce::Result::fail ("The preset cannot be saved: its name is not usable or the preset folder could not be created.");

    const auto folder = file.getParentDirectory();

    // The root is its own parent: for "/x.nmp" the folder "/" has parent "/", so the save is
    // refused.
    if (folder.getParentDirectory() == folder)
        return juce::Result::fail ("The preset folder could not be created, so " + quoted (file)
                                   + " would land in the root folder; nothing was saved.");

    if (const auto created = folder.createDirectory(); created.failed())
        return juce::Result::fail ("Cannot create the folder " + quoted (folder) + ": " + created.getErrorMessage());

    return replaceFile (file, textFor (element));
}

juce::Result PresetFileWriter::replaceFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    const auto temporary = temporarySiblingOf (file);

    auto failure = [&] (const juce::String& reason)
    {
        temporary.deleteFile();
        return juce::Result::fail ("Cannot write the preset file " + quoted (file) + ": " + reason);
    };

    {
        juce::FileOutputStream out (temporary);

        if (! out.openedOk())
            return failure (out.getStatus().getErrorMessage());

        const bool written = out.write (bytes.getData(), bytes.getSize());
        out.flush();

        if (! written || out.getStatus().failed())
            return failure (out.getStatus().failed() ? out.getStatus().getErrorMessage()
                                                     : juce::String ("the data could not be written"));
    }

    // Compares the size the file system reports with the bytes given, catching a short write the
    // stream did not report.
    if (temporary.getSize() != (juce::int64) bytes.getSize())
        return failure ("the data could not be written completely");

    // A rename within one folder replaces the target in one step, and its error says why it
    // could not; juce::File::moveFileTo would delete the target first.
    std::error_code error;
    std::filesystem::rename (PresetFileReader::nativePathOf (temporary), PresetFileReader::nativePathOf (file), error);

    // failure deletes the temporary file; the target is left as it was.
    if (error)
        return failure (juce::String (error.message()));

    return juce::Result::ok();
}

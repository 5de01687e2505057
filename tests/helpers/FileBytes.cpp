/*
 * Reads and writes a file's raw bytes; write deletes first, since FileOutputStream appends to an
 * existing file.
 */
#include "helpers/FileBytes.h"

std::string FileBytes::read (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}

void FileBytes::write (const juce::File& file, const std::string& bytes)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    out.write (bytes.data(), bytes.size());
}

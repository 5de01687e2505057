#pragma once

#include <juce_core/juce_core.h>

/**
    Reads a file that comes from outside the plug-in whole into memory, when it is a regular
    file of bounded size.

    A path can name anything: a FIFO would block the message thread until someone writes to
    it, a device such as /dev/zero never ends, and a huge file runs the host out of memory.
    Links are followed, so a link to a regular file is read and a link to a device is not.
*/
class RegularFileReader
{
public:
    /** Fills bytes with the whole file. Fails, with bytes empty and a message that names the
        file, when the path is not a regular file, the file holds more than maximumBytes, or
        it cannot be opened or read. */
    static juce::Result read (const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& bytes);
};

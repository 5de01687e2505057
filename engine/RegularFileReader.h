#pragma once

#include <juce_core/juce_core.h>

/**
    Reads a file that comes from outside the plug-in whole into memory, when it is a regular
    file of bounded size.

    A path can name anything: a FIFO would block the message thread until someone writes to
    it, a device such as /dev/zero never ends, and a huge file runs the host out of memory.
    Links are followed, so a link to a regular file is read and a link to a device is not.

    A path can also change its file at any moment: another instance saving a preset writes a
    whole new file and renames it over the old one. So the file is opened once (open()), its
    kind is judged on the file that was opened, and then that same file is read to its end
    (readAll()), whatever the path names by then. Every read thus sees one whole version.
    Nothing is taken from the size the file system reports, which can belong to another file.
*/
class RegularFileReader
{
public:
    RegularFileReader() = default;

    /** Closes the file that is open, if any. */
    ~RegularFileReader();

    /** Opens the file, following links, and checks that what was opened is a regular file.
        A FIFO is opened without waiting for a writer, so nothing blocks here. Fails, with
        nothing open and a message that names the file, when the file is missing, cannot be
        opened, or is not a regular file (a FIFO, a device, a folder). A file opened before
        is closed first. */
    juce::Result open (const juce::File& file);

    /** Fills bytes with the file that open() opened, from its start to its end, and closes
        it. Fails, with bytes empty and a message that names the file, when nothing is open,
        the file holds more than maximumBytes bytes (a file of exactly maximumBytes is read),
        or reading fails. */
    juce::Result readAll (juce::int64 maximumBytes, juce::MemoryBlock& bytes);

    /** open() and readAll() in one call. */
    static juce::Result read (const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& bytes);

private:
    void close() noexcept;

    int descriptor = -1;
    juce::String path;

    JUCE_DECLARE_NON_COPYABLE (RegularFileReader)
};

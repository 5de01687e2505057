#include "engine/RegularFileReader.h"

#include "engine/PresetFileReader.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

#if JUCE_WINDOWS
 #include <io.h>
#else
 #include <unistd.h>
#endif

namespace
{
    /** The platform's calls on a file descriptor; on POSIX systems, each is tried again when
        a signal interrupts it. */
#if JUCE_WINDOWS
    int openForReading (const juce::File& file)
    {
        return ::_wopen (PresetFileReader::nativePathOf (file).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    }

    bool isRegularFile (int descriptor)
    {
        struct _stati64 info;
        return ::_fstati64 (descriptor, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
    }

    long long readSome (int descriptor, void* buffer, size_t size)
    {
        return ::_read (descriptor, buffer, (unsigned int) juce::jmin (size, (size_t) INT_MAX));
    }

    void closeDescriptor (int descriptor)
    {
        ::_close (descriptor);
    }
#else
    int openForReading (const juce::File& file)
    {
        // Non-blocking, so that opening a FIFO does not wait for a writer; on a regular file
        // the flag changes nothing. No device becomes the controlling terminal by being opened.
        const auto path = PresetFileReader::nativePathOf (file);

        for (;;)
        {
            const auto descriptor = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

            if (descriptor >= 0 || errno != EINTR)
                return descriptor;
        }
    }

    bool isRegularFile (int descriptor)
    {
        struct stat info;
        return ::fstat (descriptor, &info) == 0 && S_ISREG (info.st_mode);
    }

    long long readSome (int descriptor, void* buffer, size_t size)
    {
        for (;;)
        {
            const auto numRead = ::read (descriptor, buffer, juce::jmin (size, (size_t) INT_MAX));

            if (numRead >= 0 || errno != EINTR)
                return (long long) numRead;
        }
    }

    void closeDescriptor (int descriptor)
    {
        ::close (descriptor);
    }
#endif

    /** What reading starts with; a larger file doubles it as often as needed. */
    constexpr size_t initialBufferSize = 16 * 1024;
}

RegularFileReader::~RegularFileReader()
{
    close();
}

void RegularFileReader::close() noexcept
{
    if (descriptor >= 0)
        closeDescriptor (descriptor);

    descriptor = -1;
}

juce::Result RegularFileReader::open (const juce::File& file)
{
    close();
    path = file.getFullPathName();

    const auto opened = openForReading (file);

    if (opened < 0)
        return juce::Result::fail ((errno == ENOENT || errno == ENOTDIR ? "File doesn't exist: " : "File can't be read: ") + path);

    descriptor = opened;

    // Judged on the file that is open now, not on whatever the path names.
    if (! isRegularFile (descriptor))
    {
        close();
        return juce::Result::fail ("Not a regular file: " + path);
    }

    return juce::Result::ok();
}

juce::Result RegularFileReader::readAll (juce::int64 maximumBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();

    if (descriptor < 0)
        return juce::Result::fail ("File can't be read: " + path);

    // One byte more than allowed tells a file at the limit from a larger one.
    const auto allowed = (size_t) juce::jmax ((juce::int64) 0, maximumBytes);
    const auto limit = allowed + 1;
    size_t numBytes = 0;
    bool failed = false;

    bytes.setSize (juce::jmin (limit, initialBufferSize), false);

    while (numBytes < limit)
    {
        if (numBytes == bytes.getSize())
            bytes.setSize (juce::jmin (limit, 2 * bytes.getSize()), false);

        const auto numRead = readSome (descriptor, static_cast<char*> (bytes.getData()) + numBytes, bytes.getSize() - numBytes);

        if (numRead < 0)
        {
            failed = true;
            break;
        }

        if (numRead == 0)
            break;

        numBytes += (size_t) numRead;
    }

    close();

    if (failed)
    {
        bytes.reset();
        return juce::Result::fail ("File can't be read: " + path);
    }

    if (numBytes > allowed)
    {
        bytes.reset();
        return juce::Result::fail ("File is larger than " + juce::String (maximumBytes) + " bytes: " + path);
    }

    bytes.setSize (numBytes, false);
    return juce::Result::ok();
}

juce::Result RegularFileReader::read (const juce::File& file, juce::int64 maximumBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    RegularFileReader reader;

    if (const auto opened = reader.open (file); opened.failed())
        return opened;

    return reader.readAll (maximumBytes, bytes);
}

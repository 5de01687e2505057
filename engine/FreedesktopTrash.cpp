#include "engine/FreedesktopTrash.h"

#include "engine/TextLength.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <climits>
 #include <cstring>
 #include <utility>
 #include <vector>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
#if ! JUCE_WINDOWS
    juce::String describeError (int error)
    {
        return juce::String (std::strerror (error));
    }

    /** Makes a folder only its owner can enter, as the trash wants; an existing one is kept. */
    juce::Result makePrivateFolder (const juce::File& folder)
    {
        if (::mkdir (folder.getFullPathName().toRawUTF8(), 0700) != 0 && errno != EEXIST)
            return juce::Result::fail ("Cannot create " + folder.getFullPathName() + ": " + describeError (errno));

        if (! folder.isDirectory())
            return juce::Result::fail (folder.getFullPathName() + " is not a folder.");

        return juce::Result::ok();
    }

    bool somethingIsAt (const juce::File& path)
    {
        struct stat info;
        return ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0;
    }

    /** Closes a descriptor when it goes out of scope. */
    struct ScopedDescriptor
    {
        explicit ScopedDescriptor (int d) noexcept : descriptor (d) {}
        ~ScopedDescriptor() { if (descriptor >= 0) ::close (descriptor); }

        ScopedDescriptor (const ScopedDescriptor&) = delete;
        ScopedDescriptor& operator= (const ScopedDescriptor&) = delete;

        /** Closes now; false when closing reported an error (a write that did not reach the disk). */
        bool close() noexcept
        {
            const int d = std::exchange (descriptor, -1);
            return d < 0 || ::close (d) == 0;
        }

        int descriptor;
    };

    bool writeBytes (int descriptor, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (descriptor, data, size);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                return false;

            data += written;
            size -= (size_t) written;
        }

        return true;
    }

    bool writeAll (int descriptor, const juce::String& text)
    {
        return writeBytes (descriptor, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    /** Copies the bytes of the regular file at `from` into a new file at `to`, then removes
        `from`. The source is opened without following a link and without waiting, and is
        read only when it still is the regular file that `entry` describes. */
    juce::Result copyRegularFileOver (const char* from, const char* to, const struct stat& entry)
    {
        ScopedDescriptor source (::open (from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));

        if (source.descriptor < 0)
            return juce::Result::fail (describeError (errno));

        struct stat opened;

        if (::fstat (source.descriptor, &opened) != 0 || ! S_ISREG (opened.st_mode)
            || opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino)
            return juce::Result::fail ("it changed while it was being moved");

        ScopedDescriptor target (::open (to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, opened.st_mode & 07777));

        if (target.descriptor < 0)
            return juce::Result::fail (describeError (errno));

        const auto copied = [&]
        {
            char buffer[65536];

            for (;;)
            {
                const auto got = ::read (source.descriptor, buffer, sizeof (buffer));

                if (got < 0 && errno == EINTR)
                    continue;

                if (got < 0)
                    return false;

                if (got == 0)
                    return true;

                if (! writeBytes (target.descriptor, buffer, (size_t) got))
                    return false;
            }
        }();

        const int copyError = errno;

        if (copied)
        {
            const decltype (opened.st_atim) times[2] = { opened.st_atim, opened.st_mtim };
            ::futimens (target.descriptor, times);
        }

        if (! target.close() || ! copied)
        {
            ::unlink (to);
            return juce::Result::fail (describeError (copied ? EIO : copyError));
        }

        if (::unlink (from) != 0)
        {
            const int unlinkError = errno;
            ::unlink (to);
            return juce::Result::fail (describeError (unlinkError));
        }

        return juce::Result::ok();
    }

    /** Makes a link at `to` with the same target text as the link at `from`, then removes
        `from`. What the link points to is never touched. */
    juce::Result recreateLinkOver (const char* from, const char* to, const struct stat& entry)
    {
        std::vector<char> target ((size_t) juce::jmax ((off_t) 256, entry.st_size + 1));

        for (;;)
        {
            const auto length = ::readlink (from, target.data(), target.size());

            if (length < 0)
                return juce::Result::fail (describeError (errno));

            if ((size_t) length < target.size())
            {
                target[(size_t) length] = 0;
                break;
            }

            target.resize (target.size() * 2);
        }

        if (::symlink (target.data(), to) != 0)
            return juce::Result::fail (describeError (errno));

        if (::unlink (from) != 0)
        {
            const int unlinkError = errno;
            ::unlink (to);
            return juce::Result::fail (describeError (unlinkError));
        }

        return juce::Result::ok();
    }

    const juce::String infoExtension (".trashinfo");

    /** The name the file takes in the trash on the given attempt: its own name first, then
        "name 2.ext", "name 3.ext", ... Its record's name adds ".trashinfo", so where that
        would make a file name too long, the name is shortened before the number and the
        extension; the attempts that follow keep such names unique in the trash. */
    juce::String candidateName (const juce::File& file, int attempt)
    {
        auto stem = file.getFileNameWithoutExtension();
        auto extension = file.getFileExtension();
        const auto number = attempt == 1 ? juce::String() : " " + juce::String (attempt);
        const auto room = (size_t) NAME_MAX - infoExtension.getNumBytesAsUTF8() - number.getNumBytesAsUTF8();

        if (extension.getNumBytesAsUTF8() >= room)
        {
            stem = file.getFileName();
            extension = {};
        }

        return TextLength::cutToBytes (stem, room - extension.getNumBytesAsUTF8()) + number + extension;
    }
#endif
}

juce::File FreedesktopTrash::getUserTrashFolder()
{
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    // Only a real absolute path counts: the variable is not expanded by a shell.
    if (dataHome.startsWithChar ('/'))
        return juce::File (dataHome).getChildFile ("Trash");

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash");
}

juce::Result FreedesktopTrash::moveToTrash (const juce::File& file)
{
    return moveToTrash (file, getUserTrashFolder());
}

juce::String FreedesktopTrash::encodePath (const juce::String& absolutePath)
{
    juce::String encoded;
    const char* bytes = absolutePath.toRawUTF8();

    for (auto p = reinterpret_cast<const unsigned char*> (bytes); *p != 0; ++p)
    {
        const auto c = *p;

        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                             || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';

        if (unreserved)
            encoded << (char) c;
        else
            encoded << "%" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
    }

    return encoded;
}

juce::String FreedesktopTrash::createTrashInfo (const juce::File& file, juce::Time deletionTime)
{
    return "[Trash Info]\nPath=" + encodePath (file.getFullPathName())
         + "\nDeletionDate=" + deletionTime.formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

juce::Result FreedesktopTrash::moveAcrossFileSystems (const juce::File& file, const juce::File& target)
{
#if JUCE_WINDOWS
    juce::ignoreUnused (file, target);
    return juce::Result::fail ("Not used on Windows.");
#else
    const auto from = file.getFullPathName();
    struct stat entry;

    if (::lstat (from.toRawUTF8(), &entry) != 0)
        return juce::Result::fail ("Cannot move " + from + " to the trash: " + describeError (errno));

    // Only what can be carried over safely: the bytes of a regular file, or a link as a link.
    // A pipe would block the reader for ever and a device could yield bytes without end.
    if (! S_ISREG (entry.st_mode) && ! S_ISLNK (entry.st_mode))
        return juce::Result::fail ("Cannot move " + from + " to the trash, which lies on another disk: "
                                   "it is not a regular file.");

    const auto moved = S_ISLNK (entry.st_mode)
                         ? recreateLinkOver (from.toRawUTF8(), target.getFullPathName().toRawUTF8(), entry)
                         : copyRegularFileOver (from.toRawUTF8(), target.getFullPathName().toRawUTF8(), entry);

    if (moved.failed())
        return juce::Result::fail ("Cannot move " + from + " to the trash: " + moved.getErrorMessage());

    return moved;
#endif
}

juce::Result FreedesktopTrash::moveToTrash (const juce::File& file, const juce::File& trashFolder)
{
#if JUCE_WINDOWS
    juce::ignoreUnused (trashFolder);
    return file.moveToTrash() ? juce::Result::ok() : juce::Result::fail ("Cannot move the file to the recycle bin.");
#else
    // The entry itself counts, not what a link points to: a link is moved as a link.
    struct stat entry;

    if (::lstat (file.getFullPathName().toRawUTF8(), &entry) != 0)
        return juce::Result::fail ("There is no file " + file.getFullPathName() + ".");

    if (S_ISDIR (entry.st_mode))
        return juce::Result::fail (file.getFullPathName() + " is a folder, not a preset file.");

    if (trashFolder.getFullPathName().isEmpty())
        return juce::Result::fail ("There is no trash folder.");

    const auto filesFolder = trashFolder.getChildFile ("files");
    const auto infoFolder = trashFolder.getChildFile ("info");

    if (! trashFolder.getParentDirectory().isDirectory())
        if (const auto made = trashFolder.getParentDirectory().createDirectory(); made.failed())
            return made;

    for (const auto& folder : { trashFolder, filesFolder, infoFolder })
        if (const auto made = makePrivateFolder (folder); made.failed())
            return made;

    const auto record = createTrashInfo (file, juce::Time::getCurrentTime());

    for (int attempt = 1; attempt <= 10000; ++attempt)
    {
        const auto name = candidateName (file, attempt);
        const auto infoFile = infoFolder.getChildFile (name + infoExtension);
        const auto target = filesFolder.getChildFile (name);

        // Creating the record exclusively claims the name, also against another program
        // trashing a file of the same name at the same moment.
        const int descriptor = ::open (infoFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);

        if (descriptor < 0)
        {
            if (errno == EEXIST)
                continue;

            return juce::Result::fail ("Cannot write " + infoFile.getFullPathName() + ": " + describeError (errno));
        }

        if (somethingIsAt (target))
        {
            ::close (descriptor);
            ::unlink (infoFile.getFullPathName().toRawUTF8());
            continue;
        }

        const bool recorded = writeAll (descriptor, record);

        if (::close (descriptor) != 0 || ! recorded)
        {
            ::unlink (infoFile.getFullPathName().toRawUTF8());
            return juce::Result::fail ("Cannot write " + infoFile.getFullPathName() + ".");
        }

        if (::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return juce::Result::ok();

        const int renameError = errno;

        // On another file system than the trash the entry is carried over, then removed.
        const auto moved = renameError == EXDEV
                             ? moveAcrossFileSystems (file, target)
                             : juce::Result::fail ("Cannot move " + file.getFullPathName() + " to the trash: " + describeError (renameError));

        if (moved.failed())
            ::unlink (infoFile.getFullPathName().toRawUTF8());

        return moved;
    }

    return juce::Result::fail ("The trash holds too many files named " + file.getFileName() + ".");
#endif
}

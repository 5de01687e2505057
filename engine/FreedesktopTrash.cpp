#include "engine/FreedesktopTrash.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <cstring>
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

    bool writeAll (int descriptor, const juce::String& text)
    {
        const char* data = text.toRawUTF8();
        auto remaining = text.getNumBytesAsUTF8();

        while (remaining > 0)
        {
            const auto written = ::write (descriptor, data, remaining);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                return false;

            data += written;
            remaining -= (size_t) written;
        }

        return true;
    }

    /** The name the file takes in the trash on the given attempt: its own name first, then
        "name 2.ext", "name 3.ext", ... */
    juce::String candidateName (const juce::File& file, int attempt)
    {
        if (attempt == 1)
            return file.getFileName();

        return file.getFileNameWithoutExtension() + " " + juce::String (attempt) + file.getFileExtension();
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

juce::Result FreedesktopTrash::moveToTrash (const juce::File& file, const juce::File& trashFolder)
{
#if JUCE_WINDOWS
    juce::ignoreUnused (trashFolder);
    return file.moveToTrash() ? juce::Result::ok() : juce::Result::fail ("Cannot move the file to the recycle bin.");
#else
    if (! file.existsAsFile())
        return juce::Result::fail ("There is no file " + file.getFullPathName() + ".");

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
        const auto infoFile = infoFolder.getChildFile (name + ".trashinfo");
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

        // On another file system than the trash the file is copied over, then removed.
        if (renameError == EXDEV && file.copyFileTo (target))
        {
            if (file.deleteFile())
                return juce::Result::ok();

            target.deleteFile();
        }

        ::unlink (infoFile.getFullPathName().toRawUTF8());
        return juce::Result::fail ("Cannot move " + file.getFullPathName() + " to the trash: " + describeError (renameError));
    }

    return juce::Result::fail ("The trash holds too many files named " + file.getFileName() + ".");
#endif
}

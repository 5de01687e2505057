/*
 * Exercises FreedesktopTrash, which moves an entry into a trash folder's files subfolder and
 * writes a .trashinfo record of its origin and deletion time into the info subfolder. Each test
 * works inside a TemporaryHome. Small POSIX helpers inspect the results without following links:
 * kind, permission bits, link text and device. A PipeWatchdog wraps each move that involves a
 * pipe, so a move that opens the pipe fails the test instead of blocking. Parameterised cases
 * carry entries across file systems, once through moveAcrossFileSystems directly and once into
 * /dev/shm when it lies on a different device from the home.
 */
#include "engine/FreedesktopTrash.h"
#include "helpers/FreedesktopTrashTestAccess.h"
#include "helpers/PipeWatchdog.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Sets or clears an environment variable for one scope. */
    class ScopedEnvironment
    {
    public:
        // The old value is read before it is changed, so the destructor can put back exactly what
        // was there: a variable that was unset is unset again rather than set to a value.
        ScopedEnvironment (const char* nameToSet, std::optional<std::string> value) : name (nameToSet)
        {
            if (const char* old = std::getenv (name))
                previous = old;

            if (value)
                ::setenv (name, value->c_str(), 1);
            else
                ::unsetenv (name);
        }

        ~ScopedEnvironment()
        {
            if (previous)
                ::setenv (name, previous->c_str(), 1);
            else
                ::unsetenv (name);
        }

    private:
        // Kept as a pointer, not copied, so the name's storage must outlive this object; the tests
        // pass string literals.
        const char* name;
        // Empty when the variable was unset on construction.
        std::optional<std::string> previous;
    };

    /** The value of one key of a .trashinfo record, or an empty String. */
    juce::String valueOf (const juce::File& record, const juce::String& key)
    {
        // Matches the first line that begins with the key followed by '=', so a key is never taken
        // from a longer key that merely starts with it; a missing key or file gives an empty
        // String.
        juce::StringArray lines;
        lines.addLines (record.loadFileAsString());

        for (const auto& line : lines)
            if (line.startsWith (key + "="))
                return line.fromFirstOccurrenceOf ("=", false, false);

        return {};
    }

    int permissionsOf (const juce::File& f)
    {
        struct stat info;
        // stat follows links; only the nine permission bits are kept, so 0700 compares directly,
        // and -1 means stat failed.
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
    }

    /** What lies at a path, without following a link: 'f' regular file, 'l' link, 'p' pipe,
        'd' folder, '-' nothing, '?' anything else. */
    char kindAt (const juce::File& f)
    {
        struct stat info;

        // lstat reports a link itself, so a dangling link still reads 'l'; any failure, not only a
        // missing entry, reads '-'.
        if (::lstat (f.getFullPathName().toRawUTF8(), &info) != 0)
            return '-';

        if (S_ISREG (info.st_mode))  return 'f';
        if (S_ISLNK (info.st_mode))  return 'l';
        if (S_ISFIFO (info.st_mode)) return 'p';
        if (S_ISDIR (info.st_mode))  return 'd';
        return '?';
    }

    bool makeLink (const juce::File& at, const juce::String& target)
    {
        // The target text is stored as given and need not exist, which lets the tests make
        // dangling links.
        return ::symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0;
    }

    juce::String linkTextOf (const juce::File& f)
    {
        char buffer[4096];
        // readlink writes no terminating zero, so the returned length bounds the text; a failure
        // gives an empty String.
        const auto length = ::readlink (f.getFullPathName().toRawUTF8(), buffer, sizeof (buffer));
        return length < 0 ? juce::String() : juce::String::fromUTF8 (buffer, (int) length);
    }

    dev_t deviceOf (const juce::File& f)
    {
        struct stat info;
        // Compared between /dev/shm and the home to decide whether a second file system is at
        // hand; (dev_t) -1 marks a failed stat.
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_dev : (dev_t) -1;
    }

    /** Runs a move that must never open the pipe at `pipe`; a move that does fails the test
        instead of waiting for ever. */
    juce::Result moveWithoutWaitingOn (const juce::File& pipe, const std::function<juce::Result()>& move)
    {
        // The watchdog covers the pipe for the whole move; stop() returning true means the pipe
        // was opened, which is reported as a failure while the move's result is still returned.
        PipeWatchdog watchdog (pipe);
        const auto result = move();
        EXPECT_FALSE (watchdog.stop()) << "the move opened the pipe " << pipe.getFullPathName();
        return result;
    }

    class FreedesktopTrashTest : public ::testing::Test
    {
    protected:
        juce::File homeFolder() const { return juce::File (home.getPath()); }

        // Creates missing parent folders first; each step is checked with EXPECT, so a failure is
        // reported but the test goes on.
        juce::File makeFile (const juce::String& relativePath, const juce::String& text = "preset")
        {
            auto f = homeFolder().getChildFile (relativePath);
            EXPECT_TRUE (f.getParentDirectory().createDirectory());
            EXPECT_TRUE (f.replaceWithText (text));
            return f;
        }

        // getUserTrashFolder falls back to this home's .local/share/Trash, as
        // TheUsersTrashFollowsXdgDataHome checks.
        TemporaryHome home;
    };
}

TEST_F (FreedesktopTrashTest, MovesTheFileWithARecordOfWhereItCameFromAndWhen)
{
    const auto trash = homeFolder().getChildFile ("data/Trash");
    const auto file = makeFile ("Music/Presets/My Preset.nmp", "the settings");
    const auto before = juce::Time::getCurrentTime();

    ASSERT_TRUE (FreedesktopTrash::moveToTrash (file, trash).wasOk());

    EXPECT_FALSE (file.exists());
    // The entry keeps its name in files, and its record is that name plus .trashinfo in info.
    const auto trashed = trash.getChildFile ("files/My Preset.nmp");
    EXPECT_EQ (trashed.loadFileAsString(), "the settings");

    const auto record = trash.getChildFile ("info/My Preset.nmp.trashinfo");
    ASSERT_TRUE (record.existsAsFile());
    EXPECT_TRUE (record.loadFileAsString().startsWith ("[Trash Info]\n"));
    EXPECT_EQ (juce::URL::removeEscapeChars (valueOf (record, "Path")), file.getFullPathName());
    // Path holds the full path escaped by encodePath, and unescaping it gives the original path
    // back.
    EXPECT_EQ (valueOf (record, "Path"), FreedesktopTrash::encodePath (file.getFullPathName()));

    // YYYY-MM-DDThh:mm:ss in local time, taken while the file was moved.
    const auto date = valueOf (record, "DeletionDate");
    ASSERT_EQ (date.length(), 19) << date;
    // juce::Time counts months from 0, hence the minus one; the final true reads the fields as
    // local time.
    const juce::Time deleted (date.substring (0, 4).getIntValue(), date.substring (5, 7).getIntValue() - 1,
                              date.substring (8, 10).getIntValue(), date.substring (11, 13).getIntValue(),
                              date.substring (14, 16).getIntValue(), date.substring (17, 19).getIntValue(), 0, true);
    // Five seconds of slack covers the time between taking before and writing the record.
    EXPECT_LE (std::abs ((deleted - before).inSeconds()), 5.0) << date;
}

TEST_F (FreedesktopTrashTest, CreatesMissingTrashFoldersForTheOwnerOnly)
{
    const auto trash = homeFolder().getChildFile ("not/there/yet/Trash");
    ASSERT_TRUE (FreedesktopTrash::moveToTrash (makeFile ("a.nmp"), trash).wasOk());

    for (auto* sub : { "", "files", "info" })
    {
        // An empty sub stands for the trash folder itself.
        const auto folder = sub[0] == 0 ? trash : trash.getChildFile (sub);
        EXPECT_TRUE (folder.isDirectory()) << sub;
        EXPECT_EQ (permissionsOf (folder), 0700) << sub;
    }
}

TEST_F (FreedesktopTrashTest, FilesOfTheSameNameKeepTheirOwnRecords)
{
    const auto trash = homeFolder().getChildFile ("Trash");
    const auto first = makeFile ("one/Lead.nmp", "first");
    const auto second = makeFile ("two/Lead.nmp", "second");

    // A record left without its file (an interrupted move) still holds its name.
    ASSERT_TRUE (trash.getChildFile ("info").createDirectory());
    // A record with no file in files still makes Lead 2 taken, so the second Lead.nmp skips that
    // name and becomes Lead 3.
    ASSERT_TRUE (trash.getChildFile ("info/Lead 2.nmp.trashinfo").replaceWithText ("[Trash Info]\n"));

    ASSERT_TRUE (FreedesktopTrash::moveToTrash (first, trash).wasOk());
    ASSERT_TRUE (FreedesktopTrash::moveToTrash (second, trash).wasOk());

    EXPECT_EQ (trash.getChildFile ("files/Lead.nmp").loadFileAsString(), "first");
    EXPECT_EQ (trash.getChildFile ("files/Lead 3.nmp").loadFileAsString(), "second");
    EXPECT_EQ (juce::URL::removeEscapeChars (valueOf (trash.getChildFile ("info/Lead 3.nmp.trashinfo"), "Path")),
               second.getFullPathName());
    // Lead 2 stays reserved by the leftover record and gets no file.
    EXPECT_FALSE (trash.getChildFile ("files/Lead 2.nmp").exists());
}

TEST_F (FreedesktopTrashTest, AFailedMoveLeavesTheFileAndNoRecord)
{
    const auto file = makeFile ("keep.nmp");

    // The trash folder cannot be made where a plain file stands.
    const auto blocked = makeFile ("blocked/Trash", "in the way");
    EXPECT_TRUE (FreedesktopTrash::moveToTrash (file, blocked).failed());
    EXPECT_TRUE (file.existsAsFile());

    // Nor can a missing file be moved, and nothing is recorded for it.
    const auto trash = homeFolder().getChildFile ("Trash");
    const auto result = FreedesktopTrash::moveToTrash (homeFolder().getChildFile ("gone.nmp"), trash);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("gone.nmp"));
    // Zero also holds when info was never created, since a missing folder has no children.
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 0);

    // A folder is not a preset file.
    EXPECT_TRUE (FreedesktopTrash::moveToTrash (homeFolder().getChildFile ("blocked"), trash).failed());
    EXPECT_TRUE (homeFolder().getChildFile ("blocked").isDirectory());
}

TEST_F (FreedesktopTrashTest, PathsAreEscapedByteByByte)
{
    struct Case { const char* path; const char* encoded; };

    // Letters, digits, _ - . ~ and / stay as they are; every other byte becomes % plus two
    // uppercase hex digits, including % itself and each byte of a multi-byte UTF-8 character.
    const Case cases[] = {
        { "/home/u/Music/My Preset.nmp",  "/home/u/Music/My%20Preset.nmp" },
        { "/a/b_c-d.e~f",                 "/a/b_c-d.e~f" },
        { "/100%/#1?x=y&z",               "/100%25/%231%3Fx%3Dy%26z" },
        { "/caf\xc3\xa9/\xe2\x99\xaa.nmp", "/caf%C3%A9/%E2%99%AA.nmp" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FreedesktopTrash::encodePath (juce::String::fromUTF8 (c.path)), c.encoded) << c.path;
        // removeEscapeChars undoes the escaping, so a record's Path reads back as the original
        // UTF-8 path.
        EXPECT_EQ (juce::URL::removeEscapeChars (c.encoded), juce::String::fromUTF8 (c.path)) << c.path;
    }
}

TEST_F (FreedesktopTrashTest, TheUsersTrashFollowsXdgDataHome)
{
    {
        // Scoped in its own block so the variable is restored before the fallback cases run.
        ScopedEnvironment dataHome ("XDG_DATA_HOME", std::string ("/somewhere/data"));
        EXPECT_EQ (FreedesktopTrash::getUserTrashFolder().getFullPathName(), "/somewhere/data/Trash");
    }

    // Unset, empty, relative and ~-prefixed values are all ignored, and the trash falls back to
    // .local/share/Trash under the home.
    for (const auto& unusable : { std::optional<std::string>(), std::optional<std::string> (""),
                                  std::optional<std::string> ("relative/data"), std::optional<std::string> ("~/data") })
    {
        ScopedEnvironment dataHome ("XDG_DATA_HOME", unusable);
        EXPECT_EQ (FreedesktopTrash::getUserTrashFolder(), homeFolder().getChildFile (".local/share/Trash"))
            << (unusable ? *unusable : "(unset)");
    }
}

//==============================================================================
// Entries that are not plain files: a link moves as a link, and nothing is ever read from a
// pipe or a device, also when the trash lies on another file system.

TEST_F (FreedesktopTrashTest, ALinkOrAPipeIsMovedAsItIsWithinOneFileSystem)
{
    const auto trash = homeFolder().getChildFile ("Trash");
    const auto folder = homeFolder().getChildFile ("Presets");
    ASSERT_TRUE (folder.createDirectory());

    const auto pipe = folder.getChildFile ("pipe.nmp");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto link = folder.getChildFile ("zero.nmp");
    // A link to a device and a dangling link both move by renaming the link itself, never what it
    // names.
    ASSERT_TRUE (makeLink (link, "/dev/zero"));
    const auto dangling = folder.getChildFile ("gone.nmp");
    ASSERT_TRUE (makeLink (dangling, folder.getChildFile ("nothing there").getFullPathName()));

    // Within one file system the pipe is renamed, not opened, so the watchdog must stay quiet.
    EXPECT_TRUE (moveWithoutWaitingOn (pipe, [&] { return FreedesktopTrash::moveToTrash (pipe, trash); }).wasOk());
    EXPECT_TRUE (FreedesktopTrash::moveToTrash (link, trash).wasOk());
    EXPECT_TRUE (FreedesktopTrash::moveToTrash (dangling, trash).wasOk());

    EXPECT_EQ (kindAt (trash.getChildFile ("files/pipe.nmp")), 'p');
    EXPECT_EQ (kindAt (trash.getChildFile ("files/zero.nmp")), 'l');
    // The moved link still holds its target text /dev/zero, so the link itself was moved and
    // nothing was read through it.
    EXPECT_EQ (linkTextOf (trash.getChildFile ("files/zero.nmp")), "/dev/zero");
    EXPECT_EQ (kindAt (trash.getChildFile ("files/gone.nmp")), 'l');

    for (const auto& f : { pipe, link, dangling })
        EXPECT_EQ (kindAt (f), '-') << f.getFileName();
}

struct AcrossCase
{
    const char* name;
    char kind;              // 'f' a file, 'l' a link to a pipe, 'n' a link to /dev/null, 'p' a pipe
    // Whether moving this entry is expected to succeed.
    bool moves;
};

// Lets gtest print a case by its name in failure messages.
static void PrintTo (const AcrossCase& c, std::ostream* os) { *os << c.name; }

class FreedesktopTrashAcrossFileSystems : public FreedesktopTrashTest,
                                          public ::testing::WithParamInterface<AcrossCase>
{
protected:
    /** Makes the entry to delete in the home's Presets folder; a pipe it involves is `pipe`. */
    juce::File makeEntry (const AcrossCase& c)
    {
        const auto folder = homeFolder().getChildFile ("Presets");
        EXPECT_TRUE (folder.createDirectory());
        const auto entry = folder.getChildFile (juce::String (c.name) + ".nmp");
        // pipe defaults to a path beside the entry; only the link case creates a pipe there, and
        // the pipe case points pipe at the entry itself.
        pipe = folder.getChildFile ("a pipe");

        if (c.kind == 'l' || c.kind == 'p')
        {
            EXPECT_EQ (::mkfifo ((c.kind == 'p' ? entry : pipe).getFullPathName().toRawUTF8(), 0600), 0);
        }

        if (c.kind == 'p')
            pipe = entry;

        if (c.kind == 'f')
        {
            EXPECT_TRUE (entry.replaceWithText ("the settings"));
        }
        else if (c.kind == 'l')
        {
            EXPECT_TRUE (makeLink (entry, pipe.getFullPathName()));
        }
        else if (c.kind == 'n')
        {
            EXPECT_TRUE (makeLink (entry, "/dev/null"));
        }

        return entry;
    }

    void expectMovedOrKept (const AcrossCase& c, const juce::File& entry, const juce::File& target, const juce::Result& result)
    {
        // The error message is printed so an unexpected failure shows its cause.
        EXPECT_EQ (result.wasOk(), c.moves) << c.name << ": " << result.getErrorMessage();

        if (c.moves)
        {
            EXPECT_EQ (kindAt (entry), '-') << c.name;
            // Only a regular file arrives as a file; both link cases arrive as links.
            EXPECT_EQ (kindAt (target), c.kind == 'f' ? 'f' : 'l') << c.name;

            if (c.kind == 'f')
                EXPECT_EQ (target.loadFileAsString(), "the settings") << c.name;
            else
                EXPECT_EQ (linkTextOf (target), c.kind == 'n' ? juce::String ("/dev/null") : pipe.getFullPathName()) << c.name;
        }
        else
        {
            EXPECT_EQ (kindAt (entry), c.kind) << c.name << ": a failed move leaves the entry in place";
            EXPECT_EQ (kindAt (target), '-') << c.name << ": and nothing in the trash";
            EXPECT_TRUE (result.getErrorMessage().contains (entry.getFullPathName())) << result.getErrorMessage();
        }
    }

    // The pipe path the watchdog covers for the current case; makeEntry sets it.
    juce::File pipe;
};

TEST_P (FreedesktopTrashAcrossFileSystems, CarriesOverOnlyAFilesBytesOrALink)
{
    // The way every entry takes when renaming into the trash is refused as crossing file
    // systems, taken directly: it works the same wherever the target lies.
    const auto& c = GetParam();
    const auto entry = makeEntry (c);
    // other disk is only a folder under the home, so this case runs on any machine.
    const auto target = homeFolder().getChildFile ("other disk/files/" + entry.getFileName());
    ASSERT_TRUE (target.getParentDirectory().createDirectory());

    // Runs under the watchdog because the pipe case would block if moveAcrossFileSystems opened
    // the pipe to copy it.
    const auto result = moveWithoutWaitingOn (pipe, [&] { return FreedesktopTrashTestAccess::moveAcrossFileSystems (entry, target); });
    expectMovedOrKept (c, entry, target, result);
}

TEST_P (FreedesktopTrashAcrossFileSystems, WithTheTrashOnAnotherFileSystem)
{
    const auto& c = GetParam();

    // A memory file system, when the machine has one apart from the one the home is on.
    const juce::File shared ("/dev/shm");

    // Skips when /dev/shm is absent or shares the home's device, since a rename there would not
    // cross file systems.
    if (! shared.isDirectory() || deviceOf (shared) == deviceOf (homeFolder()))
        GTEST_SKIP() << "no second file system at hand; the way across is tested directly";

    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array.
    char pattern[] = "/dev/shm/velmora-trash-XXXXXX";
    ASSERT_NE (::mkdtemp (pattern), nullptr);
    const juce::File trash (pattern);
    // A unique_ptr with a custom deleter removes the temporary trash on every way out of the test,
    // including a failed ASSERT.
    const std::unique_ptr<const juce::File, void (*) (const juce::File*)> removeAfterwards (&trash, [] (const juce::File* f) { f->deleteRecursively(); });
    const auto entry = makeEntry (c);

    const auto result = moveWithoutWaitingOn (pipe, [&] { return FreedesktopTrash::moveToTrash (entry, trash); });
    expectMovedOrKept (c, entry, trash.getChildFile ("files/" + entry.getFileName()), result);
    // A record is written only for a move that succeeded.
    EXPECT_EQ (trash.getChildFile ("info/" + entry.getFileName() + ".trashinfo").existsAsFile(), c.moves) << c.name;
}

// Only a bare pipe is refused across file systems; links, even to a pipe or a device, are carried
// over as links.
INSTANTIATE_TEST_SUITE_P (Entries, FreedesktopTrashAcrossFileSystems, ::testing::Values (
    AcrossCase { "regular_file", 'f', true },
    AcrossCase { "link_to_a_pipe", 'l', true },
    AcrossCase { "link_to_a_device", 'n', true },
    AcrossCase { "pipe", 'p', false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (FreedesktopTrashTest, FilesWithTheLongestNamesGoToTheTrashAgainAndAgainUnderShortenedUniqueNames)
{
    // A character two bytes long in UTF-8, used to make a 250-byte name out of 125 characters.
    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9"));

    // Each label gives the name's length in UTF-8 bytes with the extension: 247 d's plus .nmp make
    // 251. The longest names leave no room for .trashinfo within 255 bytes, so the trash must
    // shorten them.
    const struct { const char* label; juce::String fileName; } cases[] = {
        { "236-byte name",                  juce::String::repeatedString ("a", 236) + ".nmp" },
        { "240-byte name",                  juce::String::repeatedString ("b", 240) + ".nmp" },
        { "245-byte name",                  juce::String::repeatedString ("c", 245) + ".nmp" },
        { "251-byte name",                  juce::String::repeatedString ("d", 247) + ".nmp" },
        { "255-byte name",                  juce::String::repeatedString ("e", 251) + ".nmp" },
        { "two-byte characters",            juce::String::repeatedString (eAcute, 125) + ".nmp" },
        { "without an extension",           juce::String::repeatedString ("f", 255) },
        { "an extension longer than room",  "g." + juce::String::repeatedString ("h", 253) },
    };

    const auto trash = homeFolder().getChildFile ("Trash");
    // Copies of the same name go to the trash in turn, so shortened names must also stay unique.
    constexpr int copies = 3;

    for (const auto& c : cases)
    {
        juce::StringArray trashedNames;

        for (int copy = 0; copy < copies; ++copy)
        {
            // Written in place: a file of such a name has no room for a temporary sibling's name.
            const auto file = homeFolder().getChildFile ("presets").getChildFile (c.fileName);
            ASSERT_TRUE (file.create().wasOk()) << c.label;
            // The contents, label plus copy number, identify which trashed file came from this
            // copy.
            ASSERT_TRUE (file.appendText (c.label + juce::String (copy))) << c.label;

            const auto result = FreedesktopTrash::moveToTrash (file, trash);
            ASSERT_TRUE (result.wasOk()) << c.label << ", copy " << copy << ": " << result.getErrorMessage();
            EXPECT_FALSE (file.exists()) << c.label;

            // The one record that points at this copy's contents names the file in the trash.
            for (const auto& entry : juce::RangedDirectoryIterator (trash.getChildFile ("info"), false, "*.trashinfo"))
            {
                // Every record in info is scanned; records of earlier copies and cases are skipped
                // by comparing the trashed file's contents.
                const auto recordName = entry.getFile().getFileName();
                // dropLastCharacters (10) strips the ten characters of .trashinfo, leaving the
                // name used in files.
                const auto trashedName = recordName.dropLastCharacters (10);
                const auto trashed = trash.getChildFile ("files").getChildFile (trashedName);

                if (trashed.loadFileAsString() != c.label + juce::String (copy))
                    continue;

                trashedNames.add (trashedName);
                // A record name of at most 255 bytes leaves at most 245 bytes for the trashed
                // name.
                EXPECT_LE (recordName.getNumBytesAsUTF8(), 255u) << c.label;
                EXPECT_EQ (juce::URL::removeEscapeChars (valueOf (entry.getFile(), "Path")), file.getFullPathName()) << c.label;
            }
        }

        // Three matches in all, and still three once duplicates are removed, so the copies got
        // three distinct names.
        EXPECT_EQ (trashedNames.size(), copies) << c.label;
        trashedNames.removeDuplicates (false);
        EXPECT_EQ (trashedNames.size(), copies) << c.label << ": names in the trash are unique";

        // Only names of 245 bytes or fewer can keep their own name: the 240- and 244-byte names
        // do, while names of 249 bytes or more must be shortened.
        if (c.fileName.getNumBytesAsUTF8() + 10 <= 255)
        {
            EXPECT_TRUE (trashedNames.contains (c.fileName)) << c.label << ": a name that fits is kept";
        }
    }
}

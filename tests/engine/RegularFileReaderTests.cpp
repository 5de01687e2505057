/*
 * Tests RegularFileReader, which opens a path and later reads the whole opened file into a
 * MemoryBlock under a byte limit, and refuses anything that is not a regular file. A reader is
 * used as open then readAll, or through the static read that does both. The tests show that
 * readAll reads what open opened even after another file is renamed over the path, that it closes
 * after reading, and that it fails when nothing is open. Files are written into a temporary folder
 * with patterns that change with position, so a short or shifted read changes the bytes compared.
 */
#include "engine/RegularFileReader.h"
#include "helpers/FileBytes.h"
#include "helpers/PipeWatchdog.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    /** Bytes that differ from place to place, so that a short or shifted read shows. */
    std::string patternOf (size_t size, char seed)
    {
        // Each byte is 'a' plus (i * 7 + seed) mod 26. With seed 'o', code 111, byte 0 is 'h' (111
        // mod 26 = 7) and byte 1 is 'o' (118 mod 26 = 14), so two seeds give different contents of
        // the same length.
        std::string bytes (size, '\0');

        for (size_t i = 0; i < size; ++i)
            bytes[i] = (char) ('a' + (i * 7 + (size_t) seed) % 26);

        return bytes;
    }

    std::string bytesOf (const juce::MemoryBlock& block)
    {
        // Copies the block's bytes into a string so they compare directly with the patterns.
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    class RegularFileReaderTest : public ::testing::Test
    {
    protected:
        TemporaryHome home;
        // The test folder is the temporary home itself, made fresh with each fixture object.
        juce::File folder { juce::String (home.getPath()) };

        // Names are read as UTF-8, so the non-ASCII file name in the pipe test reaches the file
        // system as those bytes.
        juce::File file (const char* name) const { return folder.getChildFile (juce::CharPointer_UTF8 (name)); }

        /** Writes a whole file beside the target and renames it over the target in one step,
            as a save by another instance does. */
        void replaceByRenaming (const juce::File& target, const std::string& bytes) const
        {
            const auto temporary = folder.getChildFile ("replacement.tmp");
            FileBytes::write (temporary, bytes);
            // rename replaces the target in one step, so a reader that already opened the target
            // still holds the old file while the path now names the new one.
            ASSERT_EQ (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()), 0)
                << std::strerror (errno);
        }
    };
}

//==============================================================================
struct Replacement { size_t openedSize, replacementSize; const char* label; };

// Lets GoogleTest print a parameter by its label instead of its raw bytes.
static void PrintTo (const Replacement& r, std::ostream* os) { *os << r.label; }

class RegularFileReaderReplacement : public RegularFileReaderTest,
                                     public ::testing::WithParamInterface<Replacement> {};

/** Another instance saving the preset renames a whole new file over the path between this
    reader's opening and its reading: what is read is the file that was opened, whole. */
TEST_P (RegularFileReaderReplacement, TheOpenedFileIsReadWholeWhateverIsRenamedOverIt)
{
    // Each size pair is written, opened and then replaced; the one-megabyte limit covers every
    // size, so only the replacement can change the result.
    const auto target = file ("Flip.nmp");
    const auto opened = patternOf (GetParam().openedSize, 'o');
    const auto replacement = patternOf (GetParam().replacementSize, 'r');
    FileBytes::write (target, opened);

    RegularFileReader reader;
    ASSERT_TRUE (reader.open (target).wasOk());

    replaceByRenaming (target, replacement);

    juce::MemoryBlock bytes;
    const auto result = reader.readAll (1024 * 1024, bytes);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (bytes.getSize(), opened.size());
    EXPECT_TRUE (bytesOf (bytes) == opened) << "the opened file, not the one now at the path";

    // The static read opens the path afresh, so it must see the replacement, even the empty one.
    ASSERT_TRUE (RegularFileReader::read (target, 1024 * 1024, bytes).wasOk());
    EXPECT_TRUE (bytesOf (bytes) == replacement) << "a new read sees the new file";
}

// The last argument names each instance after its label, such as shorterOverALongOne, in the test
// output.
INSTANTIATE_TEST_SUITE_P (Sizes, RegularFileReaderReplacement,
                          ::testing::Values (Replacement { 100000, 400,    "shorterOverALongOne" },
                                             Replacement { 400,    100000, "longerOverAShortOne" },
                                             Replacement { 70000,  0,      "emptyOverALongOne" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

//==============================================================================
/** The size limit holds to the byte, whether the file fits the first buffer or not. */
TEST_F (RegularFileReaderTest, AFileOfTheLimitIsReadAndOneByteMoreIsRefused)
{
    // Each limit is tried at exactly its size and one byte above, and a negative limit refuses
    // even a five-byte file.
    const struct { size_t size; juce::int64 limit; bool read; } cases[] = {
        { 0,          0,           true },
        { 1,          0,           false },
        { 10,         10,          true },
        { 11,         10,          false },
        { 16384,      16384,       true },
        { 16385,      16384,       false },
        { 16385,      1024 * 1024, true },
        { 100000,     100000,      true },
        { 100001,     100000,      false },
        { 1024 * 1024, 1024 * 1024, true },
        { 1024 * 1024 + 1, 1024 * 1024, false },
        { 5,          -1,          false },
    };

    const auto target = file ("Sized.nmp");

    for (const auto& c : cases)
    {
        const auto content = patternOf (c.size, 's');
        // The same file is rewritten for every row, so each read sees only that row's content.
        FileBytes::write (target, content);

        juce::MemoryBlock bytes;
        const auto result = RegularFileReader::read (target, c.limit, bytes);
        const auto label = std::to_string (c.size) + " bytes, limit " + std::to_string (c.limit);

        EXPECT_EQ (result.wasOk(), c.read) << label << ": " << result.getErrorMessage();

        if (c.read)
        {
            EXPECT_TRUE (bytesOf (bytes) == content) << label;
        }
        else
        {
            // A refused read leaves the block empty, and the message gives the limit and the full
            // path.
            EXPECT_EQ (bytes.getSize(), 0u) << label;
            EXPECT_EQ (result.getErrorMessage(), "File is larger than " + juce::String (c.limit) + " bytes: " + target.getFullPathName())
                << label;
        }
    }
}

//==============================================================================
/** What the path leads to when it is opened decides; nothing waits for a writer. */
TEST_F (RegularFileReaderTest, OnlyARegularFileIsOpenedAndAPipeDoesNotBlock)
{
    const auto regular = file ("Regular.nmp");
    FileBytes::write (regular, "settings");
    // Each kind of path is set up once: a regular file, a named pipe, a folder, links to the file,
    // to the pipe, to a device and to a missing file, and a non-ASCII name.
    ASSERT_EQ (::mkfifo (file ("Pipe.nmp").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (file ("Folder.nmp").createDirectory().wasOk());
    ASSERT_EQ (::symlink (regular.getFullPathName().toRawUTF8(), file ("Link.nmp").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (file ("Pipe.nmp").getFullPathName().toRawUTF8(), file ("LinkToPipe.nmp").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("/dev/zero", file ("LinkToDevice.nmp").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (file ("Nowhere.nmp").getFullPathName().toRawUTF8(), file ("Dangling.nmp").getFullPathName().toRawUTF8()), 0);
    FileBytes::write (file ("Caf\xc3\xa9 \xe2\x98\xba.nmp"), "settings");

    const struct { const char* name; const char* failure; } cases[] = {
        { "Regular.nmp",                   nullptr },
        { "Link.nmp",                      nullptr },
        { "Caf\xc3\xa9 \xe2\x98\xba.nmp",  nullptr },
        { "Pipe.nmp",                      "Not a regular file: " },
        { "LinkToPipe.nmp",                "Not a regular file: " },
        { "Folder.nmp",                    "Not a regular file: " },
        { "LinkToDevice.nmp",              "Not a regular file: " },
        { "Missing.nmp",                   "File doesn't exist: " },
        { "Dangling.nmp",                  "File doesn't exist: " },
    };

    // Opening a FIFO for reading normally blocks until a writer opens it, so the watchdog is put
    // on the pipe before any case opens it.
    PipeWatchdog watchdog (file ("Pipe.nmp"));

    for (const auto& c : cases)
    {
        const auto path = file (c.name);
        RegularFileReader reader;
        const auto opened = reader.open (path);
        juce::MemoryBlock bytes;
        // readAll runs even after a failed open, to show that a failed open leaves nothing to
        // read.
        const auto read = reader.readAll (1024, bytes);

        if (c.failure == nullptr)
        {
            EXPECT_TRUE (opened.wasOk()) << c.name << ": " << opened.getErrorMessage();
            EXPECT_TRUE (read.wasOk()) << c.name << ": " << read.getErrorMessage();
            EXPECT_EQ (bytesOf (bytes), "settings") << c.name;
        }
        else
        {
            // Links are followed: the message depends on what the link leads to, and a dangling
            // link reports a missing file.
            EXPECT_EQ (opened.getErrorMessage(), c.failure + path.getFullPathName()) << c.name;
            EXPECT_EQ (read.getErrorMessage(), "File can't be read: " + path.getFullPathName()) << c.name << ": nothing is open";
            EXPECT_EQ (bytes.getSize(), 0u) << c.name;
        }
    }

    // A true result from stop means opening the pipe was found waiting for a writer.
    EXPECT_FALSE (watchdog.stop()) << "opening the pipe waited for a writer";
}

TEST_F (RegularFileReaderTest, AReaderReadsOnceAndCanOpenAgain)
{
    FileBytes::write (file ("First.nmp"), "first");
    FileBytes::write (file ("Second.nmp"), "second");

    // A reader holds at most one open file: readAll before open fails, readAll closes the file,
    // and a second open replaces the first without reading it.
    RegularFileReader reader;
    juce::MemoryBlock bytes;
    EXPECT_TRUE (reader.readAll (100, bytes).failed()) << "nothing opened yet";

    ASSERT_TRUE (reader.open (file ("First.nmp")).wasOk());
    ASSERT_TRUE (reader.readAll (100, bytes).wasOk());
    EXPECT_EQ (bytesOf (bytes), "first");
    EXPECT_TRUE (reader.readAll (100, bytes).failed()) << "the file was closed after reading";

    ASSERT_TRUE (reader.open (file ("First.nmp")).wasOk());
    ASSERT_TRUE (reader.open (file ("Second.nmp")).wasOk());
    ASSERT_TRUE (reader.readAll (100, bytes).wasOk());
    EXPECT_EQ (bytesOf (bytes), "second") << "opening again reads the file opened last";
}

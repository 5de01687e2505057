/*
 * Checks PresetName, which decides whether a preset name can become a file name, maps an accepted
 * name to a file in a preset folder, and cuts over-long names so they fit. One shared table of
 * names drives the acceptance test, the file-mapping test and the refusal test. Each row is marked
 * accepted or refused for the current platform, so check and fileFor are held to the same
 * verdicts. Separate tests cover unusable folders, the wording of messages, and limitLength, whose
 * result must itself pass check.
 */
#include "engine/PresetName.h"

#include <gtest/gtest.h>

namespace
{
    // An absolute folder with no trailing slash, so the expected full path is just this folder, a
    // slash, the name and .nmp.
    const juce::String folder = "/home/someone/Music/Audio Music Apps/Korvel/Presets/Velmora";

   #if JUCE_WINDOWS
    // Sets the expected verdict of the three backslash rows in the table, which flip between
    // platforms.
    constexpr bool backslashSeparatesFolders = true;
   #else
    constexpr bool backslashSeparatesFolders = false;
   #endif

    // Puts one code point between two literal parts, so control characters such as tab, escape or
    // a C1 control can go into names; ("a", '\t', "b") gives a, then a tab, then b.
    juce::String withCharacter (const char* before, juce::juce_wchar c, const char* after)
    {
        return juce::String (before) + juce::String::charToString (c) + after;
    }

    // One row of the table: label names the row in failure output, and accepted is the verdict
    // expected from check, and so whether fileFor gives a file.
    struct NameCase
    {
        const char* label;
        juce::String name;
        bool accepted;
    };

    std::vector<NameCase> nameCases()
    {
        return {
            { "plain",                        "01 Default",                      true },
            { "leading and trailing spaces",  "  Wide  ",                        true },
            { "dots inside",                  "v1.2..final",                     true },
            { "three dots",                   "...",                             true },
            { "leading dot",                  ".hidden",                         true },
            { "tilde",                        "~home",                           true },
            { "punctuation",                  "Tom's \"Best\" <Sweep> & *?:|",   true },
            { "non-ASCII",                    juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x99\xab"), true },
            { "empty",                        "",                                false },
            { "dot",                          ".",                               false },
            { "dot dot",                      "..",                              false },
            { "slash",                        "a/b",                             false },
            { "leading slash",                "/etc/passwd",                     false },
            { "parent traversal",             "../../../../tmp/x",               false },
            { "trailing dot dot component",   "x/..",                            false },
            // '\\' separates folders on Windows only; elsewhere it is part of a name.
            { "backslash",                    "AC\\DC",                          ! backslashSeparatesFolders },
            { "backslash traversal",          "..\\..\\x",                       ! backslashSeparatesFolders },
            { "backslash only",               "\\",                              ! backslashSeparatesFolders },
            { "tab",                          withCharacter ("a", '\t', "b"),    false },
            { "line feed",                    withCharacter ("a", '\n', "b"),    false },
            { "carriage return",              withCharacter ("a", '\r', ""),     false },
            { "escape",                       withCharacter ("", 0x1b, "[31m"),  false },
            { "delete",                       withCharacter ("a", 0x7f, ""),     false },
            { "C1 control",                   withCharacter ("a", 0x85, ""),     false },
            { "longest allowed",              juce::String::repeatedString ("n", 251), true },
            { "one byte too long",            juce::String::repeatedString ("n", 252), false },
            { "too long in UTF-8 bytes",      juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 126), false },
        };
    }
}

// A refused name must also carry a non-empty message; an accepted name's message is printed only
// when the verdict is wrong.
TEST (PresetName, AcceptsExactlyTheNamesThatStayAFileNameInTheFolder)
{
    for (const auto& c : nameCases())
    {
        const auto result = PresetName::check (c.name);
        EXPECT_EQ (result.wasOk(), c.accepted) << c.label << ": " << result.getErrorMessage();

        if (! c.accepted)
        {
            EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << c.label;
        }
    }
}

TEST (PresetName, AnAcceptedNameBecomesAFileDirectlyInTheFolderUnchanged)
{
    for (const auto& c : nameCases())
    {
        if (! c.accepted)
            continue;

        const auto file = PresetName::fileFor (folder, c.name);

        // Accepted names keep their spaces, dots and punctuation and land directly in the folder,
        // so no name reaches another folder; the 251-byte row gives a 255-byte file name, 251 plus
        // the four bytes of .nmp.
        EXPECT_EQ (file.getParentDirectory(), juce::File (folder)) << c.label;
        EXPECT_EQ (file.getFileName(), c.name + ".nmp") << c.label;
        EXPECT_EQ (file.getFullPathName(), folder + "/" + c.name + ".nmp") << c.label;
    }
}

TEST (PresetName, ARefusedNameGivesNoFileAtAll)
{
    for (const auto& c : nameCases())
        if (! c.accepted)
        {
            // A refused name yields the default juce::File, whose path is empty, rather than any
            // file near the folder.
            EXPECT_EQ (PresetName::fileFor (folder, c.name), juce::File()) << c.label;
        }
}

TEST (PresetName, NoFileWithoutAUsableFolder)
{
    // Even a valid name gets no file unless the folder is absolute and not the root; relative and
    // tilde-prefixed folders give an empty file instead of being resolved.
    const struct { const char* label; juce::String folder; } cases[] = {
        { "empty folder (the preset folder could not be made)", "" },
        { "the file-system root", "/" },
        { "relative folder", "Music/Presets" },
        { "home shorthand", "~/Presets" },
        { "other user's home shorthand", "~root/Presets" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetName::fileFor (c.folder, "01 Default"), juce::File()) << c.label;
}

TEST (PresetName, MessagesSayWhatIsWrong)
{
    // Only the empty-name message is fixed word for word; the others need only quote the part that
    // is wrong.
    EXPECT_EQ (PresetName::check ("").getErrorMessage(), "The preset name is empty.");
    EXPECT_TRUE (PresetName::check ("a/b").getErrorMessage().contains ("/"));
    EXPECT_TRUE (PresetName::check ("..").getErrorMessage().contains ("\"..\""));
    EXPECT_TRUE (PresetName::check (withCharacter ("a", '\n', "")).getErrorMessage().contains ("control characters"));
}

TEST (PresetName, ANameLongerThanAnyPresetFileIsCutAtACharacterBoundaryToTheLongestThatFits)
{
    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9"));
    const juce::String note (juce::CharPointer_UTF8 ("\xf0\x9d\x85\x9e"));   // four bytes in UTF-8

    const struct { const char* label; juce::String name; juce::String expected; } cases[] = {
        { "empty",                       "",                                         "" },
        { "short",                       "01 Default",                               "01 Default" },
        { "longest that fits",           juce::String::repeatedString ("n", 251),    juce::String::repeatedString ("n", 251) },
        { "one byte over",               juce::String::repeatedString ("n", 252),    juce::String::repeatedString ("n", 251) },
        { "a megabyte",                  juce::String::repeatedString ("n", 1 << 20), juce::String::repeatedString ("n", 251) },
        { "two-byte characters",         juce::String::repeatedString (eAcute, 200), juce::String::repeatedString (eAcute, 125) },
        { "a character across the end",  "n" + juce::String::repeatedString (note, 80), "n" + juce::String::repeatedString (note, 62) },
        { "refused for another reason",  "a/b",                                      "a/b" },
    };

    for (const auto& c : cases)
    {
        // Each result must be a prefix of its input and fit maximumNameBytes, and a name refused
        // for another reason, such as a/b, passes through unchanged. With 200 two-byte characters,
        // 125 are kept, 250 bytes, because 126 would make 252 and pass 251. With one n and 80
        // four-byte notes, 62 notes are kept, 1 + 248 = 249 bytes, because one more would make
        // 253.
        const auto limited = PresetName::limitLength (c.name);
        EXPECT_EQ (limited, c.expected) << c.label;
        EXPECT_TRUE (c.name.startsWith (limited)) << c.label;
        EXPECT_LE (limited.getNumBytesAsUTF8(), (size_t) PresetName::maximumNameBytes()) << c.label;
    }

    // A cut name must then pass check: 1000 two-byte characters come back as 125, and check
    // accepts them.
    EXPECT_TRUE (PresetName::check (PresetName::limitLength (juce::String::repeatedString (eAcute, 1000))).wasOk());
}

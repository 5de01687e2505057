#include "engine/FreedesktopTrash.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace
{
    /** Sets or clears an environment variable for one scope. */
    class ScopedEnvironment
    {
    public:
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
        const char* name;
        std::optional<std::string> previous;
    };

    /** The value of one key of a .trashinfo record, or an empty String. */
    juce::String valueOf (const juce::File& record, const juce::String& key)
    {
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
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
    }

    class FreedesktopTrashTest : public ::testing::Test
    {
    protected:
        juce::File homeFolder() const { return juce::File (home.getPath()); }

        juce::File makeFile (const juce::String& relativePath, const juce::String& text = "preset")
        {
            auto f = homeFolder().getChildFile (relativePath);
            EXPECT_TRUE (f.getParentDirectory().createDirectory());
            EXPECT_TRUE (f.replaceWithText (text));
            return f;
        }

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
    const auto trashed = trash.getChildFile ("files/My Preset.nmp");
    EXPECT_EQ (trashed.loadFileAsString(), "the settings");

    const auto record = trash.getChildFile ("info/My Preset.nmp.trashinfo");
    ASSERT_TRUE (record.existsAsFile());
    EXPECT_TRUE (record.loadFileAsString().startsWith ("[Trash Info]\n"));
    EXPECT_EQ (juce::URL::removeEscapeChars (valueOf (record, "Path")), file.getFullPathName());
    EXPECT_EQ (valueOf (record, "Path"), FreedesktopTrash::encodePath (file.getFullPathName()));

    // YYYY-MM-DDThh:mm:ss in local time, taken while the file was moved.
    const auto date = valueOf (record, "DeletionDate");
    ASSERT_EQ (date.length(), 19) << date;
    const juce::Time deleted (date.substring (0, 4).getIntValue(), date.substring (5, 7).getIntValue() - 1,
                              date.substring (8, 10).getIntValue(), date.substring (11, 13).getIntValue(),
                              date.substring (14, 16).getIntValue(), date.substring (17, 19).getIntValue(), 0, true);
    EXPECT_LE (std::abs ((deleted - before).inSeconds()), 5.0) << date;
}

TEST_F (FreedesktopTrashTest, CreatesMissingTrashFoldersForTheOwnerOnly)
{
    const auto trash = homeFolder().getChildFile ("not/there/yet/Trash");
    ASSERT_TRUE (FreedesktopTrash::moveToTrash (makeFile ("a.nmp"), trash).wasOk());

    for (auto* sub : { "", "files", "info" })
    {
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
    ASSERT_TRUE (trash.getChildFile ("info/Lead 2.nmp.trashinfo").replaceWithText ("[Trash Info]\n"));

    ASSERT_TRUE (FreedesktopTrash::moveToTrash (first, trash).wasOk());
    ASSERT_TRUE (FreedesktopTrash::moveToTrash (second, trash).wasOk());

    EXPECT_EQ (trash.getChildFile ("files/Lead.nmp").loadFileAsString(), "first");
    EXPECT_EQ (trash.getChildFile ("files/Lead 3.nmp").loadFileAsString(), "second");
    EXPECT_EQ (juce::URL::removeEscapeChars (valueOf (trash.getChildFile ("info/Lead 3.nmp.trashinfo"), "Path")),
               second.getFullPathName());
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
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 0);

    // A folder is not a preset file.
    EXPECT_TRUE (FreedesktopTrash::moveToTrash (homeFolder().getChildFile ("blocked"), trash).failed());
    EXPECT_TRUE (homeFolder().getChildFile ("blocked").isDirectory());
}

TEST_F (FreedesktopTrashTest, PathsAreEscapedByteByByte)
{
    struct Case { const char* path; const char* encoded; };

    const Case cases[] = {
        { "/home/u/Music/My Preset.nmp",  "/home/u/Music/My%20Preset.nmp" },
        { "/a/b_c-d.e~f",                 "/a/b_c-d.e~f" },
        { "/100%/#1?x=y&z",               "/100%25/%231%3Fx%3Dy%26z" },
        { "/caf\xc3\xa9/\xe2\x99\xaa.nmp", "/caf%C3%A9/%E2%99%AA.nmp" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FreedesktopTrash::encodePath (juce::String::fromUTF8 (c.path)), c.encoded) << c.path;
        EXPECT_EQ (juce::URL::removeEscapeChars (c.encoded), juce::String::fromUTF8 (c.path)) << c.path;
    }
}

TEST_F (FreedesktopTrashTest, TheUsersTrashFollowsXdgDataHome)
{
    {
        ScopedEnvironment dataHome ("XDG_DATA_HOME", std::string ("/somewhere/data"));
        EXPECT_EQ (FreedesktopTrash::getUserTrashFolder().getFullPathName(), "/somewhere/data/Trash");
    }

    for (const auto& unusable : { std::optional<std::string>(), std::optional<std::string> (""),
                                  std::optional<std::string> ("relative/data"), std::optional<std::string> ("~/data") })
    {
        ScopedEnvironment dataHome ("XDG_DATA_HOME", unusable);
        EXPECT_EQ (FreedesktopTrash::getUserTrashFolder(), homeFolder().getChildFile (".local/share/Trash"))
            << (unusable ? *unusable : "(unset)");
    }
}

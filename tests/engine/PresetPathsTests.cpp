/*
 * Tests PresetPaths, which gives the preset folder Music/Audio Music Apps/Korvel/Presets/Velmora
 * under the user's home, making any missing level, and puts the factory bank file in it. Tests
 * that touch the file system first make a TemporaryHome and expect the folder under that home's
 * path. Failure cases check that an unusable home, or a file where a folder belongs, gives an
 * empty folder string and makes nothing elsewhere. The root-home case runs in a forked child
 * confined to a temporary root.
 */
#include "engine/PresetPaths.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    juce::File home (const TemporaryHome& temporaryHome)
    {
        return juce::File (juce::String (temporaryHome.getPath()));
    }

    juce::File expectedFolder (const TemporaryHome& temporaryHome)
    {
        return home (temporaryHome).getChildFile ("Music/Audio Music Apps/Korvel/Presets/Velmora");
    }
}

TEST (PresetPaths, NamesAndExtensions)
{
    const PresetPaths paths;

    EXPECT_EQ (PresetPaths::getPresetExtension(), ".nmp");
    EXPECT_EQ (PresetPaths::getBankExtension(), ".nmb");
    EXPECT_EQ (paths.userBankFileName, "UserBank.nmb");
    EXPECT_EQ (paths.factoryBankFileName, "FactoryBank.nmb");
    EXPECT_EQ (paths.productFolderName, "Velmora");
    EXPECT_EQ (paths.vendorFolderName, "Korvel");
}

TEST (PresetPaths, TheFirstRequestCreatesEveryMissingLevel)
{
    TemporaryHome temporaryHome;
    ASSERT_FALSE (home (temporaryHome).getChildFile ("Music").exists());

    // getPresetsFolder both creates and returns the folder; here one call must make all five
    // levels, starting from a home with no Music folder.
    const auto folder = PresetPaths().getPresetsFolder();

    EXPECT_EQ (folder, expectedFolder (temporaryHome).getFullPathName());
    EXPECT_FALSE (folder.endsWithChar ('/'));

    for (const char* level : { "Music", "Music/Audio Music Apps", "Music/Audio Music Apps/Korvel",
                               "Music/Audio Music Apps/Korvel/Presets", "Music/Audio Music Apps/Korvel/Presets/Velmora" })
        EXPECT_TRUE (home (temporaryHome).getChildFile (level).isDirectory()) << level;
}

TEST (PresetPaths, ASecondRequestCreatesNothingAndGivesTheSamePath)
{
    TemporaryHome temporaryHome;
    const PresetPaths paths;

    const auto first = paths.getPresetsFolder();
    const auto marker = juce::File (first).getChildFile ("kept.nmp");
    ASSERT_TRUE (marker.replaceWithText ("x"));

    // On an existing folder, createPresetsFolder must return the same path and leave the contents
    // alone, as the marker file shows.
    EXPECT_EQ (paths.createPresetsFolder(), first);
    EXPECT_TRUE (marker.existsAsFile());

    // Walks the whole home recursively, skipping hidden entries, so any extra folder or file made
    // by the second call changes the count.
    juce::Array<juce::File> everything;
    for (const auto& entry : juce::RangedDirectoryIterator (home (temporaryHome), true, "*",
                                                            juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        everything.add (entry.getFile());

    EXPECT_EQ (everything.size(), 6) << "five folders and the marker";
}

TEST (PresetPaths, AFolderDeletedWhileRunningIsMadeAgain)
{
    TemporaryHome temporaryHome;
    const PresetPaths paths;

    // Deletes Presets together with Velmora, so the next request has to rebuild more than the last
    // level.
    ASSERT_TRUE (juce::File (paths.getPresetsFolder()).getParentDirectory().deleteRecursively());
    EXPECT_EQ (paths.getPresetsFolder(), expectedFolder (temporaryHome).getFullPathName());
    EXPECT_TRUE (expectedFolder (temporaryHome).isDirectory());
}

TEST (PresetPaths, AFileInTheWayGivesAnEmptyFolderAndARootBankFile)
{
    TemporaryHome temporaryHome;
    const auto presets = home (temporaryHome).getChildFile ("Music/Audio Music Apps/Korvel/Presets");
    ASSERT_TRUE (presets.createDirectory().wasOk());
    ASSERT_TRUE (presets.getChildFile ("Velmora").replaceWithText ("not a folder"));

    const PresetPaths paths;

    // With a file named Velmora where the last folder belongs, both calls give an empty string,
    // and the factory bank file becomes /FactoryBank.nmb, its name joined to an empty folder.
    EXPECT_EQ (paths.getPresetsFolder(), juce::String());
    EXPECT_EQ (paths.createPresetsFolder(), juce::String());
    EXPECT_EQ (paths.getFactoryBankFile().getFullPathName(), "/FactoryBank.nmb");
    EXPECT_TRUE (presets.getChildFile ("Velmora").existsAsFile()) << "the file in the way is left alone";
}

TEST (PresetPaths, AFileInTheWayHigherUpAlsoGivesAnEmptyFolder)
{
    TemporaryHome temporaryHome;
    ASSERT_TRUE (home (temporaryHome).getChildFile ("Music").replaceWithText ("not a folder"));

    EXPECT_EQ (PresetPaths().getPresetsFolder(), juce::String());
}

TEST (PresetPaths, TheFactoryBankFileLiesInThePresetFolder)
{
    TemporaryHome temporaryHome;

    EXPECT_EQ (PresetPaths().getFactoryBankFile(), expectedFolder (temporaryHome).getChildFile ("FactoryBank.nmb"));
}

TEST (PresetPaths, AMissingHomeFolderIsCreatedOnTheWay)
{
    TemporaryHome temporaryHome;
    const auto missingHome = home (temporaryHome).getChildFile ("not-yet");
    // HOME is saved and put back right after the call, before any expectation, so a failed check
    // cannot leave it pointing at the missing home.
    const auto previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    setenv ("HOME", missingHome.getFullPathName().toRawUTF8(), 1);

    const auto folder = PresetPaths().getPresetsFolder();

    setenv ("HOME", previous.toRawUTF8(), 1);

    EXPECT_EQ (folder, missingHome.getChildFile ("Music/Audio Music Apps/Korvel/Presets/Velmora").getFullPathName());
    EXPECT_TRUE (juce::File (folder).isDirectory());
}

TEST (PresetPaths, AnEmptyOrRelativeHomeGivesNoFolderAndCreatesNothing)
{
    TemporaryHome home;
    const auto workingFolder = juce::File::getCurrentWorkingDirectory();
    // The working folder moves into the temporary home, so anything made from a relative home
    // would land there and be caught by the check on relative below.
    juce::File (home.getPath()).setAsCurrentWorkingDirectory();

    for (const char* value : { "", "relative/home" })
    {
        setenv ("HOME", value, 1);
        EXPECT_TRUE (PresetPaths().getPresetsFolder().isEmpty()) << "HOME=\"" << value << "\"";
    }

    // HOME goes back to the temporary home's path, and the working folder to the saved one, before
    // the checks run.
    setenv ("HOME", home.getPath().c_str(), 1);
    workingFolder.setAsCurrentWorkingDirectory();

    EXPECT_FALSE (juce::File (home.getPath()).getChildFile ("relative").exists());
    EXPECT_FALSE (juce::File ("/Music/Audio Music Apps/Korvel").exists());
}

TEST (PresetPaths, AHomeAtTheRootGivesAFolderInMusicThere)
{
    // The folder for HOME=/ is /Music/...: asked for in a child process whose root is a
    // temporary folder, so that nothing is made at this machine's own root.
    TemporaryHome temporaryHome;
    const auto root = home (temporaryHome).getChildFile ("root");
    ASSERT_TRUE (root.createDirectory());

    // Exit codes from the child: rightFolder and wrongFolder report the result, and noPrivateRoot
    // tells the parent to skip the test.
    constexpr int rightFolder = 0, wrongFolder = 1, noPrivateRoot = 77;
    const juce::String expected = "/Music/Audio Music Apps/Korvel/Presets/Velmora";
    const auto rootPath = root.getFullPathName().toStdString();

    const pid_t child = ::fork();
    ASSERT_GE (child, 0);

    // The child tries chroot into the temporary root directly, or else after moving into a new
    // user namespace; _exit ends it without running the parent's test teardown or static
    // destructors.
    if (child == 0)
    {
        // Without root's rights, a user namespace of its own gives the child the right to chroot.
        if (::chroot (rootPath.c_str()) != 0
            && (::unshare (CLONE_NEWUSER) != 0 || ::chroot (rootPath.c_str()) != 0))
            ::_exit (noPrivateRoot);

        // chroot leaves the working folder as it was, so chdir to the new root keeps relative
        // paths inside it.
        if (::chdir ("/") != 0)
            ::_exit (noPrivateRoot);

        ::setenv ("HOME", "/", 1);
        ::_exit (PresetPaths().getPresetsFolder() == expected && juce::File (expected).isDirectory() ? rightFolder : wrongFolder);
    }

    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    // The child must have ended through _exit; a crash or signal fails here instead of being read
    // as an exit code.
    ASSERT_TRUE (WIFEXITED (status));

    if (WEXITSTATUS (status) == noPrivateRoot)
        GTEST_SKIP() << "this machine lets no process have a root of its own";

    EXPECT_EQ (WEXITSTATUS (status), rightFolder);
    // substring (1) drops the leading slash, so the folder the child made at its root is looked
    // for inside the temporary root.
    EXPECT_TRUE (root.getChildFile (expected.substring (1)).isDirectory());
}

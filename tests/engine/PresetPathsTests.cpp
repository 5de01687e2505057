#include "engine/PresetPaths.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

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

    EXPECT_EQ (paths.createPresetsFolder(), first);
    EXPECT_TRUE (marker.existsAsFile());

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
    juce::File (home.getPath()).setAsCurrentWorkingDirectory();

    for (const char* value : { "", "relative/home" })
    {
        setenv ("HOME", value, 1);
        EXPECT_TRUE (PresetPaths().getPresetsFolder().isEmpty()) << "HOME=\"" << value << "\"";
    }

    setenv ("HOME", home.getPath().c_str(), 1);
    workingFolder.setAsCurrentWorkingDirectory();

    EXPECT_FALSE (juce::File (home.getPath()).getChildFile ("relative").exists());
    EXPECT_FALSE (juce::File ("/Music/Audio Music Apps/Korvel").exists());
}

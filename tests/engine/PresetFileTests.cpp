/*
 * Exercises preset files through the processor's loadSettingsFile and saveSettingsFile, and the
 * path check PresetFileReader::isAcceptablePath. The fixture gives each test a temporary home, a
 * processor created inside it and that home's presets folder, with helpers that write raw text to
 * a preset and load it. Tests cover the exact bytes written, exact round trips, which attributes
 * apply, and refusal of damaged, oversized, truncated or oddly addressed files without any
 * parameter changing. They also cover saves that fail on blocked folders, size limits or
 * permissions while keeping the old file and leaving no temporary file behind.
 */
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetFileReader.h"
#include "engine/PresetFileWriter.h"
#include "engine/PresetName.h"
#include "engine/SettingsElement.h"
#include "helpers/FileBytes.h"
#include "helpers/PipeWatchdog.h"
#include "helpers/ScopedUnprivilegedUser.h"
#include "helpers/TemporaryHome.h"
#include "helpers/TestDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    juce::File dataFile (const char* name)
    {
        // Golden files are looked up in a test data folder found next to this source file.
        return TestDataFolder::nextTo (__FILE__).getChildFile (name);
    }

    std::string presetText (const std::string& attributes, const std::string& tag = "Velmora_SETTINGS")
    {
        // Declaration, a CRLF blank line, the element and a closing CRLF, the layout the golden
        // default preset shows.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + tag + " " + attributes + "/>\r\n";
    }

    // In parameter order; the test without a preset folder expects a fresh processor to hold
    // exactly these.
    const float defaults[] = { 0.5f, 0, 0, 0, 0.5f, 0, 0, 1, 1 };

    /** Lowers the file size limit for its lifetime, so that writing more fails even for root. */
    class ScopedFileSizeLimit
    {
    public:
        explicit ScopedFileSizeLimit (rlim_t bytes)
        {
            // The previous limits are kept so that the destructor can put them back.
            getrlimit (RLIMIT_FSIZE, &previous);
            // Ignoring SIGXFSZ makes a write past the limit fail with an error; the signal's
            // default action would end the test process.
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            rlimit limit = previous;
            // Only the soft limit is lowered, so the hard limit still allows raising it again.
            limit.rlim_cur = bytes;
            setrlimit (RLIMIT_FSIZE, &limit);
        }

        ~ScopedFileSizeLimit()
        {
            // Restored in the reverse order of the constructor's changes.
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }

    private:
        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };
}

// Member order matters: home is built before processor, so the processor's constructor, which
// loads the default preset, already sees the temporary home.
class PresetFileTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    KorvelVelmoraAudioProcessor processor;
    PresetPaths paths;
    juce::File folder { paths.getPresetsFolder() };

    // Maps a preset name to its file in the presets folder through PresetName::fileFor.
    juce::File preset (const char* name) { return PresetName::fileFor (folder.getFullPathName(), name); }

    float value (int index) { return processor.getParameters()[index]->getValue(); }

    // Every parameter in order; tests compare the whole vector to show that a refused load changed
    // none of them.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (auto* p : processor.getParameters())
            v.push_back (p->getValue());
        return v;
    }

    juce::Result load (const juce::File& file) { return processor.loadSettingsFile (file.getFullPathName()); }

    juce::Result loadText (const std::string& text)
    {
        // Always the same "Test" file, overwritten on each call.
        FileBytes::write (preset ("Test"), text);
        return load (preset ("Test"));
    }
};

TEST_F (PresetFileTest, TheDefaultPresetFileIsByteForByteTheKnownOne)
{
    ASSERT_TRUE (processor.saveSettingsFile (preset ("01 Default")).wasOk());

    const auto golden = dataFile ("01 Default.nmp");
    ASSERT_TRUE (golden.existsAsFile()) << golden.getFullPathName();
    EXPECT_EQ (FileBytes::read (preset ("01 Default")), FileBytes::read (golden));
    // The second line is indented 18 spaces, the width of "<Velmora_SETTINGS "; the first line's
    // attributes run to 76 characters and only EnvelopeRelease takes them past 60.
    EXPECT_EQ (FileBytes::read (preset ("01 Default")),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<Velmora_SETTINGS Velmora=\"0.5\" Feedback=\"0\" Pump=\"0\" EnvelopeAttack=\"0\" EnvelopeRelease=\"0.5\"\r\n"
               "                  EnvelopeAmount=\"0\" DSPBypass=\"0\" Wet=\"1\" Dry=\"1\"/>\r\n");
}

TEST_F (PresetFileTest, LongValuesWrapAfterSixtyCharactersOfAttributes)
{
    // Values whose text is longer than the defaults, compared byte for byte with a golden file.
    const float v[] = { 0.3f, 1.0e-4f, 0.75f, 0.123f, 1.0f, 0.5f, 0.25f, 0.0f, 0.999f };

    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (v[i]);

    ASSERT_TRUE (processor.saveSettingsFile (preset ("Odd Values")).wasOk());
    EXPECT_EQ (FileBytes::read (preset ("Odd Values")), FileBytes::read (dataFile ("Odd Values.nmp")));
}

TEST_F (PresetFileTest, ASavedFileLoadsBackEveryValueExactly)
{
    // Includes 1e-45f, the smallest positive subnormal float, and 1 − 1e-7; the exact comparison
    // below requires the saved text to give back the same float.
    const float v[] = { 0.3f, 1.0e-4f, 0.123456789f, 1.0f / 3.0f, 0.999999f, 1.0f - 1.0e-7f, 1.0e-45f, 1.0e-30f, 0.7f };

    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (v[i]);

    ASSERT_TRUE (processor.saveSettingsFile (preset ("Round Trip")).wasOk());

    KorvelVelmoraAudioProcessor other;
    other.loadSettingsFile (preset ("Round Trip").getFullPathName());

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (other.getParameters()[i]->getValue(), v[i]) << i;
}

TEST_F (PresetFileTest, LoadingNeverChangesThePresetName)
{
    processor.currentPresetName = "Mine";
    // The file's Preset attribute is ignored while its Velmora value applies.
    loadText (presetText ("Velmora=\"0.25\" Preset=\"Theirs\""));

    EXPECT_EQ (value (0), 0.25f);
    EXPECT_EQ (processor.currentPresetName, "Mine");

    // Loading a missing file fails and also leaves the name alone.
    processor.loadSettingsFile (folder.getChildFile ("Missing.nmp").getFullPathName());
    EXPECT_EQ (processor.currentPresetName, "Mine");
}

TEST_F (PresetFileTest, FilesThatAreNotOursChangeNothing)
{
    processor.sweepParam->setValue (0.2f);
    const auto before = values();

    // The deep-nesting text opens 100000 "<a>" elements, 300000 bytes that are never closed.
    const struct { const char* label; std::string text; } cases[] = {
        { "empty file", "" },
        { "one byte", "<" },
        { "illegal character among the attributes", "<Velmora_SETTINGS Velmora=\"0.25\" %/>" },
        { "unclosed children", "<Velmora_SETTINGS Velmora=\"0.25\"><a>" },
        { "other tag", presetText ("Velmora=\"0.25\"", "Other_SETTINGS") },
        { "JSON", "{ \"Velmora\": 0.25 }" },
        { "document type with an external file", "<!DOCTYPE x SYSTEM \"/etc/hostname\"><Velmora_SETTINGS Velmora=\"&e;\"/>" },
        { "deep nesting", "<Velmora_SETTINGS>" + juce::String::repeatedString ("<a>", 100000).toStdString() },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (loadText (c.text).failed()) << c.label;
        EXPECT_EQ (values(), before) << c.label;
        // Reset so that each case starts from the same state.
        processor.sweepParam->setValue (0.2f);
    }
}

TEST_F (PresetFileTest, TheTagIsMatchedWithoutRegardToCase)
{
    // The tag matches in any case, unlike attribute names in the next test.
    EXPECT_TRUE (loadText (presetText ("Velmora=\"0.25\"", "velmora_settings")).wasOk());
    EXPECT_EQ (value (0), 0.25f);

    EXPECT_TRUE (loadText (presetText ("Velmora=\"0.75\"", "VELMORA_SETTINGS")).wasOk());
    EXPECT_EQ (value (0), 0.75f);
}

TEST_F (PresetFileTest, AttributesApplyByPositionAndName)
{
    const std::string restFrom2 = "Pump=\"0.2\" EnvelopeAttack=\"0.3\" EnvelopeRelease=\"0.4\" EnvelopeAmount=\"0.6\" "
                                  "DSPBypass=\"0.7\" Wet=\"0.8\" Dry=\"0.9\"";

    // An attribute applies only when its name matches the parameter at its position: swapped names
    // leave both at defaults, a lower-case name is not matched, and one missing attribute leaves
    // all later ones at defaults. An extra tenth attribute is ignored, "abc" reads as 0 and Wet 2
    // is limited to 1.
    const struct
    {
        const char* label;
        std::string attributes;
        float expected[9];
    } cases[] = {
        { "all in place", "Velmora=\"0.1\" Feedback=\"0.15\" " + restFrom2,
          { 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, 0.9f } },
        { "Feedback and Velmora swapped", "Feedback=\"0.15\" Velmora=\"0.1\" " + restFrom2,
          { 0.5f, 0, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, 0.9f } },
        { "lower-case first attribute", "velmora=\"0.1\" Feedback=\"0.15\" " + restFrom2,
          { 0.5f, 0.15f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, 0.9f } },
        { "EnvelopeAttack missing", "Velmora=\"0.1\" Feedback=\"0.15\" Pump=\"0.2\" EnvelopeRelease=\"0.4\" "
                                    "EnvelopeAmount=\"0.6\" DSPBypass=\"0.7\" Wet=\"0.8\" Dry=\"0.9\"",
          { 0.1f, 0.15f, 0.2f, 0, 0.5f, 0, 0, 1, 1 } },
        { "a tenth attribute", "Velmora=\"0.1\" Feedback=\"0.15\" " + restFrom2 + " Velmora2=\"0.99\"",
          { 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, 0.9f } },
        { "Velmora abc, Wet 2 limited", "Velmora=\"abc\" Feedback=\"0\" Pump=\"0\" EnvelopeAttack=\"0\" EnvelopeRelease=\"0.5\" "
                                        "EnvelopeAmount=\"0\" DSPBypass=\"0\" Wet=\"2\" Dry=\"1\"",
          { 0, 0, 0, 0, 0.5f, 0, 0, 1, 1 } },
    };

    for (const auto& c : cases)
    {
        // A new processor for each case, so expectations are relative to defaults, not to the
        // previous case.
        KorvelVelmoraAudioProcessor fresh;
        FileBytes::write (preset ("Case"), presetText (c.attributes));
        fresh.loadSettingsFile (preset ("Case").getFullPathName());

        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (fresh.getParameters()[i]->getValue(), c.expected[i]) << c.label << ", parameter " << i;
    }
}

TEST_F (PresetFileTest, UnsafeOrOddPathsAreIgnored)
{
    const auto good = presetText ("Velmora=\"0.25\"");
    const auto inside = folder.getChildFile ("Sub");
    ASSERT_TRUE (inside.createDirectory().wasOk());
    // The same good file exists in the folder and in Sub, so each odd path fails on its form, not
    // on a missing file.
    FileBytes::write (folder.getChildFile ("Target.nmp"), good);
    FileBytes::write (inside.getChildFile ("Target.nmp"), good);

    const auto folderPath = folder.getFullPathName();

    const struct { const char* label; juce::String path; } cases[] = {
        { "empty", "" },
        { "relative", "Music/Target.nmp" },
        { "home shorthand", "~/Music/Audio Music Apps/Korvel/Presets/Velmora/Target.nmp" },
        { "parent component", folderPath + "/Sub/../Target.nmp" },
        { "dot component", folderPath + "/./Target.nmp" },
        { "control character", folderPath + "/Tar\nget.nmp" },
        { "a folder", folderPath },
        { "a device", "/dev/zero" },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (processor.loadSettingsFile (c.path).failed()) << c.label;
        // 0.5 is Velmora's default; a refused path must leave it untouched.
        EXPECT_EQ (value (0), 0.5f) << c.label;
    }

    // The plain absolute path to the same file is accepted.
    EXPECT_TRUE (processor.loadSettingsFile (folderPath + "/Target.nmp").wasOk());
    EXPECT_EQ (value (0), 0.25f) << "the plain path to the same file is read";
}

TEST_F (PresetFileTest, NothingIsReadFromTheFileSystemRoot)
{
    // A file directly in the root and the root itself are refused, while a file one folder deeper
    // is accepted.
    EXPECT_FALSE (PresetFileReader::isAcceptablePath ("/01 Default.nmp"));
    EXPECT_FALSE (PresetFileReader::isAcceptablePath ("/"));
    EXPECT_TRUE (PresetFileReader::isAcceptablePath ("/tmp/01 Default.nmp"));
}

TEST_F (PresetFileTest, ABackslashIsPartOfAFileNameOutsideWindows)
{
   #if JUCE_WINDOWS
    constexpr bool backslashSeparatesFolders = true;
   #else
    constexpr bool backslashSeparatesFolders = false;
   #endif

    EXPECT_TRUE (PresetFileReader::isAcceptablePath ("/tmp/AC\\DC.nmp"));
    // Outside Windows "..\x.nmp" is an ordinary file name; on Windows the backslash makes ".." a
    // parent component and the path is refused.
    EXPECT_EQ (PresetFileReader::isAcceptablePath ("/tmp/..\\x.nmp"), ! backslashSeparatesFolders);
    EXPECT_FALSE (PresetFileReader::isAcceptablePath ("/tmp/../x.nmp"));
}

TEST_F (PresetFileTest, AFileOfTheLargestSizeIsReadAndOneByteMoreIsRefused)
{
    const auto text = presetText ("Velmora=\"0.25\"");
    // Padded with spaces to exactly maximumStoredBytes, which the expected message below gives as
    // 1048576.
    const auto largest = text + std::string ((size_t) SettingsElement::maximumStoredBytes - text.size(), ' ');

    FileBytes::write (preset ("Large"), largest);
    EXPECT_TRUE (processor.loadSettingsFile (preset ("Large").getFullPathName()).wasOk());
    EXPECT_EQ (value (0), 0.25f);

    // Reset so that a refused load shows as Velmora staying at 0.5 instead of becoming 0.25 again.
    processor.sweepParam->setValue (0.5f);
    FileBytes::write (preset ("Large"), largest + " ");
    const auto result = processor.loadSettingsFile (preset ("Large").getFullPathName());

    EXPECT_EQ (result.getErrorMessage(), "File is larger than 1048576 bytes: " + preset ("Large").getFullPathName());
    EXPECT_EQ (value (0), 0.5f);
}

TEST_F (PresetFileTest, AFailedLoadSaysWhyAndChangesNothing)
{
    processor.sweepParam->setValue (0.2f);
    const auto before = values();

    FileBytes::write (preset ("Garbage"), "\x01\x02 not a preset");
    FileBytes::write (preset ("Other"), presetText ("Velmora=\"0.25\"", "Other_SETTINGS"));
    FileBytes::write (preset ("Good"), presetText ("Velmora=\"0.25\""));
    // A FIFO: opening it for reading would block until a writer opens it.
    ASSERT_EQ (::mkfifo (preset ("Pipe").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (preset ("Folder").createDirectory().wasOk());
    // A symbolic link to a good preset, which must load like the file itself.
    ASSERT_EQ (::symlink (preset ("Good").getFullPathName().toRawUTF8(), preset ("Link").getFullPathName().toRawUTF8()), 0);

    const auto path = [this] (const char* name) { return preset (name).getFullPathName(); };

    const struct { const char* label; juce::String path; juce::String reason; } cases[] = {
        { "missing",        path ("Missing"), "File doesn't exist: " + path ("Missing") },
        { "a pipe",         path ("Pipe"),    "Not a regular file: " + path ("Pipe") },
        { "a folder",       path ("Folder"),  "Not a regular file: " + path ("Folder") },
        { "not XML",        path ("Garbage"), "File holds no readable Velmora_SETTINGS settings: " + path ("Garbage") },
        { "another tag",    path ("Other"),   "File holds no readable Velmora_SETTINGS settings: " + path ("Other") },
        { "not plain",      folder.getFullPathName() + "/../Good.nmp",
                            "Not a path a preset can be read from: " + folder.getFullPathName() + "/../Good.nmp" },
    };

    // Started after the pipe exists and before the loads, so it can see a load stuck on the pipe.
    PipeWatchdog watchdog (preset ("Pipe"));

    for (const auto& c : cases)
    {
        const auto result = processor.loadSettingsFile (c.path);
        EXPECT_EQ (result.getErrorMessage(), c.reason) << c.label;
        EXPECT_TRUE (result.failed()) << c.label;
        EXPECT_EQ (values(), before) << c.label;
    }

    // stop() must return false; the message ties true to a load that waited for a writer.
    EXPECT_FALSE (watchdog.stop()) << "loading the pipe waited for a writer";

    EXPECT_TRUE (processor.loadSettingsFile (path ("Link")).wasOk()) << "a link to a preset file is read";
    EXPECT_EQ (value (0), 0.25f);
}

TEST_F (PresetFileTest, AFileCutShortBeforeItsElementEndsIsRefusedWhole)
{
    // A file the plug-in saved, with values that all differ from the processor's.
    const float saved[] = { 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 1.0f, 0.45f, 0.55f };

    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (saved[i]);

    ASSERT_TRUE (processor.saveSettingsFile (preset ("Whole")).wasOk());
    const auto whole = FileBytes::read (preset ("Whole"));
    // Index of the final '>', the end of the element.
    const auto lastClose = whole.rfind ('>');
    ASSERT_NE (lastClose, std::string::npos);

    // Defaults go back after saving, so every value in the file differs from what the processor
    // holds.
    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (defaults[i]);

    processor.currentPresetName = "Kept";
    const auto before = values();

    // Every cut from inside the declaration to inside the closing "/>": the tag name, an
    // attribute's name, after its '=', inside and after its quotes.
    for (size_t length = 1; length <= lastClose; ++length)
    {
        // Lengths run from 1 to lastClose, so every prefix lacks at least the final '>'.
        const auto cut = whole.substr (0, length);
        const auto result = loadText (cut);
        // The last 24 characters of the cut, or fewer, with CR and LF spelled out for the failure
        // message.
        const auto tail = "cut after \"" + juce::String (cut.substr (cut.size() - std::min<size_t> (cut.size(), 24)))
                                                 .replace ("\r", "\\r").replace ("\n", "\\n") + "\"";

        EXPECT_TRUE (result.failed()) << tail;
        EXPECT_TRUE (result.getErrorMessage().contains ("File holds no readable Velmora_SETTINGS settings")) << tail;
        EXPECT_EQ (values(), before) << tail;
    }

    EXPECT_EQ (processor.currentPresetName, "Kept");

    // The whole file loads, with and without its line end, and with white space after it.
    const std::string wholes[] = { whole, whole.substr (0, lastClose + 1), whole + "\r\n  \n" };

    for (const auto& text : wholes)
    {
        // Reset before each load so that the loaded values can be seen arriving.
        for (int i = 0; i < 9; ++i)
            processor.getParameters()[i]->setValue (defaults[i]);

        EXPECT_TRUE (loadText (text).wasOk()) << text.size();
        EXPECT_EQ (values(), std::vector<float> (std::begin (saved), std::end (saved))) << text.size();
    }
}

TEST_F (PresetFileTest, ByteOrderMarksAndWhiteSpaceAreAccepted)
{
    // UTF-8 byte-order mark.
    loadText ("\xef\xbb\xbf" + presetText ("Velmora=\"0.25\""));
    EXPECT_EQ (value (0), 0.25f) << "UTF-8 byte-order mark";

    const std::string utf16 = std::string ("\xff\xfe", 2) + [] {
        std::string s;
        // The initializer list keeps the zero byte that a const char* constructor would stop at;
        // each ASCII character followed by a zero byte is UTF-16 little-endian, after the FF FE
        // mark.
        for (char c : std::string ("<Velmora_SETTINGS Velmora=\"0.75\"/>"))
            s += std::string ({ c, '\0' });
        return s;
    }();

    loadText (utf16);
    EXPECT_EQ (value (0), 0.75f) << "UTF-16 little-endian";

    // No XML declaration and white space around the element.
    loadText ("\n\n   <Velmora_SETTINGS Velmora=\"0.125\"/>   ");
    EXPECT_EQ (value (0), 0.125f) << "no declaration, surrounding white space";
}

TEST_F (PresetFileTest, TheConstructorLoadsTheDefaultPreset)
{
    // A second temporary home inside the test; the processor below is built after it and reads its
    // presets folder.
    TemporaryHome freshHome;
    const auto defaultFile = PresetName::fileFor (PresetPaths().getPresetsFolder(), "01 Default");
    FileBytes::write (defaultFile, presetText ("Velmora=\"0.25\" Feedback=\"0.5\""));

    KorvelVelmoraAudioProcessor loaded;

    EXPECT_EQ (loaded.sweepParam->getValue(), 0.25f);
    EXPECT_EQ (loaded.feedbackParam->getValue(), 0.5f);
    EXPECT_EQ (loaded.currentPresetName, "01 Default");
}

TEST_F (PresetFileTest, WithoutAPresetFolderTheConstructorKeepsTheDefaults)
{
    TemporaryHome freshHome;
    // A regular file named Velmora stands where the presets folder would be created.
    const auto presets = juce::File (juce::String (freshHome.getPath())).getChildFile ("Music/Audio Music Apps/Korvel/Presets");
    ASSERT_TRUE (presets.createDirectory().wasOk());
    ASSERT_TRUE (presets.getChildFile ("Velmora").replaceWithText ("a file in the way"));

    KorvelVelmoraAudioProcessor loaded;

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (loaded.getParameters()[i]->getValue(), defaults[i]) << i;

    // With nothing loaded the name still reads "01 Default".
    EXPECT_EQ (loaded.currentPresetName, "01 Default");
}

TEST_F (PresetFileTest, SavingReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    FileBytes::write (preset ("Existing"), "old contents");
    processor.sweepParam->setValue (0.25f);

    ASSERT_TRUE (processor.saveSettingsFile (preset ("Existing")).wasOk());
    EXPECT_NE (FileBytes::read (preset ("Existing")).find ("Velmora=\"0.25\""), std::string::npos);

    // Non-recursive listing of files and folders; only the saved preset may remain.
    const auto entries = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    EXPECT_EQ (entries.size(), 1) << "only the preset itself";
}

TEST_F (PresetFileTest, SavingCreatesMissingFolders)
{
    const auto deep = folder.getChildFile ("a/b/Deep.nmp");
    // The folders a and b do not exist before the save.
    ASSERT_TRUE (processor.saveSettingsFile (deep).wasOk());
    EXPECT_TRUE (deep.existsAsFile());
}

TEST_F (PresetFileTest, SavingBelowAFileFailsClearlyAndLoadingThatPathChangesNothing)
{
    // A regular file where a folder should be stops the save for root too.
    const auto blocker = folder.getChildFile ("Blocker");
    // A regular file where a folder of the target's path must be created.
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    const auto target = blocker.getChildFile ("Inside/Preset.nmp");

    const auto result = processor.saveSettingsFile (target);

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().startsWith ("Cannot create the folder")) << result.getErrorMessage();
    EXPECT_TRUE (result.getErrorMessage().contains (blocker.getFullPathName())) << result.getErrorMessage();
    EXPECT_FALSE (target.exists());

    processor.sweepParam->setValue (0.75f);
    // Loading from the path the failed save aimed at must fail too and leave Velmora at 0.75.
    processor.loadSettingsFile (target.getFullPathName());
    EXPECT_EQ (value (0), 0.75f);
}

TEST_F (PresetFileTest, SavingOverAFolderFailsAndKeepsTheFolder)
{
    const auto target = preset ("Taken");
    // Creating a file inside makes Taken a folder that is not empty.
    ASSERT_TRUE (target.getChildFile ("inside").create().wasOk());

    const auto result = processor.saveSettingsFile (target);

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().startsWith ("Cannot write the preset file")) << result.getErrorMessage();
    EXPECT_TRUE (target.getChildFile ("inside").existsAsFile());
    // Counts only regular files directly in the folder; Taken itself is a folder and the file
    // inside it is not listed.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 0) << "no temporary file is left";
}

TEST_F (PresetFileTest, AFailedWriteKeepsTheOldFile)
{
    const std::string old = presetText ("Velmora=\"0.125\"");
    FileBytes::write (preset ("Kept"), old);
    processor.sweepParam->setValue (0.875f);

    juce::Result result = juce::Result::ok();

    {
        // Smaller than the new file: the write fails part-way, whoever runs the test.
        ScopedFileSizeLimit limit (100);
        // Assigned inside the block so that the size limit is lifted again before the checks run.
        result = processor.saveSettingsFile (preset ("Kept"));
    }

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().startsWith ("Cannot write the preset file \"" + preset ("Kept").getFullPathName()))
        << result.getErrorMessage();
    EXPECT_EQ (FileBytes::read (preset ("Kept")), old);
    // Exactly one file, the old preset.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file is left";
}

TEST_F (PresetFileTest, SavingIntoAReadOnlyFolderFails)
{
    // Root writes through permission bits, so the saves run as an ordinary user, who must
    // reach the folders on the way from the temporary home.
    for (auto level = folder; level.getFullPathName().length() >= juce::String (home.getPath()).length(); level = level.getParentDirectory())
        chmod (level.getFullPathName().toRawUTF8(), 0755);

    const auto locked = folder.getChildFile ("Locked");
    const auto writable = folder.getChildFile ("Writable");
    ASSERT_TRUE (locked.createDirectory().wasOk());
    ASSERT_TRUE (writable.createDirectory().wasOk());
    // Read and search only, so nothing can be created in Locked.
    chmod (locked.getFullPathName().toRawUTF8(), 0555);
    chmod (writable.getFullPathName().toRawUTF8(), 0777);

    // control starts failed, so it passes only if its save ran and succeeded.
    juce::Result intoSubfolder = juce::Result::ok(), direct = juce::Result::ok(), control = juce::Result::fail ("not run");

    {
        ScopedUnprivilegedUser user;
        ASSERT_TRUE (user.isUnprivileged()) << "cannot leave root";

        intoSubfolder = processor.saveSettingsFile (locked.getChildFile ("Sub/Preset.nmp"));
        direct = processor.saveSettingsFile (locked.getChildFile ("Preset.nmp"));
        control = processor.saveSettingsFile (writable.getChildFile ("Preset.nmp"));
    }

    // Gives write permission back once the saves are done.
    chmod (locked.getFullPathName().toRawUTF8(), 0755);

    EXPECT_TRUE (intoSubfolder.failed());
    EXPECT_TRUE (direct.failed());
    EXPECT_FALSE (locked.getChildFile ("Preset.nmp").exists());
    EXPECT_FALSE (locked.getChildFile ("Sub").exists());
    EXPECT_TRUE (control.wasOk()) << "the same user can save into a writable folder: " << control.getErrorMessage();
}

TEST_F (PresetFileTest, NothingIsWrittenToTheFileSystemRoot)
{
    // A file directly in the root, which must not exist before the test.
    const juce::File atRoot ("/velmora-state-test-preset.nmp");
    ASSERT_FALSE (atRoot.exists());

    const auto result = processor.saveSettingsFile (atRoot);

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("preset folder could not be created")) << result.getErrorMessage();
    EXPECT_FALSE (atRoot.exists());
    // Removes the file in case the save created it anyway.
    atRoot.deleteFile();

    // A default-constructed File has an empty path, which must also fail with a message.
    const auto none = processor.saveSettingsFile (juce::File());
    EXPECT_TRUE (none.failed());
    EXPECT_TRUE (none.getErrorMessage().isNotEmpty());
}

TEST_F (PresetFileTest, LoadingWaitsForTheBlockInProgress)
{
    FileBytes::write (preset ("Waiting"), presetText ("Velmora=\"0.25\""));
    const auto path = preset ("Waiting").getFullPathName();
    std::atomic<bool> done { false };
    std::unique_ptr<std::thread> loader;

    {
        // The processor's callback lock, the one that processBlock runs under; holding it stands
        // in for a block in progress.
        const juce::ScopedLock audioBlock (processor.getCallbackLock());

        loader = std::make_unique<std::thread> ([&]
        {
            processor.loadSettingsFile (path);
            done = true;
        });

        // After 200 ms the loader must still be blocked on the lock, with Velmora unchanged.
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        EXPECT_FALSE (done.load());
        EXPECT_EQ (value (0), 0.5f);
    }

    // Joined only after the lock is released at the end of the scope above; joining while still
    // holding it would wait forever.
    loader->join();
    EXPECT_EQ (value (0), 0.25f);
}

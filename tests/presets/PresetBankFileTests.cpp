/*
 * Checks how PresetBank reads and writes bank files inside a temporary home folder. It covers
 * output compared byte for byte with golden files, round trips of every field, lenient reading of
 * odd JSON, refusal of broken, oversized or special files, and the save rules, including the
 * factory-bank fallback and permission and write failures. The shared fixture makes a scratch
 * "banks" folder, and most tests first load a one-preset bank from a file of its own. That lets
 * them check that a failed load or save leaves both the bank and its file as they were. The
 * parameterized suites take tables of cases, and each case is printed by its label through
 * PrintTo.
 */
#include "helpers/FileBytes.h"
#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/ScopedUnprivilegedUser.h"
#include "helpers/TemporaryHome.h"
#include "helpers/TestDataFolder.h"
#include "presets/PresetBank.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Finds a golden file in the test data folder that sits beside this source file, located from
    // this file's own path in __FILE__.
    juce::File dataFile (const char* name)
    {
        return TestDataFolder::nextTo (__FILE__).getChildFile (name);
    }

    // The caller owns the new preset. Every caller here hands it to addPreset through release(),
    // so the bank takes ownership.
    std::unique_ptr<BankPreset> makePreset (const juce::String& name)
    {
        auto preset = std::make_unique<BankPreset> (name);
        preset->addParam ("Velmora", 0.5f);
        preset->addParam ("Wet", 1.0f);
        return preset;
    }

    // This is the exact text written for a bank holding one preset "01 Default" with one parameter
    // at 0.5. It uses CR LF line ends, two-space indents, members in a fixed order, null for an
    // empty tag list and "undefined" for each empty author field. Tests compare saved bytes with
    // it, and loadOwnBank also loads it as a starting bank.
    std::string oneDefaultText()
    {
        return "{\r\n  \"presets\": [\r\n    {\r\n      \"name\": \"01 Default\",\r\n      \"description\": \"\",\r\n"
               "      \"params\": [\r\n        {\r\n          \"name\": \"Velmora\",\r\n          \"value\": 0.5\r\n"
               "        }\r\n      ],\r\n      \"tags\": null,\r\n      \"author\": {\r\n        \"name\": \"undefined\",\r\n"
               "        \"email\": \"undefined\",\r\n        \"bio\": \"undefined\",\r\n        \"website\": \"undefined\"\r\n"
               "      }\r\n    }\r\n  ]\r\n}";
    }

    // Each test gets a fresh temporary home. The scratch folder lives inside that home, so files
    // from one test never meet another test.
    class PresetBankFileTest : public testing::Test
    {
    protected:
        // An ASSERT in SetUp stops the test before its body runs, so no test works without its
        // scratch folder.
        void SetUp() override
        {
            folder = juce::File (home.getPath()).getChildFile ("banks");
            ASSERT_TRUE (folder.createDirectory().wasOk());

            // Reachable for the tests that drop root's privileges.
            chmod (home.getPath().c_str(), 0777);
            chmod (folder.getFullPathName().toRawUTF8(), 0777);
        }

        // Only names a path in the scratch folder; the file need not exist.
        juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

        // This is where save() puts FactoryBank.nmb when a bank has no file of its own, built
        // under the temporary home.
        juce::File presetFolder() const
        {
            return juce::File (home.getPath()).getChildFile ("Music/Audio Music Apps/Korvel/Presets/Velmora");
        }

        /** A bank loaded from a file of its own in the scratch folder, holding the one
            default preset. For ASSERT_TRUE, as the tests go on to reach into that preset. */
        [[nodiscard]] testing::AssertionResult loadOwnBank (PresetBank& bank, const juce::String& name = "Own.nmb")
        {
            // The text is written again on every call, so Own.nmb holds the default bank even
            // after a test has overwritten it. A successful load makes that file the bank's own
            // file, which later save() calls write to.
            FileBytes::write (file (name), oneDefaultText());
            const auto loaded = bank.loadFromFile (file (name));

            // Returning an AssertionResult instead of asserting here lets the message name the
            // file and the loader's error, while the caller's ASSERT_TRUE ends the test.
            if (loaded.failed())
                return testing::AssertionFailure() << "cannot load " << name << ": " << loaded.getErrorMessage();

            // A load can succeed and still yield another count, for example an empty bank, so the
            // count is checked separately.
            if (bank.getNumPresets() != 1)
                return testing::AssertionFailure() << name << " holds " << bank.getNumPresets() << " presets instead of one";

            return testing::AssertionSuccess();
        }

        TemporaryHome home;
        juce::File folder;
    };

    //==============================================================================
    TEST_F (PresetBankFileTest, TheDataFolderIsFound)
    {
        // Guards every golden-file test: when the data folder is not found, this failure shows the
        // path that was searched.
        ASSERT_TRUE (dataFile ("OneDefaultPreset.nmb").existsAsFile()) << "looked in " << TestDataFolder::nextTo (__FILE__).getFullPathName();
    }

    TEST_F (PresetBankFileTest, WritesTheOneDefaultBankByteForByte)
    {
        PresetBank bank;
        auto preset = std::make_unique<BankPreset> ("01 Default");
        preset->addParam ("Velmora", 0.5f);
        // release() hands the preset to the bank, which owns it from then on.
        bank.addPreset (preset.release());

        ASSERT_TRUE (bank.saveToFile (file ("Bank.nmb")).wasOk());

        const auto written = FileBytes::read (file ("Bank.nmb"));
        // Comparing against both the golden file and the inline text keeps the two in step, so
        // loadOwnBank starts from the same bytes the golden file holds.
        EXPECT_EQ (written, FileBytes::read (dataFile ("OneDefaultPreset.nmb")));
        EXPECT_EQ (written, oneDefaultText());
        // saveToFile writes a copy without adopting it, so getFile stays the default juce::File of
        // a bank that was never loaded.
        EXPECT_EQ (bank.getFile(), juce::File()) << "saving must not adopt the file";
    }

    TEST_F (PresetBankFileTest, WritesListsTagsAndAuthorsByteForByte)
    {
        PresetBank bank;

        auto lead = std::make_unique<BankPreset> ("Lead \"Bright\"");
        // A line feed and a non-ASCII letter in the description test the writer's escaping and its
        // UTF-8 output.
        lead->setDescription (juce::String (juce::CharPointer_UTF8 ("Line 1\nLine 2 caf\xc3\xa9")));
        lead->addParam ("Velmora", 0.1f);
        lead->addParam ("Wet", 1.0f);
        lead->addParam ("Dry", 0.0f);
        // The trailing comma gives whatever tags the golden file fixes; the reload below must
        // match them field by field.
        lead->setTagsFromString ("Bright,");
        lead->getAuthor().setName ("Ann");
        lead->getAuthor().setEmail ("ann@example.com");
        lead->getAuthor().setWebsite ("https://example.com");
        lead->getAuthor().setBio ("Sound designer");
        bank.addPreset (lead.release());

        auto pad = std::make_unique<BankPreset> ("Pad");
        pad->addTag ("Soft");
        pad->getAuthor().setName ("Kim");
        bank.addPreset (pad.release());

        ASSERT_TRUE (bank.saveToFile (file ("Bank.nmb")).wasOk());
        // TwoPresets.nmb is the same golden file that LoadingReplacesAllPresets loads as input.
        EXPECT_EQ (FileBytes::read (file ("Bank.nmb")), FileBytes::read (dataFile ("TwoPresets.nmb")));

        PresetBank reloaded;
        ASSERT_TRUE (reloaded.loadFromFile (file ("Bank.nmb")).wasOk());
        ASSERT_EQ (reloaded.getNumPresets(), 2);

        // presetsEqual compares field by field, so the reload must give back what was written, not
        // just the same count.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE (PresetBank::presetsEqual (*bank.getPreset (i), *reloaded.getPreset (i))) << "preset " << i;
    }

    TEST_F (PresetBankFileTest, ReadsTheOneDefaultBank)
    {
        // loadFromFile refuses files it cannot write to, as AReadOnlyFileIsNotLoaded shows, so the
        // golden file is copied into the scratch folder instead of being loaded where it lies.
        ASSERT_TRUE (dataFile ("OneDefaultPreset.nmb").copyFileTo (file ("Copy.nmb")));

        PresetBank bank;
        ASSERT_TRUE (bank.loadFromFile (file ("Copy.nmb")).wasOk());

        ASSERT_EQ (bank.getNumPresets(), 1);
        const auto* preset = bank.getPreset (0);
        EXPECT_EQ (preset->getName(), "01 Default");
        EXPECT_EQ (preset->getDescription(), "");
        ASSERT_EQ (preset->getNumParams(), 1);
        EXPECT_EQ (preset->getParam (0)->getName(), "Velmora");
        EXPECT_EQ (preset->getParam (0)->getValue(), 0.5f);
        // The "tags": null in the file reads as no tags at all.
        EXPECT_EQ (preset->getNumTags(), 0);
        // Each "undefined" written for an empty author field reads back as an empty string.
        EXPECT_EQ (preset->getAuthor().getName(), "");
        EXPECT_EQ (preset->getAuthor().getEmail(), "");
        EXPECT_EQ (preset->getAuthor().getWebsite(), "");
        EXPECT_EQ (preset->getAuthor().getBio(), "");
        // Unlike saveToFile, a successful load adopts the file it read.
        EXPECT_EQ (bank.getFile(), file ("Copy.nmb"));
    }

    //==============================================================================
    TEST_F (PresetBankFileTest, EveryFloatComesBackExactly)
    {
        // The list includes boundary floats: the smallest normal, the smallest denormal, the
        // largest and epsilon. It also covers powers of two near the top of the signed 64-bit
        // range, 1e19 between 2^63 and 2^64, and 5e19 and 1e20 above 2^64. The literal 16777217.0f
        // already rounds to 16777216, and 3.0e-39f lies below the smallest normal, so it is a
        // denormal.
        const float values[] = {
            0.0f, 0.5f, 1.0f, -1.0f, 0.1f, 0.7f, 1.0f / 3.0f, 0.999f, 1.0e-7f, 123456.789f,
            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), std::numeric_limits<float>::epsilon(),
            0x1p62f, 0x1p63f, 1.0e19f, -1.0e19f, 5.0e19f, 1.0e20f, 16777217.0f, 3.0e-39f
        };

        PresetBank bank;
        auto preset = std::make_unique<BankPreset> ("Values");

        for (const auto value : values)
            preset->addParam (juce::String (value, 0, true), value);

        // One preset holds every value, so a single save and reload checks them all.
        bank.addPreset (preset.release());
        ASSERT_TRUE (bank.saveToFile (file ("Values.nmb")).wasOk());

        PresetBank reloaded;
        ASSERT_TRUE (reloaded.loadFromFile (file ("Values.nmb")).wasOk());
        ASSERT_EQ (reloaded.getNumPresets(), 1);
        const auto* readBack = reloaded.getPreset (0);
        ASSERT_EQ (readBack->getNumParams(), (int) std::size (values));

        // memcpy copies each float's bits without breaking aliasing rules, and equal bits mean the
        // very same float came back, not merely a near one.
        for (int i = 0; i < (int) std::size (values); ++i)
        {
            juce::uint32 expectedBits, actualBits;
            const auto actual = readBack->getParam (i)->getValue();
            std::memcpy (&expectedBits, &values[i], sizeof (float));
            std::memcpy (&actualBits, &actual, sizeof (float));
            EXPECT_EQ (actualBits, expectedBits) << "value " << values[i] << " came back as " << actual;
        }
    }

    TEST_F (PresetBankFileTest, NonFiniteValuesAreWrittenAsNullAndReadAsZero)
    {
        PresetBank bank;
        auto preset = std::make_unique<BankPreset> ("Broken");
        preset->addParam ("nan", std::numeric_limits<float>::quiet_NaN());
        preset->addParam ("inf", std::numeric_limits<float>::infinity());
        bank.addPreset (preset.release());

        ASSERT_TRUE (bank.saveToFile (file ("Broken.nmb")).wasOk());
        const auto text = FileBytes::read (file ("Broken.nmb"));
        // JSON has no NaN or infinity, so the writer puts null in their place.
        EXPECT_NE (text.find ("\"value\": null"), std::string::npos);

        PresetBank reloaded;
        ASSERT_TRUE (reloaded.loadFromFile (file ("Broken.nmb")).wasOk()) << "the bank must stay readable";
        ASSERT_EQ (reloaded.getNumPresets(), 1);
        ASSERT_EQ (reloaded.getPreset (0)->getNumParams(), 2);
        // A null value reads back as 0 for both the NaN and the infinity.
        EXPECT_EQ (reloaded.getPreset (0)->getParam (0)->getValue(), 0.0f);
        EXPECT_EQ (reloaded.getPreset (0)->getParam (1)->getValue(), 0.0f);
    }

    TEST_F (PresetBankFileTest, ABankSavedToItsOwnFileIsUnchangedAfterReloading)
    {
        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));

        // The name mixes non-ASCII text with double quotes, a backslash and a tab, all of which
        // the writer must escape and the reader must restore.
        auto extra = std::make_unique<BankPreset> (juce::String (juce::CharPointer_UTF8 ("Sm\xc3\xb8rrebr\xc3\xb8" "d \xf0\x9f\x8e\xb9 \"q\" \\ \t")));
        // CR LF and two control characters test the escaping of characters below space.
        extra->setDescription ("first line\r\nsecond line\a\x01");
        extra->addParam ("Velmora", 0.1f);
        extra->addParam ("", -0.75f);
        // The empty entry between the commas checks how the tag string's parts survive a round
        // trip.
        extra->setTagsFromString ("Keys, , Warm");
        extra->getAuthor().setName ("Ann");
        extra->getAuthor().setEmail ("ann@example.com");
        extra->getAuthor().setWebsite ("https://example.com");
        extra->getAuthor().setBio (juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac and \xf0\x9f\x98\x80")));
        bank.addPreset (extra.release());
        // A preset with an empty name and no fields must survive as well.
        bank.addPreset (std::make_unique<BankPreset> ("").release());

        // The edits make the bank differ from the contents of Own.nmb, which hasChangedSinceSaved
        // compares it with.
        EXPECT_TRUE (bank.hasChangedSinceSaved());
        // save() writes to the file the bank was loaded from, here Own.nmb.
        ASSERT_TRUE (bank.save().wasOk());
        EXPECT_FALSE (bank.hasChangedSinceSaved());

        PresetBank reloaded;
        ASSERT_TRUE (reloaded.loadFromFile (bank.getFile()).wasOk());
        // equals also compares the banks' files, as BanksFromDifferentFilesAreNotEqual shows, and
        // it is checked in both directions.
        EXPECT_TRUE (reloaded.equals (bank));
        EXPECT_TRUE (bank.equals (reloaded));
    }

    //==============================================================================
    struct AuthorCase
    {
        // Printed by PrintTo to name the case.
        const char* label;
        // The four fields set on the author before saving.
        const char* name;
        const char* email;
        const char* website;
        const char* bio;
        // The author object the saved file is expected to hold. It is compared after both are
        // re-serialized on one line, so spacing and line ends do not matter.
        const char* writtenAuthor;
        // The four fields expected after reading the saved file back.
        const char* readName;
        const char* readEmail;
        const char* readWebsite;
        const char* readBio;
    };

    // gtest prints a case through this overload, so output shows the label rather than the
    // struct's bytes.
    void PrintTo (const AuthorCase& c, std::ostream* os) { *os << c.label; }

    // The cases pin three rules. An empty field is written as "undefined", and a field holding
    // exactly "undefined" reads back empty. When the name reads back empty, the other fields read
    // back empty too. Matching is case-sensitive, so "Undefined" stays a real name.
    const AuthorCase authorCases[] = {
        { "empty author",
          "", "", "", "",
          R"({ "name": "undefined", "email": "undefined", "bio": "undefined", "website": "undefined" })",
          "", "", "", "" },
        { "full author",
          "Ann", "a@b.c", "https://x.y", "Bio",
          R"({ "name": "Ann", "email": "a@b.c", "bio": "Bio", "website": "https://x.y" })",
          "Ann", "a@b.c", "https://x.y", "Bio" },
        { "only a name",
          "Ann", "", "", "",
          R"({ "name": "Ann", "email": "undefined", "bio": "undefined", "website": "undefined" })",
          "Ann", "", "", "" },
        { "no name but other fields",
          "", "a@b.c", "https://x.y", "Bio",
          R"({ "name": "undefined", "email": "a@b.c", "bio": "Bio", "website": "https://x.y" })",
          "", "", "", "" },
        { "the word undefined in a field",
          "Ann", "undefined", "https://x.y", "undefined",
          R"({ "name": "Ann", "email": "undefined", "bio": "undefined", "website": "https://x.y" })",
          "Ann", "", "https://x.y", "" },
        { "the word undefined as the name",
          "undefined", "a@b.c", "", "",
          R"({ "name": "undefined", "email": "a@b.c", "bio": "undefined", "website": "undefined" })",
          "", "", "", "" },
        { "other letter case is a real name",
          "Undefined", "", "", "",
          R"({ "name": "Undefined", "email": "undefined", "bio": "undefined", "website": "undefined" })",
          "Undefined", "", "", "" },
    };

    class BankAuthorFileTest : public PresetBankFileTest,
                               public testing::WithParamInterface<AuthorCase> {};

    TEST_P (BankAuthorFileTest, WritesUndefinedForEmptyFieldsAndReadsOnlyNamedAuthors)
    {
        const auto& c = GetParam();

        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));
        // The reference points into the bank's own preset, so the setters edit the bank directly.
        auto& author = bank.getPreset (0)->getAuthor();
        author.setName (c.name);
        author.setEmail (c.email);
        author.setWebsite (c.website);
        author.setBio (c.bio);

        // save() rewrites Own.nmb, the file loadOwnBank adopted.
        ASSERT_TRUE (bank.save().wasOk()) << c.label;

        // Compare the author object by content; its layout is checked by the golden files.
        juce::var written;
        ASSERT_TRUE (juce::JSON::parse (bank.getFile().loadFileAsString(), written).wasOk()) << c.label;
        // Indexing a juce::var reaches the first preset's author object in the parsed text.
        const auto writtenAuthor = written["presets"][0]["author"];
        const auto expectedAuthor = juce::JSON::parse (c.writtenAuthor);
        // Both objects are serialized on one line, so only their content and member order are
        // compared.
        EXPECT_EQ (juce::JSON::toString (writtenAuthor, true), juce::JSON::toString (expectedAuthor, true)) << c.label;

        PresetBank reloaded;
        ASSERT_TRUE (reloaded.loadFromFile (bank.getFile()).wasOk()) << c.label;
        ASSERT_EQ (reloaded.getNumPresets(), 1) << c.label;
        const auto& readAuthor = reloaded.getPreset (0)->getAuthor();
        EXPECT_EQ (readAuthor.getName(), juce::String (c.readName)) << c.label;
        EXPECT_EQ (readAuthor.getEmail(), juce::String (c.readEmail)) << c.label;
        EXPECT_EQ (readAuthor.getWebsite(), juce::String (c.readWebsite)) << c.label;
        EXPECT_EQ (readAuthor.getBio(), juce::String (c.readBio)) << c.label;

        // survives is true only when every field reads back as it was set. In "the word undefined
        // in a field", the email "undefined" reads back as "", so survives is false. The bank
        // still holds "undefined" and so differs from its file right after saving.
        const auto survives = juce::String (c.name) == c.readName && juce::String (c.email) == c.readEmail
                           && juce::String (c.website) == c.readWebsite && juce::String (c.bio) == c.readBio;
        // Example: "full author" survives, so hasChangedSinceSaved is false. "no name but other
        // fields" loses every field, so it is true.
        EXPECT_EQ (bank.hasChangedSinceSaved(), ! survives) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Authors, BankAuthorFileTest, testing::ValuesIn (authorCases));

    //==============================================================================
    struct ForgivingCase
    {
        const char* label;
        const char* text;
        // Runs on the bank after a successful load. An ASSERT inside it returns from the lambda
        // only, and gtest still records the failure.
        std::function<void (const PresetBank&)> check;
    };

    void PrintTo (const ForgivingCase& c, std::ostream* os) { *os << c.label; }

    // Each text is valid enough to load, and the reader keeps what it can use. Compare {"presets":
    // [1, 2]}, which loads as an empty bank, with {"presets": []}, which the failing cases refuse.
    const ForgivingCase forgivingCases[] = {
        { "non-object presets are skipped",
          R"({"presets": [1, "two", null, true, [{"name": "in an array"}], {"name": "A"}]})",
          [] (const PresetBank& b) { ASSERT_EQ (b.getNumPresets(), 1); EXPECT_EQ (b.getPreset (0)->getName(), "A"); } },
        { "only non-object presets leave an empty bank",
          R"({"presets": [1, 2]})",
          [] (const PresetBank& b) { EXPECT_EQ (b.getNumPresets(), 0); } },
        { "missing members read as empty",
          R"({"presets": [{}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              const auto* p = b.getPreset (0);
              EXPECT_EQ (p->getName(), ""); EXPECT_EQ (p->getDescription(), "");
              EXPECT_EQ (p->getNumParams(), 0); EXPECT_EQ (p->getNumTags(), 0); EXPECT_EQ (p->getAuthor().getName(), ""); } },
        { "non-object params are skipped, a missing value is 0",
          R"({"presets": [{"params": [0.5, "x", {"name": "A"}, [1], {"name": "B", "value": 0.25}, {"value": 2}]}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              const auto* p = b.getPreset (0);
              ASSERT_EQ (p->getNumParams(), 3);
              EXPECT_EQ (p->getParam (0)->getName(), "A"); EXPECT_EQ (p->getParam (0)->getValue(), 0.0f);
              EXPECT_EQ (p->getParam (1)->getName(), "B"); EXPECT_EQ (p->getParam (1)->getValue(), 0.25f);
              // A parameter object without a name gets an empty name and keeps its value.
              EXPECT_EQ (p->getParam (2)->getName(), ""); EXPECT_EQ (p->getParam (2)->getValue(), 2.0f); } },
        { "values of other types are converted",
          R"({"presets": [{"params": [{"name": "s", "value": "0.75"}, {"name": "t", "value": true}, {"name": "i", "value": 3}, {"name": "huge", "value": 1e300}, {"name": "o", "value": {}}]}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              const auto* p = b.getPreset (0);
              ASSERT_EQ (p->getNumParams(), 5);
              EXPECT_EQ (p->getParam (0)->getValue(), 0.75f);
              EXPECT_EQ (p->getParam (1)->getValue(), 1.0f);
              EXPECT_EQ (p->getParam (2)->getValue(), 3.0f);
              // 1e300 is too large for a float, so converting it gives infinity.
              EXPECT_EQ (p->getParam (3)->getValue(), std::numeric_limits<float>::infinity());
              // An object as a value reads as 0, like a missing value.
              EXPECT_EQ (p->getParam (4)->getValue(), 0.0f); } },
        { "non-object tags are skipped, a missing name is an empty tag",
          R"({"presets": [{"tags": ["loose", {"name": "A"}, 3, {}, {"name": "B"}]}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              const auto* p = b.getPreset (0);
              ASSERT_EQ (p->getNumTags(), 3);
              // tagsAsString joins the tags with ", ", so the empty tag read from {} shows as the
              // gap between A and B.
              EXPECT_EQ (p->tagsAsString(), "A, , B"); } },
        { "params and tags that are not arrays are ignored",
          R"({"presets": [{"params": {"name": "A"}, "tags": "A, B"}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              EXPECT_EQ (b.getPreset (0)->getNumParams(), 0); EXPECT_EQ (b.getPreset (0)->getNumTags(), 0); } },
        { "an author that is not an object stays empty",
          R"({"presets": [{"author": "Ann"}, {"author": 5}, {"author": ["Ann"]}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 3);
              for (int i = 0; i < 3; ++i)
                  EXPECT_EQ (b.getPreset (i)->getAuthor().getName(), "") << "preset " << i; } },
        { "numbers as names read as text",
          R"({"presets": [{"name": 5, "description": 1.5}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              // Numbers in text members are turned into their text.
              EXPECT_EQ (b.getPreset (0)->getName(), "5"); EXPECT_EQ (b.getPreset (0)->getDescription(), "1.5"); } },
        { "an upper-case escape and a single-quoted string",
          R"({"presets": [{"name": "caf\u00E9", "description": 'single'}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              // The reader accepts the escape with upper-case hex digits and also takes a
              // single-quoted string as a string.
              EXPECT_EQ (b.getPreset (0)->getName(), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
              EXPECT_EQ (b.getPreset (0)->getDescription(), "single"); } },
        { "members in another order and unknown members",
          R"({"extra": 1, "presets": [{"author": {"website": "w", "name": "N"}, "unknown": [], "name": "A"}]})",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              EXPECT_EQ (b.getPreset (0)->getName(), "A");
              EXPECT_EQ (b.getPreset (0)->getAuthor().getName(), "N");
              EXPECT_EQ (b.getPreset (0)->getAuthor().getWebsite(), "w");
              EXPECT_EQ (b.getPreset (0)->getAuthor().getEmail(), ""); } },
        { "line feeds instead of CR LF",
          "{\n \"presets\": [\n  {\"name\": \"A\"}\n ]\n}\n",
          [] (const PresetBank& b) { ASSERT_EQ (b.getNumPresets(), 1); EXPECT_EQ (b.getPreset (0)->getName(), "A"); } },
        { "bytes that UTF-8 forbids read the whole file as Windows-1252, never as what they stand for",
          "{\"presets\": [{\"name\": \"x\xed\xa0\x80\xc0\xafy\", \"nam\xc1\xa5\": \"overlong\"}]}",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              // The expected name is every byte of the file read as Windows-1252, then stored as
              // UTF-8.
              EXPECT_EQ (b.getPreset (0)->getName(), juce::String (juce::CharPointer_UTF8 ("x\xc3\xad\xc2\xa0\xe2\x82\xac\xc3\x80\xc2\xafy"))); } },
        { "UTF-8 at the edges of what the standard allows reads as UTF-8",
          "{\"presets\": [{\"name\": \"\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf\"}]}",
          [] (const PresetBank& b) {
              ASSERT_EQ (b.getNumPresets(), 1);
              // These bytes are valid UTF-8, so no fallback happens and the name keeps its bytes.
              EXPECT_EQ (b.getPreset (0)->getName(), juce::String (juce::CharPointer_UTF8 ("\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf"))); } },
    };

    class BankForgivingReadTest : public PresetBankFileTest,
                                  public testing::WithParamInterface<ForgivingCase> {};

    TEST_P (BankForgivingReadTest, ReadsWhatItCanWithoutError)
    {
        const auto& c = GetParam();
        FileBytes::write (file ("Odd.nmb"), c.text);

        PresetBank bank;
        // A bank that already holds a preset and has a file of its own shows that the odd text
        // replaces both.
        ASSERT_TRUE (loadOwnBank (bank));

        const auto result = bank.loadFromFile (file ("Odd.nmb"));
        ASSERT_TRUE (result.wasOk()) << c.label << ": " << result.getErrorMessage();
        // Even a lenient load adopts the file it read.
        EXPECT_EQ (bank.getFile(), file ("Odd.nmb")) << c.label;
        c.check (bank);
    }

    INSTANTIATE_TEST_SUITE_P (Texts, BankForgivingReadTest, testing::ValuesIn (forgivingCases));

    //==============================================================================
    struct FailingReadCase
    {
        const char* label;
        std::string text;
        // Holds either an exact message or nullptr.
        const char* message;   // nullptr: the JSON parser's own message
    };

    void PrintTo (const FailingReadCase& c, std::ostream* os) { *os << c.label; }

    // Texts that parse, or are empty or whitespace only, but lack a non-empty lower-case "presets"
    // array under an object root get this message rather than a parser error.
    const char* const noPresets = "Json error: presets array couldn't load";

    // For nullptr cases the bank must pass on exactly what juce::JSON::parse reports for the same
    // text. The depth cases name a limit of 256 levels, both for 100000 bare brackets and for 300
    // brackets inside a preset's name.
    const FailingReadCase failingReadCases[] = {
        { "array root",               R"([{"presets": [{"name": "A"}]}])",  noPresets },
        { "empty array root",         "[]",                                 noPresets },
        { "whitespace only",          " \r\n\t  \n",                        noPresets },
        { "empty file",               "",                                   noPresets },
        { "empty object",             "{}",                                 noPresets },
        { "presets empty",            R"({"presets": []})",                 noPresets },
        { "presets an object",        R"({"presets": {"name": "A"}})",      noPresets },
        { "presets a string",         R"({"presets": "A"})",                noPresets },
        { "presets in other case",    R"({"Presets": [{"name": "A"}]})",    noPresets },
        { "unclosed array",           R"({"presets": [)",                   nullptr },
        { "a string root",            R"("presets")",                       nullptr },
        { "missing comma",            R"({"presets": [{"name": "A"} {"name": "B"}]})", nullptr },
        { "bad unicode escape",       R"({"presets": [{"name": "\uZZZZ"}]})", nullptr },
        { "escaped zero character",   R"({"presets": [{"name": "\u0000"}]})", nullptr },
        { "text after a backslash ends", "{\"presets\": [{\"name\": \"\\", nullptr },
        { "nested far too deep",      std::string (100000, '[') + std::string (100000, ']'), "Json error: nested deeper than 256 levels" },
        { "deep inside a bank",       "{\"presets\": [{\"name\": " + std::string (300, '[') + "]}]}", "Json error: nested deeper than 256 levels" },
    };

    class BankFailingReadTest : public PresetBankFileTest,
                                public testing::WithParamInterface<FailingReadCase> {};

    TEST_P (BankFailingReadTest, FailsAndLeavesTheBankAsItWas)
    {
        const auto& c = GetParam();
        FileBytes::write (file ("Bad.nmb"), c.text);

        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));

        const auto result = bank.loadFromFile (file ("Bad.nmb"));
        ASSERT_TRUE (result.failed()) << c.label;

        // A fixed message is compared as it is; otherwise the parser's own message for the same
        // text is the expectation.
        if (c.message != nullptr)
        {
            EXPECT_EQ (result.getErrorMessage(), juce::String (c.message)) << c.label;
        }
        else
        {
            juce::var ignored;
            // Parsing the file's text with juce::JSON directly gives the message to expect and
            // also proves that the text is invalid for the parser.
            const auto parserResult = juce::JSON::parse (file ("Bad.nmb").loadFileAsString(), ignored);
            ASSERT_TRUE (parserResult.failed()) << c.label;
            EXPECT_EQ (result.getErrorMessage(), parserResult.getErrorMessage()) << c.label;
        }

        // A failed load keeps the bank's file and its one preset.
        EXPECT_EQ (bank.getFile(), file ("Own.nmb")) << c.label;
        ASSERT_EQ (bank.getNumPresets(), 1) << c.label;
        EXPECT_EQ (bank.getPreset (0)->getName(), "01 Default") << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Texts, BankFailingReadTest, testing::ValuesIn (failingReadCases));

    TEST_F (PresetBankFileTest, AMissingFileOrAFolderIsNotLoaded)
    {
        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));

        // A missing file, a directory and the default juce::File with no path all give the same
        // message.
        for (const auto& target : { file ("Missing.nmb"), folder, juce::File() })
        {
            const auto result = bank.loadFromFile (target);
            EXPECT_EQ (result.getErrorMessage(), "File doesn't exists") << target.getFullPathName();
        }

        // None of the three loads changed the bank.
        EXPECT_EQ (bank.getFile(), file ("Own.nmb"));
        EXPECT_EQ (bank.getNumPresets(), 1);
    }

    TEST_F (PresetBankFileTest, ABankFileCutShortAnywhereIsRefusedAndChangesNothing)
    {
        PresetBank source;
        auto first = makePreset ("A");
        first->setDescription ("First one");
        first->addTag ("drums");
        first->addTag ("loud");
        source.addPreset (first.release());
        source.addPreset (makePreset ("B").release());
        ASSERT_TRUE (source.saveToFile (file ("Whole.nmb")).wasOk());

        // The saved text of two presets is the source for every cut below.
        const auto whole = FileBytes::read (file ("Whole.nmb"));
        // The text ends at this brace, as oneDefaultText shows with no line end after it. A cut of
        // length lastBrace therefore lacks only that last brace.
        const auto lastBrace = whole.rfind ('}');
        ASSERT_NE (lastBrace, std::string::npos);

        // before is loaded from the same Own.nmb, so equals compares both the presets and the
        // file.
        PresetBank bank, before;
        ASSERT_TRUE (loadOwnBank (bank));
        ASSERT_TRUE (loadOwnBank (before));

        // Every cut, from an empty file to one that stops just before the closing brace.
        for (size_t length = 0; length <= lastBrace; ++length)
        {
            FileBytes::write (file ("Cut.nmb"), whole.substr (0, length));
            EXPECT_TRUE (bank.loadFromFile (file ("Cut.nmb")).failed()) << "cut after " << length << " bytes";
            // Each refused load must leave the bank exactly as before, even though it is the same
            // bank every time.
            EXPECT_TRUE (bank.equals (before)) << "cut after " << length << " bytes";
        }

        // The whole text loads, which shows that the cuts failed because they were cut short.
        FileBytes::write (file ("Cut.nmb"), whole);
        ASSERT_TRUE (bank.loadFromFile (file ("Cut.nmb")).wasOk());
        ASSERT_EQ (bank.getNumPresets(), 2);
        EXPECT_TRUE (PresetBank::presetsEqual (*bank.getPreset (0), *source.getPreset (0)));
        EXPECT_TRUE (PresetBank::presetsEqual (*bank.getPreset (1), *source.getPreset (1)));
    }

    TEST_F (PresetBankFileTest, LoadingReplacesAllPresets)
    {
        PresetBank bank;
        ASSERT_TRUE (dataFile ("TwoPresets.nmb").copyFileTo (file ("Two.nmb")));
        ASSERT_TRUE (bank.loadFromFile (file ("Two.nmb")).wasOk());
        ASSERT_EQ (bank.getNumPresets(), 2);

        // The second load leaves only the new file's one preset, not three.
        ASSERT_TRUE (loadOwnBank (bank));
        ASSERT_EQ (bank.getNumPresets(), 1);
        EXPECT_EQ (bank.getPreset (0)->getName(), "01 Default");
        EXPECT_EQ (bank.getFile(), file ("Own.nmb"));
    }

    //==============================================================================
    struct ExtensionCase
    {
        const char* fileName;
        bool accepted;
    };

    void PrintTo (const ExtensionCase& c, std::ostream* os) { *os << c.fileName; }

    // Only ".nmb" in lower case is accepted for saving, although loading takes any case, as
    // AnUpperCaseExtensionLoads shows.
    const ExtensionCase extensionCases[] = {
        { "Bank.nmb", true }, { "Bank.NMB", false }, { "Bank.Nmb", false }, { "Bank", false },
        { "Bank.nmbx", false }, { "Bank.nmb.bak", false }, { "Bank.json", false }, { "Bank.nmp", false },
    };

    class BankExtensionTest : public PresetBankFileTest,
                              public testing::WithParamInterface<ExtensionCase> {};

    TEST_P (BankExtensionTest, SavesOnlyWithTheExactLowerCaseExtension)
    {
        const auto& c = GetParam();
        PresetBank bank;
        bank.addPreset (makePreset ("A").release());

        const auto result = bank.saveToFile (file (c.fileName));

        if (c.accepted)
        {
            EXPECT_TRUE (result.wasOk()) << c.fileName;
            EXPECT_TRUE (file (c.fileName).existsAsFile()) << c.fileName;
        }
        else
        {
            EXPECT_EQ (result.getErrorMessage(), "File to save must have extension: .nmb") << c.fileName;
            // A refused name is rejected before anything is written.
            EXPECT_FALSE (file (c.fileName).exists()) << c.fileName;
        }
    }

    INSTANTIATE_TEST_SUITE_P (Names, BankExtensionTest, testing::ValuesIn (extensionCases));

    TEST_F (PresetBankFileTest, AnUpperCaseExtensionLoads)
    {
        FileBytes::write (file ("Shouting.NMB"), oneDefaultText());

        PresetBank bank;
        // The extension check for loading ignores letter case.
        ASSERT_TRUE (bank.loadFromFile (file ("Shouting.NMB")).wasOk());
        EXPECT_EQ (bank.getNumPresets(), 1);
        EXPECT_EQ (bank.getFile(), file ("Shouting.NMB"));
    }

    //==============================================================================
    TEST_F (PresetBankFileTest, WritingReplacesTheWholeOldText)
    {
        PresetBank big;

        // 200 presets make the first text longer than the 16384 bytes named below.
        for (int i = 0; i < 200; ++i)
            big.addPreset (makePreset ("Preset " + juce::String (i)).release());

        ASSERT_TRUE (big.saveToFile (file ("Bank.nmb")).wasOk());
        // The second, shorter save must replace the whole text, with no tail of the old one left
        // behind.
        ASSERT_GT (file ("Bank.nmb").getSize(), 16384) << "larger than the output buffer";

        PresetBank small;
        auto preset = std::make_unique<BankPreset> ("01 Default");
        preset->addParam ("Velmora", 0.5f);
        small.addPreset (preset.release());
        ASSERT_TRUE (small.saveToFile (file ("Bank.nmb")).wasOk());

        EXPECT_EQ (FileBytes::read (file ("Bank.nmb")), oneDefaultText());
        // The first count skips hidden files and the second includes them. Both must be 1, so no
        // hidden temporary file remains either.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file is left";
    }

    TEST_F (PresetBankFileTest, AnEmptyBankIsWrittenAsNullAndReadsBackEmpty)
    {
        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));
        // Removing the only preset leaves the bank empty.
        bank.removePreset (bank.getPreset (0));

        ASSERT_TRUE (bank.save().wasOk());
        // An empty bank is written with "presets": null, not an empty array.
        EXPECT_EQ (FileBytes::read (file ("Own.nmb")), "{\r\n  \"presets\": null\r\n}");
        // The empty bank now matches its file.
        EXPECT_FALSE (bank.hasChangedSinceSaved());

        PresetBank reloaded;
        // reloaded starts with one preset from Other.nmb, so hasPresets being false shows that
        // loading the null bank cleared it. A null "presets" loads, while [] is refused.
        ASSERT_TRUE (loadOwnBank (reloaded, "Other.nmb"));
        ASSERT_TRUE (reloaded.loadFromFile (file ("Own.nmb")).wasOk());
        EXPECT_FALSE (reloaded.hasPresets());
        EXPECT_EQ (reloaded.getFile(), file ("Own.nmb"));

        // Saving the reloaded empty bank to the file it adopted gives the same text again.
        ASSERT_TRUE (reloaded.save().wasOk());
        EXPECT_EQ (FileBytes::read (file ("Own.nmb")), "{\r\n  \"presets\": null\r\n}");
    }

    TEST_F (PresetBankFileTest, WholeNumbersBeyond64BitsReadAsTheNearestDouble)
    {
        // The whole numbers lie beyond 64-bit integers; the last is a small control value.
        FileBytes::write (file ("Big.nmb"), R"({"presets": [{"name": "Big", "params": [)"
                                             R"({"name": "a", "value": 123456789012345678901234567890},)"
                                             R"({"name": "b", "value": -18446744073709551616},)"
                                             R"({"name": "c", "value": 7}]}]})");
        PresetBank bank;
        ASSERT_TRUE (bank.loadFromFile (file ("Big.nmb")).wasOk());

        const auto* preset = bank.getPreset (0);
        ASSERT_NE (preset, nullptr);
        ASSERT_EQ (preset->getNumParams(), 3);
        // The parser keeps the nearest double, 1.2345678901234568e29, and that is then converted
        // to a float.
        EXPECT_EQ (preset->getParam (0)->getValue(), (float) 1.2345678901234568e29);
        // -2^64 lies just past both 64-bit integer types, yet it is exact as a double and as a
        // float.
        EXPECT_EQ (preset->getParam (1)->getValue(), -18446744073709551616.0f);
        EXPECT_EQ (preset->getParam (2)->getValue(), 7.0f);
    }

    //==============================================================================
    struct SpecialFileCase
    {
        const char* label;
        // Creates the special file at the path it is given.
        std::function<void (const juce::File&)> make;
        // The message prefix; the test appends the file's full path.
        const char* message;
    };

    void PrintTo (const SpecialFileCase& c, std::ostream* os) { *os << c.label; }

    // An ASSERT here returns from this helper only; gtest still records the failure.
    void makeLink (const juce::File& link, const char* target)
    {
        ASSERT_EQ (symlink (target, link.getFullPathName().toRawUTF8()), 0) << std::strerror (errno);
    }

    // Each would block, never end or fill the memory if it were read like a file.
    const SpecialFileCase specialFileCases[] = {
        { "a FIFO",                [] (const juce::File& f) { ASSERT_EQ (mkfifo (f.getFullPathName().toRawUTF8(), 0666), 0); }, "Not a regular file: " },
        { "a link to /dev/zero",   [] (const juce::File& f) { makeLink (f, "/dev/zero"); },                                       "Not a regular file: " },
        { "a link to /dev/urandom", [] (const juce::File& f) { makeLink (f, "/dev/urandom"); },                                   "Not a regular file: " },
        { "a huge sparse file",    [] (const juce::File& f) { FileBytes::write (f, ""); ASSERT_EQ (truncate (f.getFullPathName().toRawUTF8(), (off_t) 4 * 1024 * 1024 * 1024), 0); },
                                   "File is larger than 8388608 bytes: " },
        { "one byte over the limit", [] (const juce::File& f) { FileBytes::write (f, oneDefaultText() + std::string ((size_t) PresetBank::maximumFileSize + 1 - oneDefaultText().size(), ' ')); },
                                   "File is larger than 8388608 bytes: " },
    };

    class BankSpecialFileTest : public PresetBankFileTest,
                                public testing::WithParamInterface<SpecialFileCase> {};

    TEST_P (BankSpecialFileTest, IsRefusedWithAClearMessageAndChangesNothing)
    {
        const auto& c = GetParam();
        // Every kind uses the same .nmb name, so only what the file is decides the outcome.
        const auto special = file ("x.nmb");

        // The special file is made before loadOwnBank writes Own.nmb beside it.
        c.make (special);

        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));

        // The load runs on another thread, so a blocking open or read shows up as a timeout
        // instead of hanging the whole suite.
        auto loading = std::async (std::launch::async, [&] { return bank.loadFromFile (special); });

        // Ten seconds is the wait allowed before the load counts as blocked.
        if (loading.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
        {
            ADD_FAILURE() << c.label << ": the load blocked";

            // A reader blocked on a FIFO is let go by a writer that comes and goes.
            const auto writer = open (special.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);

            // A failed open leaves nothing to close.
            if (writer >= 0)
                close (writer);
        }

        // get() waits for the load to finish; without releasing a blocked FIFO reader first, it
        // could wait forever.
        const auto result = loading.get();

        // The message ends with the path of the refused file.
        EXPECT_EQ (result.getErrorMessage(), c.message + special.getFullPathName()) << c.label;
        EXPECT_EQ (bank.getFile(), file ("Own.nmb")) << c.label;
        ASSERT_EQ (bank.getNumPresets(), 1) << c.label;
        EXPECT_EQ (bank.getPreset (0)->getName(), "01 Default") << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Kinds, BankSpecialFileTest, testing::ValuesIn (specialFileCases));

    TEST_F (PresetBankFileTest, ABankAtTheSizeLimitAndALinkToABankAreRead)
    {
        // The file is exactly maximumFileSize bytes, so the limit includes its last byte, while
        // one byte more is refused above.
        FileBytes::write (file ("Full.nmb"), oneDefaultText() + std::string ((size_t) PresetBank::maximumFileSize - oneDefaultText().size(), ' '));
        // A link to a regular file is followed and read, unlike links to devices.
        makeLink (file ("Link.nmb"), file ("Full.nmb").getFullPathName().toRawUTF8());

        for (const auto* name : { "Full.nmb", "Link.nmb" })
        {
            PresetBank bank;
            ASSERT_TRUE (bank.loadFromFile (file (name)).wasOk()) << name;
            ASSERT_EQ (bank.getNumPresets(), 1) << name;
            EXPECT_EQ (bank.getPreset (0)->getName(), "01 Default") << name;
        }
    }

    //==============================================================================
    struct SaveSizeCase
    {
        const char* label;
        juce::juce_wchar letter;    // fills the one preset's description
        int bytesPerLetter;         // as the writer stores it
        int bytesBeyondRoom;        // added to the room left before dividing it into letters
        // Whether the save is expected to succeed.
        bool saves;
    };

    void PrintTo (const SaveSizeCase& c, std::ostream* os) { *os << c.label; }

    // Example with a room of 600 bytes: Cyrillic without extra bytes gives 100 letters at 6 bytes,
    // which exactly fills the limit. With 6 extra bytes it gives 101 letters and 6 bytes over. The
    // UTF-8 description stays far smaller either way.
    const SaveSizeCase saveSizeCases[] = {
        { "ASCII exactly at the limit", 'a', 1, 0, true },
        { "ASCII one byte over the limit", 'a', 1, 1, false },
        { "Cyrillic escaped to just under the limit", 0x0434, 6, 0, true },
        { "Cyrillic within the limit in UTF-8 but over it escaped", 0x0434, 6, 6, false },
    };

    class BankSaveSizeTest : public PresetBankFileTest,
                             public testing::WithParamInterface<SaveSizeCase> {};

    // Saving the one-preset bank to a scratch file measures the text without a description.
    TEST_P (BankSaveSizeTest, SavesOnlyWhatItCanLoadAgainAndOtherwiseKeepsTheOldFile)
    {
        const auto& c = GetParam();

        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));
        const auto oldText = FileBytes::read (file ("Own.nmb"));
        auto& preset = *bank.getPreset (0);

        // The text without a description, then as many letters as the room left holds.
        ASSERT_TRUE (bank.saveToFile (file ("Measure.nmb")).wasOk());
        const auto withoutDescription = file ("Measure.nmb").getSize();
        // The measuring file is deleted so that the folder holds only Own.nmb when a failed save
        // is checked.
        ASSERT_TRUE (file ("Measure.nmb").deleteFile());

        const auto room = PresetBank::maximumFileSize - withoutDescription;
        // Integer division rounds down. Zero extra bytes stays at or under the limit, and
        // bytesPerLetter extra bytes gives one letter too many.
        const auto letters = (int) ((room + c.bytesBeyondRoom) / c.bytesPerLetter);
        const auto size = withoutDescription + (juce::int64) letters * c.bytesPerLetter;
        preset.setDescription (juce::String::repeatedString (juce::String::charToString (c.letter), letters));
        // Checks that the arithmetic gives the side of the limit the case names.
        ASSERT_EQ (size <= PresetBank::maximumFileSize, c.saves) << c.label;
        // Even in the failing cases the description alone is below the limit, so a refusal rests
        // on the size of the written text.
        ASSERT_LT ((juce::int64) preset.getDescription().getNumBytesAsUTF8(), PresetBank::maximumFileSize) << c.label;

        const auto result = bank.save();

        if (c.saves)
        {
            ASSERT_TRUE (result.wasOk()) << c.label << ": " << result.getErrorMessage();
            // The exact size confirms that each letter takes bytesPerLetter bytes in the file.
            EXPECT_EQ (file ("Own.nmb").getSize(), size) << c.label;

            PresetBank reloaded;
            ASSERT_TRUE (reloaded.loadFromFile (file ("Own.nmb")).wasOk()) << c.label;
            EXPECT_TRUE (reloaded.equals (bank)) << c.label;
        }
        else
        {
            // The refusal reports the size the text would have had.
            EXPECT_EQ (result.getErrorMessage(), "The bank is too large to save: " + juce::String (size)
                                                 + " bytes, more than the 8388608 bytes a bank file may hold") << c.label;
            // A refused save keeps the old file byte for byte.
            EXPECT_EQ (FileBytes::read (file ("Own.nmb")), oldText) << c.label;
            EXPECT_FALSE (bank.saveToFile (file ("New.nmb")).wasOk()) << c.label;
            EXPECT_FALSE (file ("New.nmb").exists()) << c.label;
            // No temporary file may remain after a refused save.
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << c.label << ": a temporary file was left";
        }
    }

    INSTANTIATE_TEST_SUITE_P (Sizes, BankSaveSizeTest, testing::ValuesIn (saveSizeCases));

    TEST_F (PresetBankFileTest, HasChangedSinceSavedFollowsTheFile)
    {
        PresetBank bank;
        // A bank with no file counts as changed.
        EXPECT_TRUE (bank.hasChangedSinceSaved()) << "never loaded";

        ASSERT_TRUE (loadOwnBank (bank));
        // Right after loading, the bank matches its file.
        EXPECT_FALSE (bank.hasChangedSinceSaved()) << "just loaded";

        bank.getPreset (0)->addTag ("New");
        EXPECT_TRUE (bank.hasChangedSinceSaved()) << "edited";

        ASSERT_TRUE (bank.save().wasOk());
        EXPECT_FALSE (bank.hasChangedSinceSaved()) << "saved";

        // hasChangedSinceSaved compares the bank with what its file holds now, so a file that
        // cannot be read counts as a change.
        FileBytes::write (file ("Own.nmb"), "not json");
        EXPECT_TRUE (bank.hasChangedSinceSaved()) << "file unreadable";

        ASSERT_TRUE (file ("Own.nmb").deleteFile());
        EXPECT_TRUE (bank.hasChangedSinceSaved()) << "file gone";
    }

    TEST_F (PresetBankFileTest, BanksFromDifferentFilesAreNotEqual)
    {
        PresetBank first, second, third;
        ASSERT_TRUE (loadOwnBank (first, "First.nmb"));
        ASSERT_TRUE (loadOwnBank (second, "Second.nmb"));
        // third reads the same file as first, so it has the same presets and the same file.
        ASSERT_TRUE (third.loadFromFile (file ("First.nmb")).wasOk());

        // first and second hold the same presets but come from different files, so they are not
        // equal.
        EXPECT_FALSE (first.equals (second));
        EXPECT_TRUE (first.equals (third));
    }

    //==============================================================================
    TEST_F (PresetBankFileTest, SaveWithoutAFileWritesTheFactoryBank)
    {
        PresetBank bank;
        bank.addPreset (makePreset ("A").release());

        // Without a file of its own, save() writes FactoryBank.nmb into the preset folder.
        ASSERT_TRUE (bank.save().wasOk());

        const auto factory = presetFolder().getChildFile ("FactoryBank.nmb");
        ASSERT_TRUE (factory.existsAsFile());
        // The factory bank is not adopted, so the bank stays without a file and still counts as
        // changed.
        EXPECT_EQ (bank.getFile(), juce::File());
        EXPECT_TRUE (bank.hasChangedSinceSaved());

        PresetBank reloaded;
        ASSERT_TRUE (reloaded.loadFromFile (factory).wasOk());
        ASSERT_EQ (reloaded.getNumPresets(), 1);
        EXPECT_TRUE (PresetBank::presetsEqual (*reloaded.getPreset (0), *bank.getPreset (0)));
    }

    TEST_F (PresetBankFileTest, SaveNeverWritesAtTheRootWhenThePresetFolderCannotBeMade)
    {
        // A plain file where the Music folder belongs keeps the preset folder from being made.
        FileBytes::write (juce::File (home.getPath()).getChildFile ("Music"), "in the way");
        // An empty string from getPresetsFolder shows the folder could not be made.
        ASSERT_EQ (PresetPaths().getPresetsFolder(), juce::String());

        // The root is checked only when no such file existed before, so an existing one cannot
        // make the test fail.
        const juce::File atRoot ("/FactoryBank.nmb");
        const auto existedBefore = atRoot.exists();

        PresetBank bank;
        bank.addPreset (makePreset ("A").release());
        const auto result = bank.save();

        EXPECT_TRUE (result.failed());
        // With no preset folder, save() fails instead of writing at a path built from an empty
        // folder.
        EXPECT_EQ (result.getErrorMessage(), "Preset folder can't be created, so the factory bank can't be saved");

        if (! existedBefore)
        {
            EXPECT_FALSE (atRoot.exists());
        }
    }

    //==============================================================================
    // Root ignores permission bits, so these run as the unprivileged user when started as root.
    class PresetBankPermissionTest : public PresetBankFileTest
    {
    protected:
        // Every permission test starts with a bank loaded from Own.nmb and keeps that file's text
        // to compare with later.
        void SetUp() override
        {
            PresetBankFileTest::SetUp();
            ASSERT_TRUE (loadOwnBank (bank));
            ownText = FileBytes::read (file ("Own.nmb"));
        }

        PresetBank bank;
        std::string ownText;
    };

    TEST_F (PresetBankPermissionTest, AReadOnlyFileIsNotLoaded)
    {
        FileBytes::write (file ("ReadOnly.nmb"), oneDefaultText());
        // The mode is set before the user changes, while the test can still set it.
        chmod (file ("ReadOnly.nmb").getFullPathName().toRawUTF8(), 0444);

        ScopedUnprivilegedUser user;

        // Root would ignore the mode, so the test is skipped instead of passing without effect.
        if (! user.isUnprivileged())
            GTEST_SKIP() << "cannot leave root";

        // Editing before the load shows that a failed load discards nothing: the name stays
        // "Edited".
        bank.getPreset (0)->setName ("Edited");
        const auto result = bank.loadFromFile (file ("ReadOnly.nmb"));

        // This loading message names no path, unlike the save messages.
        EXPECT_EQ (result.getErrorMessage(), "File can't be written to");
        EXPECT_EQ (bank.getFile(), file ("Own.nmb"));
        EXPECT_EQ (bank.getPreset (0)->getName(), "Edited");
    }

    TEST_F (PresetBankPermissionTest, SaveFallsBackToTheFactoryBankWhenTheOwnFileIsReadOnly)
    {
        chmod (file ("Own.nmb").getFullPathName().toRawUTF8(), 0444);
        bank.getPreset (0)->setName ("Edited");

        {
            // The braces end the user's scope before the file checks below.
            ScopedUnprivilegedUser user;

            if (! user.isUnprivileged())
                GTEST_SKIP() << "cannot leave root";

            // save() succeeds though its own file is read-only, by writing the factory bank
            // instead. The own file is unchanged, so the bank still differs from it.
            ASSERT_TRUE (bank.save().wasOk());
            EXPECT_TRUE (bank.hasChangedSinceSaved()) << "its own file is read-only and unchanged";
        }

        EXPECT_EQ (FileBytes::read (file ("Own.nmb")), ownText);
        // The bank keeps its own file and does not adopt the factory bank.
        EXPECT_EQ (bank.getFile(), file ("Own.nmb"));

        PresetBank factory;
        ASSERT_TRUE (factory.loadFromFile (presetFolder().getChildFile ("FactoryBank.nmb")).wasOk());
        ASSERT_EQ (factory.getNumPresets(), 1);
        EXPECT_EQ (factory.getPreset (0)->getName(), "Edited");
    }

    TEST_F (PresetBankPermissionTest, SavingToAReadOnlyFileFailsWithItsPath)
    {
        chmod (file ("Own.nmb").getFullPathName().toRawUTF8(), 0444);

        ScopedUnprivilegedUser user;

        if (! user.isUnprivileged())
            GTEST_SKIP() << "cannot leave root";

        bank.getPreset (0)->setName ("Edited");
        // saveToFile has no factory fallback, so a read-only target fails and names the file.
        const auto result = bank.saveToFile (file ("Own.nmb"));

        EXPECT_EQ (result.getErrorMessage(), "File can't be written to: " + file ("Own.nmb").getFullPathName());
        EXPECT_EQ (FileBytes::read (file ("Own.nmb")), ownText);
    }

    TEST_F (PresetBankPermissionTest, AFolderThatRefusesNewFilesKeepsTheOldBank)
    {
        // The file itself stays writable, so only the folder stands in the way.
        chmod (file ("Own.nmb").getFullPathName().toRawUTF8(), 0666);
        // With a writable file in a folder that takes no new entries, the save still fails.
        // Writing a bank therefore needs a new entry in the folder, not just the file.
        chmod (folder.getFullPathName().toRawUTF8(), 0555);

        {
            ScopedUnprivilegedUser user;

            if (! user.isUnprivileged())
                GTEST_SKIP() << "cannot leave root";

            bank.getPreset (0)->setName ("Edited");
            const auto result = bank.saveToFile (file ("Own.nmb"));

            EXPECT_EQ (result.getErrorMessage(), "File can't be written to: " + file ("Own.nmb").getFullPathName());
            EXPECT_EQ (FileBytes::read (file ("Own.nmb")), ownText);
        }

        // Gives the folder back the mode SetUp set.
        chmod (folder.getFullPathName().toRawUTF8(), 0777);
    }

    //==============================================================================
    struct WriteFailureCase
    {
        const char* label;
        int numPresets;   // decides whether the text goes through the output buffer or past it
    };

    void PrintTo (const WriteFailureCase& c, std::ostream* os) { *os << c.label; }

    // Two presets stay below the output buffer; 300 go past it, so both write paths are tested.
    const WriteFailureCase writeFailureCases[] = {
        { "text smaller than the output buffer", 2 },
        { "text larger than the output buffer", 300 },
    };

    class BankWriteFailureTest : public PresetBankFileTest,
                                 public testing::WithParamInterface<WriteFailureCase> {};

    TEST_P (BankWriteFailureTest, AWriteCutShortKeepsTheOldFileAndFails)
    {
        const auto& c = GetParam();

        PresetBank bank;
        ASSERT_TRUE (loadOwnBank (bank));
        const auto oldText = FileBytes::read (file ("Own.nmb"));

        // The added presets make the bank differ from Own.nmb and set the size of the text.
        for (int i = 0; i < c.numPresets; ++i)
            bank.addPreset (makePreset ("More " + juce::String (i)).release());

        juce::Result result = juce::Result::ok();

        {
            // The file-size limit holds only inside these braces.
            ScopedFileSizeLimit limit (64);
            // Without an active limit the save would succeed, so the test stops here.
            ASSERT_TRUE (limit.isActive());
            result = bank.save();
        }

        // A cut-short write fails with the path of the target file.
        EXPECT_EQ (result.getErrorMessage(), "File can't be written to: " + file ("Own.nmb").getFullPathName()) << c.label;
        EXPECT_EQ (FileBytes::read (file ("Own.nmb")), oldText) << c.label;
        // The failed save leaves no temporary file next to Own.nmb.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << c.label << ": temporary file left behind";

        // Once the limit is gone the same bank saves, and afterwards it matches its file.
        EXPECT_TRUE (bank.save().wasOk()) << c.label << ": works again without the limit";
        EXPECT_FALSE (bank.hasChangedSinceSaved()) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Sizes, BankWriteFailureTest, testing::ValuesIn (writeFailureCases));

    TEST_F (PresetBankFileTest, AFolderThatIsAPlainFileFailsCleanly)
    {
        FileBytes::write (file ("NotAFolder"), "plain file");
        // The target's parent folder is a plain file.
        const auto target = file ("NotAFolder").getChildFile ("Bank.nmb");

        PresetBank bank;
        bank.addPreset (makePreset ("A").release());
        const auto result = bank.saveToFile (target);

        EXPECT_EQ (result.getErrorMessage(), "File can't be written to: " + target.getFullPathName());
        // The plain file in the way is left untouched.
        EXPECT_EQ (FileBytes::read (file ("NotAFolder")), "plain file");
    }

    TEST_F (PresetBankFileTest, AMissingFolderIsNotCreated)
    {
        const auto target = file ("Missing").getChildFile ("Bank.nmb");

        PresetBank bank;
        bank.addPreset (makePreset ("A").release());

        EXPECT_EQ (bank.saveToFile (target).getErrorMessage(), "File can't be written to: " + target.getFullPathName());
        // saveToFile does not create a missing parent folder.
        EXPECT_FALSE (file ("Missing").exists());
    }
}

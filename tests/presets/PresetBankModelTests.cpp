/*
 * Unit tests for the preset model: parameter, tag and preset lookups by index, the comma-joined
 * tag text and its parsing, removal of presets by pointer, and field-by-field equality of presets
 * and banks. Two helpers build presets with fixed contents and fill banks with them by name, so
 * presets with equal names compare equal. Lookup tests share one table of boundary indices, and
 * the parameterised suites run tables of cases through a single assertion each. The PrintTo
 * overloads make gtest show each case by its label.
 */
#include "presets/PresetBank.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
    // Each preset gets the description "description of <name>", the tags Bass and Dark, a full
    // author record and numParams parameters named "Param i" with value 0.25 * i, so three
    // parameters hold 0, 0.25 and 0.5.
    std::unique_ptr<BankPreset> makePreset (const juce::String& name, int numParams = 3)
    {
        auto preset = std::make_unique<BankPreset> (name);
        preset->setDescription ("description of " + name);
        preset->addTag ("Bass");
        preset->addTag ("Dark");

        Author author;
        author.setName ("Ann");
        author.setEmail ("ann@example.com");
        author.setWebsite ("https://example.com");
        author.setBio ("Sound designer");
        preset->setAuthor (author);

        for (int i = 0; i < numParams; ++i)
            preset->addParam ("Param " + juce::String (i), 0.25f * (float) i);

        return preset;
    }

    // release() stops the unique_ptr from deleting the preset, so after addPreset its lifetime is
    // left to the bank.
    void fill (PresetBank& bank, std::initializer_list<const char*> names)
    {
        for (auto* name : names)
            bank.addPreset (makePreset (name).release());
    }

    //==============================================================================
    const int lookupIndices[] = { std::numeric_limits<int>::min(), -1, 0, 1, 2, 3, 4, std::numeric_limits<int>::max() };

    TEST (BankPresetLookup, GetParamAnswersInsideTheListAndNullOutside)
    {
        const auto preset = makePreset ("P", 3);

        for (const auto index : lookupIndices)
        {
            const auto* param = preset->getParam (index);

            // The in-range test mirrors the expected contract: exactly the indices 0 to 2 must
            // yield a parameter, every other one must yield null.
            if (index >= 0 && index < 3)
            {
                // ASSERT stops the test here, so the dereference on the next line never runs on a
                // null pointer.
                ASSERT_NE (param, nullptr) << "index " << index;
                EXPECT_EQ (param->getName(), "Param " + juce::String (index)) << "index " << index;
            }
            else
            {
                EXPECT_EQ (param, nullptr) << "index " << index;
            }
        }
    }

    // A default-constructed preset and bank hold nothing, so even index 0 must give null.
    TEST (BankPresetLookup, EmptyListsAnswerNullForEveryIndex)
    {
        const BankPreset preset ("Empty");
        const PresetBank bank;

        for (const auto index : lookupIndices)
        {
            EXPECT_EQ (preset.getParam (index), nullptr) << "index " << index;
            EXPECT_EQ (bank.getPreset (index), nullptr) << "index " << index;
        }
    }

    TEST (PresetBankLookup, GetPresetAnswersInsideTheListAndNullOutside)
    {
        PresetBank bank;
        fill (bank, { "A", "B", "C" });

        for (const auto index : lookupIndices)
        {
            const auto* preset = bank.getPreset (index);

            if (index >= 0 && index < 3)
            {
                ASSERT_NE (preset, nullptr) << "index " << index;
                // The expected name is derived from the index: index 2 gives 'A' + 2, which is
                // 'C', the third name passed to fill.
                EXPECT_EQ (preset->getName(), juce::String::charToString ((juce::juce_wchar) ('A' + index))) << "index " << index;
            }
            else
            {
                EXPECT_EQ (preset, nullptr) << "index " << index;
            }
        }
    }

    // Unlike getParam, an out-of-range tag index gives an empty String rather than null.
    TEST (BankPresetTags, GetTagOutsideTheListIsEmpty)
    {
        const auto preset = makePreset ("P");

        EXPECT_EQ (preset->getTag (0), "Bass");
        EXPECT_EQ (preset->getTag (1), "Dark");

        for (const auto index : { -1, 2, 100, std::numeric_limits<int>::min() })
            EXPECT_EQ (preset->getTag (index), juce::String()) << "index " << index;
    }

    //==============================================================================
    struct JoinCase
    {
        // The label names the case in gtest output; joined is the exact text tagsAsString must
        // produce.
        const char* label;
        juce::StringArray tags;
        const char* joined;
    };

    void PrintTo (const JoinCase& c, std::ostream* os) { *os << c.label; }

    // The separator is ", " between tags with nothing after the last one; empty tags still get
    // their separator, so { "", "Dark" } joins to ", Dark", and duplicates are kept.
    const JoinCase joinCases[] = {
        { "no tags",          {},                          "" },
        { "one tag",          { "Bass" },                  "Bass" },
        { "three tags",       { "Bass", "Dark", "Wide" },  "Bass, Dark, Wide" },
        { "empty tag first",  { "", "Dark" },              ", Dark" },
        { "empty tag last",   { "Bass", "" },              "Bass, " },
        { "repeated tags",    { "A", "A" },                "A, A" },
    };

    class BankPresetJoinTest : public testing::TestWithParam<JoinCase> {};

    TEST_P (BankPresetJoinTest, JoinsWithCommaAndSpaceAndNothingAfterTheLast)
    {
        const auto& c = GetParam();
        BankPreset preset ("P");

        for (const auto& tag : c.tags)
            preset.addTag (tag);

        EXPECT_EQ (preset.tagsAsString(), juce::String (c.joined)) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Tags, BankPresetJoinTest, testing::ValuesIn (joinCases));

    struct SplitCase
    {
        const char* label;
        const char* text;
        juce::StringArray tags;
    };

    void PrintTo (const SplitCase& c, std::ostream* os) { *os << c.label; }

    // Every comma cuts, each piece is trimmed of spaces and tabs, and empty pieces stay as empty
    // tags: "Bass," gives two tags. Empty text gives no tags, but blanks only give one empty tag.
    // Quotes are ordinary characters, and blanks inside a piece are kept.
    const SplitCase splitCases[] = {
        { "empty text",                 "",                 {} },
        { "joined text of three",       "Bass, Dark, Wide", { "Bass", "Dark", "Wide" } },
        { "commas without spaces",      "Bass,Dark,Wide",   { "Bass", "Dark", "Wide" } },
        { "one word with blanks",       "  Bass \t",        { "Bass" } },
        { "blanks around commas",       "Bass ,  Dark",     { "Bass", "Dark" } },
        { "two commas in a row",        "Bass,,Dark",       { "Bass", "", "Dark" } },
        { "comma at the end",           "Bass,",            { "Bass", "" } },
        { "comma at the start",         ",Bass",            { "", "Bass" } },
        { "blanks only",                "   ",              { "" } },
        { "quotes do not protect",      "\"a,b\"",          { "\"a", "b\"" } },
        { "inner blanks are kept",      "Deep Bass, Pad",   { "Deep Bass", "Pad" } },
    };

    class BankPresetSplitTest : public testing::TestWithParam<SplitCase> {};

    TEST_P (BankPresetSplitTest, CutsAtEveryCommaAndTrimsEachPiece)
    {
        const auto& c = GetParam();
        BankPreset preset ("P");
        // The preset starts with a tag, so the exact count check below also proves
        // setTagsFromString replaces the old tags instead of appending.
        preset.addTag ("previous");
        preset.setTagsFromString (c.text);

        // Checking the count first keeps the loop's getTag calls inside the list.
        ASSERT_EQ (preset.getNumTags(), c.tags.size()) << c.label;

        for (int i = 0; i < c.tags.size(); ++i)
            EXPECT_EQ (preset.getTag (i), c.tags[i]) << c.label << ", tag " << i;
    }

    INSTANTIATE_TEST_SUITE_P (Tags, BankPresetSplitTest, testing::ValuesIn (splitCases));

    // The round trip holds here because no tag contains a comma or leading or trailing blanks; the
    // empty tag in third place survives as the piece between two separators.
    TEST (BankPresetTags, SplittingTheJoinedTextGivesTheSameTags)
    {
        BankPreset preset ("P");

        for (auto* tag : { "Bass", "Deep Pad", "", "FX" })
            preset.addTag (tag);

        BankPreset copy ("Q");
        copy.setTagsFromString (preset.tagsAsString());

        ASSERT_EQ (copy.getNumTags(), 4);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (copy.getTag (i), preset.getTag (i)) << "tag " << i;
    }

    //==============================================================================
    TEST (PresetBankRemove, RemovesAndKeepsTheOrderOfTheRest)
    {
        PresetBank bank;
        fill (bank, { "A", "B", "C" });

        // Removing the middle preset must close the gap: C moves from index 1 of three to index 1
        // of two.
        bank.removePreset (bank.getPreset (1));

        ASSERT_EQ (bank.getNumPresets(), 2);
        EXPECT_EQ (bank.getPreset (0)->getName(), "A");
        EXPECT_EQ (bank.getPreset (1)->getName(), "C");

        // Index 0 is fetched again before each call, so the second call removes what was C after A
        // is gone.
        bank.removePreset (bank.getPreset (0));
        bank.removePreset (bank.getPreset (0));
        EXPECT_FALSE (bank.hasPresets());
    }

    // A preset owned by another bank, a stack object and null must all be ignored; reading the
    // foreign preset's name and three parameters afterwards shows it was not deleted.
    TEST (PresetBankRemove, ForeignPointersAreNeitherRemovedNorDeleted)
    {
        PresetBank bank, other;
        fill (bank, { "A", "B" });
        fill (other, { "X" });

        auto* foreign = other.getPreset (0);
        ASSERT_NE (foreign, nullptr);
        BankPreset unowned ("Loose");

        bank.removePreset (foreign);
        bank.removePreset (&unowned);
        bank.removePreset (nullptr);

        EXPECT_EQ (bank.getNumPresets(), 2);
        EXPECT_EQ (other.getNumPresets(), 1);
        EXPECT_EQ (other.getPreset (0), foreign);
        EXPECT_EQ (foreign->getName(), "X");
        EXPECT_EQ (foreign->getNumParams(), 3);
        EXPECT_EQ (unowned.getName(), "Loose");
    }

    //==============================================================================
    struct EqualityCase
    {
        const char* label;
        // change edits the second bank's preset in place; equal is the expected result of every
        // comparison afterwards.
        std::function<void (BankPreset&)> change;
        bool equal;
    };

    void PrintTo (const EqualityCase& c, std::ostream* os) { *os << c.label; }

    // Only the untouched case and the rewrite of an unchanged value stay equal; letter case in
    // names and tags, tag order and tag or parameter count all count as differences.
    const EqualityCase equalityCases[] = {
        { "identical",                 [] (BankPreset&) {},                                                   true },
        { "same value written again",  [] (BankPreset& p) { p.setDescription (p.getDescription()); },         true },
        { "name",                      [] (BankPreset& p) { p.setName ("other"); },                            false },
        { "name letter case",          [] (BankPreset& p) { p.setName ("b"); },                                false },
        { "description",               [] (BankPreset& p) { p.setDescription ("other"); },                     false },
        { "author name",               [] (BankPreset& p) { p.getAuthor().setName ("Bob"); },                  false },
        { "author email",              [] (BankPreset& p) { p.getAuthor().setEmail ("bob@example.com"); },     false },
        { "author website",            [] (BankPreset& p) { p.getAuthor().setWebsite ("https://bob.example"); }, false },
        { "author bio",                [] (BankPreset& p) { p.getAuthor().setBio ("Other"); },                 false },
        { "tag letter case",           [] (BankPreset& p) { p.setTagsFromString ("bass, Dark"); },             false },
        { "tag order",                 [] (BankPreset& p) { p.setTagsFromString ("Dark, Bass"); },             false },
        { "one more tag",              [] (BankPreset& p) { p.addTag ("Wide"); },                              false },
        { "one tag less",              [] (BankPreset& p) { p.setTagsFromString ("Bass"); },                   false },
        { "one more parameter",        [] (BankPreset& p) { p.addParam ("Extra", 0.0f); },                     false },
    };

    class PresetEqualityTest : public testing::TestWithParam<EqualityCase> {};

    TEST_P (PresetEqualityTest, ComparesEveryFieldExactly)
    {
        const auto& c = GetParam();
        // Both banks are filled the same and only their second presets are changed, so equality
        // must look past the first preset; equals is checked both ways to show it is symmetric.
        PresetBank first, second;
        fill (first, { "A", "B" });
        fill (second, { "A", "B" });
        ASSERT_EQ (first.getNumPresets(), 2) << c.label;
        ASSERT_EQ (second.getNumPresets(), 2) << c.label;

        c.change (*second.getPreset (1));

        EXPECT_EQ (PresetBank::presetsEqual (*first.getPreset (1), *second.getPreset (1)), c.equal) << c.label;
        EXPECT_EQ (first.equals (second), c.equal) << c.label;
        EXPECT_EQ (second.equals (first), c.equal) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Changes, PresetEqualityTest, testing::ValuesIn (equalityCases));

    struct ParamCase
    {
        const char* label;
        const char* firstName;
        float firstValue;
        const char* secondName;
        float secondValue;
        bool equal;
    };

    void PrintTo (const ParamCase& c, std::ostream* os) { *os << c.label; }

    // Values are compared as floats: +0 equals -0, a difference of 0.00001 is enough to differ,
    // and NaN never matches, not even another NaN.
    const ParamCase paramCases[] = {
        { "same name and value",  "Wet", 0.5f, "Wet", 0.5f, true },
        { "plus and minus zero",  "Wet", 0.0f, "Wet", -0.0f, true },
        { "value",                "Wet", 0.5f, "Wet", 0.50001f, false },
        { "name",                 "Wet", 0.5f, "Dry", 0.5f, false },
        { "name letter case",     "Wet", 0.5f, "wet", 0.5f, false },
        { "NaN against a number", "Wet", std::numeric_limits<float>::quiet_NaN(), "Wet", 0.5f, false },
        { "NaN against NaN",      "Wet", std::numeric_limits<float>::quiet_NaN(), "Wet", std::numeric_limits<float>::quiet_NaN(), false },
    };

    class ParameterEqualityTest : public testing::TestWithParam<ParamCase> {};

    TEST_P (ParameterEqualityTest, ComparesNamesExactlyAndValuesAsFloats)
    {
        const auto& c = GetParam();
        // Both presets share the name "P" and have no other fields set, so the single parameter is
        // the only thing that can differ.
        BankPreset first ("P"), second ("P");
        first.addParam (c.firstName, c.firstValue);
        second.addParam (c.secondName, c.secondValue);

        EXPECT_EQ (PresetBank::presetsEqual (first, second), c.equal) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Parameters, ParameterEqualityTest, testing::ValuesIn (paramCases));

    // Because NaN never compares equal, a preset holding one differs from itself, and equals on
    // the same bank is false too, so comparing a bank with itself is not taken as automatically
    // equal.
    TEST (PresetBankEquality, APresetWithANaNValueIsNotEqualToItself)
    {
        PresetBank bank;
        fill (bank, { "A" });
        ASSERT_EQ (bank.getNumPresets(), 1);
        bank.getPreset (0)->addParam ("Broken", std::numeric_limits<float>::quiet_NaN());

        EXPECT_FALSE (PresetBank::presetsEqual (*bank.getPreset (0), *bank.getPreset (0)));
        EXPECT_FALSE (bank.equals (bank));
    }

    TEST (PresetBankEquality, OrderAndCountOfPresetsMatter)
    {
        // Two empty banks compare equal, while the same presets in a different order or count do
        // not.
        PresetBank ab, ba, a, emptyOne, emptyTwo;
        fill (ab, { "A", "B" });
        fill (ba, { "B", "A" });
        fill (a, { "A" });

        EXPECT_FALSE (ab.equals (ba));
        EXPECT_FALSE (ab.equals (a));
        EXPECT_FALSE (a.equals (ab));
        EXPECT_TRUE (emptyOne.equals (emptyTwo));
        EXPECT_TRUE (ab.equals (ab));
    }

    // setAuthor keeps its own copy, so later changes to the local record do not reach the preset,
    // while edits through getAuthor() do change the preset.
    TEST (BankPresetModel, SetAuthorCopiesTheRecordAndGetAuthorChangesThePreset)
    {
        Author author;
        author.setName ("Ann");
        author.setBio ("Bio");

        BankPreset preset ("P");
        preset.setAuthor (author);
        author.setName ("Changed later");

        EXPECT_EQ (preset.getAuthor().getName(), "Ann");
        EXPECT_EQ (preset.getAuthor().getBio(), "Bio");

        preset.getAuthor().setEmail ("ann@example.com");
        EXPECT_EQ (preset.getAuthor().getEmail(), "ann@example.com");
    }
}

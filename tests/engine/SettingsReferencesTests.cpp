#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetName.h"
#include "engine/SettingsElement.h"
#include "helpers/ParamCaseName.h"
#include "helpers/StateBlockBytes.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
    const std::string allNine = "Velmora=\"0.25\" Feedback=\"0.5\" Pump=\"0.75\" EnvelopeAttack=\"0.125\" "
                                "EnvelopeRelease=\"0.375\" EnvelopeAmount=\"0.625\" DSPBypass=\"1\" Wet=\"0.875\" Dry=\"0.0625\"";

    const float allNineValues[] = { 0.25f, 0.5f, 0.75f, 0.125f, 0.375f, 0.625f, 1.0f, 0.875f, 0.0625f };

    /** A settings text, hand-written or damaged, and what reading it must give. */
    struct ReferenceCase
    {
        const char* name;
        std::string text;

        /** Read: all nine values applied, and from a state block the preset name below.
            Otherwise refused: nothing changes. */
        bool read;
        std::string presetName;
    };

    std::ostream& operator<< (std::ostream& out, const ReferenceCase& c)
    {
        return out << c.name;
    }

    /** The start of a text, for a failure message. */
    std::string shown (const std::string& text)
    {
        return text.size() <= 300 ? text : text.substr (0, 300) + "...";
    }

    std::string element (const std::string& presetValue)
    {
        return "<Velmora_SETTINGS " + allNine + " Preset=\"" + presetValue + "\"/>";
    }

    std::string withContent (const std::string& content)
    {
        return "<Velmora_SETTINGS " + allNine + " Preset=\"Co\">" + content + "</Velmora_SETTINGS>";
    }

    /** What the plug-in writes for the preset name "&Co": the name's reference is the first
        thing after the closing quote of Dry. */
    const std::string ampersandCo = element ("&amp;Co");

    std::string withDrysClosingQuoteDamaged (const std::string& text)
    {
        auto damaged = text;
        const auto quote = damaged.find ("\" Preset=");
        damaged[quote] = '&';
        return damaged;
    }

    std::string repeated (const std::string& unit, int times)
    {
        std::string text;

        for (int i = 0; i < times; ++i)
            text += unit;

        return text;
    }

    /** A preset name that makes the parser copy exactly the bytes given on account of its
        references: a run of 'x', fifteen "&lt;" and a short run of 'x'. With a first run of
        n and a last run of t, the copies are (n + 1) + ... + (n + 15) + (n + 15 + t). */
    std::string nameCopying (juce::int64 bytes)
    {
        const juce::int64 k = 15, fixed = k * (k + 1) / 2 + k;
        const auto n = (bytes - fixed - 1) / (k + 1);
        const auto t = bytes - fixed - (k + 1) * n;
        return std::string ((size_t) n, 'x') + repeated ("&lt;", (int) k) + std::string ((size_t) t, 'x');
    }

    /** A preset name as long as a settings text may hold with the nine values around it: a
        run of 'x', then the unit as many times as a text may hold references. */
    std::string longRunThen (const std::string& unit)
    {
        const auto units = repeated (unit, SettingsElement::maximumReferenceCount);
        return std::string ((size_t) SettingsElement::maximumStoredBytes - 1024 - units.size(), 'x') + units;
    }

    const std::string longestNameStart ((size_t) PresetName::maximumNameBytes(), 'x');

    const ReferenceCase cases[] = {
        // A '&' that the parser never reads as a reference, in hand-written files.
        { "commentBeforeTheElement",  "<!-- for bass & drums -->" + element ("Co"), true, "Co" },
        { "commentInsideTheTag",      "<Velmora_SETTINGS <!-- bass & drums --> " + allNine + " Preset=\"Co\"/>", true, "Co" },
        { "commentInsideTheElement",  withContent ("<!-- for bass & drums -->"), true, "Co" },
        { "cdataInsideTheElement",    withContent ("<![CDATA[&#xFFFFFFFF; bass & drums]]>"), true, "Co" },
        { "commentAfterTheElement",   element ("Co") + "<!-- & -->", true, "Co" },

        // References read as written.
        { "predefinedEntities",       element ("&amp;&lt;&gt;&quot;&apos;&AMP;"), true, "&<>\"'&" },
        { "unknownNamesReadAsNames",  element ("a&b.c-d_e:f;g&abcdefghijklm;"), true, "ab.c-d_e:fgabcdefghijklm" },
        { "charactersByNumber",       element ("&#65;&#x42;&#X43;&#000000000068;&#x00000045;"), true, "ABCDE" },
        { "theLastCharacter",         element ("a&#x10FFFF;b&#1114111;"), true, "a\xf4\x8f\xbf\xbf" "b\xf4\x8f\xbf\xbf" },
        { "referencesInText",         withContent ("bass &amp; drums &#65; &x;"), true, "Co" },

        // Damaged or hand-written references that the parser would read as something else.
        { "drysQuoteDamagedIntoAmpersand", withDrysClosingQuoteDamaged (ampersandCo), false, "" },
        { "ampersandThenBlank",       element ("bass & drums"), false, "" },
        { "ampersandWithoutSemicolon", element ("bass&drums"), false, "" },
        { "nameWithABlank",           element ("&a b;"), false, "" },
        { "emptyName",                element ("&;"), false, "" },
        { "nameOneCharacterTooLong",  element ("&abcdefghijklmn;"), false, "" },
        { "nameThatIsMarkup",         withContent ("&<b>;"), false, "" },
        { "markupWithAttributes",     withContent ("&<b x=\"1\"/>;"), false, "" },
        { "ampersandInText",          withContent ("bass & drums"), false, "" },
        { "numberWithoutDigits",      element ("&#;"), false, "" },
        { "hexNumberWithoutDigits",   element ("&#x;"), false, "" },
        { "numberWithALetter",        element ("&#6a;"), false, "" },
        { "thirteenDecimalDigits",    element ("&#0000000000065;"), false, "" },
        { "nineHexDigits",            element ("&#x000000041;"), false, "" },
        { "hexBeyondUnicode",         element ("a&#xFFFFFFFF;b"), false, "" },
        { "justBeyondUnicode",        element ("&#x110000;"), false, "" },
        { "decimalBeyondUnicode",     element ("&#1114112;"), false, "" },
        { "twelveNines",              element ("&#999999999999;"), false, "" },
        { "surrogate",                element ("&#xD800;"), false, "" },
        { "zero",                     element ("&#0;"), false, "" },
    };

    /** A preset name of 'x', the bytes and 'y'. */
    std::string namedWith (const std::string& bytes)
    {
        return element ("x" + bytes + "y");
    }

    /** Bytes that UTF-8 forbids are read with the rest of the text as Windows-1252, one
        character a byte, never as the character they would stand for; their valid
        neighbours at each boundary are read as UTF-8. */
    const ReferenceCase utf8Cases[] = {
        { "firstTwoByteCharacter",     namedWith ("\xc2\x80"), true, "x\xc2\x80y" },
        { "lastTwoByteCharacter",      namedWith ("\xdf\xbf"), true, "x\xdf\xbfy" },
        { "overlongLetter",            namedWith ("\xc1\xa1"), true, "x\xc3\x81\xc2\xa1y" },
        { "overlongQuote",             namedWith ("\xc0\xa2"), true, "x\xc3\x80\xc2\xa2y" },
        { "overlongSlash",             namedWith ("\xc0\xaf"), true, "x\xc3\x80\xc2\xafy" },
        { "firstThreeByteCharacter",   namedWith ("\xe0\xa0\x80"), true, "x\xe0\xa0\x80y" },
        { "overlongSlashInThreeBytes", namedWith ("\xe0\x80\xaf"), true, "x\xc3\xa0\xe2\x82\xac\xc2\xafy" },
        { "lastBeforeTheSurrogates",   namedWith ("\xed\x9f\xbf"), true, "x\xed\x9f\xbfy" },
        { "firstSurrogate",            namedWith ("\xed\xa0\x80"), true, "x\xc3\xad\xc2\xa0\xe2\x82\xacy" },
        { "lastSurrogate",             namedWith ("\xed\xbf\xbf"), true, "x\xc3\xad\xc2\xbf\xc2\xbfy" },
        { "firstAfterTheSurrogates",   namedWith ("\xee\x80\x80"), true, "x\xee\x80\x80y" },
        { "firstFourByteCharacter",    namedWith ("\xf0\x90\x80\x80"), true, "x\xf0\x90\x80\x80y" },
        { "overlongInFourBytes",       namedWith ("\xf0\x80\x80\xaf"), true, "x\xc3\xb0\xe2\x82\xac\xe2\x82\xac\xc2\xafy" },
        { "lastCharacter",             namedWith ("\xf4\x8f\xbf\xbf"), true, "x\xf4\x8f\xbf\xbfy" },
        { "beyondTheLastCharacter",    namedWith ("\xf4\x90\x80\x80"), true, "x\xc3\xb4\x07\xe2\x82\xac\xe2\x82\xacy" },
        { "leadByteBeyondUnicode",     namedWith ("\xf7\xbf\xbf\xbf"), true, "x\xc3\xb7\xc2\xbf\xc2\xbf\xc2\xbfy" },

        // Markup that forbidden bytes would stand for is no markup: each text is refused.
        { "overlongLetterInAnAttributeName", "<Velmora_SETTINGS " + allNine.substr (0, 6) + "\xc1\xa1" + allNine.substr (7) + "/>", false, "" },
        { "overlongLetterInTheTag",     "<Velmora_SETTING\xc1\x93 " + allNine + "/>", false, "" },
        { "overlongQuoteEndingAValue",  "<Velmora_SETTINGS Velmora=\"0.25\xc0\xa2 " + allNine.substr (15) + "/>", false, "" },
        { "overlongSlashEndingTheTag",  "<Velmora_SETTINGS " + allNine + "\xc0\xaf>", false, "" },
    };

    /** References that make the parser copy their value again and again: the names the plug-in
        writes itself, the bound on the copies, and long values with as many references as a
        text may hold. */
    const ReferenceCase copyCases[] = {
        { "theLongestNameOfAmpersands",      element (repeated ("&amp;", PresetName::maximumNameBytes())), true,
                                             std::string ((size_t) PresetName::maximumNameBytes(), '&') },
        { "theLongestNameOfLastCharacters",  element (repeated ("&#1114111;", PresetName::maximumNameBytes() / 4)), true,
                                             repeated ("\xf4\x8f\xbf\xbf", PresetName::maximumNameBytes() / 4) },
        { "copiesAtTheLimit",                element (nameCopying (SettingsElement::maximumValueBytesCopied)), true, longestNameStart },
        { "oneByteCopiedBeyondTheLimit",     element (nameCopying (SettingsElement::maximumValueBytesCopied + 1)), false, "" },
        { "longRunThenAmpersands",           element (longRunThen ("&amp;")), false, "" },
        { "longRunThenShortNamesAndRuns",    element (longRunThen ("&a;y")), false, "" },
        { "longRunThenLessThanSignsAndRuns", element (longRunThen ("&lt;y")), false, "" },
        { "longRunThenLastCharactersAndRuns", element (longRunThen ("&#1114111;y")), false, "" },
        { "longRunThenLongNamesAndRuns",     element (longRunThen ("&abcdefghijklm;y")), false, "" },
    };
}

class SettingsReferences : public ::testing::TestWithParam<ReferenceCase>
{
protected:
    TemporaryHome home;
    KorvelVelmoraAudioProcessor processor;

    void SetUp() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValue (0.3f);

        processor.currentPresetName = "Kept";
    }

    std::vector<float> values()
    {
        std::vector<float> v;

        for (auto* parameter : processor.getParameters())
            v.push_back (parameter->getValue());

        return v;
    }

    std::vector<float> expectedValues() const
    {
        return GetParam().read ? std::vector<float> (std::begin (allNineValues), std::end (allNineValues))
                               : std::vector<float> (9, 0.3f);
    }
};

TEST_P (SettingsReferences, AStateBlockIsReadAsWrittenOrNotAtAll)
{
    const auto& c = GetParam();
    const auto block = StateBlockBytes::of (c.text);
    processor.setStateInformation (block.data(), (int) block.size());

    EXPECT_EQ (values(), expectedValues()) << shown (c.text);
    const auto name = c.read ? juce::String::fromUTF8 (c.presetName.data(), (int) c.presetName.size()) : juce::String ("Kept");
    EXPECT_EQ (processor.currentPresetName, name) << shown (c.text);
}

TEST_P (SettingsReferences, APresetFileIsReadAsWrittenOrRefusedWithItsReason)
{
    const auto& c = GetParam();
    const juce::TemporaryFile file (".nmp");
    const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n" + c.text + "\r\n";
    ASSERT_TRUE (file.getFile().replaceWithData (text.data(), text.size()));

    const auto result = processor.loadSettingsFile (file.getFile().getFullPathName());

    EXPECT_EQ (result.wasOk(), c.read) << result.getErrorMessage() << "\n" << shown (c.text);
    EXPECT_EQ (values(), expectedValues()) << shown (c.text);
    EXPECT_EQ (processor.currentPresetName, "Kept") << "a preset file never names the preset";

    if (! c.read)
    {
        EXPECT_TRUE (result.getErrorMessage().contains ("holds no readable")) << result.getErrorMessage();
    }
}

INSTANTIATE_TEST_SUITE_P (HandWrittenAndDamaged, SettingsReferences, ::testing::ValuesIn (cases), ParamCaseName());
INSTANTIATE_TEST_SUITE_P (ForbiddenUtf8, SettingsReferences, ::testing::ValuesIn (utf8Cases), ParamCaseName());
INSTANTIATE_TEST_SUITE_P (Copies, SettingsReferences, ::testing::ValuesIn (copyCases), ParamCaseName());

/*
 * Tests that settings are written to and read from one XML element whose attributes hold parameter
 * values. formatValue writes a float as text, readNumber reads the leading decimal number back,
 * and keyFor makes an attribute name from a parameter name. With a real processor, create writes
 * one attribute per parameter, match pairs attributes with parameters without changing them, and
 * apply then sets the paired values. The parse tests check which tag and which prolog are
 * accepted, and where the limits on tags, references, equals signs and stored bytes refuse a text.
 */
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/SettingsElement.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Trailing zeros are dropped, so 0.5 stays "0.5", while 0.3f, exactly 0.300000011920928955078125,
// is rounded at its twentieth significant digit to "0.30000001192092895508".
TEST (SettingsElement, ValuesHaveTwentySignificantDigits)
{
    const struct { float value; const char* text; } cases[] = {
        { 0.5f,    "0.5" },
        { 0.0f,    "0" },
        { 1.0f,    "1" },
        { 0.3f,    "0.30000001192092895508" },
        { 1.0e-4f, "9.9999997473787516356e-05" },
        { 0.123f,  "0.1230000033974647522" },
        { -0.25f,  "-0.25" },
        { 2.0f,    "2" },
        { 0.001f,  "0.0010000000474974513054" },
        { std::numeric_limits<float>::denorm_min(), "1.4012984643248170709e-45" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SettingsElement::formatValue (c.value), c.text) << c.text;
}

TEST (SettingsElement, EveryFloatComesBackExactly)
{
    // The fixed seed makes every run check the same twenty thousand values.
    juce::Random random (42);

    for (int i = 0; i < 20000; ++i)
    {
        // The first half stays in [0, 1); nextInt (60) - 30 runs from -30 to 29, so the second
        // half is scaled by 1e-30 up to 1e29.
        const auto value = i < 10000 ? random.nextFloat() : random.nextFloat() * std::pow (10.0f, (float) (random.nextInt (60) - 30));
        const auto text = SettingsElement::formatValue (value);

        // readNumber returns a double, so the float cast must give back the very same float; nine
        // significant digits already suffice for that, and twenty leave room.
        EXPECT_EQ ((float) SettingsElement::readNumber (text), value) << text;
    }
}

// Only the leading decimal number is read, after blanks and an optional sign: "1e+" gives 1
// because an exponent without digits is left unread, words such as "nan" or "inf" and hex give 0,
// overflow gives a signed infinity and underflow gives 0.
TEST (SettingsElement, AValueTextStandsForItsLeadingDecimalNumber)
{
    const auto infinity = std::numeric_limits<double>::infinity();

    const struct { const char* text; double value; } cases[] = {
        { "0.5", 0.5 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "2", 2.0 },
        { "-0.25", -0.25 },
        { "+0.75", 0.75 },
        { "  0.5", 0.5 },
        { "\t\n1", 1.0 },
        { "0.5abc", 0.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "1e-05", 1.0e-5 },
        { "1E+2", 100.0 },
        { "1e", 1.0 },
        { "1e+", 1.0 },
        { "1.5e-x", 1.5 },
        { "0x10", 0.0 },
        { "-", 0.0 },
        { ".", 0.0 },
        { "nan", 0.0 },
        { "NaN", 0.0 },
        { "inf", 0.0 },
        { "-infinity", 0.0 },
        { "1e400", infinity },
        { "-1e400", -infinity },
        { "1e-400", 0.0 },
        { "0.0000000000000000000000000000001e-300", 0.0 },
        { "123456789012345678901234567890e-29", 1.23456789012345678901234567890 },
        { "1e99999999999999999999999", infinity },
        { "9.9999997473787516356e-05", (double) 1.0e-4f },
        { "0.30000001192092895508", (double) 0.3f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SettingsElement::readNumber (c.text), c.value) << "\"" << c.text << "\"";
}

// Every space is removed, at the ends too, and case is kept.
TEST (SettingsElement, KeysAreTheNamesWithoutSpaces)
{
    EXPECT_EQ (SettingsElement::keyFor ("Envelope Attack"), "EnvelopeAttack");
    EXPECT_EQ (SettingsElement::keyFor ("DSP Bypass"), "DSPBypass");
    EXPECT_EQ (SettingsElement::keyFor (" Velmora "), "Velmora");
}

// home is declared before processor, so it is built first and destroyed last.
class SettingsElementWithProcessor : public ::testing::Test
{
protected:
    TemporaryHome home;
    KorvelVelmoraAudioProcessor processor;

    const juce::Array<juce::AudioProcessorParameter*>& parameters() { return processor.getParameters(); }

    std::vector<float> currentValues()
    {
        // The vector is sized to the parameter count before readValues fills it.
        std::vector<float> values ((size_t) parameters().size());
        SettingsElement::readValues (parameters(), values);
        return values;
    }
};

TEST_F (SettingsElementWithProcessor, CreatesOneAttributePerParameterInIndexOrder)
{
    // The values are the processor's defaults, so the expected texts below are its starting
    // values.
    const auto element = SettingsElement::create ("Velmora_SETTINGS", parameters(), currentValues());

    EXPECT_EQ (element->getTagName(), "Velmora_SETTINGS");
    ASSERT_EQ (element->getNumAttributes(), 9);
    EXPECT_EQ (element->getNumChildElements(), 0);

    const char* keys[] = { "Velmora", "Feedback", "Pump", "EnvelopeAttack", "EnvelopeRelease",
                           "EnvelopeAmount", "DSPBypass", "Wet", "Dry" };
    // Each is formatValue's text for a default: "0.5", "0" and "1" need no more digits.
    const char* values[] = { "0.5", "0", "0", "0", "0.5", "0", "0", "1", "1" };

    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (element->getAttributeName (i), keys[i]) << i;
        EXPECT_EQ (element->getAttributeValue (i), values[i]) << i;
    }
}

// Attributes pair with parameters only where both position and exact name agree.
TEST_F (SettingsElementWithProcessor, MatchesByPositionAndExactName)
{
    juce::XmlElement element ("Velmora_SETTINGS");
    // Feedback and Velmora stand in each other's positions, so neither pairs.
    element.setAttribute ("Feedback", "0.7");   // position 0: not Velmora
    element.setAttribute ("Velmora", "0.2");    // position 1: not Feedback
    element.setAttribute ("Pump", "0.25");
    // Differs from EnvelopeAttack only in case, which is enough to leave it unpaired.
    element.setAttribute ("envelopeattack", "0.5");
    element.setAttribute ("EnvelopeRelease", "abc");
    element.setAttribute ("EnvelopeAmount", "-3");
    element.setAttribute ("DSPBypass", "1");
    element.setAttribute ("Wet", "2");
    element.setAttribute ("Dry", "1e400");
    // A tenth attribute has no parameter at its position and is ignored.
    element.setAttribute ("Extra", "0.9");

    const auto assignments = SettingsElement::match (element, parameters());

    // Pump, EnvelopeRelease, EnvelopeAmount, DSPBypass, Wet and Dry pair, six in all.
    ASSERT_EQ (assignments.size(), 6u);

    const struct { FloatParameter* parameter; float value; } expected[] = {
        { processor.pumpParam, 0.25f },
        { processor.envReleaseParam, 0.0f },
        { processor.envAmountParam, -3.0f },
        { processor.bypassParam, 1.0f },
        { processor.wetParam, 2.0f },
        { processor.dryParam, std::numeric_limits<float>::infinity() },
    };

    for (size_t i = 0; i < assignments.size(); ++i)
    {
        EXPECT_EQ (assignments[i].parameter, expected[i].parameter) << i;
        EXPECT_EQ (assignments[i].value, expected[i].value) << i;
    }

    // Pump's default is 0, so it still reads 0 after a value of 0.25 was paired with it.
    EXPECT_EQ (processor.pumpParam->getValue(), 0.0f) << "matching alone changes nothing";
}

TEST_F (SettingsElementWithProcessor, ApplySetsEachValueLimitedToTheParameterRange)
{
    // 2 is limited to 1, -0.5 to 0, and NaN ends at 0.
    SettingsElement::apply ({ { processor.wetParam, 2.0f }, { processor.sweepParam, -0.5f },
                              { processor.dryParam, std::numeric_limits<float>::quiet_NaN() } });

    EXPECT_EQ (processor.wetParam->getValue(), 1.0f);
    EXPECT_EQ (processor.sweepParam->getValue(), 0.0f);
    EXPECT_EQ (processor.dryParam->getValue(), 0.0f);
}

TEST (SettingsElementParse, AcceptsTheTagInAnyCaseAndRefusesOthers)
{
    // The tag is compared without regard to case but must match in full; an XML declaration,
    // comments and processing instructions may come before the element but not inside or after it,
    // a text whose element is never closed is refused, and a doctype is refused with or without
    // its entity.
    const struct { const char* text; bool accepted; } cases[] = {
        { "<Velmora_SETTINGS Velmora=\"0.5\"/>", true },
        { "<velmora_settings Velmora=\"0.5\"/>", true },
        { "<VELMORA_SETTINGS Velmora=\"0.5\"/>", true },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Velmora_SETTINGS/>\r\n", true },
        { "<!-- comment --><Velmora_SETTINGS/>", true },
        { "<Other_SETTINGS Velmora=\"0.5\"/>", false },
        { "<Velmora_SETTINGSX/>", false },
        { "<Velmora_SETTINGS Velmora=\"0.5\">", false },
        { "<Velmora_SETTINGS Velmora=\"0.5/>", false },
        { "Velmora_SETTINGS", false },
        { "", false },
        { "<!DOCTYPE x [<!ENTITY a \"0.9\">]><Velmora_SETTINGS Velmora=\"&a;\"/>", false },
        { "<!doctype x SYSTEM \"/etc/passwd\"><Velmora_SETTINGS Velmora=\"&a;\"/>", false },
        { "<?xml version=\"1.0\"?><?other?><Velmora_SETTINGS/>", true },
        { "<Velmora_SETTINGS><?pi?>text</Velmora_SETTINGS>", false },
        { "<Velmora_SETTINGS/><?pi?>", false },
        { "<Velmora_SETTINGS Preset=\"&#x", false },
        { "<Velmora_SETTINGS Preset=\"&#X1F", false },
        { "<Velmora_SETTINGS>&#x", false },
        { "<Velmora_SETTINGS Preset=\"&#x41;\"/>", true },
        // An unknown entity whose name starts with '<' would be parsed again as markup of its
        // own, which then ends at the name's end.
        { "<Velmora_SETTINGS>&<V>&#x;</Velmora_SETTINGS>", false },
        { "<Velmora_SETTINGS>&<V>&#X1f;</Velmora_SETTINGS>", false },
        { "<Velmora_SETTINGS>&<!-- &< -->&<V>&#x;</Velmora_SETTINGS>", false },
        { "<Velmora_SETTINGS Velmora=\"0.5\">&<V x=\"1\"/>;</Velmora_SETTINGS>", false },
        { "<Velmora_SETTINGS Velmora=\"0.5\">&<V>&#x41;;</Velmora_SETTINGS>", false },
        { "<Velmora_SETTINGS Velmora=\"0.5\">&<V>&#x</Velmora_SETTINGS>", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SettingsElement::parse (c.text, "Velmora_SETTINGS") != nullptr, c.accepted) << c.text;
}

TEST (SettingsElementParse, DeepNestingIsRefusedWithoutRecursingIntoIt)
{
    // Two hundred thousand nested tags are far beyond maximumTagCount and must be refused by
    // counting, with no recursion into them.
    const auto nested = "<Velmora_SETTINGS>" + juce::String::repeatedString ("<a>", 200000)
                        + juce::String::repeatedString ("</a>", 200000) + "</Velmora_SETTINGS>";

    EXPECT_EQ (SettingsElement::parse (nested, "Velmora_SETTINGS"), nullptr);

    // With the root this is one tag fewer than maximumTagCount.
    const auto fewChildren = "<Velmora_SETTINGS>" + juce::String::repeatedString ("<a/>", SettingsElement::maximumTagCount - 2)
                             + "</Velmora_SETTINGS>";

    EXPECT_NE (SettingsElement::parse (fewChildren, "Velmora_SETTINGS"), nullptr) << "a few tags are still read";
}

TEST (SettingsElementParse, ReferencesAttributesAndLengthAreReadUpToTheirLimitsAndNoFurther)
{
    const auto repeated = [] (const juce::String& text, int times) { return juce::String::repeatedString (text, times); };
    const auto withPreset = [] (const juce::String& value) { return "<Velmora_SETTINGS Velmora=\"0.5\" Preset=\"" + value + "\"/>"; };

    const auto references = SettingsElement::maximumReferenceCount;
    const auto equalsSigns = SettingsElement::maximumAttributeCount;
    const auto bytes = SettingsElement::maximumStoredBytes;

    // Attributes named a0, a1, ... after Velmora's own.
    const auto manyAttributes = [] (int count)
    {
        juce::String attributes;

        for (int i = 0; i < count; ++i)
            attributes << " a" << i << "=\"\"";

        return attributes;
    };

    const auto element = juce::String ("<Velmora_SETTINGS Velmora=\"0.5\"/>");
    const auto padTo = [&] (int size) { return element + repeated (" ", size - element.length()); };
    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9"));

    // The Velmora and Preset attributes bring two equals signs of their own, so a preset value
    // with maximumAttributeCount - 2 more reaches the limit exactly; equals signs inside values
    // count as well.
    const struct { const char* label; juce::String text; bool accepted; } cases[] = {
        { "references at the limit",              withPreset (repeated ("&lt;", references)), true },
        { "one reference more",                   withPreset (repeated ("&lt;", references + 1)), false },
        { "the shortest references, one more",    withPreset (repeated ("&a;", references + 1)), false },
        { "references in text and attribute",     "<Velmora_SETTINGS Velmora=\"0.5\" Preset=\"" + repeated ("&amp;", references / 2)
                                                    + "\">" + repeated ("&amp;", references / 2 + 1) + "</Velmora_SETTINGS>", false },
        { "equals signs at the limit",            withPreset (repeated ("=", equalsSigns - 2)), true },
        { "one equals sign more",                 withPreset (repeated ("=", equalsSigns - 1)), false },
        { "attributes at the limit",              "<Velmora_SETTINGS Velmora=\"0.5\"" + manyAttributes (equalsSigns - 1) + "/>", true },
        { "one attribute more",                   "<Velmora_SETTINGS Velmora=\"0.5\"" + manyAttributes (equalsSigns) + "/>", false },
        { "the longest reference",                withPreset ("&#000000000065;&lt;"), true },
        { "a reference one character longer",     withPreset ("&#0000000000065;"), false },
        { "a '&' that no ';' closes",             withPreset ("a & b"), false },
        { "a ';' too far after its '&'",          withPreset ("&abcdefghijklmn;"), false },
        { "a '&' in a comment after the element", element + "<!-- & -->", true },
        { "the most references, none closed",     "<Velmora_SETTINGS Velmora=\"0.25\">" + repeated ("&", references)
                                                    + repeated ("a", bytes - 60 - references) + "</Velmora_SETTINGS>", false },
        { "a text of the most bytes",             padTo (bytes), true },
        { "one byte more",                        padTo (bytes + 1), false },
        { "fewer characters than bytes, too many bytes", withPreset (repeated (eAcute, bytes / 2)), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SettingsElement::parse (c.text, "Velmora_SETTINGS") != nullptr, c.accepted) << c.label;
}

TEST (SettingsElementParse, EntitiesAndReferencesInValuesAreDecoded)
{
    // Predefined entities and decimal and hex character references are all decoded in the stored
    // value.
    const auto element = SettingsElement::parse ("<Velmora_SETTINGS Preset=\"a&amp;b &lt;&gt; &quot;x&quot; Caf&#233; &#x263A;\"/>",
                                                 "Velmora_SETTINGS");
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("Preset"), juce::String (juce::CharPointer_UTF8 ("a&b <> \"x\" Caf\xc3\xa9 \xe2\x98\xba")));
}

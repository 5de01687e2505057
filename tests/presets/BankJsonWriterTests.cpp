/*
 * Checks BankJsonWriter's number formatting, string escaping and layout against fixed texts. It
 * also checks that the output reads back: numbers through juce::JSON::parse and
 * BankJsonReader::toFloat to the same float, strings through readText to the same text. Further
 * tests cover how readText treats surrogate escapes and how toFloat narrows doubles outside the
 * float range. Each table-driven test pairs a case struct with a PrintTo, a TestWithParam fixture
 * and an INSTANTIATE_TEST_SUITE_P over the table, so gtest labels failures by name.
 */
#include "presets/BankJsonReader.h"
#include "presets/BankJsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    struct NumberCase
    {
        const char* label;
        double value;
        const char* text;
    };

    void PrintTo (const NumberCase& c, std::ostream* os) { *os << c.label; }

    // The cases show the format: up to 20 significant digits with trailing zeros dropped
    // (1.175494350822287508e-38 keeps 19), and whole values without a point. Plain notation holds
    // up to 2^62, exponent form is used from 2^63 on, and NaN and both infinities are written as
    // null.
    const NumberCase numberCases[] = {
        { "half",                  0.5,                                       "0.5" },
        { "quarter",               0.25,                                      "0.25" },
        { "one",                   1.0,                                       "1" },
        { "zero",                  0.0,                                       "0" },
        { "negative",              -2.5,                                      "-2.5" },
        { "float nearest 0.1",     (double) 0.1f,                             "0.10000000149011611938" },
        { "float nearest 0.7",     (double) 0.7f,                             "0.69999998807907104492" },
        { "small magnitude",       (double) 1.0e-7f,                          "1.0000000116860974231e-07" },
        { "smallest normal float", (double) std::numeric_limits<float>::min(), "1.175494350822287508e-38" },
        { "smallest float",        (double) std::numeric_limits<float>::denorm_min(), "1.4012984643248170709e-45" },
        { "large whole number",    (double) 123456789.0f,                     "123456792" },
        { "just below 2^63",       0x1p62,                                    "4611686018427387904" },
        { "2^63 in exponent form", 0x1p63,                                    "9.223372036854775808e+18" },
        { "1e19 in exponent form", (double) 1.0e19f,                          "9.999999980506447872e+18" },
        { "-1e19 in exponent form", (double) -1.0e19f,                        "-9.999999980506447872e+18" },
        { "5e19 in exponent form", (double) 5.0e19f,                          "5.0000001002043867136e+19" },
        { "1e20 takes exponent",   (double) 1.0e20f,                          "1.0000000200408773427e+20" },
        { "largest float",         (double) std::numeric_limits<float>::max(), "3.4028234663852885981e+38" },
        { "not a number",          std::numeric_limits<double>::quiet_NaN(),  "null" },
        { "infinity",              std::numeric_limits<double>::infinity(),   "null" },
        { "minus infinity",        -std::numeric_limits<double>::infinity(),  "null" },
    };

    class BankJsonNumberTest : public testing::TestWithParam<NumberCase> {};

    TEST_P (BankJsonNumberTest, FormatsWithUpToTwentySignificantDigits)
    {
        const auto& c = GetParam();
        EXPECT_EQ (BankJsonWriter::formatNumber (c.value), juce::String (c.text)) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Numbers, BankJsonNumberTest, testing::ValuesIn (numberCases));

    // Uses JUCE's own parser rather than BankJsonReader::parse, so stock JUCE is shown to read the
    // text. Non-finite cases are skipped because they are written as null.
    TEST (BankJsonNumbers, JuceParserReadsEveryFiniteNumberBackAsTheSameFloat)
    {
        for (const auto& c : numberCases)
        {
            if (! std::isfinite (c.value))
                continue;

            juce::var parsed;
            ASSERT_TRUE (juce::JSON::parse ("[" + BankJsonWriter::formatNumber (c.value) + "]", parsed).wasOk()) << c.label;
            EXPECT_EQ (BankJsonReader::toFloat (static_cast<double> (parsed[0])), (float) c.value) << c.label;
        }
    }

    struct EscapeCase
    {
        const char* label;
        juce::String text;
        const char* escaped;
    };

    void PrintTo (const EscapeCase& c, std::ostream* os) { *os << c.label; }

    const EscapeCase escapeCases[] = {
        { "plain",                 "01 Default",                                   "01 Default" },
        { "double quote",          "say \"hi\"",                                   "say \\\"hi\\\"" },
        { "backslash",             "a\\b",                                         "a\\\\b" },
        { "slash stays",           "a/b",                                          "a/b" },
        { "bell",                  "\a",                                           "\\a" },
        { "backspace",             "\b",                                           "\\b" },
        { "tab",                   "\t",                                           "\\t" },
        { "line feed",             "\n",                                           "\\n" },
        { "form feed",             "\f",                                           "\\f" },
        { "carriage return",       "\r",                                           "\\r" },
        { "vertical tab",          "\v",                                           "\\u000b" },
        { "unit separator",        "\x1f",                                         "\\u001f" },
        { "delete",                "\x7f",                                         "\\u007f" },
        { "latin letter",          juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")), "caf\\u00e9" },
        { "euro sign",             juce::String (juce::CharPointer_UTF8 ("\xe2\x82\xac")), "\\u20ac" },
        { "above U+FFFF",          juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80")), "\\ud83d\\ude00" },
        { "single quote stays",    "it's",                                         "it's" },
    };

    class BankJsonEscapeTest : public testing::TestWithParam<EscapeCase> {};

    TEST_P (BankJsonEscapeTest, EscapesAsJuceJsonDoes)
    {
        const auto& c = GetParam();
        EXPECT_EQ (BankJsonWriter::escapeString (c.text), juce::String (c.escaped)) << c.label;
    }

    // The escaped text becomes the value of key "k" and must come back unchanged through JUCE's
    // parser and readText. For the case above U+FFFF this holds only if readText joins the pair
    // again.
    TEST_P (BankJsonEscapeTest, ReadsBackToTheSameText)
    {
        const auto& c = GetParam();
        juce::var parsed;
        ASSERT_TRUE (juce::JSON::parse ("{\"k\": \"" + BankJsonWriter::escapeString (c.text) + "\"}", parsed).wasOk()) << c.label;
        EXPECT_EQ (BankJsonReader::readText (parsed, "k"), c.text) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Strings, BankJsonEscapeTest, testing::ValuesIn (escapeCases));

    TEST (BankJsonWriter, LaysOutNestedArraysAndObjectsWithCrLfAndTwoSpaces)
    {
        // A var takes a reference to each DynamicObject it is given, so these news are freed along
        // with root when the last var goes.
        auto* inner = new juce::DynamicObject();
        inner->setProperty ("a", 1);
        inner->setProperty ("b", juce::var (juce::Array<juce::var> { true, juce::var() }));

        auto* root = new juce::DynamicObject();
        root->setProperty ("list", juce::var (juce::Array<juce::var> { inner, "x" }));
        root->setProperty ("empty", juce::var (juce::Array<juce::var>()));
        root->setProperty ("none", new juce::DynamicObject());

        // The layout has CRLF line ends, two spaces per level, and properties in the order they
        // were set, each followed by a comma at the line end except the last. An empty array is []
        // on one line, while an empty object opens and closes on two lines.
        const juce::String expected = "{\r\n"
                                      "  \"list\": [\r\n"
                                      "    {\r\n"
                                      "      \"a\": 1,\r\n"
                                      "      \"b\": [\r\n"
                                      "        true,\r\n"
                                      "        null\r\n"
                                      "      ]\r\n"
                                      "    },\r\n"
                                      "    \"x\"\r\n"
                                      "  ],\r\n"
                                      "  \"empty\": [],\r\n"
                                      "  \"none\": {\r\n"
                                      "  }\r\n"
                                      "}";

        EXPECT_EQ (BankJsonWriter::toText (juce::var (root)), expected);
    }

    TEST (BankJsonReader, JoinsSurrogatePairsAndKeepsLoneSurrogates)
    {
        juce::var parsed;
        ASSERT_TRUE (juce::JSON::parse (R"({"pair": "a\ud83d\ude00b", "lone": "\ud83dx", "reversed": "\ude00\ud83d"})", parsed).wasOk());

        EXPECT_EQ (BankJsonReader::readText (parsed, "pair"), juce::String (juce::CharPointer_UTF8 ("a\xf0\x9f\x98\x80" "b")));

        // A high surrogate followed by an ordinary letter is kept on its own, giving two
        // characters.
        const auto lone = BankJsonReader::readText (parsed, "lone");
        EXPECT_EQ (lone.length(), 2);
        EXPECT_EQ (lone[0], (juce::juce_wchar) 0xd83d);

        // Low before high is not a pair, so both are kept with the low surrogate first.
        const auto reversed = BankJsonReader::readText (parsed, "reversed");
        EXPECT_EQ (reversed.length(), 2);
        EXPECT_EQ (reversed[0], (juce::juce_wchar) 0xde00);
    }

    struct FloatCase
    {
        const char* label;
        double value;
        float expected;
    };

    void PrintTo (const FloatCase& c, std::ostream* os) { *os << c.label; }

    // A double a hair above the largest float still gives that float, since it rounds down. Values
    // far beyond give an infinity of the same sign, and 1e-300 gives zero.
    const FloatCase floatCases[] = {
        { "ordinary",                    0.25,    0.25f },
        { "largest float",               (double) std::numeric_limits<float>::max(), std::numeric_limits<float>::max() },
        { "just above, rounds down",     (double) std::numeric_limits<float>::max() * (1.0 + 1.0e-9), std::numeric_limits<float>::max() },
        { "beyond the range",            1.0e300, std::numeric_limits<float>::infinity() },
        { "beyond the range, negative",  -1.0e300, -std::numeric_limits<float>::infinity() },
        { "infinity",                    std::numeric_limits<double>::infinity(), std::numeric_limits<float>::infinity() },
        { "below the smallest float",    1.0e-300, 0.0f },
    };

    class BankJsonFloatTest : public testing::TestWithParam<FloatCase> {};

    TEST_P (BankJsonFloatTest, NarrowsWithoutLeavingTheFloatRange)
    {
        const auto& c = GetParam();
        EXPECT_EQ (BankJsonReader::toFloat (c.value), c.expected) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Doubles, BankJsonFloatTest, testing::ValuesIn (floatCases));

    // Kept out of the table because NaN never compares equal, not even to itself, so EXPECT_EQ
    // could not pass; isnan checks it instead.
    TEST (BankJsonReader, NotANumberStaysNotANumber)
    {
        EXPECT_TRUE (std::isnan (BankJsonReader::toFloat (std::numeric_limits<double>::quiet_NaN())));
    }
}

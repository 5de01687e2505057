/*
 * Fuzzes BankJsonScanner::scan against juce::JSON::parse, then pins down what BankJsonReader does
 * with texts the scanner flags. Random texts come from loose pieces, from well-formed structures,
 * and from mutated or truncated copies of those structures. Each text goes through
 * expectScannerAgreesWithParser, which does not run the parser where the scanner predicts a read
 * past the end or an overflowing number. Hand-built shapes, the minus and nesting refusals,
 * overflow positions and the reading of long numbers each get their own tests. Fixed seeds give
 * the same generated texts on every run.
 */
#include "presets/BankJsonReader.h"
#include "presets/BankJsonScanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

// The scanner is only worth anything if it reads text exactly as JUCE's parser does, so it is
// checked against the parser itself: on every generated text they must agree on success, and
// on success the scanner's nesting must be the nesting of what the parser built.
namespace
{
    // Counts container levels in the tree the parser built. A scalar is 0, and each array or
    // object adds one over its deepest child: [] is 1, [[1], 2] is 2 and {"a": [true]} is 2. The
    // scanner's deepest must equal this figure.
    int nestingOf (const juce::var& value)
    {
        int deepestChild = 0;

        if (const auto* array = value.getArray())
        {
            for (const auto& element : *array)
                deepestChild = juce::jmax (deepestChild, nestingOf (element));

            return deepestChild + 1;
        }

        if (auto* object = value.getDynamicObject())
        {
            for (const auto& property : object->getProperties())
                deepestChild = juce::jmax (deepestChild, nestingOf (property.value));

            return deepestChild + 1;
        }

        return 0;
    }

    /** Compares the scanner with the parser on one text; the parser is not run where the
        scanner says it would read past the end of the text. */
    void expectScannerAgreesWithParser (const juce::String& text)
    {
        const auto reading = BankJsonScanner::scan (text);

        // For a flagged text only the reading itself is checked: it must have recorded where the
        // '-' is, and it must not claim the text parses.
        if (reading.readsPastEnd)
        {
            EXPECT_GE (reading.minusWithoutDigit, 0) << text;
            EXPECT_FALSE (reading.parses) << text;
            return;
        }

        // Numbers beyond 64 bits overflow inside the parser; they have tests of their own.
        if (! reading.overflowingNumbers.isEmpty())
            return;

        juce::var parsed;
        const auto result = juce::JSON::parse (text, parsed);

        // An ASSERT failure returns only from this helper, so the nesting check is skipped on a
        // text the two disagree on, and the calling test's loop goes on.
        ASSERT_EQ (reading.parses, result.wasOk()) << "text: " << text << "\nparser: " << result.getErrorMessage();

        if (result.wasOk())
        {
            // Nesting is compared only on success, since a failed parse leaves no tree to measure.
            EXPECT_EQ (reading.deepest, nestingOf (parsed)) << text;
        }
    }

    // Pieces that steer the parser: brackets, separators, both quotes, escapes, the parts of
    // numbers, literals, blanks, and a '-' before each kind of character it can swallow.
    const char* const pieces[] = {
        "[", "]", "{", "}", ",", ":", " ", "\n", "\t",
        "\"", "'", "\\", "\\u", "\\u0000", "\\\"", "\"k\"", "'k'", "\"\"",
        "0", "7", "42", ".", "e", "E", "+", "-",
        "true", "false", "null", "tru", "n",
        "-]", "-[", "-{", "-}", "-,", "-\"", "-'", "- 1", "-.", "-e", "-x", "-\\", "-]." , "-]e5", "--1.5",
        "nan", "inf", "1e", "1e+", "2.", ".5",
    };

    // Joins count pieces picked uniformly; a count of zero gives an empty text.
    juce::String randomPieces (juce::Random& random, int count)
    {
        juce::String text;

        for (int i = 0; i < count; ++i)
            text << pieces[random.nextInt ((int) std::size (pieces))];

        return text;
    }

    // Escapes, among them the ones the parser refuses: \u0000, a short \u, and any escape
    // at the end of the text.
    const char* const escapes[] = { "\\u0000", "\\u0041", "\\uD83D", "\\u00", "\\n", "\\\\", "\\\"", "\\'", "\\x", "\\/" };

    // Draws one of 13 values, 0 to 12, with 12 falling to the default. Each case returns a
    // complete scalar, several of them of the kinds the parser misreads.
    juce::String randomScalar (juce::Random& random)
    {
        switch (random.nextInt (13))
        {
            // Up to two escapes, each followed by '[', so brackets sit inside a string right next
            // to escapes the parser may refuse.
            case 11:
            {
                juce::String text ("\"");

                for (int i = random.nextInt (3); --i >= 0;)
                    text << escapes[random.nextInt ((int) std::size (escapes))] << "[";

                return text + "\"";
            }

            // Quotes and backslashes from the pieces become ' and /, so the string cannot close
            // early or start an escape, while any brackets in it stay.
            case 0:  return "\"s" + randomPieces (random, random.nextInt (3)).replace ("\"", "'").replace ("\\", "/") + "\"";
            case 1:  return "'q\\'['";
            case 2:  return juce::String (random.nextInt (100000));
            case 3:  return "-" + juce::String (random.nextInt (1000));
            case 4:  return "- " + juce::String (random.nextInt (10)) + ".5e-3";
            case 5:  return "true";
            case 6:  return "null";
            case 7:  return "\"\\u00e9\\\"]\"";
            case 8:  return "-]";           // a number the parser makes of a bracket
            case 9:  return "-\"";          // and of a quote
            case 10: return "-}.";          // a bracket put back by the decimal reader
            default: return "1.25E+2";
        }
    }

    // A depthLeft of d bounds the result to d container levels. At each level there is a
    // one-in-three chance of a scalar instead, and a container holds 0 to 3 members.
    juce::String randomValue (juce::Random& random, int depthLeft)
    {
        if (depthLeft == 0 || random.nextInt (3) == 0)
            return randomScalar (random);

        const auto count = random.nextInt (4);
        const auto isObject = random.nextBool();
        juce::String text (isObject ? "{" : "[");

        for (int i = 0; i < count; ++i)
        {
            // About one separator in ten has a blank and a line break around the comma.
            if (i > 0)
                text << (random.nextInt (10) == 0 ? " ,\n" : ",");

            if (isObject)
                text << "\"m" << i << "\": ";

            text << randomValue (random, depthLeft - 1);
        }

        // Added only after at least one member, so an empty container never gets a lone comma
        // here.
        if (count > 0 && random.nextInt (8) == 0)
            text << ",";   // the parser lets a list end in a comma

        return text + (isObject ? "}" : "]");
    }

    /** Changes one to three characters, mostly into ones the parser cares about. */
    juce::String mutated (juce::Random& random, juce::String text)
    {
        // Brackets, braces, separators, both quotes, backslash, minus, a digit, '.', 'e', a blank
        // and one control character.
        const juce::String significant ("[]{},:\"'\\-0.e \x01");

        // Makes one to three edits. The emptiness test ends the loop before Random::nextInt would
        // be given a bound of zero, which it does not accept.
        for (int n = 1 + random.nextInt (3); --n >= 0 && text.isNotEmpty();)
        {
            const auto at = random.nextInt (text.length());
            const auto replacement = juce::String::charToString (significant[random.nextInt (significant.length())]);

            // Case 0 deletes the character at at, case 1 inserts before it, and the default
            // replaces it.
            switch (random.nextInt (3))
            {
                case 0:  text = text.substring (0, at) + text.substring (at + 1); break;
                case 1:  text = text.substring (0, at) + replacement + text.substring (at); break;
                default: text = text.substring (0, at) + replacement + text.substring (at + 1); break;
            }
        }

        return text;
    }

    // Every text first opens a container, either a bare array or the presets array inside an
    // object, and then adds 1 to 24 pieces. This way the pieces are scanned inside real nesting.
    TEST (BankJsonScanner, AgreesWithTheParserOnRandomPieces)
    {
        juce::Random random (17);

        for (int i = 0; i < 20000; ++i)
            expectScannerAgreesWithParser ((random.nextBool() ? "[" : "{\"presets\": [") + randomPieces (random, 1 + random.nextInt (24)));
    }

    TEST (BankJsonScanner, AgreesWithTheParserOnRandomStructuresAndTheirMutations)
    {
        juce::Random random (1717);

        for (int i = 0; i < 6000; ++i)
        {
            // Maximum depth 1 to 10.
            const auto text = randomValue (random, 1 + random.nextInt (10));
            expectScannerAgreesWithParser (text);
            expectScannerAgreesWithParser (mutated (random, text));
            // Cut after 0 to length characters, so both the empty text and the whole text can
            // occur.
            expectScannerAgreesWithParser (text.substring (0, random.nextInt (text.length() + 1)));
        }
    }

    juce::String repeated (const juce::String& piece, int times)
    {
        return juce::String::repeatedString (piece, times);
    }

    struct ShapeCase
    {
        const char* label;
        juce::String text;
    };

    // Lets gtest name a failing case by its label instead of printing the struct's bytes.
    void PrintTo (const ShapeCase& c, std::ostream* os) { *os << c.label; }

    // Shapes built to fool a bracket count; each is closed so that the parser succeeds and
    // its tree shows how deep it went. (The decimal reader puts back a bracket read after a
    // '-' only when a '.' or an 'e' follows it, which the parser then meets as a syntax
    // error, unless that bracket closed the root.)
    const ShapeCase shapeCases[] = {
        { "bracket swallowed after minus",       "{\"presets\": " + repeated ("[-],", 300) + "0" + repeated ("]", 300) + "}" },
        { "brace swallowed after minus",         "[" + repeated ("{\"a\": -}, \"b\": ", 100) + "0" + repeated ("}", 100) + "]" },
        { "quote swallowed after minus",         "[-\", [[1]], -\"]" },
        { "bracket put back by the decimal reader", "[[[[]]], -]." },
        { "exponent without digits",             "[-]e, [[]]]" },
        { "minus, blanks, then a digit",         "[-  \n 5, [[2]]]" },
        { "double minus",                        "[--1.5, [-]]" },
        { "single quotes hide brackets",         "['[[[', [[\"]]]\"]]]" },
        { "escaped quote inside a string",       "[\"\\\"[[\", []]" },
        { "trailing commas",                     "{\"a\": [1, [2, ], ], }" },
        { "text after the root",                 "[[]] ]]]]" },
        { "nan and inf after minus",             "[-nan, -inf, [[]]]" },
        { "minus before a letter",               "[-x]" },
        { "deep arrays",                         repeated ("[", 256) + repeated ("]", 256) },
        { "deep objects",                        repeated ("{\"a\":", 200) + "1" + repeated ("}", 200) },
    };

    class BankJsonScannerShapeTest : public testing::TestWithParam<ShapeCase> {};

    TEST_P (BankJsonScannerShapeTest, MeasuresTheNestingTheParserBuilds)
    {
        expectScannerAgreesWithParser (GetParam().text);
    }

    // Runs each shape as a test of its own; PrintTo supplies the label shown for it.
    INSTANTIATE_TEST_SUITE_P (Adversarial, BankJsonScannerShapeTest, testing::ValuesIn (shapeCases));

    TEST (BankJsonScanner, KnowsWhereTheParserWouldReadPastTheEnd)
    {
        // Each text stops inside a number that so far is only a '-', with or without blanks after
        // it. The scanner must flag it and report the index of that '-'.
        for (const auto* text : { "[[-", "[-", "{\"a\": -  ", "[1, -\n" })
        {
            const auto reading = BankJsonScanner::scan (text);
            EXPECT_TRUE (reading.readsPastEnd) << text;
            EXPECT_EQ (reading.minusWithoutDigit, juce::String (text).indexOfChar ('-')) << text;
        }

        // Counter-examples: a '-' inside an unclosed string is no number, and "-1" already has its
        // digit.
        EXPECT_FALSE (BankJsonScanner::scan ("[\"-").readsPastEnd);
        EXPECT_FALSE (BankJsonScanner::scan ("[-1").readsPastEnd);
    }

    TEST (BankJsonScanner, FindsWholeNumbersTooLargeFor64Bits)
    {
        // Offsets are character indices, with end one past the number. The second number, 2^63,
        // spans 22 to 41; the text before it is '[', the 19 digits of 2^63 − 1 and ", ". 2^63 − 1
        // fits and is not listed, and neither is 1e30, whose whole part is a single digit. The
        // negative entry starts at 44, its first digit after the '-', with the leading zeros
        // counted in. The decimal entry ends at 99, after its fractional part. The last entry
        // stops at a letter.
        const auto reading = BankJsonScanner::scan ("[9223372036854775807, 9223372036854775808, -000018446744073709551616,"
                                                    " 1e30, 123456789012345678901.5, 99999999999999999999x]");

        using Kind = BankJsonScanner::OverflowingNumber::Kind;
        const auto& numbers = reading.overflowingNumbers;

        ASSERT_EQ (numbers.size(), 4);
        EXPECT_EQ (numbers[0].start, 22);
        EXPECT_EQ (numbers[0].end, 41);
        EXPECT_EQ (numbers[0].kind, Kind::whole);
        EXPECT_EQ (numbers[1].start, 44);
        EXPECT_EQ (numbers[1].kind, Kind::whole);
        EXPECT_EQ (numbers[2].start, 76);
        EXPECT_EQ (numbers[2].end, 99);
        EXPECT_EQ (numbers[2].kind, Kind::decimal);
        EXPECT_EQ (numbers[3].kind, Kind::cutShort);
        // The trailing x makes the whole text fail.
        EXPECT_FALSE (reading.parses);
    }

    TEST (BankJsonReader, RefusesWhatTheParserWouldMisreadAfterAMinus)
    {
        struct Case { const char* label; juce::String text; };

        // Each text has a '-' with no digit after it, and each must fail with the minus error
        // rather than whatever the parser would build.
        const Case cases[] = {
            { "a bracket hidden 200000 times", "{\"presets\": " + repeated ("[-],", 200000) },
            { "text ending after a minus",     "[[-" },
            { "minus before a quote",          "[-\"]\"]" },
        };

        for (const auto& c : cases)
        {
            juce::var result;
            const auto parsed = BankJsonReader::parse (c.text, result);
            EXPECT_TRUE (parsed.failed()) << c.label;
            EXPECT_TRUE (parsed.getErrorMessage().startsWith ("Json error: '-' not followed by a digit at ")) << c.label;
        }

        juce::var result;
        EXPECT_EQ (BankJsonReader::parse ("[1,\n  -]", result).getErrorMessage(), "Json error: '-' not followed by a digit at 2:3");
        // Blanks between the '-' and its digit are accepted, and so is a full exponent.
        EXPECT_TRUE (BankJsonReader::parse ("[- 1, -2.5e-3]", result).wasOk());
    }

    TEST (BankJsonReader, RefusesTextNestedDeeperThanTheLimitWithoutParsingIt)
    {
        const auto nested = [] (int levels) { return repeated ("[", levels) + repeated ("]", levels); };

        juce::var result;
        // Exactly the limit is read; one level more is refused with the reader's own message.
        EXPECT_TRUE (BankJsonReader::parse (nested (BankJsonReader::maximumNesting), result).wasOk());

        const auto tooDeep = BankJsonReader::parse (nested (BankJsonReader::maximumNesting + 1), result);
        EXPECT_TRUE (tooDeep.failed());
        EXPECT_EQ (tooDeep.getErrorMessage(), "Json error: nested deeper than 256 levels");

        // A million opening brackets with no closing ones are refused as well.
        EXPECT_TRUE (BankJsonReader::parse (repeated ("[", 1000000), result).failed());

        // Nesting the parser never reaches, because it stops at an error first, is its own
        // error to report.
        EXPECT_EQ (BankJsonReader::parse ("[1 " + nested (1000), result).getErrorMessage(), "1:4: error: Expected ',' or ']'");
    }

    struct WholeNumberCase
    {
        const char* label;
        const char* text;
        double expected;
    };

    void PrintTo (const WholeNumberCase& c, std::ostream* os) { *os << c.label; }

    // The halfway pair relies on doubles near 2^64 being 4096 apart. 18446744073709553664 is 2^64
    // + 2048, exactly between 2^64 and 2^64 + 4096, and it rounds to 2^64, whose mantissa is even.
    // One more, 2^64 + 2049, rounds up to 18446744073709555712. A number past the largest double
    // reads as HUGE_VAL.
    const WholeNumberCase wholeNumberCases[] = {
        { "largest 64-bit number",  "9223372036854775807",              9223372036854775807.0 },
        { "2^63",                   "9223372036854775808",              9223372036854775808.0 },
        { "2^64",                   "18446744073709551616",             18446744073709551616.0 },
        { "30 digits",              "123456789012345678901234567890",   1.2345678901234568e29 },
        { "negative, 30 digits",    "-123456789012345678901234567890",  -1.2345678901234568e29 },
        { "leading zeros",          "0000000000000000000000000000042",  42.0 },
        { "rounds up a decade",     "99999999999999999999",             1.0e20 },
        { "just past halfway",      "18446744073709553665",             18446744073709555712.0 },
        { "halfway, to even",       "18446744073709553664",             18446744073709551616.0 },
        { "beyond the double range", "1" "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                         "0000000000",  HUGE_VAL },
    };

    class BankJsonWholeNumberTest : public testing::TestWithParam<WholeNumberCase> {};

    TEST_P (BankJsonWholeNumberTest, ReadsAsTheNearestDouble)
    {
        const auto& c = GetParam();
        juce::var parsed;
        // The number sits inside an object with a member after it. This also shows that reading
        // resumes at the right place once the long number is consumed.
        const juce::String text = juce::String ("{\"value\": ") + c.text + ", \"after\": [true]}";

        ASSERT_TRUE (BankJsonReader::parse (text, parsed).wasOk()) << c.label;
        EXPECT_EQ (static_cast<double> (parsed["value"]), c.expected) << c.label;
        EXPECT_TRUE (static_cast<bool> (parsed["after"][0])) << c.label;
    }

    INSTANTIATE_TEST_SUITE_P (Texts, BankJsonWholeNumberTest, testing::ValuesIn (wholeNumberCases));

    TEST (BankJsonReader, ReadsDecimalsWithLongWholePartsAsTheParserDoes)
    {
        // Long whole parts with a fraction or an exponent, some exponents far outside the double
        // range. Each must equal what JUCE's CharacterFunctions::readDoubleValue makes of the same
        // characters.
        for (const auto* number : { "123452789012345678901234567.90", "99999999999999999999e-5", "-12345678901234567890123E+2",
                                    "10000000000000000000000.5e-400", "1234567890123456789012e999", "00000000000000000000000000000.5" })
        {
            juce::var parsed;
            ASSERT_TRUE (BankJsonReader::parse (juce::String ("[") + number + ", 1]", parsed).wasOk()) << number;

            auto p = juce::CharPointer_UTF8 (number);
            EXPECT_EQ (static_cast<double> (parsed[0]), juce::CharacterFunctions::readDoubleValue (p)) << number;
            // The second element shows that reading went on past the number.
            EXPECT_EQ (static_cast<int> (parsed[1]), 1) << number;
        }
    }

    TEST (BankJsonReader, ReportsErrorsAfterLargeWholeNumbersWhereTheyAre)
    {
        juce::var parsed;
        // Columns count from 1, so the 30 digits fill columns 2 to 31. An x after a blank is at
        // 33; an x directly after the digits is at 32, where it is taken as part of the number.
        EXPECT_EQ (BankJsonReader::parse ("[123456789012345678901234567890 x]", parsed).getErrorMessage(), "1:33: error: Expected ',' or ']'");
        EXPECT_EQ (BankJsonReader::parse ("[123456789012345678901234567890x]", parsed).getErrorMessage(), "1:32: error: Syntax error in number");

        // The decimal reader stops after an exponent too small for a double; what follows is
        // not part of the number.
        EXPECT_EQ (BankJsonReader::parse ("[99999999999999999999e-999.5, 99999999999999999999]", parsed).getErrorMessage(), "1:27: error: Expected ',' or ']'");
        // The first '.', at column 22, belongs to the number; the second, at 24, is where reading
        // stops.
        EXPECT_EQ (BankJsonReader::parse ("[99999999999999999999.5.5]", parsed).getErrorMessage(), "1:24: error: Expected ',' or ']'");
    }
}

/*
 * Checks that DecimalReader reads decimal text exactly as
 * juce::CharacterFunctions::readDoubleValue does, to the bit and to the character where reading
 * stops. It also checks that an exponent too long for an int reads as a number merely beyond a
 * double's range, not as a wrapped one. Each absurd text is paired with a modest out-of-range twin
 * such as 1e400. Each pair must agree when read directly, when typed into
 * FloatParameter::valueForText for nine parameter indices, and when loaded from a JSON bank
 * through PresetBank.
 */
#include "engine/DecimalReader.h"
#include "engine/FloatParameter.h"
#include "presets/BankJsonReader.h"
#include "presets/PresetBank.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // Compares bit patterns, not values, so that 0 and -0 differ and any last-bit rounding gap
    // fails; callers match NaNs separately.
    bool sameBits (double a, double b)
    {
        return std::memcmp (&a, &b, sizeof (double)) == 0;
    }

    /** The framework's own reading of a text it can read safely. */
    double frameworkReading (const char* text, size_t* charactersRead = nullptr)
    {
        auto p = juce::CharPointer_UTF8 (text);
        const auto value = juce::CharacterFunctions::readDoubleValue (p);

        // The count of characters consumed is how far the framework advanced p from the start of
        // text, filled in only when asked for.
        if (charactersRead != nullptr)
            *charactersRead = (size_t) (p.getAddress() - text);

        return value;
    }

    /** A number whose exponent no int holds, and one that is merely beyond a double's range
        the same way: both must read alike wherever outside text is read. */
    struct AbsurdCase
    {
        const char* absurd;
        const char* merelyHuge;
    };

    // Rows cover exponents past the largest int, ones that wrap in 32-bit arithmetic to small or
    // sign-flipped values, a zero or long mantissa with a vast exponent, and two rows already out
    // of range whose twin is the same text.
    const AbsurdCase absurdCases[] = {
        { "1e999999999999",                         "1e400" },
        { "-1e999999999999",                        "-1e400" },
        { "1e-999999999999",                        "1e-400" },
        { "-1e-999999999999",                       "-1e-400" },
        { "2.5E+000000000099999999999",             "2.5E+400" },
        { "1e2147483648",                           "1e400" },      // one past the largest int
        { "1e4294967297",                           "1e400" },      // wraps round to 1 in 32 bits
        { "7e-4294967295",                          "7e-400" },     // wraps round to +1
        { "0.000001e-99999999999999999999",         "0.000001e-400" },
        { "123456789012345678901234567890e-9999999999", "123456789012345678901234567890e-400" },
        { "0e99999999999",                          "0e400" },
        { "1e400",                                  "1e400" },
        { "-1e-400",                                "-1e-400" },
    };

    /** What each parameter's text puts after its number. */
    const char* const unitsByIndex[] = { "%", "%", "x", " ms", " s", "%", "", "dB", " dB" };
}

TEST (DecimalReader, ReadsOrdinaryNumbersAsTheFrameworkDoesToTheBit)
{
    // Texts include trailing junk, lone signs, empty text, an exponent marker with no digits, NaN
    // and infinity words, and nine-digit exponents, which still fit an int and so must not take
    // the absurd-exponent path.
    for (const auto* text : { "0", "12.5", "  -3.25e2xyz", "1e308", "1e-308", "4.9e-324", "1.7976931348623157e308",
                              "1e000000308", "1e-000000005", "1e999999999", "-1e-999999999", "1e+9", "00000000000000000000000001e-5",
                              "1234567890123456789012345678901234567890", "0.1234567890123456789012345e3", "1e", "1e+", "1e-x",
                              "1.5.5", ".5e3", "-.0", "+7", "abc", "-", "", "nan", "-inf", "e5", "5 e5", "12e3.5", "\xc3\xa9" "1",
                              // Leading zeros make an exponent longer, never larger: each beside its plain twin.
                              "1e0000000001", "1e1", "2.5e-00000000003", "2.5e-3",
                              "-4E+000000000000000000000000000012", "-4E+12" })
    {
        size_t expectedLength = 0;
        const auto expected = frameworkReading (text, &expectedLength);

        auto p = juce::CharPointer_UTF8 (text);
        const auto value = DecimalReader::read (p);

        // Any two NaNs count as a match, since their bits need not agree.
        EXPECT_TRUE (sameBits (value, expected) || (std::isnan (value) && std::isnan (expected))) << text;
        EXPECT_EQ ((size_t) (p.getAddress() - text), expectedLength) << text;
        // Zero-padded exponents have more digits than any int holds but small values, so the
        // overlong check must judge by value, not by digit count.
        EXPECT_FALSE (DecimalReader::hasOverlongExponent (juce::CharPointer_UTF8 (text))) << text;
    }
}

TEST (DecimalReader, AnAbsurdExponentReadsAsANumberBeyondADoublesRange)
{
    for (const auto& c : absurdCases)
    {
        // Appending ", next" shows where reading stops: every exponent digit must be consumed,
        // leaving exactly the comma.
        const auto text = std::string (c.absurd) + ", next";
        auto p = juce::CharPointer_UTF8 (text.c_str());

        EXPECT_TRUE (sameBits (DecimalReader::read (p), frameworkReading (c.merelyHuge))) << c.absurd;
        EXPECT_EQ (juce::String (p), ", next") << c.absurd << ": the whole exponent is taken";
        // The juce::String overload must give the same bits as the pointer overload.
        EXPECT_TRUE (sameBits (DecimalReader::read (juce::String (c.absurd)), frameworkReading (c.merelyHuge))) << c.absurd;
    }
}

TEST (DecimalReader, TypedTextsReadAbsurdExponentsAsMerelyHugeOnes)
{
    for (const auto& c : absurdCases)
    {
        for (int index = 0; index < 9; ++index)
        {
            const auto unit = unitsByIndex[index];
            // Each text carries its parameter's usual unit, so both texts reach that index's own
            // parsing and must produce identical floats.
            const auto absurd = FloatParameter::valueForText (index, juce::String (c.absurd) + unit);
            const auto huge = FloatParameter::valueForText (index, juce::String (c.merelyHuge) + unit);

            EXPECT_TRUE (sameBits (absurd, huge)) << "index " << index << ": " << c.absurd << unit << " reads " << absurd
                                                   << ", " << c.merelyHuge << unit << " reads " << huge;
        }
    }

    // The direction, which a wrapped-around exponent turns upside down.
    EXPECT_EQ (FloatParameter::valueForText (3, "1e999999999999 ms"), 1.0f);
    // Likewise a vanishingly small time in seconds must read as 0, so the exponent's sign has to
    // survive however many digits follow it.
    EXPECT_EQ (FloatParameter::valueForText (4, "1e-999999999999 s"), 0.0f);
}

TEST (DecimalReader, BankValuesReadAbsurdExponentsAsMerelyHugeOnes)
{
    // Builds a one-preset bank with one param per absurdCases row, in order, so param i pairs with
    // row i; numberOf picks which text of the row is written.
    const auto bankWith = [] (auto numberOf)
    {
        juce::String params;

        for (const auto& c : absurdCases)
            params << (params.isEmpty() ? "" : ", ") << "{\"name\": \"p\", \"value\": " << numberOf (c) << "}";

        return "{\"presets\": [{\"name\": \"Exponents\", \"params\": [" + params + "]}]}";
    };

    juce::TemporaryFile absurdFile (".nmb"), hugeFile (".nmb");
    ASSERT_TRUE (absurdFile.getFile().replaceWithText (bankWith ([] (const AbsurdCase& c) { return c.absurd; })));
    ASSERT_TRUE (hugeFile.getFile().replaceWithText (bankWith ([] (const AbsurdCase& c) { return c.merelyHuge; })));

    PresetBank absurd, huge;
    ASSERT_TRUE (absurd.loadFromFile (absurdFile.getFile()).wasOk());
    ASSERT_TRUE (huge.loadFromFile (hugeFile.getFile()).wasOk());

    const int count = (int) std::size (absurdCases);
    ASSERT_EQ (absurd.getPreset (0)->getNumParams(), count);

    for (int i = 0; i < count; ++i)
    {
        const auto value = absurd.getPreset (0)->getParam (i)->getValue();
        EXPECT_TRUE (sameBits (value, huge.getPreset (0)->getParam (i)->getValue())) << absurdCases[i].absurd << " reads " << value;
        // Both banks are pinned to the framework's reading of the twin, converted to the stored
        // float by BankJsonReader::toFloat.
        EXPECT_TRUE (sameBits (value, BankJsonReader::toFloat (frameworkReading (absurdCases[i].merelyHuge)))) << absurdCases[i].absurd;
    }

    // What follows such a number is read as usual.
    juce::var parsed;
    // The ".5" left after the exponent is not valid JSON, so this parse must fail, which shows the
    // reader stops right after the exponent's digits.
    ASSERT_TRUE (BankJsonReader::parse ("[1e-99999999999999, 2, -1e99999999999.5]", parsed).failed());
    ASSERT_TRUE (BankJsonReader::parse ("[1e-99999999999999, 2, -0.5e+99999999999]", parsed).wasOk());
    // The 2 between the absurd numbers reads as usual, and -0.5e+99999999999 overflows to minus
    // infinity.
    EXPECT_EQ (static_cast<int> (parsed[1]), 2);
    EXPECT_EQ (static_cast<double> (parsed[2]), -HUGE_VAL);
}

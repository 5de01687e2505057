/*
 * Pins down NumberText's two formatters: fixed writes a given number of decimals, and general
 * writes up to a given number of significant digits in printf-%g style. A last test checks that
 * neither follows the C library's numeric locale.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace
{
    struct FixedCase { double value; int decimals; const char* expected; };

    // −0.04 to one decimal rounds to zero but keeps its minus sign, a NaN comes out as "0.0", and
    // 7.0 with no decimals has no point.
    const FixedCase fixedCases[] = {
        { 5.5, 2, "5.50" }, { 1.0, 2, "1.00" }, { 10.0, 2, "10.00" }, { 0.05, 2, "0.05" },
        { -12.0412, 1, "-12.0" }, { -0.04, 1, "-0.0" }, { 0.0, 1, "0.0" }, { -100.0, 1, "-100.0" },
        { 2.345, 2, "2.35" }, { 7.0, 0, "7" }, { std::numeric_limits<double>::quiet_NaN(), 1, "0.0" },
    };

    struct GeneralCase { double value; int digits; const char* expected; };

    // Twenty significant digits of a float widened to double show the float's exact binary value,
    // so 0.3f prints as 0.30000001…; small values switch to exponent form as %g does.
    const GeneralCase generalCases[] = {
        { 500.0, 6, "500" }, { 0.0, 6, "0" }, { 250.0, 6, "250" }, { 1e-05, 6, "1e-05" },
        { 123.456789, 6, "123.457" }, { 0.5, 20, "0.5" }, { 1.0, 20, "1" },
        { (double) 0.3f, 20, "0.30000001192092895508" }, { (double) 0.0001f, 20, "9.9999997473787516356e-05" },
    };
}

TEST (NumberText, FixedDecimalsRoundHalfAwayAndKeepTheSignOfNegativeZeroDigits)
{
    for (const auto& c : fixedCases)
        EXPECT_EQ (NumberText::fixed (c.value, c.decimals), juce::String (c.expected)) << c.value << " with " << c.decimals;
}

TEST (NumberText, GeneralNotationMatchesPrintfG)
{
    for (const auto& c : generalCases)
        EXPECT_EQ (NumberText::general (c.value, c.digits), juce::String (c.expected)) << c.value;
}

TEST (NumberText, TextDoesNotDependOnTheLocale)
{
    const char* previous = std::setlocale (LC_NUMERIC, nullptr);
    // Copied at once because the string setlocale returns may be overwritten by the next setlocale
    // call; a null result falls back to "C".
    const std::string saved = previous != nullptr ? previous : "C";

    // scripts/setup generates this locale, which writes numbers with a decimal comma.
    ASSERT_NE (std::setlocale (LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing: run scripts/setup";
    const bool commaLocale = std::string (std::localeconv()->decimal_point) == ",";

    const auto general = NumberText::general (0.5, 20);
    const auto fixed = NumberText::fixed (5.5, 2);
    // The saved locale is restored before any expectation, so later tests run in it whatever the
    // outcome here.
    std::setlocale (LC_NUMERIC, saved.c_str());

    EXPECT_TRUE (commaLocale);
    EXPECT_EQ (general, "0.5");
    EXPECT_EQ (fixed, "5.50");
}

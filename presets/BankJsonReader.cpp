#include "presets/BankJsonReader.h"

#include "presets/BankJsonScanner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
    bool isHighSurrogate (juce::juce_wchar c) noexcept { return c >= 0xd800 && c <= 0xdbff; }
    bool isLowSurrogate (juce::juce_wchar c) noexcept  { return c >= 0xdc00 && c <= 0xdfff; }

    /** Digits that read as the double nearest to the whole number they replace, in exactly
        as many characters, so every later position in the text stays where it was.

        The number becomes 17 significant digits with a decimal exponent ("92233720368547758e2"
        for 9223372036854775808), padded with leading zeros; the parser then takes its decimal
        path, which reads 17 digits exactly. A number beyond the double range becomes an
        exponent the decimal reader turns into infinity, as it would for any such decimal. */
    std::string nearestDoubleDigits (const std::string& digits)
    {
        const auto value = std::strtod (digits.c_str(), nullptr);
        std::string replacement;

        if (std::isinf (value))
        {
            replacement = "1e999";
        }
        else
        {
            char scientific[40];
            std::snprintf (scientific, sizeof (scientific), "%.16e", value);

            std::string mantissa;
            const char* c = scientific;

            // Whatever decimal separator the locale puts in is left out.
            for (; *c != 'e'; ++c)
                if (*c >= '0' && *c <= '9')
                    mantissa += *c;

            const auto exponent = std::atoi (c + 1) - 16;
            replacement = mantissa + "e" + std::to_string (exponent);
        }

        jassert (replacement.size() <= digits.size());
        return std::string (digits.size() - replacement.size(), '0') + replacement;
    }

    /** The text with each whole number too large for the parser's 64-bit reading rewritten
        in place. One that ends in a stray character is a syntax error either way; its digits
        become zeros, so the parser fails at the same place without gathering them. */
    juce::String withOversizedWholeNumbersReplaced (const juce::String& text, const BankJsonScanner::Reading& reading)
    {
        if (reading.oversizedWholeNumbers.isEmpty())
            return text;

        std::string bytes (text.toRawUTF8());

        for (const auto& number : reading.oversizedWholeNumbers)
        {
            const auto length = (size_t) (number.end - number.start);
            const auto replacement = number.endsCleanly ? nearestDoubleDigits (bytes.substr ((size_t) number.start, length))
                                                        : std::string (length, '0');
            bytes.replace ((size_t) number.start, length, replacement);
        }

        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    }
}

juce::Result BankJsonReader::parse (const juce::String& text, juce::var& result)
{
    const auto reading = BankJsonScanner::scan (text);

    // The parser would take the next character as a digit, or read past the end of the text.
    if (reading.minusWithoutDigit >= 0)
        return juce::Result::fail ("Json error: '-' not followed by a digit at "
                                   + BankJsonScanner::describePosition (text, reading.minusWithoutDigit));

    if (reading.deepest > maximumNesting)
        return juce::Result::fail ("Json error: nested deeper than " + juce::String (maximumNesting) + " levels");

    return juce::JSON::parse (withOversizedWholeNumbersReplaced (text, reading), result);
}

juce::String BankJsonReader::readText (const juce::var& object, const juce::Identifier& key)
{
    return joinSurrogatePairs (object.getProperty (key, {}).toString());
}

float BankJsonReader::readFloat (const juce::var& object, const juce::Identifier& key)
{
    return toFloat (static_cast<double> (object.getProperty (key, {})));
}

juce::String BankJsonReader::joinSurrogatePairs (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (! p.isEmpty() && ! isHighSurrogate (*p))
        ++p;

    if (p.isEmpty())
        return text;

    juce::MemoryOutputStream joined;
    p = text.getCharPointer();

    for (;;)
    {
        auto c = p.getAndAdvance();

        if (c == 0)
            break;

        if (isHighSurrogate (c) && isLowSurrogate (*p))
            c = 0x10000 + ((c - 0xd800) << 10) + (p.getAndAdvance() - 0xdc00);

        joined.appendUTF8Char (c);
    }

    return joined.toUTF8();
}

float BankJsonReader::toFloat (double value) noexcept
{
    // Halfway between the largest float and the next power of two: from here on a float
    // conversion rounds to infinity, below it the conversion is well defined.
    constexpr double roundsToInfinity = 0x1.ffffffp127;
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    if (value >= roundsToInfinity)
        return infinity;

    if (value <= -roundsToInfinity)
        return -infinity;

    return static_cast<float> (value);
}

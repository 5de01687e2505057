#include "presets/BankJsonReader.h"

#include "engine/DecimalReader.h"
#include "presets/BankJsonScanner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
    bool isHighSurrogate (juce::juce_wchar c) noexcept { return c >= 0xd800 && c <= 0xdbff; }
    bool isLowSurrogate (juce::juce_wchar c) noexcept  { return c >= 0xdc00 && c <= 0xdfff; }

    /** The value written in exactly as many characters as the text it replaces, so every
        later position in the text stays where it was, in a form the parser reads through its
        decimal path without gathering a whole number that overflows.

        The value becomes 17 significant digits with a decimal exponent ("92233720368547758e2"
        for 9223372036854775808), padded with leading zeros; the decimal reader reads 17 digits
        exactly. Infinity becomes an exponent the decimal reader turns into infinity. Every
        form ends in an exponent, as the decimal reader stops after one: a '.' or a digit that
        followed the original number is not taken into the new one. (A number with 19 digits
        before its '.' reads as zero, infinity or at least 1e-291, so the exponent written
        stays within the range the decimal reader accepts.) */
    std::string sameLengthDigits (double value, size_t length)
    {
        std::string replacement;

        if (std::isinf (value))
        {
            replacement = "1e999";
        }
        else if (value == 0)
        {
            replacement = "0e0";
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

        // At least 19 digits, or a '.' or an exponent beside them, leave the room.
        jassert (replacement.size() <= length);
        return std::string (length - juce::jmin (length, replacement.size()), '0') + replacement;
    }

    std::string replacementFor (const std::string& number, BankJsonScanner::OverflowingNumber::Kind kind)
    {
        using Kind = BankJsonScanner::OverflowingNumber::Kind;

        switch (kind)
        {
            // The nearest double to the whole number.
            case Kind::whole:
                return sameLengthDigits (std::strtod (number.c_str(), nullptr), number.size());

            // The value the parser itself would read.
            case Kind::decimal:
            {
                auto p = juce::CharPointer_UTF8 (number.c_str());
                return sameLengthDigits (DecimalReader::read (p), number.size());
            }

            // A syntax error either way: zeros make the parser fail at the same place.
            case Kind::cutShort:
            default:
                return std::string (number.size(), '0');
        }
    }

    /** The text with each number that overflows the parser's 64-bit reading rewritten in
        place. */
    juce::String withOverflowingNumbersReplaced (const juce::String& text, const BankJsonScanner::Reading& reading)
    {
        if (reading.overflowingNumbers.isEmpty())
            return text;

        std::string bytes (text.toRawUTF8());

        for (const auto& number : reading.overflowingNumbers)
        {
            const auto length = (size_t) (number.end - number.start);
            bytes.replace ((size_t) number.start, length, replacementFor (bytes.substr ((size_t) number.start, length), number.kind));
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

    return juce::JSON::parse (withOverflowingNumbersReplaced (text, reading), result);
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

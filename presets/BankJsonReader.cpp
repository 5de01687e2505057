#include "presets/BankJsonReader.h"

#include <cmath>
#include <limits>

namespace
{
    bool isHighSurrogate (juce::juce_wchar c) noexcept { return c >= 0xd800 && c <= 0xdbff; }
    bool isLowSurrogate (juce::juce_wchar c) noexcept  { return c >= 0xdc00 && c <= 0xdfff; }

    // JUCE's parser only starts a quoted string where a value or a member name may begin:
    // right after an opening bracket or brace, a comma or a colon.
    bool canStartString (juce::juce_wchar previousSignificant) noexcept
    {
        return previousSignificant == '[' || previousSignificant == '{'
            || previousSignificant == ',' || previousSignificant == ':';
    }
}

juce::Result BankJsonReader::parse (const juce::String& text, juce::var& result)
{
    if (measureNesting (text) > maximumNesting)
        return juce::Result::fail ("Json error: nested deeper than " + juce::String (maximumNesting) + " levels");

    return juce::JSON::parse (text, result);
}

int BankJsonReader::measureNesting (const juce::String& text)
{
    int depth = 0, deepest = 0;
    juce::juce_wchar previousSignificant = 0;
    auto p = text.getCharPointer();

    for (;;)
    {
        const auto c = p.getAndAdvance();

        if (c == 0)
            return deepest;

        if (juce::CharacterFunctions::isWhitespace (c))
            continue;

        if ((c == '"' || c == '\'') && canStartString (previousSignificant))
        {
            for (;;)
            {
                const auto s = p.getAndAdvance();

                if (s == 0)
                    return deepest;

                if (s == c)
                    break;

                if (s == '\\' && p.getAndAdvance() == 0)
                    return deepest;
            }
        }
        else if (c == '[' || c == '{')
        {
            deepest = juce::jmax (deepest, ++depth);
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }

        previousSignificant = c;
    }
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

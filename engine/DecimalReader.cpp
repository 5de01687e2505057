#include "engine/DecimalReader.h"

#include <string>

namespace
{
    using Pointer = juce::CharPointer_UTF8;

    /** Where the significant digits of the number's exponent start and end, following the
        framework's reader: blanks, a sign, digits with at most one '.', then 'e' or 'E', a
        sign and digits, of which leading zeros do not count. Both are null when the number
        has no exponent digits. */
    struct ExponentDigits
    {
        Pointer start { nullptr }, end { nullptr };

        int count() const noexcept { return start.getAddress() == nullptr ? 0 : (int) (end.getAddress() - start.getAddress()); }
    };

    ExponentDigits findExponentDigits (Pointer p) noexcept
    {
        p = p.findEndOfWhitespace();

        if (*p == '-' || *p == '+')
            ++p;

        bool anyDigit = false, pointFound = false;

        for (;; ++p)
        {
            if (p.isDigit())
                anyDigit = true;
            else if (*p == '.' && ! pointFound)
                pointFound = true;
            else
                break;
        }

        if (! anyDigit || (*p != 'e' && *p != 'E'))
            return {};

        ++p;

        if (*p == '-' || *p == '+')
            ++p;

        while (*p == '0')
            ++p;

        ExponentDigits digits;
        digits.start = p;

        while (p.isDigit())
            ++p;

        digits.end = p;
        return digits;
    }
}

double DecimalReader::read (juce::CharPointer_UTF8& text)
{
    const auto exponent = findExponentDigits (text);

    if (exponent.count() <= maximumExponentDigits)
        return juce::CharacterFunctions::readDoubleValue (text);

    std::string bounded (text.getAddress(), exponent.start.getAddress());
    bounded.append ((size_t) maximumExponentDigits, '9');

    auto copy = Pointer (bounded.c_str());
    const auto value = juce::CharacterFunctions::readDoubleValue (copy);
    text = exponent.end;
    return value;
}

double DecimalReader::read (const juce::String& text)
{
    auto p = text.getCharPointer();
    return read (p);
}

bool DecimalReader::hasOverlongExponent (juce::CharPointer_UTF8 text) noexcept
{
    return findExponentDigits (text).count() > maximumExponentDigits;
}

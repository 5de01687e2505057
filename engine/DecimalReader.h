#pragma once

#include <juce_core/juce_core.h>

/**
    Reads a decimal number from outside text exactly as JUCE's own decimal reader does
    (juce::CharacterFunctions::readDoubleValue, behind juce::String::getDoubleValue and the
    JSON parser), but safe for any exponent.

    The framework's reader gathers the digits of an exponent in an int with no bound, so an
    exponent of ten digits or more overflows it: undefined behaviour, which in practice reads
    "1e999999999999" as 0 and "1e-999999999999" as a huge number. Typed values and bank files
    are outside text and may hold anything. Here such an exponent is replaced by one of nine
    digits with the same sign before the framework reads the number, so it reads as any number
    beyond a double's range does ("1e400" as infinity, "1e-400" as zero, signs kept), and the
    text is taken up to the same place. Every other number goes to the framework's reader
    untouched and reads the same to the bit.
*/
class DecimalReader
{
public:
    /** Exponents with more significant digits than this are replaced before reading. Nine
        digits cannot overflow the framework's int, and an exponent of 999999999 still
        outweighs the digits of any text that fits in memory. */
    static constexpr int maximumExponentDigits = 9;

    /** Reads the number at text, skipping leading blanks, and moves text past what was read,
        as juce::CharacterFunctions::readDoubleValue does. */
    static double read (juce::CharPointer_UTF8& text);

    /** The leading number of the text, as juce::String::getDoubleValue gives it (0 when the
        text starts with none). */
    static double read (const juce::String& text);

    /** True when the number at text has an exponent that the framework's reader could not
        hold, which read() replaces. */
    static bool hasOverlongExponent (juce::CharPointer_UTF8 text) noexcept;
};

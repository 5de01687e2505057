#pragma once

#include <juce_core/juce_core.h>

/**
    Follows JSON text the way juce::JSON::parse reads it, character by character, without
    building anything and without recursing, so that bank file text can be judged before the
    parser is let loose on it.

    JUCE's parser has three habits that outside text can turn against us:
    - it recurses once per array or object, so deep nesting runs the host out of stack;
    - it takes whatever character follows a '-' (after blanks) as the first digit of a
      number: in "[-]," the ']' is swallowed by the number and closes nothing, and a text
      that ends right after a '-' is read past its end;
    - it gathers the digits of every number up to a '.', an 'e' or its end in a signed 64-bit
      value, which overflows beyond 9223372036854775807 (for a decimal it then starts again
      with JUCE's decimal reader, but the overflow has happened);
    - that decimal reader gathers an exponent's digits in an int, which ten digits or more
      overflow (see DecimalReader).

    scan() walks the same steps as the parser (the same whitespace rule, the same string
    escapes, JUCE's own number reader for decimals and exponents, kept from overflowing) and
    reports how deep the parser would nest before it stops, whether it would succeed, and
    where those habits would bite. Its reports are checked against the parser itself on generated texts.
*/
class BankJsonScanner
{
public:
    /** A number whose digits before any '.' or 'e' make 2^63 or more, which overflows the
        parser's 64-bit reading, or whose exponent overflows its decimal reader. */
    struct OverflowingNumber
    {
        enum class Kind
        {
            whole,      ///< a whole number, ending where the parser expects it to
            decimal,    ///< with a '.' or an exponent: JUCE's decimal reader reads it
            cutShort    ///< digits followed by a stray character: a syntax error
        };

        /** Byte offsets in the text's UTF-8 form, end exclusive: the digits after any '-'
            and blanks, and for a decimal everything the decimal reader takes. */
        int start = 0, end = 0;
        Kind kind = Kind::whole;
    };

    /** What the parser would do with a text. */
    struct Reading
    {
        /** True when the parser would succeed (text after the root's close is ignored). */
        bool parses = false;

        /** The deepest nesting of arrays and objects the parser enters before it returns
            or stops. */
        int deepest = 0;

        /** Byte offset of the first '-' that the parser would follow by something other than
            a digit; -1 when there is none. */
        int minusWithoutDigit = -1;

        /** True when the text ends right after such a '-' (blanks aside): the parser would
            read past the end of the text. The scan stops there. */
        bool readsPastEnd = false;

        /** The numbers that overflow the parser's 64-bit reading or its decimal reader's
            exponent, in text order. */
        juce::Array<OverflowingNumber> overflowingNumbers;
    };

    /** Reads the text as juce::JSON::parse would, up to where it would return or stop. */
    static Reading scan (const juce::String& text);

    /** The position of a byte offset as JUCE's parser states positions in its errors:
        "line:column", both counted from 1. */
    static juce::String describePosition (const juce::String& text, int byteOffset);
};

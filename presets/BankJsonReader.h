#pragma once

#include <juce_core/juce_core.h>

/**
    The reading side of bank file text: parsing with JUCE's JSON parser and reading members
    the forgiving way a bank file is read (a missing or mistyped member reads as empty text
    or 0, never as an error).

    JUCE's parser takes outside text at its word, so parse() first follows the text the way
    the parser will (BankJsonScanner) and guards the plug-in from what a bank file may hold:
    - the parser recurses once per nested array or object, so text nested deeper than
      maximumNesting levels is refused instead of running the host out of stack (a bank
      needs five levels);
    - the parser takes any character after a '-' as a digit, which can hide brackets from
      any count of the nesting and reads past the end of a text ending in '-'; such text is
      refused;
    - the parser gathers whole numbers in 64 bits; larger ones are read as the nearest double
      instead of a wrapped-around value;
    - its decimal reader gathers exponents in an int; a number whose exponent has more digits
      than that holds is read as any number beyond a double's range is (infinity or zero).
    The parser's \uXXXX escapes give one character each, so the two halves of a UTF-16
    surrogate pair (how characters above U+FFFF are written) would come back as two
    meaningless characters; readText() joins such pairs, so those characters survive a save
    and reload.
*/
class BankJsonReader
{
public:
    /** Text nested deeper than this many arrays and objects is refused by parse(). */
    static constexpr int maximumNesting = 256;

    /** Parses the text with juce::JSON::parse and returns its result unchanged, after refusing
        text the parser would nest deeper than maximumNesting or would misread after a '-'.
        Whole numbers of 2^63 or more come back as the nearest double, and a number with an
        exponent of ten digits or more as infinity or zero, with its sign. Text of only
        whitespace succeeds with a void result, as JUCE's parser has it. */
    static juce::Result parse (const juce::String& text, juce::var& result);

    /** The member as text (a missing member gives an empty text), with surrogate pairs joined. */
    static juce::String readText (const juce::var& object, const juce::Identifier& key);

    /** The member as a float: a missing or non-numeric member gives 0, a magnitude beyond the
        float range gives an infinity of the same sign. */
    static float readFloat (const juce::var& object, const juce::Identifier& key);

    /** The text with each high surrogate that is followed by a low surrogate replaced by the
        character the pair encodes; lone surrogates stay as they are. */
    static juce::String joinSurrogatePairs (const juce::String& text);

    /** Narrows a double to a float without leaving the float range (no undefined conversion). */
    static float toFloat (double value) noexcept;
};

#pragma once

#include <juce_core/juce_core.h>

/**
    Writes a tree of juce::var values as the multi-line JSON text of a preset bank file.

    The layout is fixed byte for byte, so bank files stay identical whichever JUCE version
    builds the plug-in: every member and array element on its own line, two more spaces of
    indentation per level, CR LF between lines and none after the last, numbers with up to 20
    significant digits, and JUCE's JSON escapes for strings (backslash and double quote, the
    letter escapes for control characters 7, 8, 9, 10, 12 and 13, and \uXXXX in lower-case hex
    for everything outside printable ASCII, as UTF-16 surrogate pairs above U+FFFF).
    JUCE 7's own writer formats numbers differently, which would change saved banks.

    Empty arrays are written as [] and empty objects as an opening and a closing brace on
    two lines; a bank itself writes null instead of empty lists.
*/
class BankJsonWriter
{
public:
    /** Writes the value, starting at indentation 0, with no line break after it. */
    static void write (juce::OutputStream& out, const juce::var& value);

    /** The text write() produces, as UTF-8. */
    static juce::String toText (const juce::var& value);

    /** A double in general notation with up to 20 significant digits and no trailing zeros
        (0.5, 1, 0.10000000149011611938, 9.9999999747524270788e-08).

        Two cases keep saved banks readable by JUCE's parser, which would otherwise change
        the value: a non-finite number is written as null, and a whole number of 2^63 or more
        that would come out as a plain digit string (too long for the parser's 64-bit integer
        reading) is written in exponent form with the same digits. */
    static juce::String formatNumber (double value);

    /** The string's characters with JUCE's JSON escapes, without the surrounding quotes. */
    static juce::String escapeString (const juce::String& text);

private:
    static void writeValue (juce::OutputStream& out, const juce::var& value, int indent);
    static void writeArray (juce::OutputStream& out, const juce::Array<juce::var>& array, int indent);
    static void writeObject (juce::OutputStream& out, juce::DynamicObject& object, int indent);
};

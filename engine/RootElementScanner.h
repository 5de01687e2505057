#pragma once

#include <juce_core/juce_core.h>

/**
    Finds out whether an XML text holds the whole of its root element, reading it as the
    framework's XML parser does: white space, comments and processing instructions, then the
    root's start tag with its attributes, which ends either in "/>" or in ">" followed by the
    content and an end tag.

    The framework's parser hands back the part of an element it has read, without an error,
    when the text stops after an attribute's closing quote, after its '=', or inside the end
    tag. A settings text cut short (a copy or download that broke off, a disk that filled, a
    file read while another program rewrote it) would then be applied in part, so a settings
    text is read only when its root element is found to be closed.

    Wherever the parser would go on quietly with less than it was given, this counts the
    element as not closed: an attribute value without quotes, and a comment, processing
    instruction, CDATA section or end tag that is never finished. So it does wherever the
    parser would read something other than what was written: a reference, in an attribute
    value or in character data, that is not a name or the number of a character closed by
    ';' within maximumReferenceLength characters. Comments, processing instructions and CDATA
    sections are stepped over as the parser steps over them, so a '&' there is only text.

    On the way it adds up what the parser copies to build attribute values that hold
    references, which can take far longer than reading the text itself (see
    Result::valueBytesCopied). The scan runs once over the text, so its time grows only with
    the length.
*/
class RootElementScanner
{
public:
    /** What a scan finds. */
    struct Result
    {
        /** True when the text's root element ends in "/>" or in its end tag before the text
            does. What follows the root element is not looked at, just as the parser ignores it. */
        bool rootElementClosed = false;

        /** The bytes the parser copies to build the attribute values of the text (up to
            where the scan stopped, when the root element is not closed) on account of their
            references. The parser appends a reference's character or name, and then the run
            of text up to the next reference or the closing quote, to what it has read of the
            value, and the framework's string grows by just what is appended, so each append
            copies the whole value read so far. This is the sum, over every reference and
            every run that follows one, of the value's length in UTF-8 bytes once that piece is
            appended. A value without references counts nothing: the parser copies it once,
            as it copies all text. */
        juce::int64 valueBytesCopied = 0;
    };

    /** Scans the text once, as the framework's parser reads it. */
    static Result scan (const juce::String& text);

    /** The most characters, from its '&' to its ';', that a reference may take: the longest
        the parser reads whole, "&#" with twelve digits and ';'. The parser looks for the ';'
        of a name as far as the text goes, so a thousand '&' without one in a long text would
        take it seconds. The references we write take at most ten ("&#1114111;", for a
        character outside the Basic Multilingual Plane in a preset name). */
    static constexpr int maximumReferenceLength = 15;
};

#pragma once

#include "engine/FloatParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/**
    The settings element: the one XML element that carries the plug-in's lasting state, in
    the host's project and in single preset files.

    Its tag is the product name without spaces followed by "_SETTINGS"; it holds one attribute
    per FloatParameter of the processor's parameter list, in index order, named after the
    parameter without spaces and holding the value with 20 significant digits, so that every
    float comes back exactly.

    Values go back by position and name: a parameter takes the value of the attribute that
    stands at its own position in the parameter list and carries its own name (case counts),
    so an element of another layout changes only what still lines up. Values are passed on as
    read; the parameter limits each to its range 0..1, so what it stores and writes back is
    always within it.

    The element is built and matched outside the processor's callback lock; only reading the
    values (readValues) and applying them (apply) need the lock, and the caller holds it.
*/
class SettingsElement
{
public:
    /** The attribute key of a parameter: its name with every space removed. It is also the
        parameter's ID, under which hosts keep automation. */
    static juce::String keyFor (const juce::String& parameterName);

    /** The element's tag for a product name: the name without spaces, then "_SETTINGS". */
    static juce::String tagFor (const juce::String& productName);

    /** A value as the element writes it: 20 significant digits, general notation
        ("0.30000001192092895508", "9.9999997473787516356e-05", "0.5", "1"). */
    static juce::String formatValue (float value);

    /** The number a value text stands for: its leading decimal number (after white space,
        with an optional sign, fraction and exponent), or 0 when it starts with none.
        "abc", "nan" and "inf" all give 0; a number too large for a double gives infinity. */
    static double readNumber (const juce::String& text);

    /** Copies the value of every FloatParameter of the list into values[position]; values
        must have one entry per parameter. Allocates nothing, so it can run under the lock. */
    static void readValues (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                            std::vector<float>& values);

    /** A new element with the tag and one attribute per FloatParameter, in index order,
        taking the values from values[position]. */
    static std::unique_ptr<juce::XmlElement> create (const juce::String& tag,
                                                     const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                                     const std::vector<float>& values);

    /** One parameter and the value that an element gives it. */
    struct Assignment
    {
        FloatParameter* parameter;
        float value;
    };

    /** What the element sets: every FloatParameter whose attribute stands at the parameter's
        own position and has exactly its key, with that attribute's number narrowed to float.
        Reads no parameter value, so it runs outside the lock. */
    static std::vector<Assignment> match (const juce::XmlElement& element,
                                          const juce::Array<juce::AudioProcessorParameter*>& parameters);

    /** Sets each parameter to its value through FloatParameter::setValue, in order. The
        caller holds the processor's callback lock. */
    static void apply (const std::vector<Assignment>& assignments);

    /** The document element of a settings text when its tag equals the tag regardless of
        case; nullptr for malformed text, another tag, and for documents that cannot be ours
        and could make the parser misbehave or stall: a document type declaration, a
        processing instruction after the document element has begun, more than
        maximumTagCount tags, more than maximumReferenceCount references, more than
        maximumAttributeCount attributes, more than maximumStoredBytes bytes as UTF-8, or
        attribute values whose references would make the parser copy more than
        maximumValueBytesCopied bytes; and
        for a text that the parser would not read whole and as written (see
        RootElementScanner): one that ends before its element does, which is then only part
        of a document, or one with a reference where the parser reads references that is
        not a name or the number of a character closed by ';' close after its '&'. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, const juce::String& tag);

    /** The most bytes that a stored settings document may take: a preset file, or a host's
        state block with its header; and the most bytes that its text may take as UTF-8,
        which is what the parser reads (stored bytes read as Windows-1252 or UTF-16 can grow
        up to threefold). Ours take a few hundred bytes, under two thousand with the longest
        preset name. A larger document cannot be ours, and parsing it would hold up the
        host's message thread. */
    static constexpr int maximumStoredBytes = 1024 * 1024;

    /** The most '<' characters a settings text may hold. Ours hold two (the declaration and
        the element); the limit bounds the parser's recursion on crafted nesting. */
    static constexpr int maximumTagCount = 64;

    /** The most '&' characters that a settings text may hold, wherever they stand; each
        starts a character or entity reference where the parser reads one. Values hold none,
        and the preset name of a state block at most one a byte, so at most
        PresetName::maximumNameBytes() (251). The limit alone does not keep the parser quick:
        within it, references in a long attribute value make it copy the value once for
        each, which maximumValueBytesCopied bounds. */
    static constexpr int maximumReferenceCount = 1024;

    /** The most bytes that the parser may copy to build a text's attribute values on account
        of their references, as RootElementScanner::Result::valueBytesCopied counts them: for
        each reference in a value, and each run of text after one, the value's length in
        UTF-8 bytes once that piece is appended, since the framework's string copies all of
        it on every append.

        The copies are what takes the time: in a process whose heap has never held so large a
        block, as in a host that has just started, each copy of a long value also takes fresh
        pages from the system. Read first in a fresh process, a run filling maximumStoredBytes
        followed by maximumReferenceCount references ("&abcdefghijklm;y" over and over, two
        thousand copies of a megabyte) took 2.3 to 5.2 s, against 16 to 33 ms for a plain
        text of that size. At this limit the slowest texts found, a run of 132 KiB to 1 MiB
        followed by the 30 to 4 "&abcdefghijklm;y" that the limit lets through, take about
        twice as long as the plain text, 30 to 62 ms (see bench/SettingsReadingBenchmarks.cpp,
        which reads each text first in a fresh process, beside the plain one).

        Ours copy at most 31,626 bytes: a preset name of 251 references, each one byte as
        UTF-8, copies 1 + 2 + ... + 251. The limit, eight times the largest text, is more
        than two hundred times that. */
    static constexpr juce::int64 maximumValueBytesCopied = 8 * (juce::int64) maximumStoredBytes;

    /** The most '=' characters a settings text may hold, which bounds its attributes, since
        each needs one. The framework keeps each new attribute name in a sorted process-wide
        pool, moving the names after it on each insertion, so a hundred thousand new names
        take seconds. Ours hold at most eleven: nine values, and the preset name's attribute
        in a state block or the declaration's two in a preset file; a preset name adds at
        most one a byte. */
    static constexpr int maximumAttributeCount = 1024;
};

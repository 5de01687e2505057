#pragma once

#include <juce_core/juce_core.h>

/**
    Cutting texts to a length, at character boundaries.

    Names and texts reach us from files, host projects and the clipboard at any length; the
    places that keep or show them take only a bounded start of them.
*/
class TextLength
{
public:
    /** The longest start of text whose UTF-8 form has at most maxBytes bytes, ending on a
        whole character; the text itself when it fits. Reads no further into the text than
        the limit needs, so a text of megabytes costs no more than a short one. */
    static juce::String cutToBytes (const juce::String& text, size_t maxBytes);

    /** The first maxCharacters characters of text; the text itself when it is no longer. */
    static juce::String cutToCharacters (const juce::String& text, int maxCharacters);
};

/*
 * Cuts a string to a bounded start by walking its characters one at a time, so every cut falls on
 * a character boundary.
 */
#include "engine/TextLength.h"

juce::String TextLength::cutToBytes (const juce::String& text, size_t maxBytes)
{
    const auto start = text.getCharPointer();
    auto end = start;

    for (auto next = end; ! next.isEmpty();)
    {
        next.getAndAdvance();

        // Counts the bytes up to the end of the character just read, so a character that would
        // cross maxBytes is left out whole.
        if ((size_t) (next.getAddress() - start.getAddress()) > maxBytes)
            return juce::String (start, end);

        end = next;
    }

    return text;
}

juce::String TextLength::cutToCharacters (const juce::String& text, int maxCharacters)
{
    auto end = text.getCharPointer();

    for (int i = 0; i < maxCharacters; ++i)
        if (end.getAndAdvance() == 0)
            return text;

    return end.isEmpty() ? text : juce::String (text.getCharPointer(), end);
}

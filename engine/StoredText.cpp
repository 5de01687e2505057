#include "engine/StoredText.h"

#include "engine/Utf8Validator.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
    /** UTF-16 read unit by unit from bytes of any alignment, up to the first zero unit; a
        surrogate without its partner becomes U+FFFD, so the text is always well-formed. */
    juce::String decodeUtf16 (const char* bytes, size_t size, bool bigEndian)
    {
        const auto numUnits = size / 2;
        std::vector<juce::juce_wchar> characters;
        characters.reserve (numUnits + 1);

        auto unitAt = [&] (size_t i) -> juce::uint32
        {
            const auto first = (juce::uint8) bytes[2 * i], second = (juce::uint8) bytes[2 * i + 1];
            return bigEndian ? (juce::uint32) ((first << 8) | second) : (juce::uint32) ((second << 8) | first);
        };

        for (size_t i = 0; i < numUnits; ++i)
        {
            const auto unit = unitAt (i);

            if (unit == 0)
                break;

            if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < numUnits
                && unitAt (i + 1) >= 0xdc00 && unitAt (i + 1) <= 0xdfff)
            {
                characters.push_back ((juce::juce_wchar) (0x10000 + ((unit - 0xd800) << 10) + (unitAt (i + 1) - 0xdc00)));
                ++i;
            }
            else
            {
                characters.push_back ((juce::juce_wchar) (unit >= 0xd800 && unit <= 0xdfff ? 0xfffd : unit));
            }
        }

        characters.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (characters.data()));
    }
}

juce::String StoredText::decode (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    const auto length = juce::jmin (size, (size_t) std::numeric_limits<int>::max());

    // UTF-16 text holds zero bytes, so it is recognised before the text is cut at the first one.
    if (length >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                        || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return decodeUtf16 (bytes + 2, length - 2, juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes));

    const auto textLength = (size_t) (std::find (bytes, bytes + length, '\0') - bytes);
    const size_t start = textLength >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes) ? 3 : 0;

    if (start == textLength)
        return {};

    const auto* text = bytes + start;
    const auto numBytes = (int) (textLength - start);

    if (Utf8Validator::isValid (text, (size_t) numBytes))
        return juce::String::fromUTF8 (text, numBytes);

    // Not UTF-8 (overlong forms, surrogates and codes beyond U+10FFFF included): Windows-1252, one character a byte, as the framework reads such text.
    std::vector<juce::juce_wchar> characters;
    characters.reserve ((size_t) numBytes + 1);

    for (int i = 0; i < numBytes; ++i)
        characters.push_back (juce::CharacterFunctions::getUnicodeCharFromWindows1252Codepage ((juce::uint8) text[i]));

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    The block of bytes that a host keeps in its project for the plug-in: the settings element
    as one line of UTF-8 text behind a small header.

    | offset     | bytes  | content                                                    |
    |------------|--------|------------------------------------------------------------|
    | 0          | 4      | "VC2!" (0x56 0x43 0x32 0x21)                               |
    | 4          | 4      | length of the text, unsigned 32-bit little-endian          |
    | 8          | length | the element on one line, no XML declaration, no indenting  |
    | 8 + length | 1      | a zero byte                                                |

    Hosts have stored this layout in projects for years, so it is written here byte for byte
    rather than left to the framework's helper, whose output has gained an XML declaration.
*/
class StateBlock
{
public:
    /** The first four bytes of every block, read as a little-endian number. */
    static constexpr juce::uint32 magicNumber = 0x21324356;

    /** Replaces whatever destData held with the block of the element. */
    static void write (const juce::XmlElement& element, juce::MemoryBlock& destData);

    /** The text a block carries: the first min(length, size - 8) bytes after the header,
        decoded by StoredText::decode. Empty for a null pointer, a block of 8 bytes or
        fewer or of more than SettingsElement::maximumStoredBytes (header and all), another
        magic number, or a length field of 0 or above 0x7fffffff. Never reads outside the
        block. */
    static juce::String readText (const void* data, int sizeInBytes);

    /** The settings element of a block when its tag equals the tag regardless of case;
        nullptr whenever readText or SettingsElement::parse finds nothing. */
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes, const juce::String& tag);
};

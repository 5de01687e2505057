/*
 * Stores the settings element as a header-prefixed byte block and reads one back: write lays out
 * magic number, length, one-line text and a closing zero; readText checks the header and decodes
 * the bounded text, which read hands to SettingsElement::parse.
 */
#include "engine/StateBlock.h"

#include "engine/SettingsElement.h"
#include "engine/StoredText.h"

#include <cstring>

void StateBlock::write (const juce::XmlElement& element, juce::MemoryBlock& destData)
{
    juce::MemoryOutputStream text;
    element.writeTo (text, juce::XmlElement::TextFormat().singleLine().withoutHeader());

    const auto length = text.getDataSize();

    // Eight header bytes plus the closing zero, so a 300-byte text makes a 309-byte block.
    destData.setSize (length + 9, false);
    auto* bytes = static_cast<char*> (destData.getData());

    const auto magic = juce::ByteOrder::swapIfBigEndian (magicNumber);
    const auto lengthField = juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
    std::memcpy (bytes, &magic, 4);
    std::memcpy (bytes + 4, &lengthField, 4);
    std::memcpy (bytes + 8, text.getData(), length);
    bytes[8 + length] = 0;
}

juce::String StateBlock::readText (const void* data, int sizeInBytes)
{
    // The whole block counts, header included: that is what the host hands over, and one far
    // larger than any of ours is refused before any of it is read.
    if (data == nullptr || sizeInBytes <= 8 || sizeInBytes > SettingsElement::maximumStoredBytes
        || juce::ByteOrder::littleEndianInt (data) != magicNumber)
        return {};

    // A length field above 0x7fffffff turns negative through the int cast and is refused with 0
    // below.
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    // A length past the block's end is cut to what follows the header: a 100-byte block with
    // length 500 decodes 92 bytes.
    const auto textBytes = (size_t) juce::jmin (sizeInBytes - 8, length);
    return StoredText::decode (juce::addBytesToPointer (data, 8), textBytes);
}

std::unique_ptr<juce::XmlElement> StateBlock::read (const void* data, int sizeInBytes, const juce::String& tag)
{
    return SettingsElement::parse (readText (data, sizeInBytes), tag);
}

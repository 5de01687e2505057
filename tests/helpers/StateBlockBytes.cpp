/*
 * Writes the magic number and the text length as four little-endian bytes each, then the text and
 * a closing zero byte.
 */
#include "helpers/StateBlockBytes.h"

#include <cstring>

std::vector<char> StateBlockBytes::of (const std::string& text, juce::uint32 magic)
{
    // A 5-character text makes 8 + 5 + 1 = 14 bytes, and the zero fill leaves the last one as the
    // terminator.
    std::vector<char> block (8 + text.size() + 1, 0);
    const auto length = (juce::uint32) text.size();

    for (int i = 0; i < 4; ++i)
    {
        block[(size_t) i] = (char) ((magic >> (8 * i)) & 0xff);
        block[(size_t) (4 + i)] = (char) ((length >> (8 * i)) & 0xff);
    }

    std::memcpy (block.data() + 8, text.data(), text.size());
    return block;
}

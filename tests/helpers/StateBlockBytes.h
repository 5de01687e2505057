#pragma once

#include "engine/StateBlock.h"

#include <string>
#include <vector>

/** Host state blocks built byte by byte, as a host would hand over what its project holds:
    the magic number, the length field, the text and a zero byte. Tests plant exactly the
    texts (damaged, hand-written, cut short) that the plug-in itself never writes. */
class StateBlockBytes
{
public:
    /** A block holding the text, with the magic number given and a length field that says
        the text's size. */
    static std::vector<char> of (const std::string& text, juce::uint32 magic = StateBlock::magicNumber);
};

#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"
#include "engine/Utf8Validator.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

// Feeds arbitrary bytes to the processor as a host state block. Whatever it accepts must
// leave the sound finite and survive the way back: the block the processor then writes
// restores into a fresh processor to the same values and preset name, and that one writes
// the very same block again. And what it accepts it reads whole: text added after it changes
// nothing, as it would if the element had been taken from a text that stopped early. The
// preset name it reads, and every block it writes, is UTF-8 as the standard defines it.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
    bool isWellFormed (const juce::String& text)
    {
        return Utf8Validator::isValid (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzScratch::useFolderAsHome ("state");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* processor = [] { auto* p = new KorvelVelmoraAudioProcessor(); FuzzScratch::prepareForPlaying (*p); return p; }();
    static auto* copy = new KorvelVelmoraAudioProcessor();

    const auto sizeInBytes = (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max());
    processor->setStateInformation (data, sizeInBytes);

    static const auto tag = SettingsElement::tagFor (processor->getName());
    const auto text = StateBlock::readText (data, sizeInBytes);

    if (const auto element = SettingsElement::parse (text, tag))
        for (const auto* more : { " Dry=\"0.5\"/>", "\"x\" Dry=\"0.5\"/>", "<b/></Velmora_SETTINGS>" })
            if (const auto longer = SettingsElement::parse (text + more, tag))
                if (! longer->isEquivalentTo (element.get(), false))
                    std::abort();

    if (! FuzzScratch::soundsFinite (*processor) || ! isWellFormed (processor->currentPresetName))
        std::abort();

    juce::MemoryBlock written;
    processor->getStateInformation (written);

    if (! Utf8Validator::isValid (static_cast<const char*> (written.getData()) + 8, written.getSize() - 9))
        std::abort();

    copy->setStateInformation (written.getData(), (int) written.getSize());

    juce::MemoryBlock rewritten;
    copy->getStateInformation (rewritten);

    // Every value is within 0..1, so every one comes back exactly.
    if (rewritten != written)
        std::abort();

    if (copy->currentPresetName != processor->currentPresetName)
        std::abort();

    return 0;
}

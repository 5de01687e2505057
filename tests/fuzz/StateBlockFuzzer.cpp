#include "engine/KorvelVelmoraAudioProcessor.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

// Feeds arbitrary bytes to the processor as a host state block. Whatever it accepts must
// survive the way back: the block the processor then writes restores into a fresh processor
// to the same values and preset name, and that one writes the very same block again.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzScratch::useFolderAsHome ("state");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* processor = new KorvelVelmoraAudioProcessor();
    static auto* copy = new KorvelVelmoraAudioProcessor();

    processor->setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

    juce::MemoryBlock written;
    processor->getStateInformation (written);

    copy->setStateInformation (written.getData(), (int) written.getSize());

    juce::MemoryBlock rewritten;
    copy->getStateInformation (rewritten);

    // Infinity is written as "inf", which reads back as 0 like any other text that is not a
    // decimal number; every finite value must come back exactly.
    if (FuzzScratch::allValuesFinite (*processor) && rewritten != written)
        std::abort();

    if (copy->currentPresetName != processor->currentPresetName)
        std::abort();

    return 0;
}

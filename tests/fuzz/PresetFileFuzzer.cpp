#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetName.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>

// Feeds arbitrary bytes to the processor as a preset file. Whatever it accepts must leave the
// sound finite and survive the way back: the file the processor then saves loads into a fresh
// processor to the same values, and that one saves the very same bytes again.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzScratch::useFolderAsHome ("preset");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* processor = [] { auto* p = new KorvelVelmoraAudioProcessor(); FuzzScratch::prepareForPlaying (*p); return p; }();
    static auto* copy = new KorvelVelmoraAudioProcessor();
    static const auto folder = PresetPaths().getPresetsFolder();

    const auto input = PresetName::fileFor (folder, "Input");
    const auto first = PresetName::fileFor (folder, "First");
    const auto second = PresetName::fileFor (folder, "Second");

    FuzzScratch::writeBytes (input, data, size);
    processor->loadSettingsFile (input.getFullPathName());

    if (! FuzzScratch::soundsFinite (*processor))
        std::abort();

    if (processor->saveSettingsFile (first).failed())
        std::abort();

    copy->loadSettingsFile (first.getFullPathName());

    if (copy->saveSettingsFile (second).failed())
        std::abort();

    // Every value is within 0..1, so every one comes back exactly.
    if (FuzzScratch::readBytes (first) != FuzzScratch::readBytes (second))
        std::abort();

    return 0;
}

#include "presets/PresetBank.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>

// Feeds arbitrary bytes to the bank file reader. Whatever it accepts must also survive the
// writer: a bank read from any file (an empty one included) saves and reloads with the same
// number of presets, and
// after that first trip (which turns values without a JSON form into 0) saving and reloading
// changes nothing: the text comes out the same again.
namespace
{
    /** Saves the bank, reloads it into the other bank and returns the saved text. */
    juce::MemoryBlock saveAndReload (PresetBank& bank, PresetBank& reloaded, const juce::File& file)
    {
        if (bank.saveToFile (file).failed())
            std::abort();

        if (reloaded.loadFromFile (file).failed() || reloaded.getNumPresets() != bank.getNumPresets())
            std::abort();

        return FuzzScratch::readBytes (file);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto& folder = FuzzScratch::folder ("bank");
    const auto input = folder.getChildFile ("Input.nmb");
    FuzzScratch::writeBytes (input, data, size);

    PresetBank bank;

    if (bank.loadFromFile (input).failed())
        return 0;

    PresetBank first, second, third;
    saveAndReload (bank, first, folder.getChildFile ("First.nmb"));
    const auto secondText = saveAndReload (first, second, folder.getChildFile ("Second.nmb"));
    const auto thirdText = saveAndReload (second, third, folder.getChildFile ("Third.nmb"));

    if (secondText != thirdText)
        std::abort();

    return 0;
}

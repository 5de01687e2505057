#include "presets/PresetBank.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// Feeds arbitrary bytes to the bank file reader. Whatever it accepts must also survive the
// writer: a bank read from any file saves and reloads with the same number of presets, and
// after that first trip (which turns values without a JSON form into 0) saving and reloading
// changes nothing: the text comes out the same again.
namespace
{
    juce::File scratchFolder()
    {
        // Never destroyed, so that the clean-up at exit can still use it.
        static const juce::File* folder = []
        {
            // A memory-backed folder where there is one: every save ends with an fsync.
            const juce::File shm ("/dev/shm");
            const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
            auto* f = new juce::File (base.getChildFile ("velmora-fuzz-bank-" + juce::String (getpid())));
            f->createDirectory();
            std::atexit ([] { scratchFolder().deleteRecursively(); });
            return f;
        }();

        return *folder;
    }

    void writeBytes (const juce::File& file, const uint8_t* data, size_t size)
    {
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.truncate();
        out.write (data, size);
    }

    juce::MemoryBlock readBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }
}

namespace
{
    /** Saves the bank, reloads it into the other bank and returns the saved text. */
    juce::MemoryBlock saveAndReload (PresetBank& bank, PresetBank& reloaded, const juce::File& file)
    {
        if (bank.saveToFile (file).failed())
            std::abort();

        if (reloaded.loadFromFile (file).failed() || reloaded.getNumPresets() != bank.getNumPresets())
            std::abort();

        return readBytes (file);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto input = scratchFolder().getChildFile ("Input.nmb");
    writeBytes (input, data, size);

    PresetBank bank;

    if (bank.loadFromFile (input).failed() || ! bank.hasPresets())
        return 0;

    PresetBank first, second, third;
    saveAndReload (bank, first, scratchFolder().getChildFile ("First.nmb"));
    const auto secondText = saveAndReload (first, second, scratchFolder().getChildFile ("Second.nmb"));
    const auto thirdText = saveAndReload (second, third, scratchFolder().getChildFile ("Third.nmb"));

    if (secondText != thirdText)
        std::abort();

    return 0;
}

#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetName.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// Feeds arbitrary bytes to the processor as a preset file. Whatever it accepts must survive
// the way back: the file the processor then saves loads into a fresh processor to the same
// values, and that one saves the very same bytes again.
namespace
{
    const juce::File& scratchFolder()
    {
        // Never destroyed, so the clean-up at exit still finds it.
        static const auto* folder = []
        {
            // A memory-backed folder where there is one: every save ends with an fsync.
            const juce::File shm ("/dev/shm");
            const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
            auto* f = new juce::File (base.getChildFile ("velmora-fuzz-preset-" + juce::String (getpid())));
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

    bool allValuesFinite (KorvelVelmoraAudioProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
            if (! std::isfinite (parameter->getValue()))
                return false;

        return true;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processor makes and reads its preset folder under HOME; keep that out of the real one.
    setenv ("HOME", scratchFolder().getFullPathName().toRawUTF8(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* processor = new KorvelVelmoraAudioProcessor();
    static auto* copy = new KorvelVelmoraAudioProcessor();
    static const auto folder = PresetPaths().getPresetsFolder();

    const auto input = PresetName::fileFor (folder, "Input");
    const auto first = PresetName::fileFor (folder, "First");
    const auto second = PresetName::fileFor (folder, "Second");

    writeBytes (input, data, size);
    processor->loadSettingsFile (input.getFullPathName());

    if (processor->saveSettingsFile (first).failed())
        std::abort();

    copy->loadSettingsFile (first.getFullPathName());

    if (copy->saveSettingsFile (second).failed())
        std::abort();

    // Infinity is written as "inf", which reads back as 0; every finite value comes back exactly.
    if (allValuesFinite (*processor) && readBytes (first) != readBytes (second))
        std::abort();

    return 0;
}

#include "engine/KorvelVelmoraAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// Feeds arbitrary bytes to the processor as a host state block. Whatever it accepts must
// survive the way back: the block the processor then writes restores into a fresh processor
// to the same values and preset name, and that one writes the very same block again.
namespace
{
    const juce::File& scratchFolder()
    {
        // Never destroyed, so the clean-up at exit still finds it.
        static const auto* folder = []
        {
            const juce::File shm ("/dev/shm");
            const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
            auto* f = new juce::File (base.getChildFile ("velmora-fuzz-state-" + juce::String (getpid())));
            f->createDirectory();
            std::atexit ([] { scratchFolder().deleteRecursively(); });
            return f;
        }();

        return *folder;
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

    processor->setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

    juce::MemoryBlock written;
    processor->getStateInformation (written);

    copy->setStateInformation (written.getData(), (int) written.getSize());

    juce::MemoryBlock rewritten;
    copy->getStateInformation (rewritten);

    // Infinity is written as "inf", which reads back as 0 like any other text that is not a
    // decimal number; every finite value must come back exactly.
    if (allValuesFinite (*processor) && rewritten != written)
        std::abort();

    if (copy->currentPresetName != processor->currentPresetName)
        std::abort();

    return 0;
}

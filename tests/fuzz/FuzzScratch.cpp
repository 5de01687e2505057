/*
 * Gives each fuzzer process one scratch folder, made on first use in /dev/shm where that is a
 * directory and in the temp directory otherwise, and deleted at exit. The helpers write and read
 * whole files there and play one block of seeded noise through a prepared processor.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace
{
    // Never destroyed, so the clean-up at exit still finds it.
    const juce::File* scratchFolder = nullptr;
}

const juce::File& FuzzScratch::folder (const char* fuzzerName)
{
    if (scratchFolder == nullptr)
    {
        const juce::File shm ("/dev/shm");
        const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
        // The process id keeps parallel fuzzer runs apart; the File is never freed, so the exit
        // handler can still use it.
        auto* f = new juce::File (base.getChildFile ("velmora-fuzz-" + juce::String (fuzzerName) + "-" + juce::String (getpid())));
        f->createDirectory();
        scratchFolder = f;
        std::atexit ([] { scratchFolder->deleteRecursively(); });
    }

    return *scratchFolder;
}

void FuzzScratch::useFolderAsHome (const char* fuzzerName)
{
    setenv ("HOME", folder (fuzzerName).getFullPathName().toRawUTF8(), 1);
}

void FuzzScratch::writeBytes (const juce::File& file, const uint8_t* data, size_t size)
{
    juce::FileOutputStream out (file);
    // The stream opens at the end of an existing file, so it is moved to the start and cut before
    // writing.
    out.setPosition (0);
    out.truncate();
    out.write (data, size);
}

juce::MemoryBlock FuzzScratch::readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

namespace
{
    constexpr int playedBlockSize = 64;
}

void FuzzScratch::prepareForPlaying (juce::AudioProcessor& processor)
{
    processor.prepareToPlay (44100.0, playedBlockSize);
}

bool FuzzScratch::soundsFinite (juce::AudioProcessor& processor)
{
    juce::AudioSampleBuffer block (2, playedBlockSize);
    // A fixed seed makes the noise the same on each call, so a failing input replays identically.
    juce::Random random (1);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < playedBlockSize; ++i)
            block.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < playedBlockSize; ++i)
            if (! std::isfinite (block.getSample (c, i)))
                return false;

    return true;
}

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>

/**
    What the fuzz harnesses need around the code under test: a private folder for the files
    they write, removed when the fuzzer exits, and a way to put an input there.

    The folder lies in memory where the system has such a folder, since every save of ours
    ends with an fsync and a fuzzer saves thousands of times a second.
*/
class FuzzScratch
{
public:
    /** This process's scratch folder, made on the first call and named after the fuzzer
        given then (velmora-fuzz-<fuzzerName>-<process id>); later calls return the same. */
    static const juce::File& folder (const char* fuzzerName);

    /** Points HOME at the scratch folder, so that a processor makes and reads its preset
        folder there and never in the real one. */
    static void useFolderAsHome (const char* fuzzerName);

    /** Replaces the file's content with the bytes. */
    static void writeBytes (const juce::File& file, const uint8_t* data, size_t size);

    /** The file's whole content. */
    static juce::MemoryBlock readBytes (const juce::File& file);

    /** Prepares the processor for the short blocks that soundsFinite() plays. */
    static void prepareForPlaying (juce::AudioProcessor& processor);

    /** Plays one short block of loud noise through the prepared processor and tells whether
        every sample that comes out is finite: whatever a state block or a preset file held,
        the sound must stay usable. */
    static bool soundsFinite (juce::AudioProcessor& processor);
};

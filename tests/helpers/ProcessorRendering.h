#pragma once

#include "engine/KorvelVelmoraAudioProcessor.h"

/** Runs audio through a processor the way a host does, for rendering tests. */
namespace ProcessorRendering
{
    /** One block through processBlock. */
    inline void process (KorvelVelmoraAudioProcessor& processor, juce::AudioSampleBuffer& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    /** Renders a whole signal through the processor in blocks of the given size. */
    inline juce::AudioSampleBuffer render (KorvelVelmoraAudioProcessor& processor, const juce::AudioSampleBuffer& input, int blockSize)
    {
        juce::AudioSampleBuffer output (input);

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            const int length = juce::jmin (blockSize, output.getNumSamples() - start);
            juce::AudioSampleBuffer block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
            process (processor, block);
        }

        return output;
    }

    /** Plays silence through the two start-up blocks and the pump's 441-sample fade-in, and a
        little more, so that what follows is processed at the settings' steady gains. */
    inline void settle (KorvelVelmoraAudioProcessor& processor, int blockSize)
    {
        juce::AudioSampleBuffer silence (2, blockSize);

        for (int processed = -2 * blockSize; processed < 2048; processed += blockSize)
        {
            silence.clear();
            process (processor, silence);
        }
    }
}

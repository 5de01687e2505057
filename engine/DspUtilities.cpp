/*
 * Copies channel 0 into another buffer with JUCE's vector copy, sized by the destination.
 */
#include "engine/DspUtilities.h"

void DspUtilities::copyFirstChannel (juce::AudioSampleBuffer& dest, juce::AudioSampleBuffer& src) const noexcept
{
    float* destination = dest.getWritePointer (0);
    const float* source = src.getWritePointer (0);
    juce::FloatVectorOperations::copy (destination, source, dest.getNumSamples());
}

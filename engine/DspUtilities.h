#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Stateless helpers shared by the DSP classes, the parameters and the controls. */
class DspUtilities
{
public:
    DspUtilities() noexcept = default;

    /** Maps v linearly from [srcMin, srcMax] to [dstMin, dstMax] in single precision:
        (v - srcMin) * ((dstMax - dstMin) / (srcMax - srcMin)) + dstMin. There is no clamping,
        and reversed destination ranges are allowed; srcMin must differ from srcMax. */
    float mapRange (float srcMin, float srcMax, float dstMin, float dstMax, float v) const noexcept
    {
        return (v - srcMin) * ((dstMax - dstMin) / (srcMax - srcMin)) + dstMin;
    }

    /** Copies dest's length of channel 0 of src into channel 0 of dest; src must hold at
        least that many samples. */
    void copyFirstChannel (juce::AudioSampleBuffer& dest, juce::AudioSampleBuffer& src) const noexcept;
};

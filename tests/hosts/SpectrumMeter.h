#pragma once

#include <cstddef>
#include <vector>

/** Measures what a rendered signal holds, so the host checks can say in decibels how an
    effect changed it: RMS level, the energy in a frequency band (Welch average of
    Hann-windowed FFTs, half-overlapping) and the level of a pure tone (a single DFT bin over
    a whole number of its periods, which lifts a tone clear of broadband noise).

    Plain C++ with no JUCE, shared by the JUCE-based test host and the JACK probe. */
class SpectrumMeter
{
public:
    /** @param sampleRateHz  rate of every signal this meter is given
        @param fftSize       power of two; the band resolution is sampleRateHz / fftSize */
    explicit SpectrumMeter (double sampleRateHz, std::size_t fftSize = 4096);

    /** Sum of the mean power per bin over the bins whose centre lies in [lowHz, highHz). */
    double bandEnergy (const float* signal, std::size_t numSamples, double lowHz, double highHz) const;

    /** Amplitude of the component at toneHz, which should complete a whole number of periods
        in numSamples (it is read off one bin of a rectangular-window DFT). */
    double toneAmplitude (const float* signal, std::size_t numSamples, double toneHz) const;

    /** Root mean square of the samples. */
    static double rms (const float* signal, std::size_t numSamples);

    /** True when no sample is a NaN or an infinity. */
    static bool allFinite (const float* signal, std::size_t numSamples);

    /** 10 log10 (numerator / denominator), with a floor so that silence reads as a very large
        attenuation instead of minus infinity. */
    static double powerRatioDb (double numerator, double denominator);

private:
    std::vector<double> averagePowerSpectrum (const float* signal, std::size_t numSamples) const;

    double sampleRate;
    std::size_t size;
    std::vector<double> window;
};

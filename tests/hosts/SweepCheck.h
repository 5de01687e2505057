#pragma once

#include <cstddef>
#include <vector>

/** The spectral check of the main "Velmora" sweep as a listener would hear it: below the
    centre the sound gets darker (the highs go), above it thinner (the lows go).

    The input is white noise with three tones in the band that should go. Two figures
    come out, each the output's level in that band relative to the input's:
    - the band energy, the plain measure of how much sound is left there;
    - the worst of the three tone levels, which counts only what of the input's own content
      in that band gets through: broadband noise that the effect creates there (the
      sample-and-hold folds high frequencies down, the bit reduction adds its own noise)
      spreads over the whole band and so hardly moves a single DFT bin.

    Plain C++ with no JUCE, shared by the JUCE-based test host and the JACK probe. */
class SweepCheck
{
public:
    enum class Side { darker, thinner };

    struct Figures
    {
        double bandRatioDb = 0.0;      ///< output band energy relative to the input's
        double worstToneRatioDb = 0.0; ///< the least attenuated tone, output relative to input
    };

    SweepCheck (Side side, double sampleRateHz);

    /** Samples to skip before measuring: start-up blocks, 10 ms ramps and filter settling. */
    std::size_t settleLength() const noexcept;

    /** Samples measured: four seconds, a whole number of periods of every tone. */
    std::size_t analysisLength() const noexcept;

    /** Settle length + analysis length + a quarter second of margin. */
    std::size_t inputLength() const noexcept;

    /** Deterministic input for one channel; different seeds give uncorrelated noise. */
    std::vector<float> makeInput (unsigned seed) const;

    /** Compares analysisLength() aligned samples of input and output. */
    Figures measure (const float* input, const float* output) const;

    /** The band that should lose its energy, in Hz. */
    double bandLowHz() const noexcept;
    double bandHighHz() const noexcept;

    const std::vector<double>& toneFrequencies() const noexcept { return tonesHz; }

private:
    Side side;
    double sampleRate;
    std::vector<double> tonesHz;
};

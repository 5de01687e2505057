/*
 * Builds the test signal for one side of the sweep and scores what the effect did to it. makeInput
 * lays uniform noise and the side's three tones over inputLength() samples. measure then uses
 * SpectrumMeter to compare analysisLength() samples of input and output, in band energy and in
 * tone level. At 48 kHz the lengths come to 24000 settle, 192000 analysed and 228000 input
 * samples.
 */
#include "hosts/SweepCheck.h"

#include "hosts/SpectrumMeter.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
constexpr double pi = 3.14159265358979323846;
// Peaks stay within 0.3 + 3 × 0.15 = 0.75, under full scale, even where all three tones line up.
constexpr float noiseAmplitude = 0.3f;
constexpr double toneAmplitude = 0.15;
} // namespace

SweepCheck::SweepCheck (Side s, double sampleRateHz)
    : side (s), sampleRate (sampleRateHz),
      tonesHz (s == Side::darker ? std::vector<double> { 3000.0, 5000.0, 9000.0 }
                                 : std::vector<double> { 50.0, 100.0, 150.0 })
{
}

std::size_t SweepCheck::settleLength() const noexcept   { return (std::size_t) std::lround (0.5 * sampleRate); }
std::size_t SweepCheck::analysisLength() const noexcept { return (std::size_t) std::lround (4.0 * sampleRate); }
std::size_t SweepCheck::inputLength() const noexcept    { return settleLength() + analysisLength() + (std::size_t) std::lround (0.25 * sampleRate); }

double SweepCheck::bandLowHz() const noexcept  { return side == Side::darker ? 2000.0 : 0.0; }
// One hertz past Nyquist, so the meter's half-open band still counts the bin centred at Nyquist.
double SweepCheck::bandHighHz() const noexcept { return side == Side::darker ? sampleRate * 0.5 + 1.0 : 200.0; }

std::vector<float> SweepCheck::makeInput (unsigned seed) const
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-noiseAmplitude, noiseAmplitude);
    std::vector<float> samples (inputLength());

    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        double value = uniform (generator);

        for (auto hz : tonesHz)
            value += toneAmplitude * std::sin (2.0 * pi * hz * (double) i / sampleRate);

        samples[i] = (float) value;
    }

    return samples;
}

SweepCheck::Figures SweepCheck::measure (const float* input, const float* output) const
{
    const SpectrumMeter meter (sampleRate);
    const auto n = analysisLength();

    Figures figures;
    figures.bandRatioDb = SpectrumMeter::powerRatioDb (meter.bandEnergy (output, n, bandLowHz(), bandHighHz()),
                                                       meter.bandEnergy (input, n, bandLowHz(), bandHighHz()));
    // Starts far below any real ratio so that max keeps the least attenuated tone. Amplitudes are
    // squared to give a power ratio: for example, 0.015 out against 0.15 in gives −20 dB.
    figures.worstToneRatioDb = -1.0e9;

    for (auto hz : tonesHz)
    {
        const auto in = meter.toneAmplitude (input, n, hz);
        const auto out = meter.toneAmplitude (output, n, hz);
        figures.worstToneRatioDb = std::max (figures.worstToneRatioDb, SpectrumMeter::powerRatioDb (out * out, in * in));
    }

    return figures;
}

/*
 * Measures test signals. It builds a Hann-windowed, half-overlapping average power spectrum on a
 * local radix-2 FFT and sums band energy from its bins. It finds one tone's amplitude by a direct
 * single-frequency DFT. Static helpers give RMS, finiteness and dB ratios. The constructor fixes
 * the sample rate and FFT size and precomputes the window that every spectrum uses.
 */
#include "hosts/SpectrumMeter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** In-place iterative radix-2 FFT; data.size() must be a power of two. */
void fft (std::vector<std::complex<double>>& data)
{
    const auto n = data.size();

    // Bit-reversal permutation: j counts in reversed bit order alongside i, and swapping only when
    // i < j moves each pair once. For n = 8, i = 1 gives j = 4 and i = 3 gives j = 6.
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;

        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (data[i], data[j]);
    }

    // Each stage doubles the butterfly length, and w steps through the twiddle factors
    // e^(-2πik/length).
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        const auto angle = -2.0 * pi / (double) length;
        const std::complex<double> step (std::cos (angle), std::sin (angle));

        for (std::size_t start = 0; start < n; start += length)
        {
            std::complex<double> w (1.0, 0.0);

            for (std::size_t k = 0; k < length / 2; ++k)
            {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}
} // namespace

SpectrumMeter::SpectrumMeter (double sampleRateHz, std::size_t fftSize)
    : sampleRate (sampleRateHz), size (fftSize), window (fftSize)
{
    // A power of two has one set bit, so fftSize & (fftSize - 1) is zero only for powers of two.
    if (fftSize < 2 || (fftSize & (fftSize - 1)) != 0)
        throw std::invalid_argument ("FFT size must be a power of two");

    // This is a periodic Hann window: it divides by size, not size - 1.
    for (std::size_t i = 0; i < size; ++i)
        window[i] = 0.5 - 0.5 * std::cos (2.0 * pi * (double) i / (double) size);
}

std::vector<double> SpectrumMeter::averagePowerSpectrum (const float* signal, std::size_t numSamples) const
{
    std::vector<double> power (size / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame (size);
    std::size_t frames = 0;

    // Frames advance by half a frame, and a trailing partial frame is dropped. With size 4096 and
    // 10000 samples, frames start at 0, 2048 and 4096.
    for (std::size_t start = 0; start + size <= numSamples; start += size / 2, ++frames)
    {
        for (std::size_t i = 0; i < size; ++i)
            frame[i] = { (double) signal[start + i] * window[i], 0.0 };

        fft (frame);

        // Only bins 0..size/2 are kept, since the upper half of a real input's spectrum mirrors
        // them.
        for (std::size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += std::norm (frame[bin]);
    }

    if (frames == 0)
        throw std::invalid_argument ("signal shorter than one FFT frame");

    for (auto& p : power)
        p /= (double) frames;

    return power;
}

double SpectrumMeter::bandEnergy (const float* signal, std::size_t numSamples, double lowHz, double highHz) const
{
    const auto power = averagePowerSpectrum (signal, numSamples);
    const auto binHz = sampleRate / (double) size;
    double sum = 0.0;

    for (std::size_t bin = 0; bin < power.size(); ++bin)
    {
        const auto centreHz = (double) bin * binHz;

        // Bins are chosen by centre frequency, with the top edge excluded. At 48000 Hz with size
        // 4096, each bin spans about 11.7 Hz.
        if (centreHz >= lowHz && centreHz < highHz)
            sum += power[bin];
    }

    return sum;
}

double SpectrumMeter::toneAmplitude (const float* signal, std::size_t numSamples, double toneHz) const
{
    const auto omega = 2.0 * pi * toneHz / sampleRate;
    double re = 0.0, im = 0.0;

    for (std::size_t i = 0; i < numSamples; ++i)
    {
        re += (double) signal[i] * std::cos (omega * (double) i);
        im -= (double) signal[i] * std::sin (omega * (double) i);
    }

    // Doubling and dividing by numSamples turns the correlation into a real sine's amplitude. A
    // unit sine spanning a whole number of cycles gives 1.
    return 2.0 * std::sqrt (re * re + im * im) / (double) numSamples;
}

double SpectrumMeter::rms (const float* signal, std::size_t numSamples)
{
    if (numSamples == 0)
        return 0.0;

    double sum = 0.0;

    for (std::size_t i = 0; i < numSamples; ++i)
        sum += (double) signal[i] * (double) signal[i];

    return std::sqrt (sum / (double) numSamples);
}

bool SpectrumMeter::allFinite (const float* signal, std::size_t numSamples)
{
    return std::all_of (signal, signal + numSamples, [] (float s) { return std::isfinite (s); });
}

double SpectrumMeter::powerRatioDb (double numerator, double denominator)
{
    // Both sides are clamped to 1e-30 so that zero power stays finite: 0 over 1 gives -300 dB.
    constexpr double floor = 1.0e-30;
    return 10.0 * std::log10 (std::max (numerator, floor) / std::max (denominator, floor));
}

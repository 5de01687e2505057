#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <random>

/** Deterministic test signals and simple measurements for rendering tests. */
namespace SignalTools
{
    /** Uniform white noise in [-amplitude, amplitude) from a fixed seed. */
    inline juce::AudioSampleBuffer noise (int channels, int samples, float amplitude, unsigned seed = 1)
    {
        juce::AudioSampleBuffer buffer (channels, samples);
        std::mt19937 generator (seed);
        std::uniform_real_distribution<float> distribution (-amplitude, amplitude);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, distribution (generator));

        return buffer;
    }

    /** A sum of sines, the same on every channel. */
    inline juce::AudioSampleBuffer sines (int channels, int samples, double rate,
                                          std::initializer_list<std::pair<double, float>> partials)
    {
        juce::AudioSampleBuffer buffer (channels, samples);
        buffer.clear();

        for (int i = 0; i < samples; ++i)
        {
            double value = 0.0;

            for (auto [hz, amplitude] : partials)
                value += amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate);

            for (int c = 0; c < channels; ++c)
                buffer.setSample (c, i, (float) value);
        }

        return buffer;
    }

    /** The amplitude of one frequency in a stretch of a channel (Goertzel), with a Hann window. */
    inline double amplitudeAt (const juce::AudioSampleBuffer& buffer, int channel, int start, int length, double hz, double rate)
    {
        const double w = 2.0 * juce::MathConstants<double>::pi * hz / rate;
        double re = 0.0, im = 0.0, windowSum = 0.0;

        for (int i = 0; i < length; ++i)
        {
            const double window = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (length - 1));
            const double x = buffer.getSample (channel, start + i) * window;
            re += x * std::cos (w * i);
            im -= x * std::sin (w * i);
            windowSum += window;
        }

        return 2.0 * std::sqrt (re * re + im * im) / windowSum;
    }

    inline double decibels (double ratio) { return 20.0 * std::log10 (ratio); }
}

/*
 * Computes and applies the coefficients of one filter section. The constructor clamps the
 * frequency and Q and, unless the gain is the marker value, fixes the gain and computes the
 * coefficients once. After that, setFrequency() re-clamps and recomputes only on a new frequency,
 * and calculateCoefficients() guards the type and counts updates. makeCoefficients() is the pure
 * formula they all share, and copyTuningFrom() lets a second section reuse the first one's result.
 */
#include "engine/Biquad.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double minimumFrequency = 0.0004;
constexpr double maximumFrequency = 0.499;
constexpr double minimumQ = 0.1;
constexpr double maximumQ = 10.0;
constexpr double pi = 3.141592653589793238;
constexpr double sqrt2 = 1.4142135623730951;

/** A gain argument of exactly this value leaves the section untuned until its first retune. */
constexpr double noGainMarker = 4.2;
}

Biquad::Biquad (int typeToUse, double normalisedFrequency, double qToUse, double gainDb)
{
    // No frequency has been accepted through setFrequency() yet: a NaN never compares equal,
    // so the first retune always recomputes, whatever frequency it asks for.
    lastFc = std::numeric_limits<double>::quiet_NaN();
    type = typeToUse;
    fc = clampFrequency (normalisedFrequency);
    q = clampQ (qToUse);

    // With the marker gain, peakGainDb keeps its default of 0 and the coefficients stay zero, so
    // processSample() returns 0 until a retune.
    if (gainDb != noGainMarker)
    {
        // A NaN or infinite gain is stored as 0 dB so that the power taken in makeCoefficients()
        // stays finite.
        peakGainDb = std::isfinite (gainDb) ? gainDb : 0.0;
        calculateCoefficients();
    }

    z1 = 0;
    z2 = 0;
}

Biquad::~Biquad() = default;

double Biquad::clampFrequency (double f) noexcept
{
    // Written so that NaN falls to the bottom limit instead of poisoning the coefficients.
    if (! (f > minimumFrequency))
        f = minimumFrequency;

    // For example, 0.6 becomes 0.499, and 0.0001 and NaN become 0.0004. Values between 0.499 and
    // 0.5 pass unchanged, where tan(pi fc) is still finite.
    if (f >= 0.5)
        f = maximumFrequency;

    return f;
}

double Biquad::clampQ (double value) noexcept
{
    if (! (value > minimumQ))
        return minimumQ;

    // For example, 0.05 becomes 0.1 and 20 becomes 10. NaN fails the first test and returns 0.1.
    return value > maximumQ ? maximumQ : value;
}

void Biquad::setFrequency (double normalisedFrequency) noexcept
{
    if (normalisedFrequency == lastFc)
        return;

    fc = clampFrequency (normalisedFrequency);
    // lastFc stores the clamped value, so a repeated in-range frequency returns early on the next
    // call.
    lastFc = fc;
    calculateCoefficients();
}

void Biquad::calculateCoefficients() noexcept
{
    // An unknown type returns before the counter is touched, so getCoefficientUpdateCount() counts
    // only real computations.
    if (type < lowPass || type > highShelf)
        return;

    coefficients = makeCoefficients (type, fc, q, peakGainDb);
    ++coefficientUpdates;
}

Biquad::Coefficients Biquad::makeCoefficients (int type, double fc, double q, double gainDb) noexcept
{
    // Example, a low-pass at fc 0.25 with Q 0.7071: K = 1, K/q = 1.4142 and n = 1/3.4142 = 0.2929.
    // That gives a0 = a2 = 0.2929, a1 = 0.5858, b1 = 0 and b2 = 0.1716.
    const double K = std::tan (pi * fc);
    const double KK = K * K;
    // Only the peak and the shelves use the gain; the power is the costly part of a retune.
    const bool usesGain = type >= peak;
    // V is the linear size of the gain, taken from its absolute value, while the sign picks boost
    // or cut. Both 6 dB and -6 dB give V = 1.995 and sqrt(2V) = 1.998.
    const double V = usesGain ? std::pow (10.0, std::abs (gainDb) / 20.0) : 1.0;
    const double sqrt2V = usesGain ? std::sqrt (2.0 * V) : sqrt2;
    const bool boost = gainDb >= 0.0;

    Coefficients c;
    double n = 0;

    switch (type)
    {
        case lowPass:
            // Each form multiplies by n, the inverse of the leading denominator term, so that the
            // implied leading 1 of the denominator holds.
            n = 1.0 / (1.0 + K / q + KK);
            c.a0 = KK * n;
            c.a1 = 2.0 * c.a0;
            c.a2 = c.a0;
            c.b1 = 2.0 * (KK - 1.0) * n;
            c.b2 = (1.0 - K / q + KK) * n;
            break;

        case highPass:
            n = 1.0 / (1.0 + K / q + KK);
            c.a0 = n;
            c.a1 = -2.0 * c.a0;
            c.a2 = c.a0;
            c.b1 = 2.0 * (KK - 1.0) * n;
            c.b2 = (1.0 - K / q + KK) * n;
            break;

        case bandPass:
            n = 1.0 / (1.0 + K / q + KK);
            c.a0 = K / q * n;
            c.a1 = 0.0;
            c.a2 = -c.a0;
            c.b1 = 2.0 * (KK - 1.0) * n;
            c.b2 = (1.0 - K / q + KK) * n;
            break;

        case notch:
            n = 1.0 / (1.0 + K / q + KK);
            c.a0 = (1.0 + KK) * n;
            c.a1 = 2.0 * (KK - 1.0) * n;
            c.a2 = c.a0;
            c.b1 = c.a1;
            c.b2 = (1.0 - K / q + KK) * n;
            break;

        case peak:
            if (boost)
            {
                n = 1.0 / (1.0 + K / q + KK);
                c.a0 = (1.0 + V * K / q + KK) * n;
                c.a1 = 2.0 * (KK - 1.0) * n;
                c.a2 = (1.0 - V * K / q + KK) * n;
                c.b1 = c.a1;
                c.b2 = (1.0 - K / q + KK) * n;
            }
            else
            {
                n = 1.0 / (1.0 + V * K / q + KK);
                c.a0 = (1.0 + K / q + KK) * n;
                c.a1 = 2.0 * (KK - 1.0) * n;
                c.a2 = (1.0 - K / q + KK) * n;
                c.b1 = c.a1;
                c.b2 = (1.0 - V * K / q + KK) * n;
            }
            break;

        case lowShelf:
            if (boost)
            {
                n = 1.0 / (1.0 + sqrt2 * K + KK);
                c.a0 = (1.0 + sqrt2V * K + V * KK) * n;
                c.a1 = 2.0 * (V * KK - 1.0) * n;
                c.a2 = (1.0 - sqrt2V * K + V * KK) * n;
                c.b1 = 2.0 * (KK - 1.0) * n;
                c.b2 = (1.0 - sqrt2 * K + KK) * n;
            }
            else
            {
                n = 1.0 / (1.0 + sqrt2V * K + V * KK);
                c.a0 = (1.0 + sqrt2 * K + KK) * n;
                c.a1 = 2.0 * (KK - 1.0) * n;
                c.a2 = (1.0 - sqrt2 * K + KK) * n;
                c.b1 = 2.0 * (V * KK - 1.0) * n;
                c.b2 = (1.0 - sqrt2V * K + V * KK) * n;
            }
            break;

        case highShelf:
            if (boost)
            {
                n = 1.0 / (1.0 + sqrt2 * K + KK);
                c.a0 = (V + sqrt2V * K + KK) * n;
                c.a1 = 2.0 * (KK - V) * n;
                c.a2 = (V - sqrt2V * K + KK) * n;
                c.b1 = 2.0 * (KK - 1.0) * n;
                c.b2 = (1.0 - sqrt2 * K + KK) * n;
            }
            else
            {
                n = 1.0 / (V + sqrt2V * K + KK);
                c.a0 = (1.0 + sqrt2 * K + KK) * n;
                c.a1 = 2.0 * (KK - 1.0) * n;
                c.a2 = (1.0 - sqrt2 * K + KK) * n;
                c.b1 = 2.0 * (KK - V) * n;
                c.b2 = (V - sqrt2V * K + KK) * n;
            }
            break;

        // An unknown type returns all-zero coefficients.
        default:
            break;
    }

    return c;
}

void Biquad::copyTuningFrom (const Biquad& other) noexcept
{
    // Type, Q, gain, state and update count are not copied. lastFc is copied, so this section also
    // skips a retune to the same frequency.
    fc = other.fc;
    lastFc = other.lastFc;
    coefficients = other.coefficients;
}

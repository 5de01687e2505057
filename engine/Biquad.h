#pragma once

#include <cstdint>

/**
    One second-order IIR section with seven response types, computed in double precision.

    H(z) = (a0 + a1 z^-1 + a2 z^-2) / (1 + b1 z^-1 + b2 z^-2), run in transposed direct form II:

        y  = a0 x + z1
        z1 = a1 x + z2 - b1 y
        z2 = a2 x - b2 y

    Types: 0 low-pass, 1 high-pass, 2 band-pass (0 dB peak), 3 notch, 4 peak, 5 low shelf,
    6 high shelf. Types 0 to 3 are the bilinear-transform forms of the classic audio EQ
    prototypes, pre-warped with K = tan(pi fc). The peak and the shelves (types 4 to 6) use
    separate boost and cut forms so that a cut is the exact inverse of the boost of the same
    size; the shelves keep a fixed Butterworth Q of 1/sqrt(2) and place their poles (boost) or
    zeros (cut) at fc.

    Frequencies are normalised (Hz divided by the sample rate) and limited to 0.0004..0.499 so
    that K stays finite; Q is limited to 0.1..10. Retuning keeps the filter state, so a sweep
    continues without a click.
*/
class Biquad
{
public:
    /** The response types understood by calculateCoefficients(). */
    enum Type
    {
        lowPass = 0,
        highPass,
        bandPass,
        notch,
        peak,
        lowShelf,
        highShelf
    };

    /** The five coefficients of the transfer function; the leading 1 of the denominator is implied. */
    struct Coefficients
    {
        double a0 = 0, a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    };

    /** Builds a section with cleared state and computes its coefficients.

        A peakGainDb of exactly 4.2 means "no gain given": the coefficients then stay at zero
        (the section is silent) until the first setFrequency().
    */
    Biquad (int type, double normalisedFrequency, double q, double peakGainDb);
    ~Biquad();

    /** Retunes to a new normalised frequency, keeping the filter state.

        Per-sample retuning is expensive (one tangent and one power), so a call with the same
        frequency as the last accepted one returns at once. The comparison is made against the
        clamped value, so out-of-range frequencies recompute on every call.
    */
    void setFrequency (double normalisedFrequency) noexcept;

    /** Recomputes the coefficients from the type, frequency, Q and gain. A type outside
        0..6 leaves them as they are. */
    void calculateCoefficients() noexcept;

    /** Filters one sample. */
    double processSample (double x) noexcept
    {
        const double y = coefficients.a0 * x + z1;
        z1 = coefficients.a1 * x + z2 - coefficients.b1 * y;
        z2 = coefficients.a2 * x - coefficients.b2 * y;
        return y;
    }

    /** Takes the frequency and coefficients of another section of the same type, Q and gain,
        keeping this section's own state: the stereo pair shares one tuning, computed once. */
    void copyTuningFrom (const Biquad& other) noexcept;

    /** The coefficients of one section, as calculateCoefficients() sets them, for types 0..6.
        A pure function of its arguments, which it takes as already clamped. */
    static Coefficients makeCoefficients (int type, double normalisedFrequency, double q, double peakGainDb) noexcept;

    /** Limits a normalised frequency to 0.0004..0.499: values of 0.5 and above become 0.499,
        values below 0.0004 (and NaN) become 0.0004. */
    static double clampFrequency (double normalisedFrequency) noexcept;

    /** Limits Q to 0.1..10 (NaN becomes 0.1). */
    static double clampQ (double q) noexcept;

    int getType() const noexcept                        { return type; }
    double getFrequency() const noexcept                { return fc; }
    double getQ() const noexcept                        { return q; }
    double getPeakGainDb() const noexcept               { return peakGainDb; }
    const Coefficients& getCoefficients() const noexcept { return coefficients; }

    /** The two state variables z1 and z2. */
    double getState1() const noexcept                   { return z1; }
    double getState2() const noexcept                   { return z2; }

    /** Clears the two state variables, as after construction; the tuning stays. */
    void clearState() noexcept                          { z1 = 0; z2 = 0; }

    /** How many times the coefficients have been computed, so callers can confirm that
        retuning to an unchanged frequency costs nothing. */
    std::uint32_t getCoefficientUpdateCount() const noexcept { return coefficientUpdates; }

private:
    int type = lowPass;
    Coefficients coefficients;
    double fc = 0;
    double q = 0;
    double peakGainDb = 0;
    double z1 = 0, z2 = 0;
    double lastFc = 0;
    std::uint32_t coefficientUpdates = 0;
};

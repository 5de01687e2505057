/*
 * Checks the Biquad section against independent references: a closed-form magnitude of its own
 * coefficients, the Audio EQ Cookbook's formulas derived again here, and a measured steady-state
 * sine response. Parameterised suites cover every filter type across the band and at DC, fc and
 * Nyquist. Single tests pin down how frequency and Q are clamped, when coefficients are
 * recomputed, that retuning keeps the delay state, and what a gain marker or an unknown type
 * leaves behind. Frequencies are normalised to the sample rate throughout, so 0.5 is Nyquist.
 */
#include "engine/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793238;

/** |H(e^jw)| of a section's coefficients at a normalised frequency. */
double magnitudeOf (const Biquad::Coefficients& c, double f)
{
    // z1 is e^(-j2πf), the unit delay at frequency f. Our Coefficients put the numerator in a0..a2
    // and the denominator in b1, b2, with its leading term fixed at 1, which reverses the
    // cookbook's letters.
    const auto z1 = std::polar (1.0, -2.0 * pi * f);
    const auto z2 = z1 * z1;
    return std::abs ((c.a0 + c.a1 * z1 + c.a2 * z2) / (1.0 + c.b1 * z1 + c.b2 * z2));
}

/** A biquad in the Audio EQ Cookbook's own notation: b over a, a0 not normalised. */
struct CookbookBiquad
{
    double b0, b1, b2, a0, a1, a2;

    double magnitudeAt (double f) const
    {
        const auto z1 = std::polar (1.0, -2.0 * pi * f);
        const auto z2 = z1 * z1;
        return std::abs ((b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2));
    }
};

/** The Audio EQ Cookbook's formulas (w0, cos, sin, alpha, A = 10^(dB/40)). */
CookbookBiquad cookbook (int type, double f0, double q, double gainDb)
{
    // f0 is a fraction of the sample rate, so w0 is in radians per sample; for f0 0.1, w0 ≈ 0.628.
    const double w0 = 2.0 * pi * f0;
    const double cw = std::cos (w0);
    const double alpha = std::sin (w0) / (2.0 * q);
    // A is the square root of the linear gain: for 9 dB, A = 10^0.225 ≈ 1.679, and A squared ≈
    // 2.818 is the peak's full gain.
    const double A = std::pow (10.0, gainDb / 40.0);
    // The shelf term uses alpha from the caller's Q, so passing Q = 1/sqrt(2) reproduces the
    // cookbook's shelf with slope 1.
    const double shelf = 2.0 * std::sqrt (A) * alpha;

    switch (type)
    {
        case Biquad::lowPass:   return { (1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha };
        case Biquad::highPass:  return { (1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha };
        case Biquad::bandPass:  return { alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha };
        case Biquad::notch:     return { 1, -2 * cw, 1, 1 + alpha, -2 * cw, 1 - alpha };
        case Biquad::peak:      return { 1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A };
        case Biquad::lowShelf:
            return { A * ((A + 1) - (A - 1) * cw + shelf), 2 * A * ((A - 1) - (A + 1) * cw), A * ((A + 1) - (A - 1) * cw - shelf),
                     (A + 1) + (A - 1) * cw + shelf, -2 * ((A - 1) + (A + 1) * cw), (A + 1) + (A - 1) * cw - shelf };
        case Biquad::highShelf:
            return { A * ((A + 1) + (A - 1) * cw + shelf), -2 * A * ((A - 1) + (A + 1) * cw), A * ((A + 1) + (A - 1) * cw - shelf),
                     (A + 1) - (A - 1) * cw + shelf, 2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - shelf };
        // Any other type gets a unity pass-through, so the caller always receives a finite
        // response.
        default:
            return { 0, 0, 0, 1, 0, 0 };
    }
}

/** The expected response of one of our sections, from the cookbook.

    Types 0 to 3 are the cookbook's filters as they stand. Our peak defines Q on its unboosted
    side, so it equals the cookbook's peaking EQ with Q / 10^(|dB|/40). Our shelves put their
    Butterworth corner at fc, where the cookbook (slope 1) puts the shelf midpoint; the two
    match when the cookbook's pre-warped frequency is scaled by 10^(|dB|/80), upward for the
    low shelf and downward for the high shelf.
*/
double expectedMagnitude (int type, double fc, double q, double gainDb, double f)
{
    // For 12 dB this is 10^0.15 ≈ 1.413; squared, it is 10^(|dB|/40), the factor the peak's Q is
    // divided by.
    const double halfGainFactor = std::pow (10.0, std::abs (gainDb) / 80.0);
    // k is the bilinear pre-warped frequency. Scaling k and mapping it back through atan / π gives
    // the frequency whose pre-warp is k times the factor. For example, with fc 0.03 at +6 dB, k ≈
    // 0.0945, times 1.189 is ≈ 0.1124, which maps back to ≈ 0.0356.
    const double k = std::tan (pi * fc);

    switch (type)
    {
        case Biquad::peak:
            // For peakBoost, Q 1.2 divided by 10^(9/40) ≈ 1.679 gives ≈ 0.715 as the cookbook's Q.
            return cookbook (type, fc, q / (halfGainFactor * halfGainFactor), gainDb).magnitudeAt (f);
        case Biquad::lowShelf:
            // The caller's Q is not used for shelves; both are compared with the cookbook's
            // slope-1 shelf at the shifted frequency.
            return cookbook (type, std::atan (k * halfGainFactor) / pi, 1.0 / std::sqrt (2.0), gainDb).magnitudeAt (f);
        case Biquad::highShelf:
            return cookbook (type, std::atan (k / halfGainFactor) / pi, 1.0 / std::sqrt (2.0), gainDb).magnitudeAt (f);
        default:
            return cookbook (type, fc, q, gainDb).magnitudeAt (f);
    }
}

/** Steady-state amplitude of the section's answer to a unit sine at bin k of n: the sine runs
    long enough for the transient to die out, then one DFT bin over exactly k cycles. */
double measureAmplitude (Biquad& filter, int bin, int n)
{
    // The sine has bin / n cycles per sample, so the n-sample window holds exactly bin whole
    // cycles and the correlation picks up this sine without leakage.
    const double w = 2.0 * pi * bin / n;
    constexpr int settleSamples = 16384;

    // Output during settling is discarded, so only the steady state reaches the sum.
    for (int i = 0; i < settleSamples; ++i)
        filter.processSample (std::sin (w * i));

    std::complex<double> sum;

    for (int i = settleSamples; i < settleSamples + n; ++i)
        sum += filter.processSample (std::sin (w * i)) * std::polar (1.0, -w * i);

    // Dividing by n / 2 undoes that factor, so a unit gain at f yields 1.0.
    return 2.0 * std::abs (sum) / n;
}

struct ResponseCase
{
    const char* name;
    int type;
    double fc;
    double q;
    double gainDb;
};

void PrintTo (const ResponseCase& c, std::ostream* os) { *os << c.name; }

class BiquadMeasuredResponse : public testing::TestWithParam<ResponseCase> {};

TEST_P (BiquadMeasuredResponse, MatchesAnalyticMagnitudeAcrossTheBand)
{
    const auto& c = GetParam();
    constexpr int n = 4096;
    // These are bins of a 4096-point window, from f ≈ 0.001 (bin 4) up to ≈ 0.498 (bin 2040), just
    // below Nyquist at bin 2048.
    const int bins[] = { 4, 20, 41, 100, 205, 300, 410, 615, 820, 1230, 1640, 2000, 2040 };

    for (int bin : bins)
    {
        const double f = (double) bin / n;
        // Each bin gets a fresh section, so no state from the previous frequency remains.
        Biquad filter (c.type, c.fc, c.q, c.gainDb);
        const double measured = measureAmplitude (filter, bin, n);
        const double expected = expectedMagnitude (c.type, c.fc, c.q, c.gainDb, f);

        // The absolute 1e-7 floor lets stopband and notch points with near-zero expected gain
        // pass; above that, the 1e-6 relative term dominates.
        EXPECT_NEAR (measured, expected, 1.0e-7 + 1.0e-6 * expected)
            << c.name << " at f = " << f << " (" << 20.0 * std::log10 (expected) << " dB expected)";
    }
}

// Gain matters only for the peak and shelf cases; each name labels its generated test.
INSTANTIATE_TEST_SUITE_P (AllTypes, BiquadMeasuredResponse, testing::Values (
    ResponseCase { "lowPassButterworth",  Biquad::lowPass,   0.05,  0.707, 0.0 },
    ResponseCase { "lowPassResonant",     Biquad::lowPass,   0.2,   4.0,   0.0 },
    ResponseCase { "highPassButterworth", Biquad::highPass,  0.01,  0.707, 0.0 },
    ResponseCase { "highPassResonant",    Biquad::highPass,  0.15,  2.5,   0.0 },
    ResponseCase { "bandPass",            Biquad::bandPass,  0.1,   1.5,   0.0 },
    ResponseCase { "notch",               Biquad::notch,     0.12,  0.8,   0.0 },
    ResponseCase { "peakBoost",           Biquad::peak,      0.07,  1.2,   9.0 },
    ResponseCase { "peakCut",             Biquad::peak,      0.07,  1.2,  -9.0 },
    ResponseCase { "lowShelfBoost",       Biquad::lowShelf,  0.03,  0.707, 6.0 },
    ResponseCase { "lowShelfCut",         Biquad::lowShelf,  0.03,  0.707, -12.0 },
    ResponseCase { "highShelfBoost",      Biquad::highShelf, 0.2,   0.707, 12.0 },
    ResponseCase { "highShelfCut",        Biquad::highShelf, 0.2,   0.707, -6.0 }),
    [] (const testing::TestParamInfo<ResponseCase>& testCase) { return std::string (testCase.param.name); });

struct GainCase
{
    const char* name;
    int type;
    double gainDb;
    double dc, centre, nyquist;
};

void PrintTo (const GainCase& c, std::ostream* os) { *os << c.name; }

class BiquadLandmarkGains : public testing::TestWithParam<GainCase> {};

TEST_P (BiquadLandmarkGains, DcCentreAndNyquistGainsAreExact)
{
    const auto& c = GetParam();
    // Every landmark case shares fc 0.1 and Q 0.9, so the centre gains in the table follow from
    // these two numbers.
    const Biquad filter (c.type, 0.1, 0.9, c.gainDb);
    const auto& k = filter.getCoefficients();

    // At f = 0 both delay terms are 1, and at f = 0.5 they are -1 and 1. These gains therefore
    // come from plain sums of coefficients and must hold to 1e-12.
    EXPECT_NEAR (magnitudeOf (k, 0.0), c.dc, 1.0e-12) << c.name << " at DC";
    EXPECT_NEAR (magnitudeOf (k, 0.5), c.nyquist, 1.0e-12) << c.name << " at Nyquist";

    // A negative centre marks the shelves, which have no set target at fc, so only DC and Nyquist
    // are checked for them.
    if (c.centre >= 0.0)
    {
        EXPECT_NEAR (magnitudeOf (k, 0.1), c.centre, 1.0e-12) << c.name << " at fc";
    }
}

// Sections at fc 0.1 with Q 0.9: at fc a low-pass or high-pass has the gain Q, a band-pass 1,
// a notch 0 and a peak its full gain; a shelf reaches its gain at one end of the band.
const double plus9 = std::pow (10.0, 9.0 / 20.0);
// plus9 ≈ 2.818 is the linear amplitude of +9 dB, and minus9 ≈ 0.355 is its inverse.
const double minus9 = 1.0 / plus9;
// Any negative centre skips the fc check, since a magnitude can never be -1.
constexpr double noCheck = -1.0;

INSTANTIATE_TEST_SUITE_P (AllTypes, BiquadLandmarkGains, testing::Values (
    GainCase { "lowPass",        Biquad::lowPass,    0.0, 1.0,    0.9,    0.0 },
    GainCase { "highPass",       Biquad::highPass,   0.0, 0.0,    0.9,    1.0 },
    GainCase { "bandPass",       Biquad::bandPass,   0.0, 0.0,    1.0,    0.0 },
    GainCase { "notch",          Biquad::notch,      0.0, 1.0,    0.0,    1.0 },
    GainCase { "peakBoost",      Biquad::peak,       9.0, 1.0,    plus9,  1.0 },
    GainCase { "peakCut",        Biquad::peak,      -9.0, 1.0,    minus9, 1.0 },
    GainCase { "lowShelfBoost",  Biquad::lowShelf,   9.0, plus9,  noCheck, 1.0 },
    GainCase { "lowShelfCut",    Biquad::lowShelf,  -9.0, minus9, noCheck, 1.0 },
    GainCase { "highShelfBoost", Biquad::highShelf,  9.0, 1.0,    noCheck, plus9 },
    GainCase { "highShelfCut",   Biquad::highShelf, -9.0, 1.0,    noCheck, minus9 }),
    [] (const testing::TestParamInfo<GainCase>& testCase) { return std::string (testCase.param.name); });

TEST (Biquad, LowPassPassesDcExactlyAndHighPassBlocksIt)
{
    const Biquad lowPass (Biquad::lowPass, 0.3, 0.707, 0.0);
    const Biquad highPass (Biquad::highPass, 0.3, 0.707, 0.0);
    // At DC z = 1, so the gain is the numerator's sum over 1 plus the denominator's two terms.
    const auto dcGain = [] (const Biquad::Coefficients& c) { return (c.a0 + c.a1 + c.a2) / (1.0 + c.b1 + c.b2); };

    EXPECT_NEAR (dcGain (lowPass.getCoefficients()), 1.0, 1.0e-15);
    EXPECT_NEAR (dcGain (highPass.getCoefficients()), 0.0, 1.0e-15);

    Biquad lowPassRun (Biquad::lowPass, 0.3, 0.707, 0.0);
    Biquad highPassRun (Biquad::highPass, 0.3, 0.707, 0.0);
    double low = 0, high = 0;

    // 2000 samples of a constant 0.75 let the step response settle, so the last outputs also
    // confirm the DC gain in the time domain.
    for (int i = 0; i < 2000; ++i)
    {
        low = lowPassRun.processSample (0.75);
        high = highPassRun.processSample (0.75);
    }

    EXPECT_NEAR (low, 0.75, 1.0e-12);
    EXPECT_NEAR (high, 0.0, 1.0e-12);
}

struct FrequencyClampCase
{
    double requested;
    double stored;
};

void PrintTo (const FrequencyClampCase& c, std::ostream* os) { *os << "frequency " << c.requested; }

class BiquadFrequencyClamp : public testing::TestWithParam<FrequencyClampCase> {};

TEST_P (BiquadFrequencyClamp, ConstructorAndRetuneStoreTheClampedFrequency)
{
    const auto& c = GetParam();

    const Biquad constructed (Biquad::lowPass, c.requested, 0.707, 0.0);
    // EXPECT_EQ, not NEAR: the stored frequency must be exactly the clamp bound or the request
    // itself.
    EXPECT_EQ (constructed.getFrequency(), c.stored) << "constructed with " << c.requested;

    Biquad retuned (Biquad::lowPass, 0.1, 0.707, 0.0);
    retuned.setFrequency (c.requested);
    EXPECT_EQ (retuned.getFrequency(), c.stored) << "retuned to " << c.requested;
    // The coefficients must stay finite for every clamped request, NaN included.
    EXPECT_TRUE (std::isfinite (retuned.getCoefficients().a0)) << "retuned to " << c.requested;
}

// Requests below 0.0004, including zero, negatives and NaN, store 0.0004. Requests of 0.5 and
// above, including infinity, store 0.499. Values in between, even 0.4995, are kept as given.
INSTANTIATE_TEST_SUITE_P (Table, BiquadFrequencyClamp, testing::Values (
    FrequencyClampCase { 0.0001, 0.0004 },
    FrequencyClampCase { 0.0,    0.0004 },
    FrequencyClampCase { -0.25,  0.0004 },
    FrequencyClampCase { 0.0004, 0.0004 },
    FrequencyClampCase { 0.25,   0.25 },
    FrequencyClampCase { 0.4995, 0.4995 },
    FrequencyClampCase { 0.5,    0.499 },
    FrequencyClampCase { 0.7,    0.499 },
    FrequencyClampCase { std::numeric_limits<double>::quiet_NaN(), 0.0004 },
    FrequencyClampCase { std::numeric_limits<double>::infinity(),  0.499 }));

TEST (Biquad, ProcessorTuningsSurviveTheClampOrAreLimited)
{
    // 22000 Hz at 44.1 kHz is ≈ 0.4989, under 0.5, so it is kept. The same 22000 Hz at 32 kHz is
    // 0.6875 and is limited to 0.499. 17.64 Hz at 44.1 kHz sits exactly at the 0.0004 bound.
    EXPECT_DOUBLE_EQ (Biquad (Biquad::lowPass, 22000.0 / 44100.0, 0.707, 0.0).getFrequency(), 22000.0 / 44100.0);
    EXPECT_EQ (Biquad (Biquad::lowPass, 22000.0 / 32000.0, 0.707, 0.0).getFrequency(), 0.499);
    EXPECT_DOUBLE_EQ (Biquad (Biquad::highPass, 17.64 / 44100.0, 0.707, 0.0).getFrequency(), 0.0004);
}

TEST (Biquad, QIsClampedAtConstructionAndUntouchedByRetuning)
{
    struct Case { double requested, stored; };
    // Q is held to [0.1, 10]: 0.05 rises to 0.1 and 20 falls to 10, while the bounds themselves
    // are stored unchanged.
    const Case cases[] = { { 0.05, 0.1 }, { 20.0, 10.0 }, { 0.707, 0.707 }, { 0.1, 0.1 }, { 10.0, 10.0 } };

    for (const auto& c : cases)
    {
        Biquad filter (Biquad::bandPass, 0.1, c.requested, 0.0);
        EXPECT_EQ (filter.getQ(), c.stored) << "Q " << c.requested;

        // Retuning recomputes the coefficients but must not re-clamp or replace the stored Q.
        filter.setFrequency (0.2);
        EXPECT_EQ (filter.getQ(), c.stored) << "Q " << c.requested << " after retuning";
    }
}

TEST (Biquad, RetuningToTheSameFrequencyRecomputesOnce)
{
    Biquad filter (Biquad::lowPass, 0.1, 0.707, 0.0);
    const auto afterConstruction = filter.getCoefficientUpdateCount();

    filter.setFrequency (0.25);
    // The second call asks for the already stored frequency, so only the first call counts as an
    // update.
    filter.setFrequency (0.25);
    EXPECT_EQ (filter.getCoefficientUpdateCount(), afterConstruction + 1);
}

TEST (Biquad, OutOfRangeFrequencyRecomputesOnEveryCallWithTheSameResult)
{
    Biquad filter (Biquad::lowPass, 0.1, 0.707, 0.0);
    const auto afterConstruction = filter.getCoefficientUpdateCount();

    // A request of 0.7 stores 0.499. The test expects such a request to recompute on every call
    // and to give identical coefficients each time.
    filter.setFrequency (0.7);
    const auto first = filter.getCoefficients();
    filter.setFrequency (0.7);

    EXPECT_EQ (filter.getCoefficientUpdateCount(), afterConstruction + 2);
    EXPECT_EQ (filter.getCoefficients().a0, first.a0);
    EXPECT_EQ (filter.getCoefficients().b2, first.b2);
}

TEST (Biquad, FirstRetuneAlwaysTakesEffect)
{
    Biquad filter (Biquad::lowPass, 0.3, 0.707, 0.0);
    // 0.42 differs from the constructed 0.3, so this first setFrequency must produce coefficients
    // equal to a section built at 0.42 directly.
    filter.setFrequency (0.42);

    EXPECT_EQ (filter.getFrequency(), 0.42);
    EXPECT_DOUBLE_EQ (filter.getCoefficients().a0, Biquad::makeCoefficients (Biquad::lowPass, 0.42, 0.707, 0.0).a0);
}

TEST (Biquad, RetuningKeepsTheStateSoTheOutputContinues)
{
    Biquad filter (Biquad::lowPass, 0.05, 0.707, 0.0);

    // 100 samples of a sine leave both delay states non-zero, so any reset caused by retuning
    // would show.
    for (int i = 0; i < 100; ++i)
        filter.processSample (std::sin (0.1 * i));

    const double z1 = filter.getState1();
    const double z2 = filter.getState2();
    ASSERT_NE (z1, 0.0);

    filter.setFrequency (0.2);
    EXPECT_EQ (filter.getState1(), z1);
    EXPECT_EQ (filter.getState2(), z2);

    const double x = std::sin (0.1 * 100);
    // The expected output adds the old first state to the new a0 times the input, so only the
    // coefficients change across the retune.
    EXPECT_DOUBLE_EQ (filter.processSample (x), filter.getCoefficients().a0 * x + z1);
}

TEST (Biquad, PeakWithZeroGainPassesTheSignalUnchanged)
{
    Biquad filter (Biquad::peak, 0.1, 0.707, 0.0);

    for (int i = 0; i < 1000; ++i)
    {
        const double x = std::sin (0.37 * i) + 0.25 * std::cos (1.9 * i);
        // At 0 dB the cookbook peak's numerator equals its denominator; the test expects even a
        // two-tone mix to pass within 1e-12 from the first sample on.
        ASSERT_NEAR (filter.processSample (x), x, 1.0e-12) << "sample " << i;
    }
}

TEST (Biquad, GainMarkerLeavesTheSectionSilentUntilRetuned)
{
    // A non-zero gain on a low-pass is expected to report a peak gain of 0 and leave all-zero
    // coefficients until the next setFrequency rebuilds them.
    Biquad filter (Biquad::lowPass, 0.1, 0.707, 4.2);

    EXPECT_EQ (filter.getPeakGainDb(), 0.0);
    EXPECT_EQ (filter.getCoefficients().a0, 0.0);
    EXPECT_EQ (filter.processSample (1.0), 0.0);

    filter.setFrequency (0.1);
    EXPECT_GT (filter.getCoefficients().a0, 0.0);
}

TEST (Biquad, UnknownTypeKeepsZeroCoefficients)
{
    // Types outside the known set, negative ones included, keep all-zero coefficients through a
    // retune and output silence.
    for (int type : { 7, 12, -1 })
    {
        Biquad filter (type, 0.1, 0.707, 0.0);
        filter.setFrequency (0.2);
        EXPECT_EQ (filter.getCoefficients().a0, 0.0) << "type " << type;
        EXPECT_EQ (filter.processSample (1.0), 0.0) << "type " << type;
    }
}

TEST (Biquad, ResonantSweepAcrossTheBandStaysBounded)
{
    Biquad filter (Biquad::lowPass, 0.499, 10.0, 0.0);
    double peak = 0;

    for (int i = 0; i < 20000; ++i)
    {
        // The cutoff is swept every sample between 0.0004 and 0.0004 + 0.4986 = 0.499, the full
        // clamped range, at Q 10 while a sine drives the section.
        filter.setFrequency (0.0004 + 0.4986 * (0.5 + 0.5 * std::sin (i * 0.001)));
        peak = std::max (peak, std::abs (filter.processSample (std::sin (i * 0.3))));
    }

    EXPECT_TRUE (std::isfinite (peak));
    // A finite peak under 100 shows the section stays bounded even when it is retuned every sample
    // near its highest resonance.
    EXPECT_LT (peak, 100.0);
}
}

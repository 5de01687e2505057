/*
 * Checks the table-driven LFO. Each waveform is a table of 257 points: 256 per cycle plus a guard
 * at index 256. The phase advances by 256 / rate table points per tick and is read with linear
 * interpolation. The sine, triangle, saw, square and random-step tables are computed. The
 * trapezoid and smooth-ramp tables are constant tables, checked here run by run. Small rates such
 * as 256, 512 and 1024 are used so that each tick lands on, or a known fraction between, table
 * points.
 */
#include "engine/Lfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NimbrelDSP::Lfo;
using NimbrelDSP::smoothRampTable;
using NimbrelDSP::trapezoidTable;

/** The values both constant tables share from index 118 to 136. */
const std::vector<float> descent { 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.2997f, 0.2f, 0.097f, 0.0f,
                                   -0.051f, -0.197f, -0.3f, -0.3999f, -0.5f, -0.6f, -0.7f, -0.8f, -0.9f };

// One run of consecutive table entries: the table, the index of its first entry, and the values
// expected from there on.
struct RunCase
{
    const char* name;
    const std::array<float, NimbrelDSP::lfoTableSize>* table;
    int first;
    std::vector<float> values;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo (const RunCase& c, std::ostream* os) { *os << c.name; }

class LfoConstantTableRuns : public testing::TestWithParam<RunCase> {};

TEST_P (LfoConstantTableRuns, HoldTheListedValuesToFourDecimals)
{
    const auto& c = GetParam();

    // A tolerance of 5e-5 is half a unit in the fourth decimal, so each entry must round to the
    // listed value.
    for (size_t k = 0; k < c.values.size(); ++k)
        EXPECT_NEAR ((*c.table)[(size_t) c.first + k], c.values[k], 5.0e-5f) << c.name << " index " << c.first + (int) k;
}

// Checks three runs of each constant table: indices 0 to 10, the shared descent from 118 to 136,
// and 246 to 256. The last run ends on the guard at index 256.
INSTANTIATE_TEST_SUITE_P (Table, LfoConstantTableRuns, testing::Values (
    RunCase { "trapezoidRise", &trapezoidTable, 0,
              { 0.0f, 0.0507f, 0.2f, 0.2989f, 0.4f, 0.4997f, 0.6f, 0.6999f, 0.8f, 0.9f, 1.0f } },
    RunCase { "trapezoidFall", &trapezoidTable, 118, descent },
    RunCase { "trapezoidReturn", &trapezoidTable, 246,
              { -0.9f, -0.8f, -0.6999f, -0.6f, -0.4997f, -0.4f, -0.299f, -0.2f, -0.0747f, -0.0225f, 0.0f } },
    RunCase { "smoothRampEaseIn", &smoothRampTable, 0,
              { 0.0f, 0.0004f, 0.0034f, 0.0076f, 0.0136f, 0.0212f, 0.0305f, 0.0415f, 0.0542f, 0.0686f, 0.0847f } },
    RunCase { "smoothRampFall", &smoothRampTable, 118, descent },
    RunCase { "smoothRampEaseOut", &smoothRampTable, 246,
              { -0.0681f, -0.0538f, -0.0412f, -0.0303f, -0.021f, -0.0134f, -0.0075f, -0.0034f, -0.0006f, 0.0f, 0.0f } }),
    [] (const testing::TestParamInfo<RunCase>& testCase) { return std::string (testCase.param.name); });

TEST (LfoConstantTables, RunsBetweenTheListedValuesFollowTheirRules)
{
    for (int i = 11; i <= 117; ++i)
    {
        EXPECT_NEAR (trapezoidTable[(size_t) i], 1.0f, 1.0e-6f) << "trapezoid index " << i;
        // Between the listed runs, the trapezoid sits flat at +1 and the smooth ramp rises as i /
        // 118; for example, index 59 gives 0.5.
        EXPECT_NEAR (smoothRampTable[(size_t) i], (double) i / 118.0, 1.0e-6) << "smooth ramp index " << i;
    }

    for (int i = 137; i <= 245; ++i)
    {
        EXPECT_NEAR (trapezoidTable[(size_t) i], -1.0f, 1.0e-6f) << "trapezoid index " << i;
        // On the way back up, the trapezoid is flat at -1 and the smooth ramp follows -(255 - i) /
        // 119. Index 137 gives about -0.992, just below the -0.9 that ends the descent.
        EXPECT_NEAR (smoothRampTable[(size_t) i], -(255.0 - i) / 119.0, 1.0e-6) << "smooth ramp index " << i;
    }

    EXPECT_EQ (trapezoidTable.size(), 257u);
    EXPECT_EQ (smoothRampTable.size(), 257u);
}

TEST (LfoConstantTables, SmoothRampJoinsItsRunsWithoutJumps)
{
    // The eased ends must meet the linear runs: no step between neighbours larger than the
    // steepest stretch of the shared descent.
    for (int i = 0; i < 256; ++i)
        EXPECT_LT (std::abs (smoothRampTable[(size_t) i + 1] - smoothRampTable[(size_t) i]), 0.155f) << "index " << i;
}

TEST (Lfo, IncrementCompletesOneCyclePerSecond)
{
    const Lfo lfo (44100.0f);
    EXPECT_NEAR (lfo.getIncrement(), 0.005805f, 1.0e-6f);
    // Compared exactly, so the increment must be formed as 256 times the reciprocal of the rate:
    // about 0.005805 table points per tick at 44100.
    EXPECT_EQ (lfo.getIncrement(), 256.0f * (1.0f / 44100.0f));
}

TEST (Lfo, SineStartsAtZeroRisesAndWrapsAfterAboutOneSecond)
{
    Lfo lfo (44100.0f);
    // A tick returns the value at the phase it starts from, then advances; the first tick
    // therefore reads index 0.
    EXPECT_EQ (lfo.tick (Lfo::sine), 0.0f);

    const float second = lfo.tick (Lfo::sine);
    EXPECT_GT (second, 0.0f);
    EXPECT_NEAR (second, std::sin (2.0 * M_PI / 44100.0), 1.0e-5);

    // Between table points the value is interpolated along the sine of the phase the tick
    // starts from; the phase itself drifts a little as single-precision steps add up.
    float maximumError = 0;
    int ticks = 2;

    while (ticks < 50000)
    {
        const float phase = lfo.getPhase();
        const float value = lfo.tick (Lfo::sine);
        ++ticks;

        // A phase smaller than the one before means it wrapped past 256, which ends one cycle.
        if (lfo.getPhase() < phase)
            break;

        maximumError = std::max (maximumError, (float) std::abs (value - std::sin (2.0 * M_PI * phase / 256.0)));
    }

    // The tick count is expected within 50 of 44100, allowing for the drift described above.
    EXPECT_NEAR (ticks, 44100, 50) << "ticks until the phase wrapped";
    EXPECT_LT (maximumError, 1.0e-4f);
}

TEST (Lfo, SineGuardIsTheSinglePrecisionFullTurn)
{
    const Lfo lfo (44100.0f);
    const float guard = (*lfo.getTable (Lfo::sine))[256];

    EXPECT_NE (guard, 0.0f);
    EXPECT_LT (std::abs (guard), 1.0e-6f);
    // 8 * atan (1) is 2π in single precision. The sine of that value is a tiny non-zero number
    // rather than 0, and the guard must hold exactly that.
    EXPECT_EQ (guard, std::sin (8.0f * std::atan (1.0f)));
}

struct TableCase
{
    const char* name;
    int waveform;
    int index;
    float expected;
};

void PrintTo (const TableCase& c, std::ostream* os) { *os << c.name; }

class LfoComputedTables : public testing::TestWithParam<TableCase> {};

TEST_P (LfoComputedTables, TicksAtOnePointPerSampleReadTheTableExactly)
{
    const auto& c = GetParam();
    // With an increment of 1, the (index + 1)-th tick reads table entry `index` with no
    // interpolation.
    Lfo lfo (256.0f);   // one table point per tick, so no interpolation
    float value = 0;

    for (int i = 0; i <= c.index; ++i)
        value = lfo.tick (c.waveform);

    EXPECT_NEAR (value, c.expected, 1.0e-6f) << c.name;
}

// The expectations encode each shape. The triangle rises 1/64 per point, so index 255 is -1 +
// 63/64. The saw is -1 + 2i/255. The square is +1 up to index 127 and -1 from 128.
INSTANTIATE_TEST_SUITE_P (Table, LfoComputedTables, testing::Values (
    TableCase { "sineQuarter",      Lfo::sine,     64,  1.0f },
    TableCase { "sineHalf",         Lfo::sine,     128, 0.0f },
    TableCase { "sineThreeQuarter", Lfo::sine,     192, -1.0f },
    TableCase { "triangleStart",    Lfo::triangle, 0,   0.0f },
    TableCase { "triangleRise",     Lfo::triangle, 32,  0.5f },
    TableCase { "trianglePeak",     Lfo::triangle, 64,  1.0f },
    TableCase { "triangleMiddle",   Lfo::triangle, 128, 0.0f },
    TableCase { "triangleTrough",   Lfo::triangle, 192, -1.0f },
    TableCase { "triangleEnd",      Lfo::triangle, 255, -1.0f / 64.0f },
    TableCase { "sawStart",         Lfo::saw,      0,   -1.0f },
    TableCase { "sawMiddle",        Lfo::saw,      128, 128.0f / 255.0f * 2.0f - 1.0f },
    TableCase { "sawEnd",           Lfo::saw,      255, 1.0f },
    TableCase { "squareHigh",       Lfo::square,   127, 1.0f },
    TableCase { "squareLow",        Lfo::square,   128, -1.0f },
    TableCase { "squareEnd",        Lfo::square,   255, -1.0f },
    TableCase { "trapezoidTop",     Lfo::trapezoid, 50, 1.0f },
    TableCase { "smoothRampPoint",  Lfo::smoothRamp, 59, 0.5f }),
    [] (const testing::TestParamInfo<TableCase>& testCase) { return std::string (testCase.param.name); });

TEST (Lfo, GuardsOfComputedTablesAreZero)
{
    const Lfo lfo (44100.0f);

    // The sine is left out because its guard is the tiny non-zero value checked above.
    for (int w : { Lfo::triangle, Lfo::saw, Lfo::square })
        EXPECT_EQ ((*lfo.getTable (w))[256], 0.0f) << "waveform " << w;
}

TEST (Lfo, SquareTransitionsAreInterpolated)
{
    // Tick k reads phase k / 2, so ticks that fall halfway land between two table points.
    Lfo lfo (512.0f);   // half a table point per tick

    std::vector<float> values;

    for (int i = 0; i < 512; ++i)
        values.push_back (lfo.tick (Lfo::square));

    EXPECT_EQ (values[253], 1.0f) << "phase 126.5";
    EXPECT_EQ (values[254], 1.0f) << "phase 127";
    EXPECT_EQ (values[255], 0.0f) << "phase 127.5, halfway to -1";
    EXPECT_EQ (values[256], -1.0f) << "phase 128";
    EXPECT_EQ (values[510], -1.0f) << "phase 255";
    // At phase 255.5 the value is interpolated between -1 and the zero guard, giving -0.5.
    EXPECT_EQ (values[511], -0.5f) << "phase 255.5, halfway to the guard";
}

TEST (Lfo, ConstantTablesAreInterpolatedBetweenPoints)
{
    for (int waveform : { Lfo::trapezoid, Lfo::smoothRamp })
    {
        Lfo lfo (1024.0f);   // a quarter of a table point per tick
        const auto& table = *lfo.getTable (waveform);

        for (int tick = 0; tick < 1024; ++tick)
        {
            // Tick t reads between entries t / 4 and t / 4 + 1, with a fraction of (t % 4) / 4
            // toward the upper one.
            const int i = tick / 4;
            const float f = (float) (tick % 4) * 0.25f;
            ASSERT_NEAR (lfo.tick (waveform), f * table[(size_t) i + 1] + (1.0f - f) * table[(size_t) i], 1.0e-6f)
                << "waveform " << waveform << " tick " << tick;
        }
    }
}

TEST (Lfo, RandomStepsHoldTwoValuesPerCycleAndAreRedrawnAtEachWrap)
{
    // 512 ticks make one cycle, so each half of the random table spans 256 ticks.
    Lfo lfo (512.0f);
    std::vector<std::pair<float, float>> cycles;

    for (int cycle = 0; cycle < 4; ++cycle)
    {
        std::vector<float> values;

        for (int i = 0; i < 512; ++i)
            values.push_back (lfo.tick (Lfo::randomSteps));

        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (values[(size_t) i], values[0]) << "cycle " << cycle << " tick " << i;

        for (int i = 256; i < 512; ++i)
            ASSERT_EQ (values[(size_t) i], values[256]) << "cycle " << cycle << " tick " << i;

        for (float v : { values[0], values[256] })
        {
            EXPECT_GE (v, -1.0f);
            EXPECT_LT (v, 1.0f);
        }

        cycles.emplace_back (values[0], values[256]);
    }

    // Adjacent cycles must differ, which shows the values are drawn again at each wrap.
    for (size_t c = 1; c < cycles.size(); ++c)
        EXPECT_NE (cycles[c], cycles[c - 1]) << "cycle " << c << " repeats the values of the one before";
}

TEST (Lfo, RandomStepsStayWhenAnotherWaveformWraps)
{
    Lfo lfo (256.0f);
    const auto before = *lfo.getTable (Lfo::randomSteps);

    // 600 ticks at an increment of 1 wrap the sine twice. The random table must stay unchanged,
    // because only wraps of the random-step waveform, or an explicit `fillTable`, redraw it.
    for (int i = 0; i < 600; ++i)
        lfo.tick (Lfo::sine);

    EXPECT_EQ (*lfo.getTable (Lfo::randomSteps), before);

    lfo.fillTable (Lfo::randomSteps);
    EXPECT_NE (*lfo.getTable (Lfo::randomSteps), before);
}

TEST (Lfo, UnknownWaveformReturnsTheLastValueButStillAdvances)
{
    Lfo lfo (256.0f);
    // An unknown waveform yields the last value returned (0 before any tick), but the phase still
    // moves on by one.
    EXPECT_EQ (lfo.tick (7), 0.0f);
    EXPECT_EQ (lfo.getPhase(), 1.0f);

    EXPECT_EQ (lfo.tick (Lfo::square), 1.0f);
    EXPECT_EQ (lfo.tick (-1), 1.0f);
    EXPECT_EQ (lfo.tick (99), 1.0f);
    EXPECT_EQ (lfo.getPhase(), 4.0f);
    EXPECT_EQ (lfo.getTable (7), nullptr);
}

TEST (Lfo, RatesBelowOneHertzStayInsideTheTables)
{
    for (float rate : { 0.5f, 0.0f, -44100.0f })
    {
        Lfo lfo (rate);

        for (int i = 0; i < 100; ++i)
        {
            // Rates below 1 Hz give increments of more than a whole cycle per tick. Cycling
            // through waveforms 0 to 6 checks that every reading still stays within -1 and 1.
            const float value = lfo.tick (i % 7);
            ASSERT_TRUE (value >= -1.0f && value <= 1.0f) << "rate " << rate << " tick " << i;
        }
    }
}
}

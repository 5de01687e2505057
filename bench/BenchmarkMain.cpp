#include "helpers/TemporaryHome.h"

#include <benchmark/benchmark.h>

/** Runs the benchmarks with HOME pointing at a fresh folder: every processor looks for its
    default preset in the user's preset folder, and creates that folder when it is missing,
    which must never happen in the real user's home. */
int main (int argc, char** argv)
{
    const TemporaryHome home;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "FreshProcessReading.h"
#include "helpers/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <clocale>

/** Runs the benchmarks with HOME pointing at a fresh folder: every processor looks for its
    default preset in the user's preset folder, and creates that folder when it is missing,
    which must never happen in the real user's home. Started by FreshProcessReading, it
    reads one document instead. */
int main (int argc, char** argv)
{
    const TemporaryHome home;

    // Hosts run with the user's locale, under which the XML parser takes letters outside
    // ASCII as parts of names; only the character classes are switched, so that numbers on
    // the command line and in the report keep their decimal point.
    std::setlocale (LC_CTYPE, "C.UTF-8");

    if (FreshProcessReading::isRequested (argc, argv))
        return FreshProcessReading::runRequested (argc, argv);

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

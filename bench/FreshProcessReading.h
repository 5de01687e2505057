#pragma once

#include <juce_core/juce_core.h>

/**
    One reading of a settings document, timed in a process of its own that has read nothing
    before: the benchmark program starts itself again with an option naming the document,
    and the new process builds a processor, restores the document once and prints the time.

    A host meets a crafted document this way, in a process that has just started or whose
    heap has never held a block as large as the ones the parser builds. In such a process
    glibc's allocator serves every block of more than 128 KiB with fresh pages from the
    system, until it has freed one at least as large; a process that has already read a large
    text serves the same blocks from memory it keeps, and so can hide a cost of seconds. The
    new process loads the document with one allocation that it holds, so that nothing but
    the reading itself has freed a large block.
*/
class FreshProcessReading
{
public:
    /** How the document reaches the processor. */
    enum class Route
    {
        stateBlock,  ///< the file holds a host's state block, passed to setStateInformation
        presetFile   ///< the file is a preset file, passed to loadSettingsFile
    };

    /** What one reading took, and whether the document was read or refused. */
    struct Result
    {
        bool measured = false;  ///< false when the process could not be started or said nothing
        double seconds = 0.0;
        bool read = false;
    };

    /** Starts this program again to read the file by the route, and waits for its answer. */
    static Result measure (Route route, const juce::File& file);

    /** True when this process was started by measure(); main() then calls runRequested()
        instead of the benchmarks. */
    static bool isRequested (int argc, char** argv);

    /** Reads the file named on the command line once, prints the time and the outcome, and
        returns the process's exit code. */
    static int runRequested (int argc, char** argv);
};

#pragma once

#include <juce_core/juce_core.h>

/** Finds the "data" folder beside a test source file, for golden files. */
class TestDataFolder
{
public:
    /** The "data" folder next to sourceFile (pass __FILE__). __FILE__ may be relative to the
        folder the compiler ran in (ccache's base-folder rewriting does that), which is the
        test's working folder or lies near the test program, so those are tried in turn.
        Returns juce::File() when no such folder is found. */
    static juce::File nextTo (const char* sourceFile);
};

/*
 * Times one restoring of a settings document in a separate run of this same program, and reports
 * the time back. measure() starts the executable again with the option, a route name and a path.
 * The child's main() sees isRequested() and calls runRequested(), which builds a processor, times
 * one restore and prints "microseconds read|refused". measure() turns the last such line of the
 * child's output into a Result.
 */
#include "FreshProcessReading.h"

#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace
{
    constexpr const char* option = "--velmora-fresh-process-reading";

    const char* nameOf (FreshProcessReading::Route route)
    {
        // Any other route maps to "preset", and runRequested takes the preset route for any name
        // other than "state".
        return route == FreshProcessReading::Route::stateBlock ? "state" : "preset";
    }

    /** The whole file in one block, allocated once and held while it is read, so that
        loading it frees no large block before the timed reading. */
    std::vector<char> contentsOf (const char* path)
    {
        std::ifstream in (path, std::ios::binary | std::ios::ate);
        // With ios::ate, tellg() gives the file's length; if the file cannot be opened it returns
        // -1, which is clamped to 0, so an empty block is read.
        std::vector<char> bytes ((size_t) juce::jmax ((std::streamoff) 0, (std::streamoff) in.tellg()));
        in.seekg (0);
        in.read (bytes.data(), (std::streamsize) bytes.size());
        return bytes;
    }
}

FreshProcessReading::Result FreshProcessReading::measure (Route route, const juce::File& file)
{
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    juce::ChildProcess process;

    if (! process.start (juce::StringArray { program.getFullPathName(), option, nameOf (route), file.getFullPathName() },
                         juce::ChildProcess::wantStdOut))
        return {};

    const auto output = juce::StringArray::fromLines (process.readAllProcessOutput());
    // Waits at most 60 seconds for the child to exit once its output has been read.
    process.waitForProcessToFinish (60000);

    // The answer is the last line: microseconds, then "read" or "refused".
    for (int i = output.size(); --i >= 0;)
    {
        const auto words = juce::StringArray::fromTokens (output[i], false);

        // For example, "1234 read" gives { true, 0.001234, true }; lines that do not match are
        // skipped.
        if (words.size() == 2 && words[0].containsOnly ("0123456789") && (words[1] == "read" || words[1] == "refused"))
            return { true, words[0].getLargeIntValue() * 1.0e-6, words[1] == "read" };
    }

    return {};
}

bool FreshProcessReading::isRequested (int argc, char** argv)
{
    // Exactly four arguments, in the order measure() passes them: program, option, route name,
    // path.
    return argc == 4 && std::strcmp (argv[1], option) == 0;
}

int FreshProcessReading::runRequested (int argc, char** argv)
{
    if (! isRequested (argc, argv))
        return 1;

    const juce::ScopedJuceInitialiser_GUI juce;
    KorvelVelmoraAudioProcessor processor;
    const auto* path = argv[3];
    bool read = false;
    juce::int64 start = 0, end = 0;

    if (std::strcmp (argv[2], nameOf (Route::stateBlock)) == 0)
    {
        const auto block = contentsOf (path);

        start = juce::Time::getHighResolutionTicks();
        processor.setStateInformation (block.data(), (int) block.size());
        end = juce::Time::getHighResolutionTicks();

        // Whether the block was read is judged outside the timed span, by parsing the block again
        // with the processor's tag.
        read = StateBlock::read (block.data(), (int) block.size(), SettingsElement::tagFor (processor.getName())) != nullptr;
    }
    else
    {
        // The file is not loaded beforehand here, so whatever loadSettingsFile does with the path
        // falls inside the timed span.
        start = juce::Time::getHighResolutionTicks();
        read = processor.loadSettingsFile (juce::String::fromUTF8 (path)).wasOk();
        end = juce::Time::getHighResolutionTicks();
    }

    const auto microseconds = (long long) (juce::Time::highResolutionTicksToSeconds (end - start) * 1.0e6);
    std::printf ("%lld %s\n", microseconds, read ? "read" : "refused");
    std::fflush (stdout);
    return 0;
}

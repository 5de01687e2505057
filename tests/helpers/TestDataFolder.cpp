/*
 * Finds the data folder beside a source file: an absolute path is used at once, and a relative one
 * is tried against the working folder, the executable's folder and its parent.
 */
#include "helpers/TestDataFolder.h"

juce::File TestDataFolder::nextTo (const char* sourceFile)
{
    const juce::String source (sourceFile);

    // An absolute path is returned without checking that the folder exists.
    if (juce::File::isAbsolutePath (source))
        return juce::File (source).getSiblingFile ("data");

    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile);

    for (const auto& base : { juce::File::getCurrentWorkingDirectory(),
                              program.getParentDirectory(),
                              program.getParentDirectory().getParentDirectory() })
    {
        const auto candidate = base.getChildFile (source).getSiblingFile ("data");

        if (candidate.isDirectory())
            return candidate;
    }

    return {};
}

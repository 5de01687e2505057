#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

/**
    The ways saving a bank really fails on a user's machine, for the tests of how the Presets
    Manager reports it: a bank loaded from a file whose extension is in capitals, a folder
    that refuses new files (with root's privileges dropped, which would write anyway), and a
    file size limit that cuts the write short as a full disk would.
*/
struct FailingBankSave
{
    const char* name;

    /** The name of the bank's own file inside the folder. */
    const char* bankFileName;

    /** Makes saving into the folder fail while the returned guard lives. Returns nullptr when
        this machine cannot set the failure up (the test should then be skipped). */
    std::function<std::shared_ptr<void> (const juce::File& folder)> whileSaving;

    /** The error message the failed save reports for the bank file. */
    std::function<juce::String (const juce::File& bankFile)> expectedMessage;

    static std::vector<FailingBankSave> all();

    /** Writes the bank to a file of that name in the folder, whatever its extension, and
        leaves the folder and the file writable for everybody (so an unprivileged user can
        reach them). */
    static juce::File place (class PresetBank& bank, const juce::File& folder, const juce::String& fileName);
};

inline void PrintTo (const FailingBankSave& c, std::ostream* os) { *os << c.name; }

#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/SettingsElement.h"
#include "helpers/ParamCaseName.h"
#include "helpers/StateBlockBytes.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

/*  The framework keeps every tag and attribute name it reads in one pool for the whole
    process, and hands out the pooled copy of any name that compares equal to it. The first
    name to arrive is the one kept, so what these tests guard against shows only in a process
    where no settings text has been read or written yet: each case runs in a process of its
    own, started afresh from the test program. */

namespace
{
    /** A crafted settings text that reaches the plug-in first in its process. */
    struct FirstTextCase
    {
        const char* name;
        std::string text;
        bool asPresetFile;
    };

    std::ostream& operator<< (std::ostream& out, const FirstTextCase& c)
    {
        return out << c.name;
    }

    const FirstTextCase firstTexts[] = {
        // "\xc1\xa1" would be an overlong 'a', "\xc1\x93" an 'S' and "\xc1\xab" a 'k'.
        { "stateWithAnOverlongLetterInAName", "<Velmora_SETTINGS Velmor\xc1\xa1=\"0.9\" Feedback=\"0.25\"/>", false },
        { "stateWithAnOverlongLetterInTheTag", "<Velmora_SETTING\xc1\x93 Velmora=\"0.9\" Feedback=\"0.25\"/>", false },
        { "presetFileWithAnOverlongLetterInAName",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Velmora_SETTINGS Velmora=\"0.9\" Feedbac\xc1\xab=\"0.25\"/>\r\n", true },
    };

    /** The text of a state block as the plug-in writes it for these values and name, put
        together character by character so that it owes nothing to the pool. */
    std::string expectedStateText (KorvelVelmoraAudioProcessor& processor)
    {
        juce::String text = "<" + SettingsElement::tagFor (processor.getName());

        for (auto* parameter : processor.getParameters())
            text << " " << SettingsElement::keyFor (parameter->getName (12)) << "=\""
                 << SettingsElement::formatValue (parameter->getValue()) << "\"";

        text << " Preset=\"" << processor.currentPresetName << "\"/>";
        return text.toStdString();
    }

    std::string savedStateText (KorvelVelmoraAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block.getSize() > 9 ? std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9) : std::string();
    }

    /** Reads the crafted text into one instance, then saves another; ends the process with
        status 0 when the second one's state is what it would be had nothing been read. */
    [[noreturn]] void readFirstThenSaveAnother (const FirstTextCase& c)
    {
        TemporaryHome home;

        {
            KorvelVelmoraAudioProcessor reader;

            if (c.asPresetFile)
            {
                const juce::TemporaryFile file (".nmp");
                file.getFile().replaceWithData (c.text.data(), c.text.size());
                reader.loadSettingsFile (file.getFile().getFullPathName());
            }
            else
            {
                const auto block = StateBlockBytes::of (c.text);
                reader.setStateInformation (block.data(), (int) block.size());
            }
        }

        KorvelVelmoraAudioProcessor untouched;
        untouched.getParameters()[0]->setValue (0.1f);
        untouched.currentPresetName = "Untouched";

        const auto saved = savedStateText (untouched);
        const auto expected = expectedStateText (untouched);

        if (saved != expected)
            std::fprintf (stderr, "saved    %s\nexpected %s\n", saved.c_str(), expected.c_str());

        std::fflush (stderr);
        std::_Exit (saved == expected ? 0 : 1);
    }
}

class NamePool : public ::testing::TestWithParam<FirstTextCase>
{
};

TEST_P (NamePool, ACraftedTextReadFirstLeavesEveryLaterSaveAsItWouldBe)
{
    // A process started afresh, rather than a copy of this one with its pool already filled.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    // That process ends without tidying up: its temporary folders go inside one of ours.
    const TemporaryHome scratch;
    const auto* previous = std::getenv ("TMPDIR");
    const std::string previousTemporaryFolder = previous != nullptr ? previous : "";
    setenv ("TMPDIR", scratch.getPath().c_str(), 1);

    EXPECT_EXIT (readFirstThenSaveAnother (GetParam()), ::testing::ExitedWithCode (0), "");

    if (previous != nullptr)
        setenv ("TMPDIR", previousTemporaryFolder.c_str(), 1);
    else
        unsetenv ("TMPDIR");
}

INSTANTIATE_TEST_SUITE_P (FirstInTheProcess, NamePool, ::testing::ValuesIn (firstTexts), ParamCaseName());

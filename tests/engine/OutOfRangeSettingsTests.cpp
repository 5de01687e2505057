/*
 * Feeds settings whose value for one parameter is outside 0..1, not a number or unreadable through
 * both routes into the processor: a state block given to setStateInformation and a preset file
 * given to loadSettingsFile. For each of seven texts and each of the nine parameters, the other
 * eight keep their default texts. The processor must hold the limited value, give only finite
 * samples for loud noise, and write that same limited value back when it saves.
 */
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetName.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"
#include "helpers/FileBytes.h"
#include "helpers/ParamCaseName.h"
#include "helpers/SignalTools.h"
#include "helpers/StateBlockBytes.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Same order as getParameters(), so an index here addresses the same parameter there.
    const char* const keys[] = { "Velmora", "Feedback", "Pump", "EnvelopeAttack", "EnvelopeRelease",
                                 "EnvelopeAmount", "DSPBypass", "Wet", "Dry" };
    const char* const defaults[] = { "0.5", "0", "0", "0", "0.5", "0", "0", "1", "1" };

    /** The attributes of all nine parameters at their defaults but one, which holds the text. */
    std::string attributesWith (int index, const std::string& text)
    {
        std::string attributes;

        // For index 1 and text "-2" this gives Velmora="0.5" Feedback="-2" Pump="0" … Dry="1",
        // with single spaces between attributes.
        for (int i = 0; i < 9; ++i)
            attributes += std::string (i > 0 ? " " : "") + keys[i] + "=\"" + (i == index ? text : defaults[i]) + "\"";

        return attributes;
    }

    std::vector<char> stateBlockOf (const std::string& attributes)
    {
        // Only the state block carries a Preset attribute; the preset file written below does not.
        return StateBlockBytes::of ("<Velmora_SETTINGS " + attributes + " Preset=\"Damaged\"/>");
    }

    /** Half a second of loud noise through the processor, in blocks of 256; true when every
        sample that comes out is finite. */
    bool soundsFinite (KorvelVelmoraAudioProcessor& processor)
    {
        constexpr int blockSize = 256;
        // Prepared on each call, before any sample is processed.
        processor.prepareToPlay (44100.0, blockSize);
        // 22050 samples, half a second at 44100 Hz, processed as 86 blocks of 256 and a final one
        // of 34.
        auto signal = SignalTools::noise (2, 22050, 0.9f, 5);
        juce::MidiBuffer midi;

        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            juce::AudioSampleBuffer block (signal.getArrayOfWritePointers(), 2, start,
                                           juce::jmin (blockSize, signal.getNumSamples() - start));
            processor.processBlock (block, midi);
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                if (! std::isfinite (signal.getSample (c, i)))
                    return false;

        return true;
    }

    /** Every value of a written settings element, read back as a number. */
    std::vector<double> writtenValues (const juce::XmlElement& element)
    {
        std::vector<double> values;

        for (int i = 0; i < 9; ++i)
            values.push_back (SettingsElement::readNumber (element.getStringAttribute (keys[i])));

        return values;
    }

    struct OutOfRangeCase
    {
        const char* name;
        const char* text;
        // The value the damaged parameter must hold after loading and must show again when written
        // back.
        float limited;
    };

    class OutOfRangeSettings : public testing::TestWithParam<OutOfRangeCase>
    {
    protected:
        // Each test instance keeps a TemporaryHome for its whole lifetime.
        TemporaryHome home;
    };
}

/** A damaged project or preset cannot damage the sound: a value outside 0..1 (or none at all)
    reaches every parameter limited to its range, the sound stays finite, and what the
    plug-in writes back is clean. */
TEST_P (OutOfRangeSettings, AreLimitedInStateBlocksAndPresetFiles)
{
    const auto& c = GetParam();
    const auto folder = PresetPaths().getPresetsFolder();

    for (int index = 0; index < 9; ++index)
    {
        SCOPED_TRACE (std::string (keys[index]) + "=\"" + c.text + "\"");
        const auto attributes = attributesWith (index, c.text);

        {
            SCOPED_TRACE ("state block");
            KorvelVelmoraAudioProcessor processor;
            const auto block = stateBlockOf (attributes);
            processor.setStateInformation (block.data(), (int) block.size());

            // Exact comparison: the limited value must be 0 or 1 precisely, not merely close.
            EXPECT_EQ (processor.getParameters()[index]->getValue(), c.limited);
            EXPECT_TRUE (soundsFinite (processor));

            juce::MemoryBlock written;
            processor.getStateInformation (written);
            const auto element = StateBlock::read (written.getData(), (int) written.getSize(), "Velmora_SETTINGS");
            ASSERT_NE (element, nullptr);
            // Written back through getStateInformation and read with the same tag, the value must
            // equal the limited one.
            EXPECT_EQ (writtenValues (*element)[(size_t) index], (double) c.limited);
        }

        {
            SCOPED_TRACE ("preset file");
            KorvelVelmoraAudioProcessor processor;
            const auto file = PresetName::fileFor (folder, "Damaged");
            // The file has the same declaration and CRLF line ends as the files the processor
            // saves.
            FileBytes::write (file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Velmora_SETTINGS " + attributes + "/>\r\n");
            processor.loadSettingsFile (file.getFullPathName());

            EXPECT_EQ (processor.getParameters()[index]->getValue(), c.limited);
            EXPECT_TRUE (soundsFinite (processor));

            const auto saved = PresetName::fileFor (folder, "Saved");
            // Saved under a second name, so the damaged file is not what gets parsed back.
            ASSERT_TRUE (processor.saveSettingsFile (saved).wasOk());
            const auto element = juce::XmlDocument::parse (saved);
            ASSERT_NE (element, nullptr);
            EXPECT_EQ (writtenValues (*element)[(size_t) index], (double) c.limited);
        }
    }
}

// "nan" and "inf" both become 0, while "1e309", which overflows a double, becomes 1 like the other
// large values.
INSTANTIATE_TEST_SUITE_P (Texts, OutOfRangeSettings,
                          testing::Values (OutOfRangeCase { "minus two", "-2", 0.0f },
                                           OutOfRangeCase { "just below minus one", "-1.01", 0.0f },
                                           OutOfRangeCase { "beyond the double range", "1e309", 1.0f },
                                           OutOfRangeCase { "far above one", "1e38", 1.0f },
                                           OutOfRangeCase { "not a number", "nan", 0.0f },
                                           OutOfRangeCase { "infinity", "inf", 0.0f },
                                           OutOfRangeCase { "just above one", "1.0000001", 1.0f }),
                          ParamCaseName());

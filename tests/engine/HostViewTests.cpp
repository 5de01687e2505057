#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetName.h"
#include "helpers/FileBytes.h"
#include "helpers/HostListenerRecorder.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    using Kind = HostListenerRecorder::Kind;

    /** The attributes of a settings element holding the given values, in index order. */
    std::string attributesFor (const std::vector<float>& values)
    {
        static const char* const keys[] = { "Velmora", "Feedback", "Pump", "EnvelopeAttack", "EnvelopeRelease",
                                            "EnvelopeAmount", "DSPBypass", "Wet", "Dry" };
        std::string text;

        for (size_t i = 0; i < values.size(); ++i)
            text += std::string (i == 0 ? "" : " ") + keys[i] + "=\"" + juce::String (values[i], 6).toStdString() + "\"";

        return text;
    }

    /** A settings element with the given tag and attributes reaches the processor by one of
        the two ways in which stored values come back: the host's state block, or a preset file. */
    struct Path
    {
        const char* name;
        void (*apply) (KorvelVelmoraAudioProcessor&, const std::string& tag, const std::string& attributes);
    };

    void restoreBlock (KorvelVelmoraAudioProcessor& processor, const std::string& tag, const std::string& attributes)
    {
        const auto xml = juce::parseXML ("<" + tag + " " + attributes + " Preset=\"Restored\"/>");
        ASSERT_NE (xml, nullptr);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    void loadPresetFile (KorvelVelmoraAudioProcessor& processor, const std::string& tag, const std::string& attributes)
    {
        const auto file = PresetName::fileFor (PresetPaths().getPresetsFolder(), "Host View");
        FileBytes::write (file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + tag + " " + attributes + "/>\r\n");
        processor.loadSettingsFile (file.getFullPathName());
    }

    const Path paths[] = {
        { "StateBlock", restoreBlock },
        { "PresetFile", loadPresetFile },
    };

    const std::string ourTag = "Velmora_SETTINGS";

    class HostView : public ::testing::TestWithParam<Path>
    {
    protected:
        TemporaryHome home;
        KorvelVelmoraAudioProcessor processor;

        float value (int index) { return processor.getParameters()[index]->getValue(); }
    };
}

/** Restoring a project or loading a preset tells the host every value it applied, once, with
    the value the plug-in now holds, and without a gesture: the host's controls and automation
    lanes show the plug-in's values, and nothing looks like a user's edit. */
TEST_P (HostView, EveryAppliedValueIsToldWithoutAGesture)
{
    const std::vector<float> values { 0.25f, 0.5f, 0.75f, 0.125f, 0.375f, 0.625f, 1.0f, 0.875f, 0.0625f };
    HostListenerRecorder host (processor);

    GetParam().apply (processor, ourTag, attributesFor (values));

    EXPECT_EQ (host.count (Kind::gestureBegin) + host.count (Kind::gestureEnd), 0) << host.describe();
    EXPECT_EQ (host.count (Kind::valueChanged), 9) << host.describe();

    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (value (i), values[(size_t) i]) << "parameter " << i;
        EXPECT_EQ (host.count (Kind::valueChanged, i), 1) << "parameter " << i;
        EXPECT_EQ (host.lastValue (i), value (i)) << "parameter " << i;
    }
}

/** Only what was applied is told: a parameter whose attribute does not line up keeps its value,
    and the host's view of it needs no word. */
TEST_P (HostView, OnlyTheAppliedValuesAreTold)
{
    HostListenerRecorder host (processor);

    GetParam().apply (processor, ourTag, "Velmora=\"0.2\" Feedback=\"0.4\" Bump=\"0.6\"");

    EXPECT_EQ (host.count (Kind::valueChanged), 2) << host.describe();
    EXPECT_EQ (host.lastValue (0), 0.2f);
    EXPECT_EQ (host.lastValue (1), 0.4f);
}

/** An element that is not ours changes nothing, so the host hears nothing. */
TEST_P (HostView, SomethingForeignTellsNothing)
{
    HostListenerRecorder host (processor);

    GetParam().apply (processor, "Other_SETTINGS", "Velmora=\"0.2\" Feedback=\"0.4\"");

    EXPECT_TRUE (host.events.empty()) << host.describe();
}

/** The host's code runs outside the processor's callback lock: a host that takes its own locks
    or waits for its audio thread while it takes the news cannot deadlock against a block. */
TEST_P (HostView, TheHostIsToldOutsideTheCallbackLock)
{
    struct LockProbe : juce::AudioProcessorListener
    {
        explicit LockProbe (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
        ~LockProbe() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            std::thread other ([this]
            {
                if (processor.getCallbackLock().tryEnter())
                    processor.getCallbackLock().exit();
                else
                    ++heldWhileTold;
            });
            other.join();
            ++told;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioProcessor& processor;
        int told = 0, heldWhileTold = 0;
    };

    LockProbe probe (processor);
    GetParam().apply (processor, ourTag, "Velmora=\"0.2\" Feedback=\"0.4\"");

    EXPECT_EQ (probe.told, 2);
    EXPECT_EQ (probe.heldWhileTold, 0);
}

/** A host that hands each value it is told straight back (as wrappers do when they pass the
    host's view on to the plug-in) changes nothing and starts no second round. */
TEST_P (HostView, AnEchoedValueChangesNothing)
{
    struct EchoingHost : HostListenerRecorder
    {
        using HostListenerRecorder::HostListenerRecorder;

        void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float newValue) override
        {
            HostListenerRecorder::audioProcessorParameterChanged (p, index, newValue);
            p->getParameters()[index]->setValue (newValue);
        }
    };

    EchoingHost host (processor);
    GetParam().apply (processor, ourTag, "Velmora=\"0.2\" Feedback=\"0.4\" Pump=\"0.6\"");

    EXPECT_EQ (host.count (Kind::valueChanged), 3) << host.describe();
    EXPECT_EQ (value (0), 0.2f);
    EXPECT_EQ (value (1), 0.4f);
    EXPECT_EQ (value (2), 0.6f);
}

INSTANTIATE_TEST_SUITE_P (Paths, HostView, ::testing::ValuesIn (paths),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });

#include "hosts/ExpectedParameters.h"
#include "hosts/HostedPluginTest.h"

namespace
{
/** The ID a VST3 host stores automation under: JUCE's VST3 wrapper hashes the parameter's
    string ID (and clears the top bit), so a wrong or missing string ID shows up here as a
    different number. */
juce::String vst3IdFor (const char* stringId)
{
    const auto hash = (juce::uint32) juce::String (stringId).hashCode() & 0x7fffffffu;
    return juce::String (hash);
}

using HostedParameters = HostedPluginTest;

TEST_P (HostedParameters, NineParametersWithTheirNamesIdsAndDefaults)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    const auto found = ourParameters (*plugin);

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* parameter = found[i];
        ASSERT_NE (parameter, nullptr);

        const auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        ASSERT_NE (withId, nullptr) << expected.name;

        if (isVst3())
        {
            EXPECT_EQ (parameter->getParameterIndex(), (int) i) << expected.name << " is not at its index";
            EXPECT_EQ (withId->getParameterID(), vst3IdFor (expected.id)) << expected.name;
        }
        else
        {
            // JUCE's LV2 host names a patch parameter "des:" + its URI, which JUCE's LV2 wrapper
            // makes from the plug-in's URI and the parameter's string ID.
            EXPECT_EQ (withId->getParameterID(), "des:" + PluginLoader::lv2Uri() + ":" + expected.id) << expected.name;
        }

        EXPECT_NEAR (parameter->getDefaultValue(), expected.defaultValue, 1.0e-6) << expected.name;
        EXPECT_NEAR (parameter->getValue(), expected.defaultValue, 1.0e-6) << expected.name;
    }

    // Nothing else is listed but the host's own bypass switch: the VST3 wrapper adds one, and
    // the LV2 wrapper's "enabled" port is one. It is not "DSP Bypass".
    EXPECT_EQ (plugin->getParameters().size(), (int) expectedParameters.size() + 1);
    auto* hostBypass = plugin->getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    EXPECT_TRUE (plugin->getParameters().contains (hostBypass));
    EXPECT_EQ (std::find (found.begin(), found.end(), hostBypass), found.end());
}

TEST_P (HostedParameters, IdsAreUnique)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    juce::StringArray ids;

    for (auto* parameter : plugin->getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            ids.add (withId->getParameterID());

    auto unique = ids;
    unique.removeDuplicates (false);
    EXPECT_EQ (unique.size(), ids.size()) << ids.joinIntoString (", ").toStdString();
    EXPECT_GE (ids.size(), 9);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedParameters,
                          testing::Values (PluginLoader::Format::vst3, PluginLoader::Format::lv2), formatName);

/** The value texts that a VST3 host shows come from the plug-in itself (LV2 has no such
    call: its hosts format the bare number). */
class HostedVst3Texts : public HostedPluginTest {};

TEST_F (HostedVst3Texts, DefaultsAreShownAsTheirTexts)
{
    juce::String error;
    auto plugin = PluginLoader::get().load (PluginLoader::Format::vst3, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto found = ourParameters (*plugin);

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        ASSERT_NE (found[i], nullptr);
        EXPECT_EQ (found[i]->getCurrentValueAsText(), expectedParameters[i].defaultText) << expectedParameters[i].name;
    }
}

struct TextCase
{
    int index;
    float value;
    const char* text;
};

constexpr TextCase valueToTextCases[] {
    { ParameterIndex::velmora,        0.999f, "99%" },
    { ParameterIndex::velmora,        1.0f,   "100%" },
    { ParameterIndex::envelopeAmount, 0.25f,  "25%" },
    { ParameterIndex::pump,           0.5f,   "5.50x" },
    { ParameterIndex::pump,           1.0f,   "10.00x" },
    { ParameterIndex::envelopeAttack, 0.25f,  "250ms" },
    { ParameterIndex::envelopeAttack, 1.0f,   "1sec" },
    { ParameterIndex::envelopeRelease, 0.001f, "1ms" },
    { ParameterIndex::dspBypass,      0.5f,   "off" },
    { ParameterIndex::dspBypass,      0.49f,  "on" },
    { ParameterIndex::wet,            0.5f,   "-12.0dB" },
    { ParameterIndex::dry,            0.0f,   "-inf dB" },
};

TEST_F (HostedVst3Texts, ValuesAreShownAsTheTextsOfTheirIndex)
{
    juce::String error;
    auto plugin = PluginLoader::get().load (PluginLoader::Format::vst3, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto found = ourParameters (*plugin);

    for (const auto& c : valueToTextCases)
        EXPECT_EQ (found[(size_t) c.index]->getText (c.value, 1024), c.text)
            << expectedParameters[(size_t) c.index].name << " at " << c.value;
}

constexpr TextCase textToValueCases[] {
    { ParameterIndex::velmora,        1.0f,    "150%" },
    { ParameterIndex::velmora,        0.0f,    "-5%" },
    { ParameterIndex::pump,           0.5f,    "5.50x" },
    { ParameterIndex::pump,           1.0f,    "20x" },
    { ParameterIndex::envelopeAttack, 0.25f,   "250ms" },
    { ParameterIndex::envelopeAttack, 1.0f,    "1sec" },
    { ParameterIndex::dspBypass,      1.0f,    "OFF" },
    { ParameterIndex::dspBypass,      0.0f,    "on" },
    { ParameterIndex::wet,            0.7079f, "-6dB" },
    { ParameterIndex::dry,            1.0f,    "+6dB" },
};

TEST_F (HostedVst3Texts, TypedTextsAreReadBackAsValues)
{
    juce::String error;
    auto plugin = PluginLoader::get().load (PluginLoader::Format::vst3, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto found = ourParameters (*plugin);

    for (const auto& c : textToValueCases)
        EXPECT_NEAR (found[(size_t) c.index]->getValueForText (c.text), c.value, 1.0e-4)
            << expectedParameters[(size_t) c.index].name << " from \"" << c.text << "\"";
}
} // namespace

#include "hosts/ExpectedParameters.h"
#include "hosts/HostedPluginTest.h"
#include "hosts/SettingsBlock.h"

namespace
{
/** Values away from every default, one per parameter in index order. */
constexpr std::array<float, 9> changedValues { 0.3f, 0.97f, 0.25f, 0.1f, 0.75f, 0.6f, 1.0f, 0.5f, 0.25f };

using HostedState = HostedPluginTest;

/** A host state for the format that carries the given block as the plug-in's state, made by
    replacing the plug-in's part of a state the host saved. */
juce::MemoryBlock hostStateCarrying (const juce::MemoryBlock& savedHostState, const juce::MemoryBlock& block,
                                     PluginLoader::Format format)
{
    if (format == PluginLoader::Format::vst3)
    {
        auto host = juce::AudioProcessor::getXmlFromBinary (savedHostState.getData(), (int) savedHostState.getSize());

        if (host == nullptr || host->getChildByName ("IComponent") == nullptr)
            return {};

        auto* component = host->getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (block.toBase64Encoding());

        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*host, result);
        return result;
    }

    auto text = savedHostState.toString();
    const auto key = PluginLoader::lv2Uri() + ":StateString>";
    const auto keyStart = text.indexOf (key);
    const auto open = keyStart < 0 ? -1 : text.indexOfChar (keyStart + key.length(), '"');
    const auto close = open < 0 ? -1 : text.indexOfChar (open + 1, '"');

    if (close < 0)
        return {};

    text = text.replaceSection (open + 1, close - open - 1, block.toBase64Encoding());
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void expectSettings (const juce::XmlElement* settings, const std::array<float, 9>& values,
                     const juce::String& presetName, const char* what)
{
    ASSERT_NE (settings, nullptr) << what << ": no settings element in the host's state";
    EXPECT_TRUE (settings->hasTagName ("Velmora_SETTINGS")) << what;

    for (size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_EQ (settings->getAttributeName ((int) i), expectedParameters[i].id) << what;
        EXPECT_EQ ((float) settings->getDoubleAttribute (expectedParameters[i].id, -1.0), values[i])
            << what << ": " << expectedParameters[i].name;
    }

    EXPECT_EQ (settings->getStringAttribute ("Preset"), presetName) << what;
}

/** The host's view of the nine parameters: what its controls and automation lanes show. */
void expectHostView (const std::array<juce::AudioProcessorParameter*, 9>& parameters,
                     const std::array<float, 9>& values, const char* what)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (parameters[i] != nullptr)
            EXPECT_NEAR (parameters[i]->getValue(), values[i], 1.0e-6) << what << ": the host's view of " << expectedParameters[i].name;
}

/** Automation sets all nine values on a first instance; its saved state, given to a second
    instance, brings all nine back (in the plug-in's own state and in the host's view of the
    parameters) together with the current preset name. */
TEST_P (HostedState, SavedStateRestoresIntoASecondInstance)
{
    auto first = load();
    ASSERT_NE (first, nullptr);
    prepare (*first, 2);

    const auto firstParameters = ourParameters (*first);

    for (size_t i = 0; i < changedValues.size(); ++i)
        set (firstParameters[i], changedValues[i]);

    processSilentBlock (*first);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    expectSettings (settingsIn (saved, format()).get(), changedValues, "01 Default", "first instance");

    auto second = load();
    ASSERT_NE (second, nullptr);
    prepare (*second, 2);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    processSilentBlock (*second);

    juce::MemoryBlock restored;
    second->getStateInformation (restored);
    expectSettings (settingsIn (restored, format()).get(), changedValues, "01 Default", "second instance");

    expectHostView (ourParameters (*second), changedValues, "second instance");
}

/** A state block that the plug-in never produced itself (another project's, with its own
    preset name, characters that XML must escape included) is taken in whole and handed on. */
TEST_P (HostedState, ForeignStateBlockWithPresetNameIsTakenAndHandedOn)
{
    const juce::String presetName ("Host Check <2> & \"Co\"");
    const std::array<float, 9> values { 0.2f, 0.5f, 0.75f, 0.25f, 0.125f, 1.0f, 0.0f, 0.0f, 0.5f };

    auto first = load();
    ASSERT_NE (first, nullptr);
    prepare (*first, 2);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    const auto crafted = hostStateCarrying (saved, SettingsBlock::make (values, presetName), format());
    ASSERT_GT (crafted.getSize(), 0u) << "cannot find the plug-in's part of the host's state";

    first->setStateInformation (crafted.getData(), (int) crafted.getSize());
    processSilentBlock (*first);

    juce::MemoryBlock resaved;
    first->getStateInformation (resaved);
    expectSettings (settingsIn (resaved, format()).get(), values, presetName, "instance given the block");

    auto second = load();
    ASSERT_NE (second, nullptr);
    prepare (*second, 2);
    second->setStateInformation (resaved.getData(), (int) resaved.getSize());
    processSilentBlock (*second);

    juce::MemoryBlock restored;
    second->getStateInformation (restored);
    expectSettings (settingsIn (restored, format()).get(), values, presetName, "second instance");

    expectHostView (ourParameters (*first), values, "instance given the block");
    expectHostView (ourParameters (*second), values, "second instance");
}

/** A fresh instance whose host has already set values of its own (in another order than the
    restore applies them) restores a saved state: after the next block the host's view is the
    restored state, not what it had set, and when the host sends back every value it sees, as a
    host redrawing its controls or replaying its lanes does, the plug-in keeps the restored state. */
TEST_P (HostedState, AfterARestoreTheHostSeesTheRestoredValuesAndItsEchoChangesNothing)
{
    const std::array<float, 9> saved { 0.8f, 0.35f, 0.0f, 0.65f, 0.05f, 0.45f, 0.0f, 0.3f, 0.9f };
    const std::array<float, 9> hostsOwn { 0.1f, 0.7f, 0.775f, 0.2f, 0.95f, 0.15f, 1.0f, 0.6f, 0.4f };

    auto first = load();
    ASSERT_NE (first, nullptr);
    prepare (*first, 2);
    const auto firstParameters = ourParameters (*first);

    for (size_t i = saved.size(); i-- > 0;)
        set (firstParameters[i], saved[i]);

    processSilentBlock (*first);
    juce::MemoryBlock state;
    first->getStateInformation (state);

    auto second = load();
    ASSERT_NE (second, nullptr);
    prepare (*second, 2);
    const auto secondParameters = ourParameters (*second);

    for (int i : { 4, 0, 8, 2, 6, 1, 7, 3, 5 })
        set (secondParameters[(size_t) i], hostsOwn[(size_t) i]);

    processSilentBlock (*second);
    expectHostView (ourParameters (*second), hostsOwn, "before the restore");

    second->setStateInformation (state.getData(), (int) state.getSize());
    processSilentBlock (*second);
    expectHostView (ourParameters (*second), saved, "after the restore");

    for (auto* parameter : secondParameters)
        if (parameter != nullptr)
            parameter->setValueNotifyingHost (parameter->getValue());

    for (int block = 0; block < 4; ++block)
        processSilentBlock (*second);

    juce::MemoryBlock after;
    second->getStateInformation (after);
    expectSettings (settingsIn (after, format()).get(), saved, "01 Default", "after the host's echo");
    expectHostView (ourParameters (*second), saved, "after the host's echo");
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedState,
                          testing::Values (PluginLoader::Format::vst3, PluginLoader::Format::lv2), formatName);
} // namespace

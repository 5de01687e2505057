/*
 * Builds and reads the plug-in's settings blocks through JUCE's XML-to-binary helpers. make()
 * writes the nine values as attributes named by the expectedParameters ids in index order, plus a
 * Preset attribute, and read() turns bytes back into the element. The two host-state readers first
 * dig the block out of a host's saved state. For VST3 it is the base64 text of the IComponent
 * child, and for LV2 it is the quoted text after the URI's StateString key. They then hand the
 * block to read(). Each reader returns null as soon as a step fails.
 */
#include "hosts/SettingsBlock.h"

#include "hosts/ExpectedParameters.h"

juce::MemoryBlock SettingsBlock::make (const std::array<float, 9>& values, const juce::String& presetName)
{
    juce::XmlElement element ("Velmora_SETTINGS");

    for (size_t i = 0; i < values.size(); ++i)
        element.setAttribute (expectedParameters[i].id, (double) values[i]);

    element.setAttribute ("Preset", presetName);

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (element, block);
    return block;
}

std::array<float, 9> SettingsBlock::defaults()
{
    std::array<float, 9> values {};

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = expectedParameters[i].defaultValue;

    return values;
}

std::unique_ptr<juce::XmlElement> SettingsBlock::read (const void* data, size_t size)
{
    return juce::AudioProcessor::getXmlFromBinary (data, (int) size);
}

std::unique_ptr<juce::XmlElement> SettingsBlock::readFromVst3HostState (const juce::MemoryBlock& hostState)
{
    const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (host == nullptr)
        return nullptr;

    const auto* component = host->getChildByName ("IComponent");

    if (component == nullptr)
        return nullptr;

    juce::MemoryBlock componentState;

    if (! componentState.fromBase64Encoding (component->getAllSubText()))
        return nullptr;

    return read (componentState.getData(), componentState.getSize());
}

std::unique_ptr<juce::XmlElement> SettingsBlock::readFromLv2HostState (const juce::MemoryBlock& hostState,
                                                                       const juce::String& pluginUri)
{
    const auto text = hostState.toString();
    const auto key = pluginUri + ":StateString>";
    const auto keyStart = text.indexOf (key);

    if (keyStart < 0)
        return nullptr;

    // The base64 text is taken between the first two double quotes after the key; base64 holds no
    // quote, so the second quote ends it.
    const auto open = text.indexOfChar (keyStart + key.length(), '"');
    const auto close = open < 0 ? -1 : text.indexOfChar (open + 1, '"');

    if (close < 0)
        return nullptr;

    juce::MemoryBlock block;

    if (! block.fromBase64Encoding (text.substring (open + 1, close)))
        return nullptr;

    return read (block.getData(), block.getSize());
}

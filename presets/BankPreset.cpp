/*
 * Holds one preset's texts, tags, author and owned parameters, each setter and getter going
 * straight to its member. Only the parameter lookup takes the list's lock. The tags also travel as
 * one comma-separated string: tagsAsString() joins them and setTagsFromString() splits them again.
 */
#include "presets/BankPreset.h"

BankPreset::BankPreset (const juce::String& presetName)
    : name (presetName)
{
}

void BankPreset::setName (const juce::String& newName)               { name = newName; }
void BankPreset::setDescription (const juce::String& newDescription) { description = newDescription; }
void BankPreset::setAuthor (const Author& newAuthor)                 { author = newAuthor; }

juce::String BankPreset::getName() const        { return name; }
juce::String BankPreset::getDescription() const { return description; }

Author& BankPreset::getAuthor() noexcept             { return author; }
const Author& BankPreset::getAuthor() const noexcept { return author; }

int BankPreset::getNumParams() const noexcept { return params.size(); }
int BankPreset::getNumTags() const noexcept   { return tags.size(); }

void BankPreset::addParam (const juce::String& paramName, float value)
{
    params.add (new PresetParameter (paramName, value));
}

PresetParameter* BankPreset::getParam (int index) const
{
    if (params.isEmpty())
        return nullptr;

    const juce::ScopedLock lock (params.getLock());
    // isPositiveAndBelow rejects negative indices and those at or past the end: with three
    // parameters, index 2 gives the last one, while 3 and -1 both give nullptr.
    return juce::isPositiveAndBelow (index, params.size()) ? params.getUnchecked (index) : nullptr;
}

void BankPreset::addTag (const juce::String& tag)
{
    tags.add (tag);
}

juce::String BankPreset::getTag (int index) const
{
    return tags[index];
}

juce::String BankPreset::tagsAsString() const
{
    return tags.joinIntoString (", ");
}

void BankPreset::setTagsFromString (const juce::String& text)
{
    // Clearing first makes each call a full replacement; for example, the text ` a, b ,,c` becomes
    // the four tags "a", "b", "" and "c".
    tags.clear();

    if (text.isEmpty())
        return;

    // No quote characters: every comma separates, whatever surrounds it.
    for (const auto& piece : juce::StringArray::fromTokens (text, ",", {}))
        tags.add (piece.trim());
}

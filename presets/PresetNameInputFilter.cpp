#include "presets/PresetNameInputFilter.h"

#include "engine/PresetName.h"
#include "engine/TextLength.h"

juce::String PresetNameInputFilter::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    // The new text replaces the selection, so the selection's bytes are free again.
    const auto kept = editor.getText().getNumBytesAsUTF8() - editor.getHighlightedText().getNumBytesAsUTF8();
    const auto limit = (size_t) PresetName::maximumNameBytes();

    return TextLength::cutToBytes (newInput, kept < limit ? limit - kept : 0);
}

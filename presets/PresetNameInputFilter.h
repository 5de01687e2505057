#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Keeps a name field within what a preset name can hold.

    Typing or pasting into the field inserts only as much of the new text as still fits in
    the longest preset name (counted in UTF-8 bytes, the way file names are measured), ending
    on a whole character; everything else is inserted exactly as given. A paste of megabytes
    thus leaves a name that can still be saved, and a field that lays out quickly.
*/
class PresetNameInputFilter : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override;
};

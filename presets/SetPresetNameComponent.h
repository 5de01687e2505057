#pragma once

#include "presets/PresetNameInputFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the "Save Preset" dialog: a prompt, a one-line name field, and Cancel and
    Save buttons on a dark 270 x 140 panel.

    It touches no file. It reports the user's choice to its action listeners:
    "SavePresetButtonClicked" when Save is clicked or Return is pressed with a name that is
    not empty (spaces count as a name; the text goes out untrimmed), and "close_window" when
    Cancel is clicked. The name is captured at that moment, so a listener reading
    getPresetName() gets the name of that click or key press even if the field changes later.
*/
class SetPresetNameComponent : public juce::Component,
                               public juce::Button::Listener,
                               public juce::TextEditor::Listener,
                               public juce::ActionBroadcaster
{
public:
    SetPresetNameComponent();
    ~SetPresetNameComponent() override;

    void paint (juce::Graphics& g) override;

    /** Does nothing: the layout is fixed when the component is built. */
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

    /** Fills the name field (with a change notification); the captured name is untouched.
        The field holds at most the longest preset name, typed, pasted or filled in here. */
    void setPresetName (const juce::String& name);

    /** The name captured by the last Save click or Return key, not the field's current text. */
    juce::String getPresetName() const;

    /** Gives the keyboard focus to this component and then to the name field, so typing
        goes straight into the name. */
    void grabFocus();

private:
    void updateSaveButton();
    void captureNameAndSave();

    juce::TextButton saveButton;
    juce::TextButton cancelButton;
    juce::Label promptLabel;
    PresetNameInputFilter nameFilter;
    juce::TextEditor nameEditor;
    juce::String presetName;
    juce::LookAndFeel_V3 ownLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetPresetNameComponent)
};

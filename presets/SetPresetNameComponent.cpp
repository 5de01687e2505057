/*
 * Builds the content of the save-preset dialog and turns its events into action messages. The
 * constructor lays out fixed children and registers this component with the field and both
 * buttons; the destructor undoes that and detaches the look-and-feel. Typing keeps Save enabled
 * only while the field has text. Save or Return copy the field into presetName before
 * broadcasting, and that copy is what getPresetName() returns.
 */
#include "presets/SetPresetNameComponent.h"

#include "engine/PresetName.h"

namespace
{
    const juce::Colour panelColour { 0xff1d1d1d };
}

SetPresetNameComponent::SetPresetNameComponent()
    : promptLabel (juce::String(), juce::String()),
      nameEditor (juce::String(), 0)
{
    setSize (270, 140);
    setLookAndFeel (&ownLookAndFeel);

    addAndMakeVisible (promptLabel);
    promptLabel.setBounds (35, 15, 172, 22);
    promptLabel.setText ("Set a name for this preset", juce::dontSendNotification);
    promptLabel.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    promptLabel.setColour (juce::Label::textColourId, juce::Colours::white);

    addAndMakeVisible (nameEditor);
    nameEditor.setBounds (35, 50, 200, 28);
    nameEditor.setFont (juce::Font ("Arial", 21.0f, juce::Font::plain));
    // The filter is a member declared before nameEditor, so it is destroyed after the editor that
    // points at it.
    nameEditor.setInputFilter (&nameFilter, false);

    addAndMakeVisible (cancelButton);
    cancelButton.setBounds (35, 95, 84, 28);
    cancelButton.setButtonText ("Cancel");
    cancelButton.setLookAndFeel (&ownLookAndFeel);

    addAndMakeVisible (saveButton);
    saveButton.setBounds (151, 95, 84, 28);
    saveButton.setButtonText ("Save");
    saveButton.setLookAndFeel (&ownLookAndFeel);
    // Runs before any listener is registered; the field starts empty, so Save starts disabled.
    updateSaveButton();

    // Listeners are registered only after all children are set up, so the setup itself triggers no
    // callbacks.
    nameEditor.addListener (this);
    cancelButton.addListener (this);
    saveButton.addListener (this);

    repaint();
}

SetPresetNameComponent::~SetPresetNameComponent()
{
    nameEditor.removeListener (this);
    cancelButton.removeListener (this);
    saveButton.removeListener (this);

    // ownLookAndFeel is the last member and so goes first: nothing may still point at it.
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void SetPresetNameComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
    updateSaveButton();
}

void SetPresetNameComponent::resized()
{
}

void SetPresetNameComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
        sendActionMessage ("close_window");
    else if (button == &saveButton)
        captureNameAndSave();
}

void SetPresetNameComponent::textEditorTextChanged (juce::TextEditor&)
{
    updateSaveButton();
}

void SetPresetNameComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    captureNameAndSave();
}

void SetPresetNameComponent::setPresetName (const juce::String& name)
{
    // The true flag makes the editor notify its listeners, so textEditorTextChanged runs and Save
    // follows the new text.
    nameEditor.setText (PresetName::limitLength (name), true);
}

juce::String SetPresetNameComponent::getPresetName() const
{
    return presetName;
}

void SetPresetNameComponent::grabFocus()
{
    grabKeyboardFocus();
    nameEditor.grabKeyboardFocus();
}

void SetPresetNameComponent::updateSaveButton()
{
    // A field holding only spaces is not empty, so Save stays enabled for it.
    saveButton.setEnabled (! nameEditor.isEmpty());
}

void SetPresetNameComponent::captureNameAndSave()
{
    // Return reaches here even while Save is disabled; the empty check below is what keeps
    // an empty name from ever going out.
    presetName = nameEditor.getText();

    // presetName is overwritten even when the text is empty, so pressing Return on an empty field
    // clears the name a listener would read.
    if (presetName.isNotEmpty())
        sendActionMessage ("SavePresetButtonClicked");
}

#include "presets/PresetEditorComponent.h"

#include "engine/TextLength.h"

namespace
{
    const juce::Colour panelColour { 0xff1d1d1d };
    const juce::Colour listBackgroundColour { 0xff202227 };

    const juce::String unsavedChangesTitle ("Preset Bank has unsaved changes");

    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    juce::String shownName (const BankPreset& preset)
    {
        return TextLength::cutToCharacters (preset.getName(), PresetEditorComponent::maximumNameCharacters);
    }

    void styleLabel (juce::Label& label, const juce::String& text, juce::Justification justification)
    {
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (justification);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    }

    void placeButton (juce::Component& owner, juce::TextButton& button, juce::Rectangle<int> bounds,
                      const juce::String& text, juce::LookAndFeel& lookAndFeel, juce::Button::Listener* listener)
    {
        owner.addAndMakeVisible (button);
        button.setBounds (bounds);
        button.setButtonText (text);
        button.setLookAndFeel (&lookAndFeel);
        button.addListener (listener);
    }
}

PresetEditorComponent::Prompts PresetEditorComponent::Prompts::native()
{
    Prompts p;

    p.okCancel = [] (const juce::String& title, const juce::String& message)
    {
        return juce::NativeMessageBox::showOkCancelBox (juce::AlertWindow::WarningIcon, title, message, nullptr, nullptr);
    };

    p.yesNoCancel = [] (const juce::String& title, const juce::String& message)
    {
        return juce::NativeMessageBox::showYesNoCancelBox (juce::AlertWindow::WarningIcon, title, message, nullptr, nullptr);
    };

    p.fileToOpen = [] (const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        juce::FileChooser chooser (title, start, patterns, true);
        return chooser.browseForFileToOpen (nullptr) ? chooser.getResult() : juce::File();
    };

    p.fileToSave = [] (const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        juce::FileChooser chooser (title, start, patterns, true);
        return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
    };

    p.warning = [] (const juce::String& title, const juce::String& message)
    {
        juce::NativeMessageBox::showMessageBox (juce::AlertWindow::WarningIcon, title, message, nullptr);
    };

    return p;
}

PresetEditorComponent::PresetEditorComponent()
    : presetComboBox (juce::String()),
      bankTitleLabel (juce::String(), juce::String()),
      bankFileLabel (juce::String(), juce::String()),
      inspectLabel (juce::String(), juce::String()),
      bankFileEditor (juce::String(), 0),
      nameLabel (juce::String(), juce::String()),
      descriptionLabel (juce::String(), juce::String()),
      tagsLabel (juce::String(), juce::String()),
      nameEditor (juce::String(), 0),
      descriptionEditor (juce::String(), 0),
      tagsEditor (juce::String(), 0)
{
    setSize (640, 440);
    setLookAndFeel (&ownLookAndFeel);

    addAndMakeVisible (bankTitleLabel);
    bankTitleLabel.setBounds (40, 50, 110, 19);
    styleLabel (bankTitleLabel, "Active Preset Bank", juce::Justification::left);

    addAndMakeVisible (bankFileLabel);
    bankFileLabel.setBounds (40, 80, 110, 19);
    styleLabel (bankFileLabel, "Bank File:", juce::Justification::left);

    addAndMakeVisible (bankFileEditor);
    bankFileEditor.setBounds (40, 110, 190, 20);
    bankFileEditor.setScrollbarsShown (true);
    bankFileEditor.setReadOnly (true);

    placeButton (*this, loadButton, { 40, 140, 90, 22 }, "Load...", ownLookAndFeel, this);

    placeButton (*this, saveAsButton, { 140, 140, 90, 22 }, "Save As ...", ownLookAndFeel, this);

    placeButton (*this, saveBankButton, { 40, 170, 190, 22 }, "Save Bank", ownLookAndFeel, this);

    addAndMakeVisible (inspectLabel);
    inspectLabel.setBounds (40, 220, 110, 19);
    styleLabel (inspectLabel, "Inspect Preset:", juce::Justification::left);

    addAndMakeVisible (presetComboBox);
    presetComboBox.setBounds (40, 245, 190, 20);
    presetComboBox.setTextWhenNothingSelected ("No presets loaded...");
    presetComboBox.setColour (juce::ComboBox::backgroundColourId, listBackgroundColour);
    presetComboBox.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    presetComboBox.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    presetComboBox.setColour (juce::ComboBox::buttonColourId, juce::Colours::black);
    presetComboBox.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    presetComboBox.setLookAndFeel (&ownLookAndFeel);
    presetComboBox.addListener (this);

    addAndMakeVisible (nameLabel);
    nameLabel.setBounds (280, 100, 66, 19);
    styleLabel (nameLabel, "Name:", juce::Justification::right);

    addAndMakeVisible (nameEditor);
    nameEditor.setBounds (350, 100, 250, 20);
    nameEditor.setTextToShowWhenEmpty ("Select a preset", juce::Colours::lightgrey);
    nameEditor.setInputRestrictions (maximumNameCharacters);
    nameEditor.addListener (this);

    addAndMakeVisible (descriptionLabel);
    descriptionLabel.setBounds (280, 140, 66, 19);
    styleLabel (descriptionLabel, "Description:", juce::Justification::right);

    addAndMakeVisible (descriptionEditor);
    descriptionEditor.setBounds (350, 140, 250, 80);
    descriptionEditor.setMultiLine (true, true);
    descriptionEditor.setScrollbarsShown (true);
    descriptionEditor.setInputRestrictions (maximumDescriptionCharacters);
    descriptionEditor.addListener (this);

    addAndMakeVisible (tagsLabel);
    tagsLabel.setBounds (280, 240, 66, 19);
    styleLabel (tagsLabel, "Tags:", juce::Justification::right);

    addAndMakeVisible (tagsEditor);
    tagsEditor.setBounds (350, 240, 250, 20);
    tagsEditor.setInputRestrictions (maximumTagsCharacters);
    tagsEditor.addListener (this);

    placeButton (*this, deleteButton, { 450, 350, 150, 20 }, "Delete this preset...", ownLookAndFeel, this);
}

PresetEditorComponent::~PresetEditorComponent()
{
    removeAllActionListeners();

    // ownLookAndFeel is the first member and so goes last, after every child; only this
    // component's own reference to it outlives the members.
    setLookAndFeel (nullptr);
}

void PresetEditorComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);

    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (20.0f, 20.0f, 230.0f, 400.0f, 1.0f, 1.0f);
    g.drawRoundedRectangle (270.0f, 20.0f, 350.0f, 400.0f, 1.0f, 1.0f);
}

void PresetEditorComponent::resized()
{
}

void PresetEditorComponent::buttonClicked (juce::Button* button)
{
    if (button == &saveBankButton)
        saveBank();
    else if (button == &loadButton)
        loadBank();
    else if (button == &saveAsButton)
        saveBankAs();
    else if (button == &deleteButton)
        deleteSelectedPreset();
}

void PresetEditorComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (auto* state = stateOf (editor))
        takeEdit (editor, *state);
}

void PresetEditorComponent::takePendingEdits()
{
    takeEdit (nameEditor, nameState);
    takeEdit (descriptionEditor, descriptionState);
    takeEdit (tagsEditor, tagsState);
}

void PresetEditorComponent::takeEdit (const juce::TextEditor& field, FieldState& state)
{
    // A field showing a cut text is read-only, but its text can still be changed from code;
    // whatever happens to it, the cut start never replaces the preset's whole text.
    auto* preset = state.preset.get();

    if (preset == nullptr || state.showsCutText)
        return;

    const auto text = field.getText();

    // Filling the fields notifies too, and later, possibly after another preset was shown:
    // only a text that differs from what the field last agreed on was typed. Writing the
    // filled text back would rewrite what the field cannot hold as it is (line ends, blanks
    // around tags, commas inside a tag).
    if (text == state.agreedText)
        return;

    // A preset deleted since it was shown reads as null above, and what was typed for it is
    // dropped. One that exists but belongs to no shown bank (showPreset() takes any preset)
    // takes no typing either.
    if (bank == nullptr || ! bank->holds (preset))
        return;

    if (&field == &nameEditor)
        preset->setName (text);
    else if (&field == &descriptionEditor)
        preset->setDescription (text);
    else
        preset->setTagsFromString (text);

    state.agreedText = text;
}

void PresetEditorComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox != &presetComboBox)
        return;

    if (auto* preset = getSelectedPreset())
        showPreset (preset);
}

void PresetEditorComponent::setBank (PresetBank* newBank)
{
    if (newBank == nullptr)
        return;

    clearPresetFields();
    bank = newBank;
    rebuildPresetList();

    bankFileEditor.setText (bank->getFile().getFileName(), true);
}

PresetBank* PresetEditorComponent::getBank() const noexcept
{
    return bank.get();
}

void PresetEditorComponent::refreshPresetList()
{
    if (bank == nullptr)
        return;

    // With nothing selected, fields still showing a preset would take typing that no
    // selection explains.
    clearPresetFields();
    rebuildPresetList();
}

void PresetEditorComponent::rebuildPresetList()
{
    if (bank == nullptr)
        return;

    if (presetComboBox.getNumItems() > 0)
        presetComboBox.clear (juce::sendNotificationAsync);

    for (int i = 0; i < bank->getNumPresets(); ++i)
        if (const auto* preset = bank->getPreset (i))
            presetComboBox.addItem (juce::String (i + 1) + ": " + shownName (*preset), i + 1);

    presetComboBox.setTextWhenNothingSelected ("Choose a Preset:");
}

void PresetEditorComponent::showPreset (BankPreset* preset)
{
    if (preset == nullptr)
        return;

    takePendingEdits();
    setPresetFieldsEnabled (true);

    showText (nameEditor, nameState, preset->getName(), maximumNameCharacters);
    showText (descriptionEditor, descriptionState, preset->getDescription(), maximumDescriptionCharacters);
    showTags (*preset);

    nameState.preset = preset;
    descriptionState.preset = preset;
    tagsState.preset = preset;
}

void PresetEditorComponent::clearPresetFields()
{
    takePendingEdits();

    nameEditor.clear();
    descriptionEditor.clear();
    tagsEditor.clear();
    forgetShownTexts();

    setPresetFieldsEnabled (false);
}

void PresetEditorComponent::showText (juce::TextEditor& field, FieldState& state, const juce::String& text, int maximumCharacters)
{
    const auto shown = TextLength::cutToCharacters (text, maximumCharacters);

    // The comparison stops where the shown start ends, so a text of megabytes costs no more.
    state.showsCutText = shown != text;
    field.setReadOnly (state.showsCutText);

    if (field.getText() != shown)
    {
        field.setText (shown, true);

        // A cut text is read from its start; the caret would otherwise stay where the
        // previous text had it, often at the end.
        if (state.showsCutText)
            field.setCaretPosition (0);
    }

    state.agreedText = field.getText();
}

void PresetEditorComponent::showTags (const BankPreset& preset)
{
    // A field that already reads as the preset's tags is left as typed: showing the same
    // preset again (the list notifies after every rebuild) must not respace the text under
    // the user's cursor.
    BankPreset typed { juce::String() };
    typed.setTagsFromString (tagsEditor.getText());

    auto same = typed.getNumTags() == preset.getNumTags();

    for (int i = 0; same && i < preset.getNumTags(); ++i)
        same = typed.getTag (i) == preset.getTag (i);

    if (! same)
    {
        showText (tagsEditor, tagsState, preset.tagsAsString(), maximumTagsCharacters);
        return;
    }

    tagsState.showsCutText = false;
    tagsEditor.setReadOnly (false);
    tagsState.agreedText = tagsEditor.getText();
}

void PresetEditorComponent::forgetShownTexts()
{
    for (auto* field : { &nameEditor, &descriptionEditor, &tagsEditor })
    {
        field->setReadOnly (false);
        *stateOf (*field) = FieldState();
    }
}

PresetEditorComponent::FieldState* PresetEditorComponent::stateOf (const juce::TextEditor& field) noexcept
{
    if (&field == &nameEditor)        return &nameState;
    if (&field == &descriptionEditor) return &descriptionState;
    if (&field == &tagsEditor)        return &tagsState;
    return nullptr;
}

void PresetEditorComponent::reportFailedSave (const juce::Result& result)
{
    // Its callers stop once it returns: the component may have been deleted while the box
    // was open.
    prompts.warning ("Problem saving preset bank", result.getErrorMessage());
}

bool PresetEditorComponent::saveBank()
{
    if (bank == nullptr)
        return false;

    takePendingEdits();
    const auto saved = bank->save();

    if (saved.failed())
    {
        reportFailedSave (saved);
        return false;
    }

    // Rebuilding the list drops the selection while the fields stay enabled and showing the
    // preset; picking it again keeps the list naming what is being edited.
    const auto selectedId = presetComboBox.getSelectedId();
    rebuildPresetList();

    if (selectedId != 0 && presetComboBox.indexOfItemId (selectedId) >= 0)
        presetComboBox.setSelectedId (selectedId, juce::dontSendNotification);

    sendActionMessage ("MustReloadBank");
    return true;
}

bool PresetEditorComponent::askToSaveIfChanged()
{
    if (bank == nullptr)
        return true;

    takePendingEdits();

    if (! bank->hasPresets() || ! bank->hasChangedSinceSaved())
        return true;

    const auto message = "Save Preset Bank " + quoted (bank->getFile().getFileName()) + " ?";
    const AskedAbout asked (*this);
    const auto save = prompts.okCancel (unsavedChangesTitle, message);

    // The answer is about the bank the question named. Once that bank is deleted or no
    // longer shown, it stands for nothing: no other bank is saved, or loaded over, unasked.
    if (! asked.stillHolds())
        return false;

    return save ? saveBank() : true;
}

void PresetEditorComponent::loadBank()
{
    // Loading over edits that the user wanted kept but that could not be written would
    // lose them. A component deleted while the question was open answers false as well.
    if (! askToSaveIfChanged())
        return;

    const auto folder = presetPaths.getPresetsFolder();
    const AskedAbout asked (*this);
    const auto chosen = prompts.fileToOpen ("Choose Bank File",
                                            folder.isEmpty() ? juce::File() : juce::File (folder),
                                            "*" + PresetPaths::getBankExtension());

    // The file was chosen to replace the bank shown when the chooser opened; another bank
    // shown now, with edits of its own perhaps, is not loaded over unasked.
    if (! asked.stillHolds() || chosen == juce::File())
        return;

    auto& target = getTargetBank();

    // askToSaveIfChanged() took what was typed into the presets that a load replaces, and
    // setBank() lets go of them; a refused file leaves them as they were, still shown and
    // edited.
    if (target.loadFromFile (chosen).failed())
        return;

    setBank (&target);
    sendActionMessage ("MustReloadBank");
}

void PresetEditorComponent::saveBankAs()
{
    const auto folder = presetPaths.getPresetsFolder();
    const auto start = folder.isEmpty() ? juce::File()
                                        : juce::File (folder).getChildFile ("Untitled" + PresetPaths::getBankExtension());

    // The file is chosen for the bank shown now. Once that bank is deleted or another is
    // shown, neither the component's own bank nor the other is written there.
    const AskedAbout asked (*this);
    const auto chosen = prompts.fileToSave ("Choose where to save this bank", start, juce::String());

    if (! asked.stillHolds() || chosen == juce::File())
        return;

    auto file = chosen;

    if (file.getFileExtension() != PresetPaths::getBankExtension())
    {
        file = chosen.getSiblingFile (chosen.getFileNameWithoutExtension() + PresetPaths::getBankExtension());

        // The chooser warned only about the name as it was chosen; a bank already stored
        // under the corrected name is not replaced without the same question.
        if (file.exists())
        {
            const auto message = "There's already a file called: " + file.getFullPathName()
                               + "\n\nAre you sure you want to overwrite it?";

            const auto overwrite = prompts.okCancel ("File already exists", message);

            if (! asked.stillHolds() || ! overwrite)
                return;
        }
    }

    auto& target = getTargetBank();
    takePendingEdits();
    const auto saved = target.saveToFile (file);

    if (saved.failed())
    {
        reportFailedSave (saved);
        return;
    }

    // Loading the written file back makes it the bank's own file for later saves; it
    // replaces the presets that the fields show, which setBank() then lets go of.
    target.loadFromFile (file);
    setBank (&target);
    sendActionMessage ("MustReloadBank");
}

void PresetEditorComponent::deleteSelectedPreset()
{
    auto* selected = getSelectedPreset();

    if (selected == nullptr)
        return;

    // While the question is open, the bank's owner can reload or replace the bank; the answer
    // is about this very preset, which may be gone then, its place taken by a new one.
    const juce::WeakReference<BankPreset> asked (selected);

    takePendingEdits();
    const auto message = "Delete Preset " + quoted (shownName (*selected)) + " ?";
    const juce::Component::SafePointer<PresetEditorComponent> safeThis (this);
    const auto confirmed = prompts.okCancel ("Confirm Preset Removal", message);

    if (safeThis == nullptr || ! confirmed)
        return;

    auto* preset = asked.get();
    auto* shownBank = bank.get();

    if (shownBank == nullptr || ! shownBank->holds (preset))
        return;

    // The fields may show the preset that goes.
    clearPresetFields();
    shownBank->removePreset (preset);
    setBank (shownBank);
}

void PresetEditorComponent::setPrompts (Prompts newPrompts)
{
    prompts = std::move (newPrompts);
}

const PresetEditorComponent::Prompts& PresetEditorComponent::getPrompts() const noexcept
{
    return prompts;
}

void PresetEditorComponent::setPresetFieldsEnabled (bool shouldBeEnabled)
{
    nameEditor.setEnabled (shouldBeEnabled);
    nameLabel.setEnabled (shouldBeEnabled);
    descriptionEditor.setEnabled (shouldBeEnabled);
    descriptionLabel.setEnabled (shouldBeEnabled);
    tagsEditor.setEnabled (shouldBeEnabled);
    tagsLabel.setEnabled (shouldBeEnabled);
    deleteButton.setEnabled (shouldBeEnabled);
}

BankPreset* PresetEditorComponent::getSelectedPreset() const
{
    if (bank == nullptr)
        return nullptr;

    const auto index = presetComboBox.getSelectedItemIndex();
    return index == -1 ? nullptr : bank->getPreset (index);
}

PresetEditorComponent::AskedAbout::AskedAbout (PresetEditorComponent& askingComponent)
    : component (&askingComponent),
      bank (askingComponent.bank),
      showedNone (askingComponent.bank.get() == nullptr)
{
}

bool PresetEditorComponent::AskedAbout::stillHolds() const
{
    if (component == nullptr)
        return false;

    const auto* shownNow = component->bank.get();

    if (showedNone)
        return shownNow == nullptr;

    return bank.get() != nullptr && shownNow == bank.get();
}

PresetBank& PresetEditorComponent::getTargetBank()
{
    if (auto* shownBank = bank.get())
        return *shownBank;

    return ownBank;
}

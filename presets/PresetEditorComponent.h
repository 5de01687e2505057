#pragma once

#include "engine/PresetPaths.h"
#include "presets/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The content of the "Presets Manager" window: a 640 x 440 panel that inspects and edits one
    preset bank together with its bank file.

    The left panel names the bank file and offers "Load...", "Save As ..." and "Save Bank"; the
    right panel lists the bank's presets ("1: Name", item ids from 1) and edits the selected
    preset's name, description and tags, or deletes it. What the user types into one of those
    three fields is written back into that field of the preset whose text the field showed
    when it was typed, and nothing else is: showing a preset never changes it, so merely
    looking through a bank never leaves it with unsaved changes. The list text follows a
    rename only when the list is rebuilt. Saving, loading and Save As tell the action
    listeners "MustReloadBank", so the editor can refill its own preset list.

    A field reports typing later, in a posted message, while the list changes its selection
    at once: in one burst of input a key can be typed for one preset and the list moved to
    the next before that message arrives. So each field remembers the preset it shows, and
    what it holds beyond its last report is taken into that preset before another preset is
    shown, before the bank is saved, loaded or replaced, before a preset is deleted and
    before the window closes (takePendingEdits()).

    The bank handed to setBank() is not owned, and is held by weak reference: its owner may
    delete it without telling, and a deleted bank reads as none. Until a bank is handed over
    (or once it is deleted), "Load..." fills and "Save As ..." writes a bank that the
    component owns itself, which then becomes the shown bank; every other operation does
    nothing without a bank.

    Questions and file choosers block until answered. They go through a Prompts object, which
    opens JUCE's native message boxes and choosers unless it is replaced (tests answer them
    without a person). A native box runs a message loop of its own, in which the host can
    close the plug-in window, deleting the editor and this component with it, and the bank's
    owner can reload, replace or delete the bank. So nothing of the component is touched
    after a question once it is gone, and an answer acts only on what the question named
    (a preset to delete goes only while it exists and the shown bank still holds it; a file
    chosen is written or loaded only while the bank shown when its chooser opened, or none,
    is still shown).
*/
class PresetEditorComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::TextEditor::Listener,
                              public juce::ActionBroadcaster,
                              public juce::ComboBox::Listener
{
public:
    /**
        The blocking questions and file choosers the Presets Manager puts to the user.

        A chooser answers the chosen file, or juce::File() when the user cancelled. The
        component, and these prompts with it, can be deleted while a prompt runs (see above),
        so a replacement uses nothing of its own after the message loop it runs.
    */
    struct Prompts
    {
        /** A warning box with OK and Cancel: true for OK. */
        std::function<bool (const juce::String& title, const juce::String& message)> okCancel;

        /** A warning box with Yes, No and Cancel: 1 for Yes, 2 for No, 0 for Cancel. */
        std::function<int (const juce::String& title, const juce::String& message)> yesNoCancel;

        /** An open-file chooser starting at start and showing the files that match patterns. */
        std::function<juce::File (const juce::String& title, const juce::File& start, const juce::String& patterns)> fileToOpen;

        /** A save-file chooser starting at start; it warns before an existing file is chosen. */
        std::function<juce::File (const juce::String& title, const juce::File& start, const juce::String& patterns)> fileToSave;

        /** A warning box with an OK button only, for a failure the user has to know about. */
        std::function<void (const juce::String& title, const juce::String& message)> warning;

        /** JUCE's native message boxes and file choosers, run synchronously. */
        static Prompts native();
    };

    PresetEditorComponent();
    ~PresetEditorComponent() override;

    void paint (juce::Graphics& g) override;

    /** Does nothing: the layout is fixed when the component is built. */
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    /** Shows the bank (not owned): its presets in the list, nothing selected, its file's name,
        and the preset fields cleared and disabled until a preset is picked. Null is ignored.

        What was typed for the bank shown until now is first taken into its presets, as far
        as that bank still holds them. */
    void setBank (PresetBank* newBank);

    /** The shown bank; nullptr until a bank was handed over or loaded, and once a handed
        bank was deleted. */
    PresetBank* getBank() const noexcept;

    /** Rebuilds the preset list from the bank, with nothing selected and so, as after
        setBank(), the preset fields cleared and disabled; what was typed there is taken into
        its preset first. */
    void refreshPresetList();

    /** Fills the three preset fields from the preset and enables them; the preset itself is
        left as it is. What was typed for the preset shown until now is taken into it first.
        Typing then goes to this preset, as long as it exists and the shown bank holds it.
        Null is ignored. */
    void showPreset (BankPreset* preset);

    /** Writes what the fields hold beyond their last change notification into the presets
        they show (JUCE reports typing later, in a posted message). Everything here that
        saves, replaces or shows other presets does this first; the window does it before it
        closes. A field showing a cut text, or a preset that is gone or that the shown bank
        does not hold, gives nothing. */
    void takePendingEdits();

    /** Writes the bank to its own file (or the factory bank file), rebuilds the list and sends
        "MustReloadBank". The preset being edited stays selected.

        A save that fails is reported in a warning box with the reason, and then nothing else
        happens: no message, the list and the bank as they were. Returns true when the bank
        was written; false without a bank or after a failure. */
    bool saveBank();

    /** Offers to save a bank with presets that differs from its file. Returns false when the
        user asked for the save and it failed, so the caller can keep the edits, and when the
        component was deleted, or the bank asked about was deleted or replaced, while the
        question was open, so the caller goes no further. */
    bool askToSaveIfChanged();

    /** Offers to save pending changes, then lets the user pick a bank file and loads it.
        When the offered save fails, the bank stays as it is and nothing is loaded. Nor is
        anything loaded when the shown bank was deleted, or another shown, while the chooser
        was open. */
    void loadBank();

    /** Lets the user pick a file and writes the bank there under the bank extension ".nmb",
        which then becomes the bank's file. A failed write is reported in a warning box.
        Nothing is written when the shown bank was deleted, or another shown, while the
        chooser or the question about replacing a file was open. */
    void saveBankAs();

    /** Asks, then removes the selected preset from the bank (the file is written only by the
        next save). The answer removes that very preset or nothing: not when it is gone by
        then (a reload replaces every preset) or the shown bank no longer holds it. */
    void deleteSelectedPreset();

    /** How many characters the name, description and tags fields take. A bank file is
        outside input and could hold texts of megabytes, which no field could lay out in
        time or at all. A longer text is shown cut to this length, from its start, in a field
        that is read-only while it shows it, so the preset keeps the text whole; typing or
        pasting into an editable field stops at this length. The lengths are far beyond any
        real preset's. */
    static constexpr int maximumNameCharacters = 256;
    static constexpr int maximumDescriptionCharacters = 4096;
    static constexpr int maximumTagsCharacters = 1024;

    /** Replaces how questions and file choosers reach the user. */
    void setPrompts (Prompts newPrompts);
    const Prompts& getPrompts() const noexcept;

private:
    /** What one preset field holds on behalf of the preset it shows. */
    struct FieldState
    {
        // The preset whose text the field shows, which is where typing there belongs: not
        // necessarily the selected one, as the list moves before the field reports. What was
        // typed is taken before this component removes or replaces any preset, but the bank's
        // owner can do so while a notification is on its way: a weak reference reads as null
        // then, where a pointer would lead to whatever preset was made at the same address.
        juce::WeakReference<BankPreset> preset;

        // The field's text when it last agreed with the preset: as shown, or as last written
        // back. A change notification that finds the field still holding it carries nothing
        // typed (it is the notification of the filling itself).
        juce::String agreedText;

        // The field shows only the start of the preset's text and is read-only.
        bool showsCutText = false;
    };

    void setPresetFieldsEnabled (bool shouldBeEnabled);
    void rebuildPresetList();
    void clearPresetFields();
    void takeEdit (const juce::TextEditor& field, FieldState& state);
    void showText (juce::TextEditor& field, FieldState& state, const juce::String& text, int maximumCharacters);
    void showTags (const BankPreset& preset);
    void forgetShownTexts();
    FieldState* stateOf (const juce::TextEditor& field) noexcept;
    void reportFailedSave (const juce::Result& result);
    BankPreset* getSelectedPreset() const;

    /** What a question or file chooser was opened on: this component and the bank it showed
        then, or that it showed none. The answer stands only while both are still so; a bank
        deleted meanwhile is not "none", and another bank shown in its place is not it. */
    class AskedAbout
    {
    public:
        explicit AskedAbout (PresetEditorComponent& component);

        /** True while the component exists and shows the same bank (or still none). */
        bool stillHolds() const;

    private:
        juce::Component::SafePointer<PresetEditorComponent> component;
        juce::WeakReference<PresetBank> bank;
        bool showedNone;
    };

    /** The shown bank, or the component's own one while no bank was handed over. */
    PresetBank& getTargetBank();

    juce::LookAndFeel_V3 ownLookAndFeel;
    juce::WeakReference<PresetBank> bank;
    PresetPaths presetPaths;
    juce::ComboBox presetComboBox;
    juce::Label bankTitleLabel;
    juce::Label bankFileLabel;
    juce::Label inspectLabel;
    juce::TextEditor bankFileEditor;
    juce::TextButton loadButton;
    juce::TextButton saveBankButton;
    juce::TextButton saveAsButton;
    juce::TextButton deleteButton;
    juce::Label nameLabel;
    juce::Label descriptionLabel;
    juce::Label tagsLabel;
    juce::TextEditor nameEditor;
    juce::TextEditor descriptionEditor;
    juce::TextEditor tagsEditor;
    FieldState nameState;
    FieldState descriptionState;
    FieldState tagsState;

    // Filled by "Load..." and written by "Save As ..." while nobody has handed in a bank.
    PresetBank ownBank;
    Prompts prompts = Prompts::native();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetEditorComponent)
};

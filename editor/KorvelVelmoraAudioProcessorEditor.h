#pragma once

#include "editor/AboutWindow.h"
#include "editor/FilmStripSlider.h"
#include "editor/ImageButtonW.h"
#include "editor/myLookAndFeel.h"
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetPaths.h"
#include "presets/PresetEditorWindow.h"
#include "presets/SetPresetNameWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    The plug-in's window: a fixed 400 x 450 panel drawn from the embedded artwork.

    Six film-strip knobs and two faders drive the processor's parameters with host gestures;
    a power switch sets "DSP Bypass"; a preset list with previous/next, Save and Delete works
    the single preset files of the preset folder; an invisible hot spot over the maker's logo
    opens the menu with the web page and the About window.

    The host builds a new editor each time it opens the window and deletes it when the window
    closes, so everything shown is taken from the processor and the preset folder at that
    moment. The knobs, the faders and the power switch follow automation, preset loads and
    state restores through a 66 ms timer. While any editor exists, the look-and-feel of one
    (the most recently opened) is the process-wide default. It also holds the "Presets
    Manager" window, hidden (nothing here shows it), and refills its list when that window
    reports a bank saved or loaded.

    Preset names from the list and from the Save Preset dialog become files only through
    PresetName, so nothing outside the preset folder is ever loaded, written or deleted.
    Deleted presets go to the system's trash; a preset that cannot be moved there stays, and
    the user is told why.

    Everything here runs on the message thread. The processor's current preset name is shared
    with the host's state saving, so the editor reads and writes it only under the processor's
    callback lock.
*/
class KorvelVelmoraAudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Slider::Listener,
                                          public juce::ChangeListener,
                                          public juce::Button::Listener,
                                          public juce::ActionListener,
                                          public juce::ComboBox::Listener,
                                          public juce::Timer
{
public:
    /** Builds the whole window for the processor (never null) and starts the refresh timer.
        Touches no file except to list the preset folder, and needs no display to be built. */
    explicit KorvelVelmoraAudioProcessorEditor (KorvelVelmoraAudioProcessor* owner);

    /** Closes any of the editor's windows that is open, ends the change gesture of a knob or
        fader still held (the host can close the window in the middle of a drag), stops
        listening to the processor, the controls and the dialogs, dismisses open menus and
        detaches the knobs. The process-wide default look-and-feel passes to another open
        editor's, or to JUCE's own after the last editor. Nothing is saved. */
    ~KorvelVelmoraAudioProcessorEditor() override;

    /** A vertical white-to-grey gradient under the background artwork. */
    void paint (juce::Graphics& g) override;

    /** Sends a knob's or fader's new value to its parameter and tells the host. */
    void sliderValueChanged (juce::Slider* slider) override;

    /** Opens the host's change gesture for the dragged control's parameter. */
    void sliderDragStarted (juce::Slider* slider) override;

    /** Closes the change gesture opened by sliderDragStarted, once; a drag whose gesture the
        editor did not open closes none. */
    void sliderDragEnded (juce::Slider* slider) override;

    /** The processor changed: shows its current preset name again. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** "SavePresetButtonClicked" saves under the dialog's name; "MustReloadBank" refills the
        preset list; anything else is ignored. */
    void actionListenerCallback (const juce::String& message) override;

    /** Menu, Save, Delete, power switch, previous and next. */
    void buttonClicked (juce::Button* button) override;

    /** Loads the preset that the list now names and makes it the current preset. A preset
        that cannot be loaded (gone, unreadable, not a preset) changes nothing: the list shows
        the current preset again and the user is told why. */
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    /** Shows automation: the six knobs and the two faders take their parameters' values and
        the power switch the bypass state, without telling anybody. */
    void timerCallback() override;

    /** Shows the processor's current preset name in the list, without loading it. */
    void updatePresetName();

    /** Refills the preset list from the preset folder, one entry per preset file. */
    void refreshPresetList();

    /** Opens the main menu and waits for the choice. */
    void showMainMenu();

    /** The maker's web page that the menu opens. */
    static const juce::String webPageAddress;

protected:
    /** What the editor may ask the user. */
    enum class Question
    {
        deletePreset,       ///< "Delete Preset", OK or Cancel
        overwritePreset,    ///< "Overwrite", OK or Cancel
        savingProblem,      ///< "Problem saving preset"; the answer does not matter
        deletingProblem,    ///< "Problem deleting preset", OK only
        loadingProblem      ///< "Problem loading preset", OK only
    };

    /** Puts a question to the user and waits for the answer; true means OK.

        The editor shows the platform's synchronous message boxes here. A subclass may answer
        in their place (the tests do). The editor may be gone when this returns: a host can
        close the window while a box is open.
    */
    virtual bool askUser (Question question, const juce::String& title, const juce::String& message);

    /** Shows a pop-up menu and waits for the user: the chosen item's id, or 0 when the menu
        was dismissed. The editor shows the menu itself here; a subclass may choose in the
        user's place (the tests do). As with askUser, the editor may be gone when this returns. */
    virtual int showMenu (juce::PopupMenu& menu);

    /** Opens a page in the user's default browser; whether that worked is not looked at. */
    virtual void openWebPage (const juce::URL& page);

private:
    friend struct KorvelVelmoraAudioProcessorEditorTestAccess;

    void loadImages();
    void createControls();
    void createSliders();

    FloatParameter* parameterFor (const juce::Slider* slider) const;

    /** The six knobs and the two faders, each bound to a parameter. */
    std::array<FilmStripSlider*, 8> controls() noexcept;
    juce::File presetFileFor (const juce::String& name) const;
    void stepThroughPresets (int direction);
    void deleteCurrentPreset();
    void openSaveDialog();
    void savePresetFromDialog();
    void setCurrentPresetName (const juce::String& name);
    void showSavingProblem (const juce::String& reason);

    PresetPaths presetPaths;
    AboutWindow aboutWindow;
    SetPresetNameWindow setPresetNameWindow;
    PresetEditorWindow presetEditorWindow;
    myLookAndFeel menuLookAndFeel;
    juce::ComboBox presetComboBox;
    juce::PopupMenu mainMenu;

    juce::Image backgroundArt;
    juce::Image sweepStrip, feedbackStrip, pumpStrip;
    juce::Image envAttackStrip, envReleaseStrip, envAmountStrip;
    juce::Image faderStrip;
    juce::Image menuArt, powerArt, powerDownArt;
    juce::Image prevArt, prevDownArt, nextArt, nextDownArt;
    juce::Image saveArt, saveDownArt, deleteArt, deleteDownArt;

    ImageButtonW menuButton, prevPresetButton, nextPresetButton, savePresetButton, deletePresetButton, powerButton;
    juce::ImageComponent backgroundView;

    FilmStripSlider sweepSlider, feedbackSlider, pumpSlider;
    FilmStripSlider envAttackSlider, envReleaseSlider, envAmountSlider;
    FilmStripSlider wetSlider, drySlider;

    KorvelVelmoraAudioProcessor* ownerProcessor = nullptr;

    // The parameters whose change gesture a drag opened and has not closed yet. A drag
    // ends with its mouse-up, which never comes when the host deletes the editor during the
    // drag: the destructor closes what is left here, so the host is never left with a
    // parameter touched.
    juce::Array<FloatParameter*> parametersInGesture;

    // The list entry whose preset was last refused, which the list no longer shows: previous
    // and next step on from it. -1 once a preset loads, another name is shown or the list is
    // refilled.
    int refusedEntryIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvelVelmoraAudioProcessorEditor)
};

#include "editor/KorvelVelmoraAudioProcessorEditor.h"

#include "editor/EditorLookAndFeels.h"
#include "engine/FreedesktopTrash.h"
#include "engine/PresetName.h"

#include "VelmoraArtwork.h"

namespace
{
    constexpr int editorWidth = 400;
    constexpr int editorHeight = 450;
    constexpr int refreshIntervalMs = 66;

    constexpr int webPageItemId = 10;
    constexpr int aboutItemId = 205;

    const juce::Colour menuBackground { 0xff170202 };
    const juce::Colour lettering { 0xffa2baca };

    juce::Image decodePng (const char* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    /** Moves a preset file to the system's trash, where the user can restore it from. */
    juce::Result moveToSystemTrash (const juce::File& file)
    {
       #if JUCE_LINUX || JUCE_BSD
        return FreedesktopTrash::moveToTrash (file);
       #else
        return file.moveToTrash() ? juce::Result::ok()
                                  : juce::Result::fail ("Cannot move " + file.getFullPathName() + " to the trash.");
       #endif
    }
}

const juce::String KorvelVelmoraAudioProcessorEditor::webPageAddress = "https://korvel.example";

KorvelVelmoraAudioProcessorEditor::KorvelVelmoraAudioProcessorEditor (KorvelVelmoraAudioProcessor* owner)
    : juce::AudioProcessorEditor (owner),
      presetComboBox (juce::String()),
      backgroundView (juce::String()),
      sweepSlider (juce::String()),
      feedbackSlider (juce::String()),
      pumpSlider (juce::String()),
      envAttackSlider (juce::String()),
      envReleaseSlider (juce::String()),
      envAmountSlider (juce::String()),
      wetSlider (juce::String()),
      drySlider (juce::String())
{
    ownerProcessor = owner;
    ownerProcessor->addChangeListener (this);

    setSize (editorWidth, editorHeight);

    // The artwork has one size: whatever a wrapper or a window manager asks for (a host's
    // resize request, a maximised Standalone window), the editor keeps it.
    setResizeLimits (editorWidth, editorHeight, editorWidth, editorHeight);

    loadImages();
    createControls();
    createSliders();
    updatePresetName();

    setPresetNameWindow.getSetPresetNameComponent()->addActionListener (this);
    presetEditorWindow.getPresetEditorComponent()->addActionListener (this);

    // The Save Preset dialog installed its own default while it was built; from here on
    // everything of ours without a look-and-feel of its own (the slider value pop-ups, the
    // message boxes, the About window) draws in the menu colours.
    EditorLookAndFeels::install (menuLookAndFeel);

    startTimer (refreshIntervalMs);
}

KorvelVelmoraAudioProcessorEditor::~KorvelVelmoraAudioProcessorEditor()
{
    stopTimer();

    // A knob or fader can still be held: its drag gets no mouse-up now, so its gesture ends
    // here. The controls stop reporting first, because a slider deleted during a drag ends
    // that drag once more, after this editor is gone.
    for (auto* control : controls())
        control->removeListener (this);

    for (auto* parameter : parametersInGesture)
        parameter->endChangeGesture();

    parametersInGesture.clear();

    if (setPresetNameWindow.isVisible())
        setPresetNameWindow.closeWindow();

    if (presetEditorWindow.isVisible())
        presetEditorWindow.closeWindow();

    if (aboutWindow.isVisible())
        aboutWindow.closeWindow();

    setPresetNameWindow.getSetPresetNameComponent()->removeActionListener (this);
    presetEditorWindow.getPresetEditorComponent()->removeActionListener (this);

    if (ownerProcessor != nullptr)
    {
        ownerProcessor->removeChangeListener (this);
        ownerProcessor = nullptr;
    }

    juce::PopupMenu::dismissAllActiveMenus();

    for (auto* knob : { &sweepSlider, &feedbackSlider, &pumpSlider, &envAttackSlider, &envReleaseSlider, &envAmountSlider })
        knob->setParameter (nullptr);

    // The look-and-feel dies with this editor: nothing may go on pointing at it. The editors
    // still open keep one of theirs as the process default.
    presetComboBox.setLookAndFeel (nullptr);
    mainMenu.setLookAndFeel (nullptr);
    EditorLookAndFeels::release (menuLookAndFeel);
}

void KorvelVelmoraAudioProcessorEditor::loadImages()
{
    using namespace VelmoraArtwork;

    backgroundArt   = decodePng (backgroundArt_png,   backgroundArt_pngSize);
    sweepStrip      = decodePng (sweepStrip_png,      sweepStrip_pngSize);
    feedbackStrip   = decodePng (feedbackStrip_png,   feedbackStrip_pngSize);
    pumpStrip       = decodePng (pumpStrip_png,       pumpStrip_pngSize);
    envAttackStrip  = decodePng (envAttackStrip_png,  envAttackStrip_pngSize);
    envReleaseStrip = decodePng (envReleaseStrip_png, envReleaseStrip_pngSize);
    envAmountStrip  = decodePng (envAmountStrip_png,  envAmountStrip_pngSize);
    faderStrip      = decodePng (faderStrip_png,      faderStrip_pngSize);
    menuArt         = decodePng (menuArt_png,         menuArt_pngSize);
    powerArt        = decodePng (powerArt_png,        powerArt_pngSize);
    powerDownArt    = decodePng (powerDownArt_png,    powerDownArt_pngSize);
    prevArt         = decodePng (prevArt_png,         prevArt_pngSize);
    prevDownArt     = decodePng (prevDownArt_png,     prevDownArt_pngSize);
    nextArt         = decodePng (nextArt_png,         nextArt_pngSize);
    nextDownArt     = decodePng (nextDownArt_png,     nextDownArt_pngSize);
    saveArt         = decodePng (saveArt_png,         saveArt_pngSize);
    saveDownArt     = decodePng (saveDownArt_png,     saveDownArt_pngSize);
    deleteArt       = decodePng (deleteArt_png,       deleteArt_pngSize);
    deleteDownArt   = decodePng (deleteDownArt_png,   deleteDownArt_pngSize);
}

void KorvelVelmoraAudioProcessorEditor::createControls()
{
    addAndMakeVisible (backgroundView);
    backgroundView.setImage (backgroundArt);
    backgroundView.setBounds (0, 0, editorWidth, editorHeight);

    struct ButtonSetup
    {
        ImageButtonW& button;
        juce::Rectangle<int> firstBounds;
        const juce::Image& normalAndOver;
        const juce::Image& down;
        float opacity;
    };

    const ButtonSetup buttons[] = {
        { menuButton,         { 18, 0, 34, 27 },   menuArt,   menuArt,       0.0f },
        { prevPresetButton,   { 105, 8, 22, 39 },  prevArt,   prevDownArt,   1.0f },
        { nextPresetButton,   { 280, 8, 22, 39 },  nextArt,   nextDownArt,   1.0f },
        { savePresetButton,   { 296, 12, 63, 39 }, saveArt,   saveDownArt,   1.0f },
        { deletePresetButton, { 332, 12, 63, 39 }, deleteArt, deleteDownArt, 1.0f },
        { powerButton,        { 342, 40, 39, 39 }, powerArt,  powerDownArt,  1.0f },
    };

    const juce::Colour noOverlay (0x00000000);

    for (const auto& b : buttons)
    {
        addAndMakeVisible (b.button);
        b.button.setBounds (b.firstBounds);

        // Resized to the normal image at once (keeping x and y), so no artwork is ever scaled;
        // a hit-test threshold of 0 makes the whole rectangle clickable, which the invisible
        // menu button over the logo needs.
        b.button.setImages (true, true, true,
                            b.normalAndOver, b.opacity, noOverlay,
                            b.normalAndOver, b.opacity, noOverlay,
                            b.down, b.opacity, noOverlay,
                            0.0f);
        b.button.addListener (this);
    }

    powerButton.setClickingTogglesState (true);
    powerButton.setToggleState (! ownerProcessor->isBypassed(), juce::dontSendNotification);

    menuLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, menuBackground);
    menuLookAndFeel.setColour (juce::PopupMenu::textColourId, lettering);
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, menuBackground.brighter (0.4f));
    menuLookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, lettering);
    menuLookAndFeel.setColour (juce::PopupMenu::headerTextColourId, lettering);

    mainMenu.addItem (webPageItemId, webPageAddress.fromFirstOccurrenceOf ("://", false, false));
    mainMenu.addSeparator();
    mainMenu.addItem (aboutItemId, "About");
    mainMenu.setLookAndFeel (&menuLookAndFeel);

    aboutWindow.setProductName ("Velmora");
    aboutWindow.getAboutWindowComponent()->setVersion ("1.0.2");

    addAndMakeVisible (presetComboBox);
    presetComboBox.setBounds (124, 9, 148, 18);
    presetComboBox.addListener (this);
    presetComboBox.setColour (juce::ComboBox::backgroundColourId, menuBackground.withAlpha ((juce::uint8) 0));
    presetComboBox.setColour (juce::ComboBox::textColourId, lettering);
    presetComboBox.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    presetComboBox.setColour (juce::ComboBox::buttonColourId, juce::Colour (0x00000000));
    presetComboBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0x00000000));

    // The field drawn in the artwork is the whole frame: keyboard focus adds none of its own.
    presetComboBox.setColour (juce::ComboBox::focusedOutlineColourId, juce::Colour (0x00000000));
    presetComboBox.setLookAndFeel (&menuLookAndFeel);
    presetComboBox.setTextWhenNothingSelected ("No preset loaded...");

    refreshPresetList();
}

void KorvelVelmoraAudioProcessorEditor::createSliders()
{
    struct SliderSetup
    {
        FilmStripSlider& slider;
        FloatParameter* parameter;
        const juce::Image& strip;
        int frames;
        juce::Rectangle<int> bounds;
    };

    // The left fader lies on the track that the artwork labels DRY and drives "Wet", which
    // scales the unprocessed signal; the right one, on the WET track, drives "Dry".
    const SliderSetup sliders[] = {
        { wetSlider,        ownerProcessor->wetParam,        faderStrip,      128, { 54, 88, 29, 116 } },
        { drySlider,        ownerProcessor->dryParam,        faderStrip,      128, { 318, 88, 29, 116 } },
        { sweepSlider,      ownerProcessor->sweepParam,      sweepStrip,      65,  { 100, 33, 203, 200 } },
        { feedbackSlider,   ownerProcessor->feedbackParam,   feedbackStrip,   65,  { 36, 235, 76, 77 } },
        { pumpSlider,       ownerProcessor->pumpParam,       pumpStrip,       65,  { 288, 237, 76, 77 } },
        { envAttackSlider,  ownerProcessor->envAttackParam,  envAttackStrip,  65,  { 38, 353, 68, 68 } },
        { envReleaseSlider, ownerProcessor->envReleaseParam, envReleaseStrip, 65,  { 168, 353, 68, 69 } },
        { envAmountSlider,  ownerProcessor->envAmountParam,  envAmountStrip,  65,  { 293, 353, 68, 68 } },
    };

    for (const auto& s : sliders)
    {
        addAndMakeVisible (s.slider);
        s.slider.setParameter (s.parameter);
        s.slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        s.slider.setFilmStrip (s.strip, s.frames, false);
        s.slider.setBounds (s.bounds);
        s.slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s.slider.setPopupDisplayEnabled (true, false, this);
        s.slider.setRange (0.0, 1.0, 0.01);

        if (s.parameter != nullptr)
            s.slider.setValue ((double) s.parameter->getValue(), juce::dontSendNotification);

        s.slider.addListener (this);

        if (s.parameter != nullptr)
            s.slider.setDoubleClickReturnValue (true, (double) s.parameter->getDefaultValue());
    }
}

void KorvelVelmoraAudioProcessorEditor::updatePresetName()
{
    if (ownerProcessor == nullptr)
        return;

    juce::String name;

    {
        const juce::ScopedLock lock (ownerProcessor->getCallbackLock());
        name = ownerProcessor->currentPresetName;
    }

    // Another preset shown (a restored state, say) is where previous and next go on from.
    if (name != presetComboBox.getText())
    {
        presetComboBox.setText (name, juce::dontSendNotification);
        refusedEntryIndex = -1;
    }
}

void KorvelVelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffffff), 0.0f, 0.0f,
                                             juce::Colour (0xff808080), 0.0f, (float) getHeight(),
                                             false));
    g.fillAll();
}

FloatParameter* KorvelVelmoraAudioProcessorEditor::parameterFor (const juce::Slider* slider) const
{
    if (ownerProcessor == nullptr)
        return nullptr;

    const std::pair<const FilmStripSlider*, FloatParameter*> bindings[] = {
        { &sweepSlider,      ownerProcessor->sweepParam },
        { &feedbackSlider,   ownerProcessor->feedbackParam },
        { &pumpSlider,       ownerProcessor->pumpParam },
        { &envAttackSlider,  ownerProcessor->envAttackParam },
        { &envReleaseSlider, ownerProcessor->envReleaseParam },
        { &envAmountSlider,  ownerProcessor->envAmountParam },
        { &wetSlider,        ownerProcessor->wetParam },
        { &drySlider,        ownerProcessor->dryParam },
    };

    for (const auto& [control, parameter] : bindings)
        if (control == slider)
            return parameter;

    return nullptr;
}

std::array<FilmStripSlider*, 8> KorvelVelmoraAudioProcessorEditor::controls() noexcept
{
    return { &sweepSlider, &feedbackSlider, &pumpSlider, &envAttackSlider, &envReleaseSlider, &envAmountSlider,
             &wetSlider, &drySlider };
}

void KorvelVelmoraAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (auto* parameter = parameterFor (slider))
        parameter->setValueNotifyingHost ((float) slider->getValue());
}

void KorvelVelmoraAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (auto* parameter = parameterFor (slider))
    {
        parametersInGesture.add (parameter);
        parameter->beginChangeGesture();
    }
}

void KorvelVelmoraAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    auto* parameter = parameterFor (slider);

    if (parameter != nullptr && parametersInGesture.removeFirstMatchingValue (parameter) >= 0)
        parameter->endChangeGesture();
}

void KorvelVelmoraAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updatePresetName();
}

void KorvelVelmoraAudioProcessorEditor::actionListenerCallback (const juce::String& message)
{
    if (message == "SavePresetButtonClicked")
        savePresetFromDialog();
    else if (message == "MustReloadBank")
        refreshPresetList();
}

void KorvelVelmoraAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &menuButton)
        showMainMenu();
    else if (button == &savePresetButton)
        openSaveDialog();
    else if (button == &deletePresetButton)
        deleteCurrentPreset();
    else if (button == &powerButton)
    {
        // The button has toggled itself already. Lit means processing. The plain setter: the
        // value is applied and the editor's own broadcast sent, but the host is not told.
        if (ownerProcessor != nullptr && ownerProcessor->bypassParam != nullptr)
            ownerProcessor->bypassParam->setValue (powerButton.getToggleState() ? 0.0f : 1.0f);
    }
    else if (button == &prevPresetButton)
        stepThroughPresets (-1);
    else if (button == &nextPresetButton)
        stepThroughPresets (1);
}

void KorvelVelmoraAudioProcessorEditor::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox != &presetComboBox || ownerProcessor == nullptr)
        return;

    // A list left with nothing selected (emptied, refilled, the last preset deleted) names no
    // preset: nothing is loaded and the current preset keeps its name.
    const auto name = presetComboBox.getText();
    const auto file = presetFileFor (name);

    if (file == juce::File())
        return;

    const int entryIndex = presetComboBox.getSelectedItemIndex();

    if (const auto loaded = ownerProcessor->loadSettingsFile (file.getFullPathName()); loaded.failed())
    {
        // Nothing was applied, so the current preset is still the one it was, and the list
        // says so again before the user reads why. Previous and next go on from the refused
        // entry, so that stepping through the list gets past it.
        updatePresetName();
        refusedEntryIndex = entryIndex;
        askUser (Question::loadingProblem, "Problem loading preset", loaded.getErrorMessage());
        return;
    }

    refusedEntryIndex = -1;
    setCurrentPresetName (name);
}

void KorvelVelmoraAudioProcessorEditor::timerCallback()
{
    if (ownerProcessor == nullptr)
        return;

    // The faders too: a fader left where it was after a preset load or automation would show
    // a level the parameter no longer has, and the next touch would jump back to it.
    for (auto* control : controls())
        if (auto* parameter = parameterFor (control))
            control->setValue ((double) parameter->getValue(), juce::dontSendNotification);

    if (auto* bypass = ownerProcessor->bypassParam)
        powerButton.setToggleState (bypass->getValue() < 0.5f, juce::dontSendNotification);
}

void KorvelVelmoraAudioProcessorEditor::refreshPresetList()
{
    if (ownerProcessor == nullptr)
        return;

    if (presetComboBox.getNumItems() > 0)
        presetComboBox.clear (juce::sendNotificationAsync);

    refusedEntryIndex = -1;
    const auto folder = presetPaths.getPresetsFolder();

    if (folder.isEmpty())
        return;

    int itemId = 1;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File (folder), false,
                                                           "*" + PresetPaths::getPresetExtension(),
                                                           juce::File::findFiles))
    {
        // Only files that an entry leads back to are offered: a name that could not be typed
        // as a preset name (a control character, say), or the bare ".nmp", could be
        // neither loaded nor deleted from the list.
        const auto file = entry.getFile();
        const auto name = file.getFileNameWithoutExtension();

        if (PresetName::check (name).wasOk() && name + PresetPaths::getPresetExtension() == file.getFileName())
            presetComboBox.addItem (name, itemId++);
    }
}

void KorvelVelmoraAudioProcessorEditor::showMainMenu()
{
    juce::Component::SafePointer<KorvelVelmoraAudioProcessorEditor> safeThis (this);
    const int result = showMenu (mainMenu);

    // The host may have closed the window while the menu was open; the menu then returns 0.
    if (safeThis == nullptr)
        return;

    if (result == aboutItemId)
        aboutWindow.showCentredOn (this);
    else if (result == webPageItemId)
        openWebPage (juce::URL (webPageAddress));
}

juce::File KorvelVelmoraAudioProcessorEditor::presetFileFor (const juce::String& name) const
{
    return PresetName::fileFor (presetPaths.getPresetsFolder(), name);
}

void KorvelVelmoraAudioProcessorEditor::setCurrentPresetName (const juce::String& name)
{
    if (ownerProcessor == nullptr)
        return;

    const auto limited = PresetName::limitLength (name);
    const juce::ScopedLock lock (ownerProcessor->getCallbackLock());
    ownerProcessor->currentPresetName = limited;
}

void KorvelVelmoraAudioProcessorEditor::stepThroughPresets (int direction)
{
    const int n = presetComboBox.getNumItems();

    // With nothing to step to, the list and the name it shows stay as they are.
    if (n == 0)
        return;

    const int i = refusedEntryIndex >= 0 && refusedEntryIndex < n ? refusedEntryIndex
                                                                   : presetComboBox.getSelectedItemIndex();
    int next;

    if (direction < 0)
        next = i <= 0 ? n - 1 : i - 1;    // nothing selected counts as before the first entry
    else
        next = i == n - 1 ? 0 : i + 1;

    presetComboBox.setSelectedItemIndex (next, juce::sendNotificationAsync);
}

void KorvelVelmoraAudioProcessorEditor::deleteCurrentPreset()
{
    const auto name = presetComboBox.getText();

    if (name.isEmpty())
        return;

    // A name that is no preset file's name (one the host's project brought along, say) has
    // no file in the preset folder to delete, and must not reach one outside it.
    const auto file = presetFileFor (name);

    if (file == juce::File())
        return;

    juce::Component::SafePointer<KorvelVelmoraAudioProcessorEditor> safeThis (this);
    const bool confirmed = askUser (Question::deletePreset, "Delete Preset",
                                    "Are you sure you want to delete " + name + "?");

    if (safeThis == nullptr || ! confirmed)
        return;

    // When the file cannot be moved it stays where it is, listed and shown, and the user is
    // told why; nothing else changes.
    if (const auto trashed = moveToSystemTrash (file); trashed.failed())
    {
        askUser (Question::deletingProblem, "Problem deleting preset", trashed.getErrorMessage());
        return;
    }

    refreshPresetList();

    // The last preset is gone: no preset is current any more, so neither the list nor a host
    // project saved from now on names the deleted one.
    if (presetComboBox.getNumItems() == 0)
    {
        setCurrentPresetName ({});
        return;
    }

    presetComboBox.setSelectedItemIndex (0, juce::sendNotificationAsync);
}

void KorvelVelmoraAudioProcessorEditor::openSaveDialog()
{
    setPresetNameWindow.setPresetName (presetComboBox.getText());
    setPresetNameWindow.showCentredOn (this);
}

void KorvelVelmoraAudioProcessorEditor::showSavingProblem (const juce::String& reason)
{
    juce::Component::SafePointer<KorvelVelmoraAudioProcessorEditor> safeThis (this);
    askUser (Question::savingProblem, "Problem saving preset", reason);

    if (safeThis != nullptr)
        setPresetNameWindow.closeWindow();
}

void KorvelVelmoraAudioProcessorEditor::savePresetFromDialog()
{
    if (ownerProcessor == nullptr)
        return;

    const auto name = setPresetNameWindow.getPresetName();

    if (const auto check = PresetName::check (name); check.failed())
    {
        showSavingProblem (check.getErrorMessage());
        return;
    }

    const auto file = presetFileFor (name);

    if (file == juce::File())
    {
        const auto folder = presetPaths.getPresetsFolder();
        showSavingProblem (folder.isEmpty() ? juce::String ("The preset folder cannot be created.")
                                            : "The preset folder " + folder.quoted() + " cannot be used.");
        return;
    }

    juce::Component::SafePointer<KorvelVelmoraAudioProcessorEditor> safeThis (this);

    if (file.existsAsFile())
    {
        const bool overwrite = askUser (Question::overwritePreset, "Overwrite",
                                        "Are you sure you want to overwrite " + name + "?");

        // Declined: nothing is written and the dialog stays open with the name in it.
        if (safeThis == nullptr || ! overwrite)
            return;
    }

    const auto result = ownerProcessor->saveSettingsFile (file);

    if (result.failed())
    {
        showSavingProblem (result.getErrorMessage());
        return;
    }

    refreshPresetList();
    presetComboBox.setText (file.getFileNameWithoutExtension(), juce::dontSendNotification);

    // The saved preset is the current one, also when the list had no entry before and so
    // queued no selection that would make it so.
    setCurrentPresetName (name);
    setPresetNameWindow.closeWindow();
}

bool KorvelVelmoraAudioProcessorEditor::askUser (Question question, const juce::String& title, const juce::String& message)
{
    switch (question)
    {
        case Question::deletePreset:
            return juce::NativeMessageBox::showOkCancelBox (juce::AlertWindow::QuestionIcon, title, message,
                                                            nullptr, nullptr);

        case Question::overwritePreset:
        case Question::savingProblem:
            return juce::NativeMessageBox::showOkCancelBox (juce::AlertWindow::NoIcon, title, message);

        case Question::deletingProblem:
        case Question::loadingProblem:
            juce::NativeMessageBox::showMessageBox (juce::AlertWindow::NoIcon, title, message);
            return true;
    }

    return false;
}

int KorvelVelmoraAudioProcessorEditor::showMenu (juce::PopupMenu& menu)
{
    return menu.show();
}

void KorvelVelmoraAudioProcessorEditor::openWebPage (const juce::URL& page)
{
    page.launchInDefaultBrowser();
}

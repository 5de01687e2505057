/*
 * Maps names to the private members of KorvelVelmoraAudioProcessorEditor, through typed accessors
 * for single controls and through string lookup tables for the artwork and the laid-out controls,
 * so table-driven tests can loop over members by name. Every accessor returns a reference or
 * pointer into the editor passed in, valid only while that editor lives. The tables are built
 * afresh on each call, so their pointers always belong to the editor given to that call.
 */
#pragma once

#include "editor/KorvelVelmoraAudioProcessorEditor.h"

/** Lets tests reach the editor's members by name, the way the window's layout names them. */
struct KorvelVelmoraAudioProcessorEditorTestAccess
{
    using Editor = KorvelVelmoraAudioProcessorEditor;

    static juce::ComboBox& presetList (Editor& e)          { return e.presetComboBox; }
    static juce::PopupMenu& mainMenu (Editor& e)            { return e.mainMenu; }
    static myLookAndFeel& menuLookAndFeel (Editor& e)       { return e.menuLookAndFeel; }
    static AboutWindow& aboutWindow (Editor& e)             { return e.aboutWindow; }
    static SetPresetNameWindow& saveDialog (Editor& e)      { return e.setPresetNameWindow; }
    static PresetEditorWindow& presetsManager (Editor& e)   { return e.presetEditorWindow; }
    static juce::ImageComponent& backgroundView (Editor& e) { return e.backgroundView; }
    static KorvelVelmoraAudioProcessor* owner (Editor& e)   { return e.ownerProcessor; }

    static ImageButtonW& menuButton (Editor& e)             { return e.menuButton; }
    static ImageButtonW& prevButton (Editor& e)             { return e.prevPresetButton; }
    static ImageButtonW& nextButton (Editor& e)             { return e.nextPresetButton; }
    static ImageButtonW& saveButton (Editor& e)             { return e.savePresetButton; }
    static ImageButtonW& deleteButton (Editor& e)           { return e.deletePresetButton; }
    static ImageButtonW& powerButton (Editor& e)            { return e.powerButton; }

    static FilmStripSlider& sweepSlider (Editor& e)         { return e.sweepSlider; }
    static FilmStripSlider& feedbackSlider (Editor& e)      { return e.feedbackSlider; }
    static FilmStripSlider& pumpSlider (Editor& e)          { return e.pumpSlider; }
    static FilmStripSlider& envAttackSlider (Editor& e)     { return e.envAttackSlider; }
    static FilmStripSlider& envReleaseSlider (Editor& e)    { return e.envReleaseSlider; }
    static FilmStripSlider& envAmountSlider (Editor& e)     { return e.envAmountSlider; }
    static FilmStripSlider& wetSlider (Editor& e)           { return e.wetSlider; }
    static FilmStripSlider& drySlider (Editor& e)           { return e.drySlider; }

    /** The decoded artwork by member name, or nullptr for an unknown name. */
    static const juce::Image* image (Editor& e, const juce::String& name)
    {
        /* The lookup is linear and uses the first match; a member with no row here returns nullptr
           just like a misspelt name, so new artwork also needs a row. */
        const std::pair<const char*, const juce::Image*> images[] = {
            { "backgroundArt", &e.backgroundArt }, { "sweepStrip", &e.sweepStrip },
            { "feedbackStrip", &e.feedbackStrip }, { "pumpStrip", &e.pumpStrip },
            { "envAttackStrip", &e.envAttackStrip }, { "envReleaseStrip", &e.envReleaseStrip },
            { "envAmountStrip", &e.envAmountStrip }, { "faderStrip", &e.faderStrip },
            { "menuArt", &e.menuArt }, { "powerArt", &e.powerArt }, { "powerDownArt", &e.powerDownArt },
            { "prevArt", &e.prevArt }, { "prevDownArt", &e.prevDownArt },
            { "nextArt", &e.nextArt }, { "nextDownArt", &e.nextDownArt },
            { "saveArt", &e.saveArt }, { "saveDownArt", &e.saveDownArt },
            { "deleteArt", &e.deleteArt }, { "deleteDownArt", &e.deleteDownArt },
        };

        /* juce::String compares with the literal case-sensitively, so "BackgroundArt" finds
           nothing. */
        for (const auto& [imageName, imagePointer] : images)
            if (name == imageName)
                return imagePointer;

        return nullptr;
    }

    /** Every control over the background, by member name, in the order they are laid out. */
    static std::vector<std::pair<juce::String, juce::Component*>> controls (Editor& e)
    {
        /* Tests rely on this order, so a new control belongs at its place in the layout. The
           strings are member names, not the components' getName(). */
        return { { "menuButton", &e.menuButton }, { "prevPresetButton", &e.prevPresetButton },
                 { "nextPresetButton", &e.nextPresetButton }, { "savePresetButton", &e.savePresetButton },
                 { "deletePresetButton", &e.deletePresetButton }, { "powerButton", &e.powerButton },
                 { "presetComboBox", &e.presetComboBox },
                 { "wetSlider", &e.wetSlider }, { "drySlider", &e.drySlider },
                 { "sweepSlider", &e.sweepSlider }, { "feedbackSlider", &e.feedbackSlider },
                 { "pumpSlider", &e.pumpSlider }, { "envAttackSlider", &e.envAttackSlider },
                 { "envReleaseSlider", &e.envReleaseSlider }, { "envAmountSlider", &e.envAmountSlider } };
    }
};

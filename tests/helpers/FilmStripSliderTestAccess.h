/*
 * Hands tests live references to FilmStripSlider's private settings and menus, plus its private
 * handlers, so a test can flip the flags that switch the menus and status messages on and then
 * drive a choice without a real pop-up. Writing through a returned reference changes the slider
 * itself.
 */
#pragma once

#include "editor/FilmStripSlider.h"

/** Lets tests switch on the menus and status messages of a FilmStripSlider, which nothing in
    the product switches on, and reach its menu handling directly. */
struct FilmStripSliderTestAccess
{
    static int& statusMode (FilmStripSlider& s)                  { return s.statusMode; }
    static int& valueDisplayType (FilmStripSlider& s)            { return s.valueDisplayType; }
    static bool& randomizerMenuEnabled (FilmStripSlider& s)      { return s.randomizerMenuEnabled; }
    static bool& extraMenuEnabled (FilmStripSlider& s)           { return s.extraMenuEnabled; }
    static bool& midiLearnMenuEnabled (FilmStripSlider& s)       { return s.midiLearnMenuEnabled; }
    static bool& midiLearnMenuNeedsRebuild (FilmStripSlider& s)  { return s.midiLearnMenuNeedsRebuild; }
    /* Returned by value, so a test can read the lock state but not set it here. */
    static bool randomLocked (const FilmStripSlider& s)          { return s.randomizerLockMenu.isLocked(); }

    static juce::PopupMenu& randomizerMenu (FilmStripSlider& s)  { return s.randomizerLockMenu.getMenu(); }
    static juce::PopupMenu& midiLearnMenu (FilmStripSlider& s)   { return s.midiLearnMenu; }
    static juce::PopupMenu& extraMenu (FilmStripSlider& s)       { return s.extraMenu; }

    /* Runs the slider's own result handling directly, as a chosen menu item would. */
    static void handleMenuResult (FilmStripSlider& s, int result) { s.handleMenuResult (result); }
    static void sendValueStatus (FilmStripSlider& s)              { s.sendValueStatus(); }

    using MenuCallback = void (*) (int, FilmStripSlider*);
    /* These convert to a plain function pointer, so the callbacks must be static members taking
       the result and the slider. */
    static MenuCallback randomizerMenuCallback()                  { return &FilmStripSlider::randomizerMenuCallback; }
    static MenuCallback midiLearnMenuCallback()                   { return &FilmStripSlider::midiLearnMenuCallback; }
    static MenuCallback extraMenuCallback()                       { return &FilmStripSlider::extraMenuCallback; }
};

#pragma once

#include "editor/ImageButtonW.h"

/** Lets tests switch on the randomizer menu of an ImageButtonW, which nothing in the product
    switches on, and reach its menu handling directly. */
struct ImageButtonWTestAccess
{
    static bool& randomizerMenuEnabled (ImageButtonW& b)      { return b.randomizerMenuEnabled; }
    static bool randomLocked (const ImageButtonW& b)          { return b.randomizerLockMenu.isLocked(); }
    static juce::PopupMenu& randomizerMenu (ImageButtonW& b)  { return b.randomizerLockMenu.getMenu(); }

    static void handleMenuResult (ImageButtonW& b, int result) { b.handleMenuResult (result); }

    using MenuCallback = void (*) (int, ImageButtonW*);
    static MenuCallback menuCallback()                         { return &ImageButtonW::menuCallback; }
};

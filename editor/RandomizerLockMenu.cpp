/*
 * Builds the randomizer's lock pop-up menu with padlock icons and turns a chosen item into a
 * toggle of its own locked state or a "lockAll" or "unLockAll" action message. The constructor
 * adds only Lock Random; rebuild lays out the full menu after each toggle.
 */
#include "editor/RandomizerLockMenu.h"

#include "VelmoraArtwork.h"

namespace
{
    /** Decodes one of our embedded PNG images; an image that is not embedded gives a null one. */
    juce::Image decodeEmbeddedImage (const char* resourceName)
    {
        int size = 0;

        if (const auto* data = VelmoraArtwork::getNamedResource (resourceName, size))
            return juce::ImageFileFormat::loadFrom (data, (size_t) size);

        return {};
    }
}

RandomizerLockMenu::RandomizerLockMenu()
    : lockedIcon (decodeEmbeddedImage ("padlockClosed_png")),
      unlockedIcon (decodeEmbeddedImage ("padlockOpen_png"))
{
    menu.addItem (lockRandomItem, "Lock Random", true, false, unlockedIcon);
}

void RandomizerLockMenu::handleResult (int result, juce::ActionBroadcaster& broadcaster)
{
    switch (result)
    {
        case lockRandomItem:
        case unlockRandomItem:
            // Picking an item sets the state rather than flipping it, so picking Lock Random twice
            // stays locked.
            locked = (result == lockRandomItem);
            rebuild();
            break;

        case lockAllItem:
            broadcaster.sendActionMessage ("lockAll");
            break;

        case unlockAllItem:
            broadcaster.sendActionMessage ("unLockAll");
            break;

        // Any other result changes nothing.
        default:
            break;
    }
}

void RandomizerLockMenu::rebuild()
{
    // Cleared first so the toggle item replaces the old one instead of being added beside it.
    menu.clear();
    menu.addSectionHeader ("Randomizer");

    if (locked)
        menu.addItem (unlockRandomItem, "Unlock Random", true, false, lockedIcon);
    else
        menu.addItem (lockRandomItem, "Lock Random", true, false, unlockedIcon);

    menu.addSeparator();
    menu.addItem (lockAllItem, "Lock All", true, false);
    menu.addItem (unlockAllItem, "Unlock All", true, false);
}

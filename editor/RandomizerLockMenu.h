#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

/**
    The randomizer-lock menu that a control offers on a right-click or ctrl-click.

    It models one control's lock against the randomizer: the menu first offers only
    "Lock Random"; once an item of it is chosen it grows a "Randomizer" header, the lock item
    for the opposite state (with an open or closed padlock) and the "Lock All" and
    "Unlock All" items, which are passed on to the rest of the editor as action messages.
    Knobs and buttons share it so that both answer the menu in exactly the same way.
*/
class RandomizerLockMenu
{
public:
    /** The item ids of the menu; a control's other menus keep clear of them. */
    enum ItemId
    {
        lockRandomItem = 4,
        unlockRandomItem = 5,
        lockAllItem = 6,
        unlockAllItem = 7
    };

    /** Builds the unlocked menu offering only "Lock Random". */
    RandomizerLockMenu();

    /** Answers a chosen item: a lock item sets the lock and rebuilds the menu for the new
        state, "Lock All" and "Unlock All" send "lockAll" and "unLockAll" through the given
        broadcaster, and any other id is ignored. */
    void handleResult (int result, juce::ActionBroadcaster& broadcaster);

    /** The menu to show, as built for the current lock state. */
    juce::PopupMenu& getMenu() noexcept { return menu; }

    /** Whether this control is locked against the randomizer. */
    bool isLocked() const noexcept { return locked; }

private:
    void rebuild();

    juce::PopupMenu menu;
    bool locked = false;
    juce::Image lockedIcon;
    juce::Image unlockedIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizerLockMenu)
};

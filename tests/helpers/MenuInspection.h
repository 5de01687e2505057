#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

/** Ways to look at pop-up menus from tests: what a menu holds, and what is open on screen. */
namespace MenuInspection
{
    /** One line per entry of the menu's top level: "4 Lock Random", "header Randomizer",
        "separator"; an entry that is disabled or ticked says so, and an icon is named by
        what it shows: " [closed]" or " [open]" for our padlocks, " [icon]" for anything else. */
    std::vector<std::string> describe (const juce::PopupMenu& menu);

    /** The padlock icon suffix describe() gives for the closed or the open padlock, or an
        empty text while the padlock artwork is not embedded (items then carry no icon). */
    std::string padlockSuffix (bool closed);

    /** What describe() gives for a randomizer-lock menu that no item was chosen from yet. */
    std::vector<std::string> initialRandomizerMenu();

    /** What describe() gives for a randomizer-lock menu once an item was chosen from it, with
        the lock in the given state. */
    std::vector<std::string> fullRandomizerMenu (bool locked);

    /** The open pop-up menu as a component, or nullptr. */
    juce::Component* openMenu();

    /** Presses (with press) until a pop-up menu is open right after the press, releasing and
        closing what is left between attempts: an open menu closes by itself whenever another
        process on the display takes the input focus. Returns the open menu, with the press
        still held, or nullptr when no attempt left one open. */
    juce::Component* pressUntilMenuIsOpen (const std::function<void()>& press,
                                           const std::function<void()>& release,
                                           int attempts = 20);

    /** Presses (with press) and releases (with release) at once, and says whether the two took
        so little time that a menu the press opened cannot have taken the release as a choice.

        A menu opened at the pointer has its first item right under it, and JUCE's menu takes
        a release that it handles more than 250 ms after it opened, over an item, as the end of
        a press held on that item: it chooses the item. A loaded machine can stretch even a
        press and release sent one right after the other that far, and then the pair shows
        nothing about a quick click. */
    bool pressAndReleaseQuickly (const std::function<void()>& press, const std::function<void()>& release);

    /** Closes every open menu and lets the closing (and its callbacks) run. */
    void dismissAll();
}

#pragma once

#include "editor/RandomizerLockMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The button class of the editor (menu, preset and power buttons).

    A juce::ImageButton with all of the image button's drawing, states, toggling, clicks and
    listener calls, except that a right-click or ctrl-click never reaches the button: such a
    click neither presses, clicks nor toggles it. When the randomizer menu is enabled (it is
    off after construction) the click shows the randomizer-lock menu instead.
*/
class ImageButtonW : public juce::ImageButton,
                     public juce::ActionBroadcaster
{
public:
    /** Builds an unnamed button with the randomizer menu off and unlocked. */
    ImageButtonW();
    ~ImageButtonW() override;

    /** @internal */
    void mouseDown (const juce::MouseEvent& e) override;
    /** @internal */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** @internal */
    void mouseUp (const juce::MouseEvent& e) override;
    /** @internal */
    void focusGained (FocusChangeType cause) override;

private:
    friend struct ImageButtonWTestAccess;

    void handleMenuResult (int result);

    static void menuCallback (int result, ImageButtonW* button);

    bool randomizerMenuEnabled = false;
    RandomizerLockMenu randomizerLockMenu;

    // Set only while the press in progress went on to juce::Button::mouseDown. A press that was
    // taken over must not end in a click: dragging, or anything else that makes the button look
    // at the held mouse button, would otherwise put it down, and the release would click it.
    bool pressReachedButton = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageButtonW)
};

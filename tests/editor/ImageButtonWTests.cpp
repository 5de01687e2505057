/*
 * Tests ImageButtonW by driving it with simulated mouse presses. Left clicks, including those with
 * alt or shift, click and toggle as an ordinary JUCE button does. Right-button and ctrl presses
 * are absorbed: they cause no click, no state change and do not put the button down. When the
 * randomizer menu is switched on, those presses open a "Lock Random" menu instead. The fixture
 * gives the button three solid-colour state images, records every menu shown and dismisses any
 * that are left open. The last tests call the menu-result handler and the static callback directly
 * through the test-access helper, then check the lock state, the rebuilt menu and the action
 * messages sent.
 */
#include "editor/ImageButtonW.h"
#include "helpers/ImageButtonWTestAccess.h"
#include "helpers/ActionRecorder.h"
#include "helpers/MenuInspection.h"
#include "helpers/MessagePump.h"
#include "helpers/ShownMenuRecorder.h"
#include "helpers/SimulatedMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Access = ImageButtonWTestAccess;
using Lines = std::vector<std::string>;

namespace
{
    // Builds a 40x30 ARGB image filled with one colour, the same size as the button, so each state
    // image fills it exactly.
    juce::Image solidImage (juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, 40, 30, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    /** Counts what the button tells its listeners. */
    struct ButtonCounts : public juce::Button::Listener
    {
        // Adds itself as a listener on construction and removes itself on destruction. Declared
        // inside a test body, it goes before the fixture's button does, so the button never keeps
        // a dangling listener.
        explicit ButtonCounts (juce::Button& b) : button (b) { button.addListener (this); }
        ~ButtonCounts() override { button.removeListener (this); }

        void buttonClicked (juce::Button*) override       { ++clicks; }
        void buttonStateChanged (juce::Button*) override  { ++stateChanges; }

        juce::Button& button;
        int clicks = 0, stateChanges = 0;
    };

    /** Gives a button its three state images and size, as the editor sets up its buttons. */
    void setUpAsInTheEditor (ImageButtonW& button)
    {
        // By JUCE's argument order, the flags mean: do not resize to the image, rescale the images
        // with the button, and ignore proportions. Then come the normal, over and down images,
        // each at full opacity with no overlay colour.
        button.setImages (false, true, false,
                          solidImage (juce::Colours::grey), 1.0f, {},
                          solidImage (juce::Colours::white), 1.0f, {},
                          solidImage (juce::Colours::red), 1.0f, {});
        button.setSize (40, 30);
    }

    /** A button set up as the editor sets up its buttons. */
    struct ButtonFixture : public ::testing::Test
    {
        ButtonFixture()
        {
            setUpAsInTheEditor (button);
        }

        // Dismisses any menu still open, so none outlives the button or carries into the next
        // test.
        ~ButtonFixture() override
        {
            MenuInspection::dismissAll();
        }

        // The centre of the 40x30 button, in its own coordinates.
        const juce::Point<float> centre { 20.0f, 15.0f };
        // Collects each menu shown while the fixture lives, one list of item lines per menu.
        ShownMenuRecorder menus;
        ImageButtonW button;
    };

    // left and right are full modifier sets that hold a mouse button. alt, ctrl and shift are bare
    // flags, added to them with withFlags.
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto alt = juce::ModifierKeys::altModifier;
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
}

//==============================================================================
// Clicks with and without the right button, ctrl, alt and shift.

struct ClickCase
{
    // Each case sets whether clicking toggles and whether the mouse moves up to (3, 2) px before
    // release. It also gives the click count and toggle state expected at the end.
    const char* name;
    juce::ModifierKeys modifiers;
    bool togglesOnClick;
    bool dragsBeforeRelease;
    int clicks;
    bool toggledAfter;
};

// gtest prints a failing parameter through PrintTo; printing only the name keeps the output short.
static void PrintTo (const ClickCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonWClicks : public ButtonFixture,
                           public ::testing::WithParamInterface<ClickCase> {};

TEST_P (ImageButtonWClicks, AbsorbRightAndCtrlClicksOnly)
{
    const auto& c = GetParam();
    button.setClickingTogglesState (c.togglesOnClick);

    // Hovering first and pumping messages lets the button reach its "over" state before counts is
    // attached, so those changes are not counted.
    SimulatedMouse mouse (button);
    mouse.move (centre);
    MessagePump::run (20);

    // Hovering has made the button "over"; count only what the press and release do.
    ButtonCounts counts (button);

    mouse.press (centre, c.modifiers);

    // A drag of at most 3 px right and 2 px down stays well inside the button, so the release
    // still lands over it.
    if (c.dragsBeforeRelease)
    {
        mouse.drag (centre.translated (2.0f, 1.0f));
        mouse.drag (centre.translated (3.0f, 2.0f));
    }

    mouse.release (c.dragsBeforeRelease ? centre.translated (3.0f, 2.0f) : centre);
    MessagePump::run (20);

    EXPECT_EQ (counts.clicks, c.clicks) << c.name;
    EXPECT_EQ (button.getToggleState(), c.toggledAfter) << c.name;

    // An absorbed press must leave stateChanges at zero as well, because the button never went
    // into its down state.
    if (c.clicks == 0)
    {
        EXPECT_EQ (counts.stateChanges, 0) << c.name << ": an absorbed press must not even press the button down";
    }

    // This fixture never switches the randomizer menu on, so no press may show a menu.
    EXPECT_TRUE (menus.menus.empty()) << c.name << ": the menu is off";
}

// Alt and shift leave a left click ordinary. Any right-button or ctrl press gives zero clicks and
// leaves the toggle off, with or without a small drag.
INSTANTIATE_TEST_SUITE_P (Cases, ImageButtonWClicks, ::testing::Values (
    ClickCase { "plain_click", left, false, false, 1, false },
    ClickCase { "plain_click_toggles", left, true, false, 1, true },
    ClickCase { "alt_click_is_ordinary", left.withFlags (alt), true, false, 1, true },
    ClickCase { "shift_click_is_ordinary", left.withFlags (shift), true, false, 1, true },
    ClickCase { "plain_click_with_small_drag", left, true, true, 1, true },
    ClickCase { "right_click_is_absorbed", right, true, false, 0, false },
    ClickCase { "ctrl_click_is_absorbed", left.withFlags (ctrl), true, false, 0, false },
    ClickCase { "right_click_with_alt_is_absorbed", right.withFlags (alt), true, false, 0, false },
    ClickCase { "right_click_with_small_drag_is_absorbed", right, true, true, 0, false },
    ClickCase { "ctrl_click_with_small_drag_is_absorbed", left.withFlags (ctrl), true, true, 0, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST_F (ButtonFixture, LiveStateDecidesEvenWhenTheEventLacksCtrl)
{
    button.setClickingTogglesState (true);
    SimulatedMouse mouse (button);
    ButtonCounts counts (button);

    // The event itself carries only the left button, while the third argument, the live modifier
    // state, shows ctrl. The live state alone must be enough to absorb the press.
    mouse.press (centre, left, left.withFlags (ctrl));
    mouse.release (centre);
    MessagePump::run (20);

    EXPECT_EQ (counts.clicks, 0);
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (ButtonFixture, AQuickRightClickCountsByItsEventWhenTheLiveStateShowsNone)
{
    // Press and release a few microseconds apart: by the time the press is handled, the live
    // state no longer shows the right button; only the event still does.
    for (const auto& eventModifiers : { right, left.withFlags (ctrl) })
    {
        button.setClickingTogglesState (true);
        // Starting toggled on shows that an absorbed press leaves the state as it is, rather than
        // switching it off.
        button.setToggleState (true, juce::dontSendNotification);
        SimulatedMouse mouse (button);
        mouse.move (centre);
        MessagePump::run (20);
        ButtonCounts counts (button);

        // The live modifiers are empty, so only the event shows the right button or ctrl. That
        // must still keep the button from going down.
        mouse.press (centre, eventModifiers, {});
        EXPECT_FALSE (button.isDown());
        mouse.release (centre);
        MessagePump::run (20);

        EXPECT_EQ (counts.clicks, 0);
        EXPECT_EQ (counts.stateChanges, 0);
        EXPECT_TRUE (button.getToggleState());
    }
}

TEST_F (ButtonFixture, TakenOverPressEndsWithoutAClickWhateverHappensMeanwhile)
{
    button.setClickingTogglesState (true);
    SimulatedMouse mouse (button);
    ButtonCounts counts (button);

    mouse.press (centre, right);

    // Anything that makes the button look at the mouse while the right button is held (here a
    // change of enablement) puts it down; the release must still not click.
    mouse.pointAt (centre);
    button.setEnabled (false);
    button.setEnabled (true);
    // Confirms the button really went down, so the release below tests a down button and not an
    // untouched one.
    ASSERT_TRUE (button.isDown());

    mouse.release (centre);
    MessagePump::run (20);

    EXPECT_EQ (counts.clicks, 0);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_FALSE (button.isDown());
}

// Three right clicks leave the switch on and count nothing. The plain click that follows then
// turns it off and counts one, showing that absorbed presses leave nothing half-pressed behind.
TEST_F (ButtonFixture, PowerSwitchKeepsItsStateThroughRightClicks)
{
    button.setClickingTogglesState (true);
    button.setToggleState (true, juce::dontSendNotification);
    SimulatedMouse mouse (button);
    ButtonCounts counts (button);

    for (int i = 0; i < 3; ++i)
        mouse.click (centre, right);

    MessagePump::run (20);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (counts.clicks, 0);

    // A plain click after them still works.
    mouse.click (centre, left);
    MessagePump::run (20);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (counts.clicks, 1);
}

//==============================================================================
// The randomizer-lock menu.

struct ButtonMenuCase { const char* name; bool enabled; juce::ModifierKeys modifiers; Lines shown; };

static void PrintTo (const ButtonMenuCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonWMenu : public ::testing::TestWithParam<ButtonMenuCase> {};

TEST_P (ImageButtonWMenu, OpensOnlyWhenEnabledAndNeverClicks)
{
    const auto& c = GetParam();
    const juce::Point<float> centre { 20.0f, 15.0f };
    // An empty shown list means no menu at all; otherwise exactly one menu with those lines is
    // expected.
    const std::vector<Lines> expected = c.shown.empty() ? std::vector<Lines>() : std::vector<Lines> { c.shown };
    auto dismissingJudged = false;

    // Each try gets a button of its own, as one the machine slowed down may have had its
    // menu item chosen.
    for (int attempt = 0; attempt < 20 && ! dismissingJudged; ++attempt)
    {
        // The recorder and button are fresh on each attempt, so a choice made on one try cannot
        // leak into the next.
        ShownMenuRecorder menus;
        ImageButtonW button;
        setUpAsInTheEditor (button);
        // Writes the button's private menu switch through the test-access helper.
        Access::randomizerMenuEnabled (button) = c.enabled;
        button.setClickingTogglesState (true);

        SimulatedMouse mouse (button);
        ButtonCounts counts (button);

        // The result tells whether press and release came close enough together. Only then can an
        // unlocked state be put down to dismissal rather than to the menu having time to take a
        // choice.
        const auto quick = MenuInspection::pressAndReleaseQuickly ([&] { mouse.press (centre, c.modifiers); },
                                                                   [&] { mouse.release (centre); });
        MenuInspection::dismissAll();

        EXPECT_EQ (menus.menus, expected) << c.name;
        EXPECT_EQ (counts.clicks, 0) << c.name;
        EXPECT_FALSE (button.getToggleState()) << c.name;

        // For the "off" cases no menu is shown, so the first attempt already decides and the loop
        // stops. For the "on" cases, attempts repeat, up to 20, until one press and release is
        // quick.
        dismissingJudged = quick || menus.menus.empty();

        if (dismissingJudged)
        {
            EXPECT_FALSE (Access::randomLocked (button)) << c.name << ": dismissing chooses nothing";
        }
    }

    EXPECT_TRUE (dismissingJudged) << c.name << ": no press and release came quickly enough to tell";
}

INSTANTIATE_TEST_SUITE_P (Cases, ImageButtonWMenu, ::testing::Values (
    ButtonMenuCase { "off_right", false, right, {} },
    ButtonMenuCase { "off_ctrl", false, left.withFlags (ctrl), {} },
    ButtonMenuCase { "on_right", true, right, { "Lock Random" } },
    ButtonMenuCase { "on_ctrl", true, left.withFlags (ctrl), { "Lock Random" } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Alt is not one of the menu's triggers, so even with the menu on this is a single ordinary click
// and no menu opens.
TEST_F (ButtonFixture, AltClickWithTheMenuOnIsAnOrdinaryClick)
{
    Access::randomizerMenuEnabled (button) = true;
    SimulatedMouse mouse (button);
    ButtonCounts counts (button);

    mouse.click (centre, left.withFlags (alt));
    MessagePump::run (20);

    EXPECT_EQ (counts.clicks, 1);
    EXPECT_TRUE (menus.menus.empty());
}

TEST_F (ButtonFixture, ChoosingFromTheOpenMenuLocksTheRandomizer)
{
    Access::randomizerMenuEnabled (button) = true;
    SimulatedMouse mouse (button);

    auto* menu = MenuInspection::pressUntilMenuIsOpen ([&] { mouse.press (centre, right); },
                                                       [&] { mouse.release (centre); });
    ASSERT_NE (menu, nullptr);

    // Down highlights the menu's first item and return chooses it. By the menu cases, that item is
    // "Lock Random".
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    mouse.release (centre);
    MenuInspection::dismissAll();

    EXPECT_TRUE (Access::randomLocked (button));
}

TEST (ImageButtonW, DeletedWhileItsMenuIsOpenIgnoresTheLateAnswer)
{
    juce::Component parent;
    parent.setSize (100, 100);
    auto button = std::make_unique<ImageButtonW>();
    button->setBounds (10, 10, 40, 30);
    parent.addAndMakeVisible (*button);
    Access::randomizerMenuEnabled (*button) = true;

    // The mouse works in parent coordinates: (30, 25) minus the button's origin (10, 10) gives
    // (20, 15), the button's centre.
    SimulatedMouse mouse (parent);
    const juce::Point<float> inButton { 30.0f, 25.0f };

    // The SafePointer turns null if the menu deletes itself when the button goes, which is why the
    // keys are sent only if it still exists.
    juce::Component::SafePointer<juce::Component> menu (
        MenuInspection::pressUntilMenuIsOpen ([&] { mouse.press (inButton, right); },
                                              [&] { mouse.release (inButton); }));
    ASSERT_NE (menu, nullptr);

    // The button goes while its menu is open; then "Lock Random" is chosen.
    button.reset();

    if (menu != nullptr)
    {
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    mouse.release (inButton);
    MenuInspection::dismissAll();

    // No menu may be left open once the late choice and the release have been handled.
    EXPECT_EQ (MenuInspection::openMenu(), nullptr);
}

struct ButtonMenuResultCase
{
    const char* name;
    // results are fed in order to the menu handler. fullMenu picks which menu description must
    // match, and messages lists the action messages expected.
    std::vector<int> results;
    bool locked;
    bool fullMenu;
    Lines messages;
};

static void PrintTo (const ButtonMenuResultCase& c, std::ostream* os) { *os << c.name; }

class ImageButtonWMenuResults : public ::testing::TestWithParam<ButtonMenuResultCase> {};

TEST_P (ImageButtonWMenuResults, ChangeTheLockStateAndTheMenu)
{
    const auto& c = GetParam();
    ImageButtonW button;
    ActionRecorder log (button);

    // Calls the handler directly, with no menu shown, as if each id had been chosen.
    for (const int result : c.results)
        Access::handleMenuResult (button, result);

    EXPECT_EQ (Access::randomLocked (button), c.locked) << c.name;
    // After result 4 the menu becomes the full one for the current lock state. Results 6 and the
    // unknown ids leave the initial menu. For example, {4, 5} ends unlocked with the full menu
    // showing.
    EXPECT_EQ (MenuInspection::describe (Access::randomizerMenu (button)), c.fullMenu ? MenuInspection::fullRandomizerMenu (c.locked) : MenuInspection::initialRandomizerMenu()) << c.name;
    EXPECT_EQ (log.received (c.messages.size()), c.messages) << c.name;
}

// Per the cases: 4 locks, 5 unlocks, 6 sends "lockAll" without changing the lock, 7 sends
// "unLockAll" and keeps the lock. Any other id does nothing.
INSTANTIATE_TEST_SUITE_P (Cases, ImageButtonWMenuResults, ::testing::Values (
    ButtonMenuResultCase { "as_built", {}, false, false, {} },
    ButtonMenuResultCase { "lock", { 4 }, true, true, {} },
    ButtonMenuResultCase { "lock_then_unlock", { 4, 5 }, false, true, {} },
    ButtonMenuResultCase { "unlock_all_keeps_the_lock", { 4, 7 }, true, true, { "unLockAll" } },
    ButtonMenuResultCase { "lock_all_keeps_the_state", { 6 }, false, false, { "lockAll" } },
    ButtonMenuResultCase { "other_ids_do_nothing", { 1, 2, 3, 8, 0, -4 }, false, false, {} }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (ImageButtonW, MenuCallbackPassesOnAChoiceToALiveButtonOnly)
{
    const auto callback = Access::menuCallback();
    ImageButtonW button;

    // Result 0 must change neither the lock nor the menu.
    callback (0, &button);
    EXPECT_FALSE (Access::randomLocked (button));
    EXPECT_EQ (MenuInspection::describe (Access::randomizerMenu (button)), MenuInspection::initialRandomizerMenu());

    // A null button must be ignored without effect, and the live button must stay unlocked.
    callback (4, nullptr);

    callback (4, &button);
    EXPECT_TRUE (Access::randomLocked (button));
}

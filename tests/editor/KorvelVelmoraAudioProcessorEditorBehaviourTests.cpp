/*
 * Tests the plug-in editor's behaviour through a real desktop window and a recorder of what the
 * host hears. Dragging or double-clicking each slider must reach its parameter inside exactly one
 * host gesture. Deleting the editor mid-drag must still end each begun gesture once. The tests
 * also check that automation and preset loads show on the controls without echoing to the host,
 * and that the power switch mirrors bypass. They check that the logo opens the main menu and its
 * choices are carried out, that dialogs get their own native modal windows, and that the
 * destructor closes them. EditorBehaviour owns a temporary home, the processor and a
 * ScriptedEditor built on demand, and deletes the editor before the processor.
 */
#include "helpers/HostListenerRecorder.h"
#include "helpers/ImageRegion.h"
#include "helpers/KorvelVelmoraAudioProcessorEditorTestAccess.h"
#include "helpers/MessagePump.h"
#include "helpers/ScriptedEditor.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace
{
    using Access = KorvelVelmoraAudioProcessorEditorTestAccess;
    using Kind = HostListenerRecorder::Kind;

    /**
        Shows a component as a window at the screen's top-left corner and feeds it mouse
        events through that window, so they take JUCE's whole path (hit testing, click
        counting, drags) as a user's do. The real pointer is moved to each press, because
        JUCE asks the window system whether the pointer is still over a button.
    */
    class WindowMouse
    {
    public:
        // Waits up to 2000 ms for the window to show, then pumps 50 ms more so it is settled
        // before any event is sent.
        explicit WindowMouse (juce::Component& windowToUse) : window (windowToUse)
        {
            window.setTopLeftPosition (0, 0);
            window.setVisible (true);
            window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            MessagePump::runUntil ([this] { return window.isShowing(); }, 2000);
            MessagePump::run (50);
        }

        ~WindowMouse()
        {
            if (window.isOnDesktop())
                window.removeFromDesktop();
        }

        // Moves the clock on by 1000 ms, so this press never counts as a second click of the
        // previous one. It then sends a buttonless move and a left-button press at the same spot.
        void press (juce::Point<float> p)
        {
            time += 1000;
            juce::Desktop::setMousePosition (window.localPointToGlobal (p).roundToInt());
            MessagePump::run (10);
            send (p, {});
            send (p, juce::ModifierKeys::leftButtonModifier);
        }

        // Each drag step moves the clock on by 20 ms and keeps the left button held.
        void drag (juce::Point<float> p)
        {
            time += 20;
            send (p, juce::ModifierKeys::leftButtonModifier);
        }

        void release (juce::Point<float> p)
        {
            time += 20;
            send (p, {});
        }

        void click (juce::Point<float> p)
        {
            press (p);
            release (p);
            MessagePump::run (20);
        }

        /** Two clicks close enough in time and place to count as a double-click. */
        void doubleClick (juce::Point<float> p)
        {
            // The second press comes only 50 ms after the first release and at the same point, so
            // it counts as the second click of a double-click.
            press (p);
            release (p);
            time += 50;
            send (p, juce::ModifierKeys::leftButtonModifier);
            release (p);
            MessagePump::run (20);
        }

    private:
        // Every event goes to the peer with the synthetic time. Modifiers holding the left button
        // mean down and empty ones mean up, so the peer itself works out press, drag or release
        // from the change.
        void send (juce::Point<float> p, juce::ModifierKeys modifiers)
        {
            if (auto* peer = window.getPeer())
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, modifiers,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, time);
            else
                ADD_FAILURE() << "the window is not on the desktop";
        }

        juce::Component& window;
        // Starts at the real clock and from then on only moves forward by the steps above.
        juce::int64 time = juce::Time::currentTimeMillis();
    };

    /** Whether every value change the host heard of lies inside an open gesture of its parameter. */
    bool changesLieInsideGestures (const HostListenerRecorder& host)
    {
        // Counts open gestures per parameter. A change while the count is at or below zero fails,
        // and so does any count not back to zero at the end. For example: begin, change, end
        // passes; change, begin, end fails; begin, begin, end leaves 1 and fails.
        std::map<int, int> open;

        for (const auto& e : host.events)
        {
            if (e.kind == Kind::gestureBegin)
                ++open[e.parameterIndex];
            else if (e.kind == Kind::gestureEnd)
                --open[e.parameterIndex];
            else if (e.kind == Kind::valueChanged && open[e.parameterIndex] <= 0)
                return false;
        }

        for (const auto& [index, count] : open)
            if (count != 0)
                return false;

        return true;
    }

    class EditorBehaviour : public ::testing::Test
    {
    protected:
        ~EditorBehaviour() override
        {
            // The editor is deleted first, as it works on the processor.
            editor.reset();
            processor.reset();
        }

        // Building on demand lets a test set parameters first, so the editor starts from them.
        ScriptedEditor& build()
        {
            editor = std::make_unique<ScriptedEditor> (processor.get());
            return *editor;
        }

        TemporaryHome home;
        std::unique_ptr<KorvelVelmoraAudioProcessor> processor = std::make_unique<KorvelVelmoraAudioProcessor>();
        std::unique_ptr<ScriptedEditor> editor;
    };

    struct ControlCase
    {
        // A function that fetches the slider from the editor, the index of its parameter in
        // getParameters, and a label used in test names.
        FilmStripSlider& (*control) (KorvelVelmoraAudioProcessorEditor&);
        int parameterIndex;
        const char* label;
    };

    const ControlCase controlCases[] = {
        { &Access::sweepSlider,      0, "sweepSlider" },
        { &Access::feedbackSlider,   1, "feedbackSlider" },
        { &Access::pumpSlider,       2, "pumpSlider" },
        { &Access::envAttackSlider,  3, "envAttackSlider" },
        { &Access::envReleaseSlider, 4, "envReleaseSlider" },
        { &Access::envAmountSlider,  5, "envAmountSlider" },
        { &Access::wetSlider,        7, "wetSlider" },
        { &Access::drySlider,        8, "drySlider" },
    };

    class EditorControlDrag : public EditorBehaviour,
                              public ::testing::WithParamInterface<ControlCase> {};
}

TEST_P (EditorControlDrag, ADragReachesItsParameterInsideOneGesture)
{
    auto& e = build();
    auto& slider = GetParam().control (e);
    auto* parameter = processor->getParameters()[GetParam().parameterIndex];
    ASSERT_NE (parameter, nullptr);
    WindowMouse mouse (e);
    HostListenerRecorder host (*processor);

    const double before = slider.getValue();
    // Eight steps of 6 px move the mouse 48 px in total, away from whichever end the value is
    // nearer.
    const float step = before > 0.5 ? 6.0f : -6.0f;   // toward the middle: down lowers, up raises
    const auto start = slider.getBounds().getCentre().toFloat();

    mouse.press (start);

    // The value pop-up must exist while the button is held, and must sit inside the editor.
    auto* popup = slider.getCurrentPopupDisplay();
    ASSERT_NE (popup, nullptr) << "no value pop-up while dragging";
    EXPECT_EQ (popup->getParentComponent(), &e);

    for (int i = 1; i <= 8; ++i)
        mouse.drag (start + juce::Point<float> (0.0f, step * (float) i));

    mouse.release (start + juce::Point<float> (0.0f, step * 8.0f));
    MessagePump::run (30);

    EXPECT_NE (slider.getValue(), before);
    EXPECT_FLOAT_EQ (parameter->getValue(), (float) slider.getValue());
    EXPECT_EQ (host.count (Kind::gestureBegin), 1) << host.describe();
    EXPECT_EQ (host.count (Kind::gestureEnd), 1) << host.describe();
    EXPECT_EQ (host.count (Kind::gestureBegin, GetParam().parameterIndex), 1) << host.describe();
    EXPECT_GT (host.count (Kind::valueChanged, GetParam().parameterIndex), 0) << host.describe();
    // Every value change the host heard belongs to this slider's parameter, so the drag touched no
    // other.
    EXPECT_EQ (host.count (Kind::valueChanged), host.count (Kind::valueChanged, GetParam().parameterIndex)) << host.describe();
    EXPECT_FLOAT_EQ (host.lastValue (GetParam().parameterIndex), (float) slider.getValue());
    EXPECT_TRUE (changesLieInsideGestures (host)) << host.describe();

    // Dragging moves in whole steps of the control.
    EXPECT_NEAR (slider.getValue() * 100.0, std::round (slider.getValue() * 100.0), 1.0e-9);
}

TEST_P (EditorControlDrag, DoubleClickReturnsToTheDefaultLikeADrag)
{
    auto* parameter = processor->getParameters()[GetParam().parameterIndex];
    ASSERT_NE (parameter, nullptr);
    // Set before the editor is built, so the slider starts from 0.3.
    parameter->setValue (0.3f);

    auto& e = build();
    auto& slider = GetParam().control (e);
    WindowMouse mouse (e);
    HostListenerRecorder host (*processor);

    mouse.doubleClick (slider.getBounds().getCentre().toFloat());

    EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue());
    EXPECT_FLOAT_EQ (host.lastValue (GetParam().parameterIndex), parameter->getDefaultValue()) << host.describe();
    EXPECT_TRUE (changesLieInsideGestures (host)) << host.describe();
}

INSTANTIATE_TEST_SUITE_P (Controls, EditorControlDrag, ::testing::ValuesIn (controlCases),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

namespace
{
    /** When the host closes the window, in a drag on a control. */
    enum class Closing
    {
        afterRelease,   ///< the drag is over
        whileHeld       ///< the button is still down
    };

    void PrintTo (const ControlCase& c, std::ostream* os)  { *os << c.label; }
    void PrintTo (Closing closing, std::ostream* os)        { *os << (closing == Closing::whileHeld ? "while held" : "after the release"); }

    class EditorClosedDuringDrag : public EditorBehaviour,
                                   public ::testing::WithParamInterface<std::tuple<ControlCase, Closing>> {};
}

TEST_P (EditorClosedDuringDrag, EachGestureBegunEndsOnce)
{
    const auto& [control, closing] = GetParam();
    const auto index = control.parameterIndex;
    auto& e = build();

    // The host's window holds the editor, as a plug-in wrapper does, and stays when the editor goes.
    juce::Component hostWindow;
    // The host window is sized to the editor, so the editor fills it and the mouse lands on the
    // same spots.
    hostWindow.setSize (e.getWidth(), e.getHeight());
    hostWindow.addAndMakeVisible (e);
    WindowMouse mouse (hostWindow);
    HostListenerRecorder host (*processor);

    auto& slider = control.control (e);
    const float step = slider.getValue() > 0.5 ? 6.0f : -6.0f;
    const auto start = slider.getBounds().getCentre().toFloat();
    const auto end = start + juce::Point<float> (0.0f, step * 5.0f);

    mouse.press (start);

    for (int i = 1; i <= 5; ++i)
        mouse.drag (start + juce::Point<float> (0.0f, step * (float) i));

    if (closing == Closing::afterRelease)
    {
        mouse.release (end);
        MessagePump::run (30);
    }

    // By now a gesture is open and values have reached the host. In the while-held case the button
    // is still down.
    ASSERT_EQ (host.count (Kind::gestureBegin, index), 1) << host.describe();
    ASSERT_GT (host.count (Kind::valueChanged, index), 0) << host.describe();

    // Deleting the editor must end the gesture if it is still open. In the after-release case it
    // has already ended, so either way the count is exactly one.
    editor.reset();
    EXPECT_EQ (host.count (Kind::gestureEnd, index), 1) << "once the editor was gone: " << host.describe();

    // The button comes up over the host's window, where the editor was.
    if (closing == Closing::whileHeld)
        mouse.release (end);

    // Pumping after the late release shows that nothing begins or ends another gesture.
    MessagePump::run (50);

    EXPECT_EQ (host.count (Kind::gestureBegin), 1) << host.describe();
    EXPECT_EQ (host.count (Kind::gestureEnd), 1) << host.describe();
    EXPECT_EQ (host.count (Kind::gestureEnd, index), 1) << host.describe();
    EXPECT_TRUE (changesLieInsideGestures (host)) << host.describe();
}

// Eight controls times two closings gives sixteen cases, named like "sweepSliderWhileHeld".
INSTANTIATE_TEST_SUITE_P (Controls, EditorClosedDuringDrag,
                          ::testing::Combine (::testing::ValuesIn (controlCases),
                                              ::testing::Values (Closing::afterRelease, Closing::whileHeld)),
                          [] (const auto& testCase)
                          {
                              return std::string (std::get<0> (testCase.param).label)
                                   + (std::get<1> (testCase.param) == Closing::whileHeld ? "WhileHeld" : "AfterRelease");
                          });

TEST_F (EditorBehaviour, TheLeftFaderDrivesWetAndTheRightOneDry)
{
    auto& e = build();
    WindowMouse mouse (e);

    const auto dragDown = [&] (juce::Component& fader)
    {
        const auto start = fader.getBounds().getCentre().toFloat();
        mouse.press (start);
        // A 25 px drag down lowers the fader from where it stood.
        mouse.drag (start + juce::Point<float> (0.0f, 25.0f));
        mouse.release (start + juce::Point<float> (0.0f, 25.0f));
    };

    dragDown (Access::wetSlider (e));
    EXPECT_LT (processor->wetParam->getValue(), 1.0f);
    EXPECT_EQ (processor->dryParam->getValue(), 1.0f);
    // The wet fader sits in the left half of the editor.
    EXPECT_LT (Access::wetSlider (e).getBounds().getX(), e.getWidth() / 2);

    const float wet = processor->wetParam->getValue();
    dragDown (Access::drySlider (e));
    EXPECT_LT (processor->dryParam->getValue(), 1.0f);
    // Dragging the dry fader must leave wet exactly as the first drag left it.
    EXPECT_EQ (processor->wetParam->getValue(), wet);
}

TEST_F (EditorBehaviour, AutomationShowsOnEveryControl)
{
    auto& e = build();
    HostListenerRecorder host (*processor);
    // One value per parameter, in index order. The 1.0 turns the power switch off, which per the
    // bypass cases is how a value of 0.5 or more shows.
    const float automated[] = { 0.81f, 0.72f, 0.63f, 0.54f, 0.45f, 0.36f, 1.0f, 0.2f, 0.3f };
    ASSERT_EQ (processor->getParameters().size(), (int) std::size (automated));

    for (int i = 0; i < 9; ++i)
        processor->getParameters()[i]->setValue (automated[i]);

    // The timer runs every 66 ms; a few periods are allowed for a busy machine.
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! Access::powerButton (e).getToggleState(); }, 1000));
    // The power switch going off shows the editor's timer has run at least once. The extra 150 ms
    // covers more than two further 66 ms periods.
    MessagePump::run (150);

    // Each slider shows its value rounded to hundredths. For example, wet at index 7 is set to 0.2
    // and must read 0.2.
    for (const auto& c : controlCases)
        EXPECT_DOUBLE_EQ (c.control (e).getValue(), std::round (automated[c.parameterIndex] * 100.0) / 100.0) << c.label;

    // Showing automation tells the host nothing back, and leaves the values as they are.
    EXPECT_TRUE (host.events.empty()) << host.describe();
    // Wet and dry are indices 7 and 8 in the list, set to 0.2 and 0.3.
    EXPECT_FLOAT_EQ (processor->wetParam->getValue(), 0.2f);
    EXPECT_FLOAT_EQ (processor->dryParam->getValue(), 0.3f);
}

TEST_F (EditorBehaviour, AFaderDraggedAfterAutomationStartsFromTheAutomatedValue)
{
    auto& e = build();
    WindowMouse mouse (e);

    processor->wetParam->setValue (0.2f);
    // Waits until the timer has moved the fader to the automated value before dragging.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return Access::wetSlider (e).getValue() == 0.2; }, 1000));

    HostListenerRecorder host (*processor);
    const auto start = Access::wetSlider (e).getBounds().getCentre().toFloat();
    mouse.press (start);
    // Ten pixels up raises the value by a little.
    mouse.drag (start + juce::Point<float> (0.0f, -10.0f));
    mouse.release (start + juce::Point<float> (0.0f, -10.0f));

    // Up a little from where automation left it, never back near the old 0 dB position.
    EXPECT_GT (processor->wetParam->getValue(), 0.2f);
    EXPECT_LT (processor->wetParam->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (processor->wetParam->getValue(), (float) Access::wetSlider (e).getValue());
    EXPECT_TRUE (changesLieInsideGestures (host)) << host.describe();
}

TEST_F (EditorBehaviour, AFaderDraggedAfterAPresetLoadStartsFromTheLoadedValue)
{
    auto& e = build();
    WindowMouse mouse (e);

    // The preset goes under the temporary home directory, so the test writes nowhere else.
    const auto preset = juce::File (home.getPath()).getChildFile ("Quieter.nmp");
    processor->dryParam->setValue (0.76f);
    ASSERT_TRUE (processor->saveSettingsFile (preset).wasOk());
    // Saved at 0.76, then set back to 1.0, so loading the preset makes a visible change.
    processor->dryParam->setValue (1.0f);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return Access::drySlider (e).getValue() == 1.0; }, 1000));

    processor->loadSettingsFile (preset.getFullPathName());
    ASSERT_TRUE (MessagePump::runUntil ([&] { return Access::drySlider (e).getValue() == 0.76; }, 1000));

    const auto start = Access::drySlider (e).getBounds().getCentre().toFloat();
    mouse.press (start);
    mouse.drag (start + juce::Point<float> (0.0f, 10.0f));
    mouse.release (start + juce::Point<float> (0.0f, 10.0f));

    // Dragging 10 px down from 0.76 must land between 0.5 and 0.76, so the drag started from the
    // loaded value.
    EXPECT_LT (processor->dryParam->getValue(), 0.76f);
    EXPECT_GT (processor->dryParam->getValue(), 0.5f);
}

// value is the bypass set while the editor runs, and on is whether the power switch must then show
// on.
struct BypassShown { float value; bool on; const char* label; };

class EditorPowerDisplay : public EditorBehaviour,
                           public ::testing::WithParamInterface<BypassShown> {};

TEST_P (EditorPowerDisplay, BypassAutomationShowsOnThePowerSwitch)
{
    // The bypass starts at the opposite of what is expected. For example, "belowHalf" starts at
    // 1.0 with the switch off, and 0.49 must then turn it on.
    processor->bypassParam->setValue (GetParam().on ? 1.0f : 0.0f);
    auto& e = build();
    auto& power = Access::powerButton (e);
    ASSERT_NE (power.getToggleState(), GetParam().on);

    processor->bypassParam->setValue (GetParam().value);
    EXPECT_TRUE (MessagePump::runUntil ([&] { return power.getToggleState() == GetParam().on; }, 1000));
}

INSTANTIATE_TEST_SUITE_P (Values, EditorPowerDisplay,
                          ::testing::Values (BypassShown { 0.0f, true, "zero" },
                                             BypassShown { 0.49f, true, "belowHalf" },
                                             BypassShown { 0.5f, false, "half" },
                                             BypassShown { 1.0f, false, "one" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

// A click turns the switch off and sets bypass to 1.0; a second click turns it on again and sets
// 0.0. The host hears no gesture or change either time.
TEST_F (EditorBehaviour, PowerSwitchSetsTheBypassWithoutTellingTheHost)
{
    auto& e = build();
    auto& power = Access::powerButton (e);
    WindowMouse mouse (e);
    HostListenerRecorder host (*processor);
    const auto centre = power.getBounds().getCentre().toFloat();

    mouse.click (centre);
    EXPECT_FALSE (power.getToggleState());
    EXPECT_EQ (processor->bypassParam->getValue(), 1.0f);
    EXPECT_TRUE (processor->isBypassed());

    mouse.click (centre);
    EXPECT_TRUE (power.getToggleState());
    EXPECT_EQ (processor->bypassParam->getValue(), 0.0f);
    EXPECT_FALSE (processor->isBypassed());

    MessagePump::run (150);   // the timer keeps what the click set
    EXPECT_TRUE (power.getToggleState());
    EXPECT_TRUE (host.events.empty()) << host.describe();
}

namespace
{
    struct MenuCase { int choice; bool aboutShown; bool pageOpened; const char* label; };

    class EditorMainMenu : public EditorBehaviour,
                           public ::testing::WithParamInterface<MenuCase> {};
}

TEST_P (EditorMainMenu, MenuChoiceIsCarriedOut)
{
    auto& e = build();
    WindowMouse mouse (e);
    // ScriptedEditor answers the menu with this choice. Per the cases, 10 opens the web page, 205
    // shows the About window modally, and 0 does neither.
    e.menuChoices = { GetParam().choice };

    mouse.click (Access::menuButton (e).getBounds().getCentre().toFloat());
    MessagePump::run (50);

    ASSERT_EQ (e.menusShown.size(), 1u);
    EXPECT_EQ (e.menusShown[0], &Access::mainMenu (e));

    auto& about = Access::aboutWindow (e);
    EXPECT_EQ (about.isVisible(), GetParam().aboutShown);
    EXPECT_EQ (about.isCurrentlyModal(), GetParam().aboutShown);

    if (GetParam().pageOpened)
        EXPECT_EQ (e.openedPages, (std::vector<juce::String> { "https://korvel.example" }));
    else
        EXPECT_TRUE (e.openedPages.empty());

    // Closes the About window so its modal state does not outlast the test.
    if (about.isVisible())
        about.closeWindow();
}

INSTANTIATE_TEST_SUITE_P (Choices, EditorMainMenu,
                          ::testing::Values (MenuCase { 10, false, true, "webPage" },
                                             MenuCase { 205, true, false, "about" },
                                             MenuCase { 0, false, false, "dismissed" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (EditorBehaviour, TheWholeLogoOpensTheMenu)
{
    auto& e = build();
    WindowMouse mouse (e);
    const auto area = Access::menuButton (e).getBounds().toFloat();
    // Its corner pixels and its middle.
    const juce::Point<float> spots[] = { area.getTopLeft(),
                                         area.getBottomRight() - juce::Point<float> (1.0f, 1.0f),
                                         { area.getX(), area.getBottom() - 1.0f },
                                         area.getCentre() };

    for (auto spot : spots)
        mouse.click (spot);

    EXPECT_EQ (e.menusShown.size(), std::size (spots));

    // Just outside it, the panel takes no clicks.
    mouse.click ({ area.getRight() + 1.0f, area.getCentreY() });
    EXPECT_EQ (e.menusShown.size(), std::size (spots));
}

TEST_F (EditorBehaviour, ClosingTheWindowWhileTheMenuIsOpenIsSafe)
{
    build();
    editor->menuChoices = { 205 };
    // While the menu waits for its answer, the editor is deleted. The test then waits for that and
    // checks that no modal component is left.
    editor->whileWaiting = [this] { editor.reset(); };

    Access::menuButton (*editor).triggerClick();
    EXPECT_TRUE (MessagePump::runUntil ([this] { return editor == nullptr; }, 2000));
    MessagePump::run (50);

    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

namespace
{
    using Editor = KorvelVelmoraAudioProcessorEditor;

    /** One of the editor's dialogs and the way it is brought up. */
    struct DialogCase
    {
        // A function that fetches the dialog from the editor, one that brings it up, and a label.
        juce::DocumentWindow& (*window) (Editor&);
        void (*show) (ScriptedEditor&);
        const char* label;
    };

    const DialogCase dialogCases[] = {
        { [] (Editor& e) -> juce::DocumentWindow& { return Access::aboutWindow (e); },
          [] (ScriptedEditor& e) { e.menuChoices = { 205 }; Access::menuButton (e).triggerClick(); },
          "aboutFromTheMenu" },
        { [] (Editor& e) -> juce::DocumentWindow& { return Access::saveDialog (e); },
          [] (ScriptedEditor& e) { Access::saveButton (e).triggerClick(); },
          "saveDialogFromTheSaveButton" },
        // Nothing of ours shows the Presets Manager; a caller would make it visible and modal.
        { [] (Editor& e) -> juce::DocumentWindow& { return Access::presetsManager (e); },
          [] (ScriptedEditor& e) { Access::presetsManager (e).setVisible (true);
                                   Access::presetsManager (e).enterModalState (true, nullptr, false); },
          "presetsManagerMadeVisible" },
    };

    class EditorDialogShowing : public EditorBehaviour,
                                public ::testing::WithParamInterface<DialogCase> {};
}

/** The dialogs make their native windows only when first shown; that window must still be
    the dialog's own, with the native title bar carrying only a close button, on top and modal. */
TEST_P (EditorDialogShowing, ADialogShownGetsANativeWindowOfItsOwn)
{
    const auto& c = GetParam();
    auto& e = build();
    // Puts the editor on the desktop, so the dialogs are brought up over a showing window.
    WindowMouse hostWindow (e);
    auto& dialog = c.window (e);

    c.show (e);
    ASSERT_TRUE (MessagePump::runUntil ([&dialog] { return dialog.isShowing(); }, 2000)) << c.label;

    auto* peer = dialog.getPeer();
    ASSERT_NE (peer, nullptr) << c.label;
    EXPECT_EQ (&peer->getComponent(), &dialog) << c.label;
    // The dialog's peer is its own, not the editor's.
    EXPECT_NE (peer, e.getPeer()) << c.label;

    const auto flags = peer->getStyleFlags();
    EXPECT_NE (flags & juce::ComponentPeer::windowHasTitleBar, 0) << c.label;
    EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0) << c.label;
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMinimiseButton, 0) << c.label;
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0) << c.label;
    EXPECT_TRUE (dialog.isUsingNativeTitleBar()) << c.label;
    EXPECT_TRUE (dialog.isAlwaysOnTop()) << c.label;
    EXPECT_TRUE (dialog.isCurrentlyModal (false)) << c.label;

    // Closing through the close button hides the dialog and leaves no modal component.
    dialog.closeButtonPressed();
    MessagePump::run (20);
    EXPECT_FALSE (dialog.isVisible()) << c.label;
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0) << c.label;
}

INSTANTIATE_TEST_SUITE_P (Dialogs, EditorDialogShowing, ::testing::ValuesIn (dialogCases),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (EditorBehaviour, DestructorClosesOpenWindowsAndLetsGoOfTheProcessor)
{
    auto& e = build();
    Access::aboutWindow (e).showCentredOn (&e);
    Access::saveDialog (e).showCentredOn (&e);

    auto& manager = Access::presetsManager (e);   // nothing of ours shows it; a host might
    manager.setVisible (true);
    manager.enterModalState (false);
    // The three modal components are the About window, the save dialog and the Presets Manager.
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 3);

    /** The About window goes with the editor, and an action message whose sender is gone is
        never delivered. So its closed message is fetched while the window still exists:
        when its content, a member that goes before the window itself, is being deleted. */
    struct AboutWindowWatch : juce::ActionListener, juce::ComponentListener
    {
        explicit AboutWindowWatch (AboutWindow& w) : window (w)
        {
            window.addActionListener (this);
            window.getAboutWindowComponent()->addComponentListener (this);
        }

        void actionListenerCallback (const juce::String& message) override { received.add (message); }

        // While the content is being deleted, the window still exists. Its visibility and modality
        // are read, up to 1000 ms is pumped to deliver the closed message, and then both listeners
        // are removed.
        void componentBeingDeleted (juce::Component& content) override
        {
            shownWhenGoing = window.isVisible();
            modalWhenGoing = window.isCurrentlyModal (false);
            MessagePump::runUntil ([this] { return ! received.isEmpty(); }, 1000);
            window.removeActionListener (this);
            content.removeComponentListener (this);
            watched = true;
        }

        AboutWindow& window;
        juce::StringArray received;
        // The flags start true, so a callback that never ran fails the checks below.
        bool watched = false, shownWhenGoing = true, modalWhenGoing = true;
    } about (Access::aboutWindow (e));

    editor.reset();
    MessagePump::run (50);

    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    ASSERT_TRUE (about.watched);
    EXPECT_FALSE (about.shownWhenGoing);
    EXPECT_FALSE (about.modalWhenGoing);
    EXPECT_EQ (about.received, juce::StringArray ("about_window_closed"));

    // The processor may broadcast and change on after the editor is gone.
    processor->sweepParam->setValue (0.9f);
    // After the editor is gone, a parameter change and a change broadcast must reach nothing that
    // is deleted.
    processor->sendChangeMessage();
    MessagePump::run (50);
}

TEST_F (EditorBehaviour, PaintsAWhiteToGreyGradientUnderTheArtwork)
{
    auto& e = build();
    juce::Image canvas (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);

    {
        juce::Graphics g (canvas);
        // Paints straight into an off-screen image, with no window involved.
        e.paint (g);
    }

    const auto grey = [&] (int y) { return (int) canvas.getPixelAt (200, y).getRed(); };

    // The top-left pixel is opaque white.
    EXPECT_EQ (canvas.getPixelAt (0, 0).getARGB(), 0xffffffffu);
    // The red channel falls from 0xff at row 0 to about 0xc0 at row 225 and about 0x80 at row 449,
    // within 2 each time.
    EXPECT_NEAR (grey (225), 0xc0, 2);
    EXPECT_NEAR (grey (449), 0x80, 2);
    // Both sides of row 100 match, so the gradient changes only from top to bottom.
    EXPECT_EQ (canvas.getPixelAt (0, 100), canvas.getPixelAt (399, 100));   // vertical only

    // The grey never brightens going down the image.
    for (int y = 1; y < e.getHeight(); ++y)
        ASSERT_LE (grey (y), grey (y - 1)) << y;
}

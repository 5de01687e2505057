#include "presets/SetPresetNameWindow.h"

#include "engine/PresetName.h"

#include "helpers/ActionRecorder.h"
#include "helpers/ChildFinder.h"
#include "helpers/DialogWindowTesting.h"
#include "helpers/EditorStandIn.h"
#include "helpers/FontCaches.h"
#include "helpers/ImageRegion.h"
#include "helpers/MessagePump.h"
#include "helpers/SimulatedInput.h"
#include "helpers/XErrorTolerance.h"

#include <gtest/gtest.h>

namespace
{
    // Sent by the content when a name has been captured, whether by Return or by clicking Save.
    const juce::String saveMessage ("SavePresetButtonClicked");
    // The content sends this on Cancel, and the dialog then closes.
    const juce::String closeMessage ("close_window");
    // Sent by the window itself once it has closed.
    const juce::String closedMessage ("save_preset_window_closed");

    // Passing false counts the window as modal at any depth of the modal stack, not only when it
    // is foremost.
    bool isModal (juce::Component& c)
    {
        return c.isCurrentlyModal (false);
    }

    /** The "Save Preset" dialog next to a stand-in editor, which listens to the dialog's
        content as the real editor does. */
    class SetPresetNameWindowTest : public ::testing::Test
    {
    protected:
        ~SetPresetNameWindowTest() override
        {
            // Keeps a dialog left modal by one test from blocking input in the next.
            DialogWindowTesting::closeIfVisible (window);
        }

        // Failing here stops the test before the accessors below dereference a null result.
        void SetUp() override
        {
            // The accessors below reach the dialog's controls without a check.
            ASSERT_NE (children.nth<juce::TextEditor>(), nullptr) << "no name field";
            ASSERT_NE (children.nth<juce::Label>(), nullptr) << "no prompt";
            ASSERT_NE (children.button ("Save"), nullptr) << "no Save button";
            ASSERT_NE (children.button ("Cancel"), nullptr) << "no Cancel button";
        }

        /** What the editor does on its save button: fill the field, then show the dialog.
            Returns the dialog's bounds as showCentredOn left them, before the window manager
            has had a say. */
        juce::Rectangle<int> show (const juce::String& prefill)
        {
            // The field is filled before the dialog is shown, the same order the editor uses.
            window.setPresetName (prefill);
            // Captured at show time, because one test moves the editor between two shows.
            editorBoundsWhenShown = editor.getScreenBounds();
            // The size 270 by 140 is the dialog's designed size.
            return DialogWindowTesting::showCentredOn (window, editor, 270, 140);
        }

        /** Waits for the keyboard focus to be in the name field. Other test programs share the
            display and their new windows take the focus, so now and then the dialog is brought
            to the front again, as a user would click it. */
        bool nameFieldGetsTheFocus()
        {
            // Counts failed polls so the dialog is raised only every thirtieth one, for at most
            // 5000.
            int polls = 0;

            return MessagePump::runUntil ([&]
            {
                if (! nameField().hasKeyboardFocus (false) && ++polls % 30 == 0)
                    window.toFront (true);

                return nameField().hasKeyboardFocus (false);
            }, 5000);
        }

        /** Types into the name field. */
        void type (const juce::String& keys)
        {
            SimulatedInput::type (nameField(), keys);
            // Lets the field's change notifications reach the content before the test checks
            // anything.
            MessagePump::run (30);
        }

        juce::TextEditor& nameField() { return *children.nth<juce::TextEditor>(); }
        juce::Label& prompt() { return *children.nth<juce::Label>(); }
        juce::Button& saveButton() { return *children.button ("Save"); }
        juce::Button& cancelButton() { return *children.button ("Cancel"); }

        EditorStandIn editor { { 300, 220 } };
        juce::Rectangle<int> editorBoundsWhenShown;
        SetPresetNameWindow window;
        // Bound after window; children and both recorders come after content in member order, so
        // they see a built dialog.
        SetPresetNameComponent& content = *window.getSetPresetNameComponent();
        ChildFinder children { content };
        ActionRecorder heardByEditor { content };
        ActionRecorder closedMessages { window };
    };
}

TEST_F (SetPresetNameWindowTest, isBuiltHiddenAsASmallAlwaysOnTopDialogWithOnlyACloseButton)
{
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (window.getName(), "Save Preset");
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_EQ (window.getContentComponent(), &content);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 270, 140));
    EXPECT_EQ (window.getWidth(), 270);
    EXPECT_EQ (window.getHeight(), 140);

    const auto flags = window.getDesktopWindowStyleFlags();
    EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0);

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getScreenBounds());
    ASSERT_NE (display, nullptr) << "no display";
    const auto screen = display->userArea;
    EXPECT_NEAR (window.getScreenBounds().getCentreX(), screen.getCentreX(), 1);
    EXPECT_NEAR (window.getScreenBounds().getCentreY(), screen.getCentreY(), 1);

    // An empty field starts with Save disabled and Cancel enabled.
    EXPECT_EQ (prompt().getText(), "Set a name for this preset");
    EXPECT_TRUE (nameField().isEmpty());
    EXPECT_FALSE (saveButton().isEnabled());
    EXPECT_TRUE (cancelButton().isEnabled());
    EXPECT_TRUE (content.getPresetName().isEmpty());
}

TEST_F (SetPresetNameWindowTest, installsAnArialAwareLookAndFeelAsTheDefault)
{
    // Constructing the fixture's window is enough to make myLookAndFeel the default.
    EXPECT_NE (dynamic_cast<myLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (SetPresetNameWindowTest, showsModalCentredOverTheEditorWithTheFocusInTheNameField)
{
    const auto placed = show ("Warm Pad");

    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (isModal (window));
    // Centres are compared, so the check holds whatever the two sizes are.
    EXPECT_EQ (placed.getCentre(), editorBoundsWhenShown.getCentre());
    EXPECT_EQ (placed.getWidth(), 270);
    EXPECT_EQ (placed.getHeight(), 140);
    EXPECT_TRUE (nameFieldGetsTheFocus());
    EXPECT_EQ (nameField().getText(), "Warm Pad");
    EXPECT_TRUE (saveButton().isEnabled());

    // The window manager activates the window a little later; the focus must stay in the field.
    MessagePump::run (400);
    EXPECT_TRUE (nameFieldGetsTheFocus()) << "the focus went to the window itself, where typing is lost";
}

// keys go through SimulatedInput: "\b" is Backspace, and "\x01" followed by "\x7f" selects all and
// deletes, as the case names show.
struct EnablementCase
{
    const char* name;
    const char* prefill;
    const char* keys;
    bool saveEnabled;
};

class SetPresetNameWindowEnablement : public SetPresetNameWindowTest,
                                      public ::testing::WithParamInterface<EnablementCase> {};

TEST_P (SetPresetNameWindowEnablement, saveIsEnabledExactlyWhileTheFieldHoldsText)
{
    const auto c = GetParam();
    show (c.prefill);
    type (juce::String::fromUTF8 (c.keys));

    // Any text counts, spaces included, so "   " enables Save.
    EXPECT_EQ (saveButton().isEnabled(), c.saveEnabled) << c.name << ": field holds \"" << nameField().getText() << "\"";
}

// The test name keeps only letters, so "pre-filled name" becomes "prefilledname".
INSTANTIATE_TEST_SUITE_P (Keys, SetPresetNameWindowEnablement, ::testing::Values (
    EnablementCase { "pre-filled name", "Bass Drop", "", true },
    EnablementCase { "empty pre-fill", "", "", false },
    EnablementCase { "cleared with Backspace", "Ab", "\b\b", false },
    EnablementCase { "partly cleared", "Ab", "\b", true },
    EnablementCase { "selected all and deleted", "Lead", "\x01\x7f", false },
    EnablementCase { "one character typed into an empty field", "", "x", true },
    EnablementCase { "cleared, then one character typed", "Ab", "\b\bz", true },
    EnablementCase { "only spaces", "", "   ", true }),
    [] (const auto& testCase) { return juce::String (testCase.param.name).toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });

// captured is what getPresetName returns after Return, and sends says whether the editor heard a
// save.
struct ReturnCase
{
    const char* name;
    const char* prefill;
    const char* keys;
    bool sends;
    const char* captured;
};

class SetPresetNameWindowReturn : public SetPresetNameWindowTest,
                                  public ::testing::WithParamInterface<ReturnCase> {};

TEST_P (SetPresetNameWindowReturn, returnSendsTheNameAsTypedUnlessItIsEmpty)
{
    const auto c = GetParam();
    show (juce::String::fromUTF8 (c.prefill));
    // Return is appended after the keys, so the field's final text is what is captured.
    type (juce::String::fromUTF8 (c.keys) + "\r");

    EXPECT_EQ (heardByEditor.count (saveMessage), c.sends ? 1 : 0) << c.name;
    EXPECT_EQ (heardByEditor.messages.size(), c.sends ? 1 : 0) << c.name;
    EXPECT_EQ (window.getPresetName(), juce::String::fromUTF8 (c.captured)) << c.name;
    // Return only sends the save message. Closing is left to whoever hears it.
    EXPECT_TRUE (window.isVisible()) << c.name << ": the editor closes the dialog, not Return";
    EXPECT_TRUE (isModal (window)) << c.name;
    EXPECT_EQ (closedMessages.messages.size(), 0) << c.name;
}

// Names are kept exactly as typed: surrounding spaces, file-name punctuation and non-ASCII letters
// all pass through unchanged. An empty field sends nothing and captures "".
INSTANTIATE_TEST_SUITE_P (Names, SetPresetNameWindowReturn, ::testing::Values (
    ReturnCase { "pre-filled name", "Bass Drop", "", true, "Bass Drop" },
    ReturnCase { "typed after the pre-fill", "Bass", " 2", true, "Bass 2" },
    ReturnCase { "only spaces", "", "   ", true, "   " },
    ReturnCase { "surrounding spaces kept", "", " Lead ", true, " Lead " },
    ReturnCase { "characters a file name may not hold", "", "a/b:c*?", true, "a/b:c*?" },
    ReturnCase { "non-ASCII", "\xc3\x89t\xc3\xa9 \xe2\x80\x94 2", "", true, "\xc3\x89t\xc3\xa9 \xe2\x80\x94 2" },
    ReturnCase { "empty pre-fill", "", "", false, "" },
    ReturnCase { "cleared field", "Pad", "\b\b\b", false, "" }),
    [] (const auto& testCase) { return juce::String (testCase.param.name).toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });

// The first Return captures "First". The second, on an emptied field, sends nothing, so the count
// stays at one, but it still clears the captured name.
TEST_F (SetPresetNameWindowTest, returnWithAnEmptyFieldForgetsTheNameCapturedBefore)
{
    show ("First");
    type ("\r");
    ASSERT_EQ (window.getPresetName(), "First");

    type ("\x01\x7f\r");

    EXPECT_EQ (heardByEditor.count (saveMessage), 1);
    EXPECT_TRUE (window.getPresetName().isEmpty());
}

TEST_F (SetPresetNameWindowTest, clickingSaveSendsTheCapturedNameAndKeepsTheDialogOpen)
{
    show ("Keys");
    ASSERT_TRUE (SimulatedInput::click (saveButton()));
    MessagePump::runUntil ([this] { return heardByEditor.messages.size() > 0; });

    // Exactly one message, the save, arrives with nothing else alongside it.
    EXPECT_EQ (heardByEditor.messages, juce::StringArray (saveMessage));
    EXPECT_EQ (window.getPresetName(), "Keys");
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (isModal (window));
    EXPECT_EQ (closedMessages.messages.size(), 0);

    type (" later");
    EXPECT_EQ (nameField().getText(), "Keys later");
    // The name is frozen at the click, so later typing changes only the field.
    EXPECT_EQ (window.getPresetName(), "Keys") << "the name is the one of the click, not the field's";
}

TEST_F (SetPresetNameWindowTest, clickingTheDisabledSaveButtonSendsNothing)
{
    show ("");
    ASSERT_FALSE (saveButton().isEnabled());
    ASSERT_TRUE (SimulatedInput::click (saveButton()));
    // A fixed wait, because there is no message to wait for.
    MessagePump::run (100);

    EXPECT_TRUE (heardByEditor.messages.isEmpty());
    EXPECT_TRUE (window.isVisible());
}

TEST_F (SetPresetNameWindowTest, cancelClosesTheDialogWithoutSaving)
{
    show ("Not this one");
    ASSERT_TRUE (SimulatedInput::click (cancelButton()));
    MessagePump::runUntil ([this] { return ! window.isVisible(); });
    MessagePump::run (50);

    // Cancel makes the content send only "close_window", followed by a single closed message from
    // the window and an empty captured name.
    EXPECT_EQ (heardByEditor.messages, juce::StringArray (closeMessage)) << "the editor hears no save";
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (isModal (window));
    EXPECT_EQ (closedMessages.messages, juce::StringArray (closedMessage));
    EXPECT_TRUE (window.getPresetName().isEmpty());
}

// Escape neither closes the dialog nor clears the field.
TEST_F (SetPresetNameWindowTest, escapeInTheNameFieldDoesNothing)
{
    show ("Stay");
    type ("\x1b");
    MessagePump::run (50);

    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (isModal (window));
    EXPECT_TRUE (heardByEditor.messages.isEmpty());
    EXPECT_TRUE (closedMessages.messages.isEmpty());
    EXPECT_EQ (nameField().getText(), "Stay");
}

// The title bar close reports to the window's listeners only; the content sends nothing.
TEST_F (SetPresetNameWindowTest, titleBarCloseButtonHidesEndsModalityAndReportsOnce)
{
    show ("Any");
    window.closeButtonPressed();
    MessagePump::run (50);

    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (isModal (window));
    EXPECT_EQ (closedMessages.messages, juce::StringArray (closedMessage));
    EXPECT_TRUE (heardByEditor.messages.isEmpty());
}

TEST_F (SetPresetNameWindowTest, closeWindowOnAHiddenDialogStillReportsTheClose)
{
    window.closeWindow();
    MessagePump::run (50);

    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closedMessages.messages, juce::StringArray (closedMessage));
}

// Filling the field after a save leaves the captured "One" in place until the next Return or Save.
TEST_F (SetPresetNameWindowTest, fillingTheFieldDoesNotChangeTheCapturedName)
{
    show ("One");
    ASSERT_TRUE (SimulatedInput::click (saveButton()));
    MessagePump::runUntil ([this] { return heardByEditor.messages.size() > 0; });

    window.setPresetName ("Two");
    MessagePump::run (50);

    EXPECT_EQ (nameField().getText(), "Two");
    EXPECT_EQ (window.getPresetName(), "One");
}

TEST_F (SetPresetNameWindowTest, showingAgainCentresOverTheEditorAndReplacesTheText)
{
    show ("First");
    ASSERT_TRUE (SimulatedInput::click (cancelButton()));
    MessagePump::runUntil ([this] { return ! window.isVisible(); });

    // Moving the editor between shows checks that the second show centres over the new position.
    editor.setTopLeftPosition (60, 80);
    MessagePump::run (50);
    const auto placed = show ("Second");

    EXPECT_TRUE (isModal (window));
    EXPECT_EQ (placed.getCentre(), editorBoundsWhenShown.getCentre());
    EXPECT_EQ (nameField().getText(), "Second");

    EXPECT_TRUE (nameFieldGetsTheFocus()) << "typing goes to the name field again";
    type ("!\r");
    // Typing continues the refilled text, so Return captures "Second!".
    EXPECT_EQ (window.getPresetName(), "Second!");
}

TEST_F (SetPresetNameWindowTest, whileShownTheEditorTakesNoClicks)
{
    show ("Modal");
    // While the dialog is modal, a click on the editor's button is counted nowhere.
    ASSERT_TRUE (SimulatedInput::click (editor.button));
    MessagePump::run (50);
    EXPECT_EQ (editor.buttonClicks, 0);
    EXPECT_TRUE (window.isVisible());

    window.closeWindow();
    MessagePump::run (50);
    ASSERT_TRUE (SimulatedInput::click (editor.button));
    // Once closeWindow has ended modality, the same click reaches the editor.
    MessagePump::runUntil ([this] { return editor.buttonClicks > 0; });
    EXPECT_EQ (editor.buttonClicks, 1);
}

TEST (SetPresetNameWindowLifetime, destroyingTheDialogLeavesAUsableDefaultLookAndFeel)
{
    {
        // Built and destroyed in an inner scope, so the default can be checked after the dialog is
        // gone.
        SetPresetNameWindow window;
        ASSERT_NE (dynamic_cast<myLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }

    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    // After destruction the default must not be the dialog's look-and-feel.
    EXPECT_EQ (dynamic_cast<myLookAndFeel*> (&fallback), nullptr) << "the default still names the destroyed dialog's look-and-feel";

    juce::TextButton button ("Paint me");
    button.setSize (80, 24);
    // A button can still paint its snapshot under whatever default is left.
    EXPECT_TRUE (button.createComponentSnapshot (button.getLocalBounds()).isValid());
}

TEST (SetPresetNameWindowFonts, arialTextsUseTheSubstituteFaceEvenWhenBuiltUnderAnotherDefault)
{
    // Clearing the default and the typeface cache builds the dialog as if no earlier look-and-feel
    // had resolved any fonts.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();

    SetPresetNameWindow window;
    ChildFinder children (*window.getSetPresetNameComponent());

    const auto installed = juce::Font::findAllTypefaceNames();
    // Liberation Sans is expected only when Arial is missing and Liberation Sans is installed;
    // otherwise the face is Arial.
    const juce::String expected = installed.contains ("Arial") || ! installed.contains ("Liberation Sans") ? "Arial" : "Liberation Sans";

    auto* prompt = children.nth<juce::Label>();
    auto* nameField = children.nth<juce::TextEditor>();
    ASSERT_NE (prompt, nullptr);
    ASSERT_NE (nameField, nullptr);

    // The prompt and the name field must both resolve to the expected face.
    for (const auto& [what, font] : { std::pair ("prompt", prompt->getFont()), std::pair ("name field", nameField->getFont()) })
    {
        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr) << what;
        EXPECT_EQ (typeface->getName(), expected) << what;
    }
}

TEST (SetPresetNameWindowFonts, aPromptLaidOutEarlierUnderAnotherFaceIsLaidOutAfreshOnceTheFontCachesAreForgotten)
{
    const juce::Colour panel (0xff1d1d1d);
    // This area's centre is at y 26, and the prompt's ink must end up centred there.
    const juce::Rectangle<int> promptArea (35, 15, 172, 22);
    const auto promptCentreY = [&] (SetPresetNameComponent& content)
    {
        const auto image = content.createComponentSnapshot (content.getLocalBounds());
        // Ink is any pixel differing from the panel colour by more than 60; its bounds give the
        // drawn text's vertical centre.
        return ImageRegion (image, promptArea).inkBounds (panel, 60).getCentreY();
    };

    // What an earlier test in the same process can leave behind: the prompt laid out while
    // "Arial" resolved without the dialog's look-and-feel.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    SetPresetNameComponent drawnBefore;
    // A prompt laid out with no default look-and-feel stands for what an earlier test can leave
    // behind.
    const auto leftBehind = promptCentreY (drawnBefore);

    // Forgotten before the window is built, so the fresh prompt is laid out again under the
    // dialog's own look-and-feel.
    FontCaches::forgetAll();
    SetPresetNameWindow window;
    const auto fresh = promptCentreY (*window.getSetPresetNameComponent());

    // Only when Arial is missing can the two layouts differ. Otherwise this comparison would not
    // show anything.
    if (! juce::Font::findAllTypefaceNames().contains ("Arial"))
    {
        EXPECT_NE (leftBehind, fresh) << "the earlier layout is no different, so this shows nothing";
    }

    // The fresh prompt must be centred within one pixel of y 26.
    EXPECT_NEAR (fresh, promptArea.getCentreY(), 1);
}

TEST_F (SetPresetNameWindowTest, rendersTheDesignedLayout)
{
    const juce::Colour panel (0xff1d1d1d);

    // The content is drawn at its designed size whatever the window manager makes of the window.
    const juce::Rectangle<int> designed (0, 0, 270, 140);
    show ("");
    const auto disabled = content.createComponentSnapshot (designed);
    window.setPresetName ("My Preset");
    // Waits until filling the field has enabled Save, so the second snapshot shows the enabled
    // button.
    MessagePump::runUntil ([this] { return saveButton().isEnabled(); });
    const auto enabled = content.createComponentSnapshot (designed);
    // Stores both snapshots so they can be looked at by eye.
    ImageRegion::saveForReview (enabled, "save-preset-dialog");
    ImageRegion::saveForReview (disabled, "save-preset-dialog-empty");

    ASSERT_EQ (enabled.getBounds(), juce::Rectangle<int> (0, 0, 270, 140));

    struct Gap { const char* name; juce::Rectangle<int> area; };
    // The areas between the controls must be plain panel colour. For example, Cancel spans 35 to
    // 119 and Save spans 151 to 235, which leaves a 32-pixel gap between them.
    const Gap gaps[] = { { "left margin", { 0, 0, 35, 140 } },
                         { "right margin", { 236, 0, 34, 140 } },
                         { "above the prompt", { 0, 0, 270, 15 } },
                         { "between prompt and field", { 35, 37, 200, 13 } },
                         { "between field and buttons", { 35, 78, 200, 17 } },
                         { "between the buttons", { 119, 95, 32, 28 } },
                         { "below the buttons", { 0, 123, 270, 17 } } };

    for (const auto& gap : gaps)
        EXPECT_TRUE (ImageRegion (enabled, gap.area).isUniform (panel)) << gap.name << " is not the plain panel colour";

    const juce::Rectangle<int> promptArea (35, 15, 172, 22);
    const auto promptInk = ImageRegion (enabled, promptArea).inkBounds (panel, 60);
    ASSERT_FALSE (promptInk.isEmpty()) << "no prompt text";
    EXPECT_GT (ImageRegion (enabled, promptArea).maxChannel(), 200) << "prompt text is not white";
    // Left-aligned text starts about 5 pixels into its label, with 3 pixels of slack allowed.
    EXPECT_NEAR (promptInk.getX(), promptArea.getX() + 5, 3) << "prompt is not left-aligned in its label";
    EXPECT_NEAR (promptInk.getCentreY(), promptArea.getCentreY(), 3);
    EXPECT_GT (promptInk.getWidth(), 120) << "prompt text too narrow for a 14-pixel font";
    EXPECT_LT (promptInk.getWidth(), 172);

    const juce::Rectangle<int> fieldArea (35, 50, 200, 28);
    const auto fieldBackground = nameField().findColour (juce::TextEditor::backgroundColourId);
    // The reduced field area is 194 by 22 pixels. More than 2800 of them, that is 200 times 28
    // over 2, must be near the field's background colour.
    EXPECT_GT (ImageRegion (enabled, fieldArea.reduced (3)).countNear (fieldBackground, 8), 200 * 28 / 2);
    const auto nameInk = ImageRegion (enabled, fieldArea.reduced (3)).inkBounds (fieldBackground, 100);
    ASSERT_FALSE (nameInk.isEmpty()) << "no name text in the field";
    EXPECT_GE (nameInk.getHeight(), 13) << "name text too small for a 21-pixel font";
    EXPECT_GT (nameInk.getWidth(), 70);

    const juce::Rectangle<int> cancelArea (35, 95, 84, 28), saveArea (151, 95, 84, 28);
    // Each button must cover more than half its 84 by 28 area with non-panel pixels, that is more
    // than 1176.
    EXPECT_GT (ImageRegion (enabled, cancelArea).countInk (panel, 30), 84 * 28 / 2) << "no Cancel button";
    EXPECT_GT (ImageRegion (enabled, saveArea).countInk (panel, 30), 84 * 28 / 2) << "no Save button";

    // Counts Save pixels that differ by more than 20 between the enabled and disabled snapshots;
    // more than 20 such pixels must change.
    int changed = 0;
    for (int y = saveArea.getY(); y < saveArea.getBottom(); ++y)
        for (int x = saveArea.getX(); x < saveArea.getRight(); ++x)
            changed += ImageRegion::differs (enabled.getPixelAt (x, y), disabled.getPixelAt (x, y), 20) ? 1 : 0;

    EXPECT_GT (changed, 20) << "a disabled Save button looks the same as an enabled one";
    // With an empty field, only the caret may show, so ink no wider than 3 pixels.
    EXPECT_LE (ImageRegion (disabled, fieldArea.reduced (3)).inkBounds (fieldBackground, 100).getWidth(), 3)
        << "an empty field shows more than its caret";
}

TEST_F (SetPresetNameWindowTest, aHugePasteLeavesTheLongestNameThatCanBeSaved)
{
    // é takes two bytes in UTF-8 and this note takes four, which is why the kept counts differ.
    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9"));
    const juce::String note (juce::CharPointer_UTF8 ("\xf0\x9d\x85\x9e"));

    // The kept lengths all fit within 251 UTF-8 bytes. 251 letters are 251 bytes, 125 é are 250
    // bytes because 126 would make 252, and "n" plus 62 notes is 249 bytes because 63 would make
    // 253.
    const struct { const char* label; juce::String before; bool replaceAll; juce::String pasted; juce::String expected; } cases[] = {
        { "a million letters",       "",      false, juce::String::repeatedString ("p", 1000000),  juce::String::repeatedString ("p", 251) },
        { "after typed text",        "Lead ", false, juce::String::repeatedString ("p", 1000000),  "Lead " + juce::String::repeatedString ("p", 246) },
        { "over a selection",        "Lead ", true,  juce::String::repeatedString ("p", 1000000),  juce::String::repeatedString ("p", 251) },
        { "two-byte characters",     "",      false, juce::String::repeatedString (eAcute, 500000), juce::String::repeatedString (eAcute, 125) },
        { "four-byte characters",    "n",     false, juce::String::repeatedString (note, 250000),  "n" + juce::String::repeatedString (note, 62) },
        { "a short paste is whole",  "Lead ", false, "Bass",                                        "Lead Bass" },
    };

    show ({});
    ASSERT_TRUE (nameFieldGetsTheFocus());

    for (const auto& c : cases)
    {
        // setText is called with notification on, and the pump below delivers the resulting echo
        // before pasting.
        nameField().setText (c.before, true);
        MessagePump::run (30);   // the field's own echo of the new text arrives first
        nameField().moveCaretToEnd();

        // Selecting all makes the paste replace "Lead " instead of appending to it.
        if (c.replaceAll)
            nameField().selectAll();

        juce::SystemClipboard::copyTextToClipboard (c.pasted);
        nameField().paste();
        MessagePump::run (30);

        EXPECT_EQ (nameField().getText(), c.expected) << c.label;
        // Whatever the field keeps must also pass PresetName::check.
        EXPECT_TRUE (PresetName::check (nameField().getText()).wasOk()) << c.label;
        // Painting the field with the long text must not fail; the snapshot itself is not checked.
        content.createComponentSnapshot (content.getLocalBounds());
    }

    // Once full, typing adds nothing more.
    type ("q");
    // The last case left "Lead Bass", which is well under the cap, so the typed q is kept.
    EXPECT_EQ (nameField().getText(), "Lead Bass" + juce::String ("q"));
    // A field already at 251 letters rejects one more typed character.
    nameField().setText (juce::String::repeatedString ("p", 251), true);
    MessagePump::run (30);
    nameField().moveCaretToEnd();
    type ("q");
    EXPECT_EQ (nameField().getText(), juce::String::repeatedString ("p", 251));
}

TEST_F (SetPresetNameWindowTest, aNameTooLongForAPresetIsFilledInCut)
{
    // setPresetName cuts a pre-fill of a million letters to 251 letters, while a pre-fill of
    // exactly 251 letters is kept whole.
    show (juce::String::repeatedString ("w", 1000000));
    EXPECT_EQ (nameField().getText(), juce::String::repeatedString ("w", 251));
    DialogWindowTesting::closeIfVisible (window);

    show (juce::String::repeatedString ("v", 251));
    EXPECT_EQ (nameField().getText(), juce::String::repeatedString ("v", 251));
}

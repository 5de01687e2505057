/*
 * Tests the Presets Manager window and what happens when it is closed. The fixture builds the
 * window hidden and sends its questions to scripted prompts. It can load a two-preset bank file
 * from a temporary home into the window's content, and it records action messages from both the
 * window and its content. Each test optionally edits the bank, shows the window modal, queues an
 * answer, and then either presses the close button or calls closeWindow. It then checks the
 * questions asked, whether the window stays visible and modal, the preset names in the file, and
 * the closed and reload messages. Answers must be queued before the close is triggered, because
 * the question is asked during that call.
 */
#include "presets/PresetEditorWindow.h"

#include "helpers/ActionRecorder.h"
#include "helpers/ChildFinder.h"
#include "helpers/DialogWindowTesting.h"
#include "helpers/FailingBankSave.h"
#include "helpers/FileBytes.h"
#include "helpers/MessagePump.h"
#include "helpers/ParamCaseName.h"
#include "helpers/SavedPresetNames.h"
#include "helpers/ScriptedPrompts.h"
#include "helpers/SimulatedInput.h"
#include "helpers/TemporaryHome.h"
#include "helpers/XErrorTolerance.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // The window broadcasts this once it has really closed, so a count of one tells a finished
    // close from a cancelled one.
    const juce::String closedMessage ("save_preset_window_closed");
    // The content sends this only after a Yes answer has saved the bank. When the content sends it
    // directly, the window ignores it.
    const juce::String reloadMessage ("MustReloadBank");

    /** The Presets Manager window over a two-preset bank file, with answerable prompts. */
    class PresetEditorWindowTest : public ::testing::Test
    {
    protected:
        PresetEditorWindowTest()
        {
            // Installed before any test runs, so every question the window asks takes the next
            // queued answer instead of opening a real message box.
            content.setPrompts (prompts.make());
        }

        ~PresetEditorWindowTest() override
        {
            // A test that ends with the window still modal would otherwise leave modal state
            // behind for the next test.
            DialogWindowTesting::closeIfVisible (window);
        }

        /** Writes the bank file "Two.nmb" with the presets A and B and hands it to the window.
            For ASSERT_TRUE, as the tests go on to reach into both presets. */
        [[nodiscard]] ::testing::AssertionResult showTwoPresetBank()
        {
            // The bank is built and saved separately and then loaded into bank. That way bank has
            // a file and starts with no unsaved changes, so only edits made afterwards count as
            // changes.
            PresetBank source;
            source.addPreset (new BankPreset ("A"));
            source.addPreset (new BankPreset ("B"));

            if (const auto saved = source.saveToFile (bankFile); saved.failed())
                return ::testing::AssertionFailure() << "cannot write the bank: " << saved.getErrorMessage();

            if (const auto loaded = bank.loadFromFile (bankFile); loaded.failed())
                return ::testing::AssertionFailure() << "cannot load the bank: " << loaded.getErrorMessage();

            // Tests go on to index presets 0 and 1 without checking.
            if (bank.getNumPresets() != 2)
                return ::testing::AssertionFailure() << "the bank holds " << bank.getNumPresets() << " presets instead of two";

            // The content keeps only a pointer. bank is declared before window, so it is destroyed
            // after the window.
            content.setBank (&bank);
            return ::testing::AssertionSuccess();
        }

        /** Shows the window modal, as a caller of the dialog pattern would. */
        void showModal()
        {
            window.setVisible (true);
            // Takes the keyboard focus, has no callback, and does not delete the window when it is
            // dismissed, which matters because the window is a fixture member.
            window.enterModalState (true, nullptr, false);
            // Lets the show and modal state settle before the test acts.
            MessagePump::run (20);
        }

        TemporaryHome home;
        juce::File bankFile { juce::File (home.getPath()).getChildFile ("Two.nmb") };
        ScriptedPrompts prompts;
        PresetBank bank;
        PresetEditorWindow window;
        // Bound after window is constructed, which the member order guarantees.
        PresetEditorComponent& content = *window.getPresetEditorComponent();
        // closedMessages hears the window itself, while heardByEditor hears the content, as the
        // editor would.
        ActionRecorder closedMessages { window };
        ActionRecorder heardByEditor { content };
    };
}

TEST_F (PresetEditorWindowTest, isBuiltHiddenAsAnAlwaysOnTopWindowWithOnlyACloseButton)
{
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (window.getName(), "Presets Manager");
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_TRUE (window.isAlwaysOnTop());
    // A window that has never been shown has no desktop peer yet.
    EXPECT_FALSE (window.isOnDesktop()) << "a native window before the first show";
    EXPECT_EQ (window.getContentComponent(), &content);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 640, 440));
    EXPECT_EQ (window.getWidth(), 640);
    EXPECT_EQ (window.getHeight(), 440);
    EXPECT_EQ (content.getBank(), nullptr);

    // Only the close flag may be set; minimise and maximise must be absent.
    const auto flags = window.getDesktopWindowStyleFlags();
    EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0);

    // Centring is checked against the user area of the display that holds the window, allowing one
    // pixel for rounding.
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getScreenBounds());
    ASSERT_NE (display, nullptr) << "no display";
    const auto screen = display->userArea;
    EXPECT_NEAR (window.getScreenBounds().getCentreX(), screen.getCentreX(), 1);
    EXPECT_NEAR (window.getScreenBounds().getCentreY(), screen.getCentreY(), 1);
}

// A plain V2 default is installed first to see whether building the window replaces it. The
// content must still carry a look-and-feel derived from V3.
TEST (PresetEditorWindowLookAndFeel, drawsWithTheDefaultLookAndFeelAndLeavesItAlone)
{
    juce::LookAndFeel_V2 editorDefault;
    juce::LookAndFeel::setDefaultLookAndFeel (&editorDefault);

    {
        PresetEditorWindow window;

        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editorDefault);
        EXPECT_EQ (&window.getLookAndFeel(), &editorDefault);
        EXPECT_NE (dynamic_cast<juce::LookAndFeel_V3*> (&window.getPresetEditorComponent()->getLookAndFeel()), nullptr)
            << "the content lost its own look-and-feel";
    }

    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editorDefault);
    // Cleared before editorDefault goes out of scope, so later tests never see a default that has
    // been destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// answer is the queued reply: 0 is Cancel, 1 is Yes and 2 is No, as the instantiation names them.
// savedNames is what the bank file must hold afterwards.
struct CloseCase
{
    const char* name;
    int answer;
    bool staysOpen;
    juce::StringArray savedNames;
};

class PresetEditorWindowClose : public PresetEditorWindowTest,
                                public ::testing::WithParamInterface<CloseCase> {};

TEST_P (PresetEditorWindowClose, closingAChangedBankAsksYesNoOrCancel)
{
    const auto& c = GetParam();
    ASSERT_TRUE (showTwoPresetBank());
    // Renaming preset B is enough to make the bank count as changed.
    bank.getPreset (1)->setName ("B2");
    showModal();
    prompts.yesNoCancelAnswers.push_back (c.answer);

    window.closeButtonPressed();
    MessagePump::run (30);

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_EQ (prompts.questions[0].kind, "yesNoCancel") << c.name;
    EXPECT_EQ (prompts.questions[0].title, "Preset Bank has unsaved changes") << c.name;
    EXPECT_EQ (prompts.questions[0].message, "Do you want save this preset bank before closing the editor?") << c.name;

    EXPECT_EQ (window.isVisible(), c.staysOpen) << c.name;
    EXPECT_EQ (window.isCurrentlyModal (false), c.staysOpen) << c.name;
    // Exactly one closed message when the window closes, and none when Cancel keeps it open.
    EXPECT_EQ (closedMessages.count (closedMessage), c.staysOpen ? 0 : 1) << c.name;
    EXPECT_EQ (closedMessages.messages.size(), c.staysOpen ? 0 : 1) << c.name;
    EXPECT_EQ (SavedPresetNames::in (bankFile), c.savedNames) << c.name;
    // Only a successful Yes save makes the content send the reload message.
    EXPECT_EQ (heardByEditor.count (reloadMessage), c.answer == 1 ? 1 : 0) << c.name;
    // The in-memory edit survives every answer, including No, which closes without saving.
    EXPECT_EQ (bank.getPreset (1)->getName(), "B2") << c.name << ": the edit was thrown away";
}

// For example, Yes saves and then closes, leaving the file with A and B2. No closes and leaves A
// and B on disk.
INSTANTIATE_TEST_SUITE_P (Answers, PresetEditorWindowClose, ::testing::Values (
    CloseCase { "Cancel keeps the window open", 0, true, { "A", "B" } },
    CloseCase { "Yes saves, then closes", 1, false, { "A", "B2" } },
    CloseCase { "No closes without saving", 2, false, { "A", "B" } }),
    ParamCaseName());

class PresetEditorWindowFailedSave : public PresetEditorWindowTest,
                                     public ::testing::WithParamInterface<FailingBankSave> {};

TEST_P (PresetEditorWindowFailedSave, whenYesFailsToSaveTheWindowStaysOpenWithTheBankUnchanged)
{
    const auto& c = GetParam();
    const auto folder = juce::File (home.getPath()).getChildFile ("banks");
    PresetBank source;
    source.addPreset (new BankPreset ("A"));
    source.addPreset (new BankPreset ("B"));
    // Writes source into the folder under the case's file name and returns that file. The bank
    // then loads from this file rather than from bankFile.
    const auto file = FailingBankSave::place (source, folder, c.bankFileName);
    ASSERT_TRUE (bank.loadFromFile (file).wasOk());
    ASSERT_EQ (bank.getNumPresets(), 2);
    content.setBank (&bank);
    bank.getPreset (1)->setName ("B2");
    showModal();
    prompts.yesNoCancelAnswers.push_back (1);
    // Captured before the failing save, so the check afterwards can prove the file's bytes are
    // untouched.
    const auto before = FileBytes::read (file);

    {
        // The close is pressed inside this block while the object returned by whileSaving is
        // alive. A null result means saves cannot be made to fail on this system, so the case is
        // skipped.
        const auto failure = c.whileSaving (folder);

        if (failure == nullptr)
            GTEST_SKIP() << "cannot make saves fail here";

        window.closeButtonPressed();
    }

    MessagePump::run (30);

    // The yes/no/cancel question comes first and the warning comes second. The warning's text is
    // built by the case from the file's path.
    ASSERT_EQ (prompts.questions.size(), 2u) << c.name;
    EXPECT_EQ (prompts.questions[0].kind, "yesNoCancel") << c.name;
    EXPECT_EQ (prompts.questions[1].kind, "warning") << c.name;
    EXPECT_EQ (prompts.questions[1].title, "Problem saving preset bank") << c.name;
    EXPECT_EQ (prompts.questions[1].message, c.expectedMessage (file)) << c.name;

    EXPECT_TRUE (window.isVisible()) << c.name;
    EXPECT_TRUE (window.isCurrentlyModal (false)) << c.name;
    EXPECT_TRUE (closedMessages.messages.isEmpty()) << c.name;
    EXPECT_TRUE (heardByEditor.messages.isEmpty()) << c.name;
    EXPECT_EQ (FileBytes::read (file), before) << c.name;
    EXPECT_EQ (bank.getPreset (1)->getName(), "B2") << c.name;
    // After the failed save the bank still refers to the same file.
    EXPECT_EQ (bank.getFile(), file) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Failures, PresetEditorWindowFailedSave, ::testing::ValuesIn (FailingBankSave::all()), ParamCaseName());

// change is applied after the bank has loaded and before the window is shown. It receives the bank
// and its file.
struct ChangeCase
{
    const char* name;
    std::function<void (PresetBank&, const juce::File&)> change;
};

class PresetEditorWindowChanges : public PresetEditorWindowTest,
                                  public ::testing::WithParamInterface<ChangeCase> {};

TEST_P (PresetEditorWindowChanges, everyKindOfUnsavedChangeIsAskedAbout)
{
    const auto& c = GetParam();
    ASSERT_TRUE (showTwoPresetBank());
    c.change (bank, bankFile);
    showModal();
    // Cancel keeps the window open, so the test only needs to confirm that the question was asked
    // once.
    prompts.yesNoCancelAnswers.push_back (0);

    // No pump is needed before the checks, because the question is asked inside
    // closeButtonPressed.
    window.closeButtonPressed();

    EXPECT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_TRUE (window.isVisible()) << c.name;
}

// Deleting the bank file on disk, without touching the bank itself, also counts as an unsaved
// change.
INSTANTIATE_TEST_SUITE_P (Changes, PresetEditorWindowChanges, ::testing::Values (
    ChangeCase { "renamed preset", [] (PresetBank& b, const juce::File&) { b.getPreset (0)->setName ("A2"); } },
    ChangeCase { "every preset deleted", [] (PresetBank& b, const juce::File&) { b.removePreset (b.getPreset (1)); b.removePreset (b.getPreset (0)); } },
    ChangeCase { "bank file deleted meanwhile", [] (PresetBank&, const juce::File& f) { f.deleteFile(); } },
    ChangeCase { "new tag", [] (PresetBank& b, const juce::File&) { b.getPreset (1)->addTag ("Dark"); } }),
    ParamCaseName());

namespace
{
    struct KeyBeforeCloseCase
    {
        const char* name;
        // Selects which close path the case uses.
        bool closeButton;               // the title bar's close button, or closeWindow()
        // Prompt kinds joined with ", "; an empty string means no prompt is shown.
        const char* questions;          // the kinds of prompts shown, in order
        juce::StringArray savedNames;
    };

    // Makes gtest print a case by its name instead of its raw bytes.
    void PrintTo (const KeyBeforeCloseCase& c, std::ostream* os) { *os << c.name; }
}

class PresetEditorWindowKeyBeforeClose : public PresetEditorWindowTest,
                                         public ::testing::WithParamInterface<KeyBeforeCloseCase> {};

TEST_P (PresetEditorWindowKeyBeforeClose, aKeyTypedJustBeforeTheCloseIsInThePreset)
{
    const auto& c = GetParam();
    ASSERT_TRUE (showTwoPresetBank());
    showModal();
    ChildFinder children (content);
    // The first combo box and the text editor found with index 1 are used as the preset list and
    // the name field.
    auto* list = children.nth<juce::ComboBox>();
    auto* nameField = children.nth<juce::TextEditor> (1);
    ASSERT_NE (list, nullptr);
    ASSERT_NE (nameField, nullptr);
    // A synchronous selection of id 1 puts preset A's texts into the fields before the key is
    // sent.
    list->setSelectedId (1, juce::sendNotificationSync);
    MessagePump::run (20);

    // Only the close-button path asks the question, so only that path needs an answer queued.
    if (c.closeButton)
        prompts.yesNoCancelAnswers.push_back (1);

    // The field's change notification is still on its way when the window is asked to close.
    nameField->moveCaretToEnd();
    // With the caret at the end of "A", this key makes the field read "AX".
    ASSERT_TRUE (SimulatedInput::sendKey (*nameField, SimulatedInput::keyFor ('X')));

    if (c.closeButton)
        window.closeButtonPressed();
    else
        window.closeWindow();

    // Whoever closed the window may read the bank at once.
    EXPECT_EQ (bank.getPreset (0)->getName(), "AX") << c.name << ", as the window closed";
    MessagePump::run (30);

    juce::StringArray kinds;

    for (const auto& question : prompts.questions)
        kinds.add (question.kind);

    // For example, "yesNoCancel" for the close button and "" for closeWindow.
    EXPECT_EQ (kinds.joinIntoString (", "), juce::String (c.questions)) << c.name;
    EXPECT_EQ (bank.getPreset (0)->getName(), "AX") << c.name;
    EXPECT_EQ (bank.getPreset (1)->getName(), "B") << c.name;
    // The Yes path writes AX to the file. closeWindow saves nothing, so the file still holds A
    // even though the bank holds AX.
    EXPECT_EQ (SavedPresetNames::in (bankFile), c.savedNames) << c.name;
    EXPECT_FALSE (window.isVisible()) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Closes, PresetEditorWindowKeyBeforeClose, ::testing::Values (
    KeyBeforeCloseCase { "close button, Yes", true, "yesNoCancel", { "AX", "B" } },
    KeyBeforeCloseCase { "closeWindow", false, "", { "A", "B" } }),
    ParamCaseName());

// With no bank set there is nothing to save, so the window closes at once and still reports the
// close.
TEST_F (PresetEditorWindowTest, closingWithoutABankAsksNothing)
{
    showModal();

    window.closeButtonPressed();
    MessagePump::run (30);

    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closedMessages.count (closedMessage), 1);
}

TEST_F (PresetEditorWindowTest, closingAnUnchangedBankAsksNothing)
{
    ASSERT_TRUE (showTwoPresetBank());
    showModal();

    window.closeButtonPressed();
    MessagePump::run (30);

    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (window.isCurrentlyModal (false));
    EXPECT_EQ (closedMessages.count (closedMessage), 1);
    EXPECT_TRUE (heardByEditor.messages.isEmpty());
}

// closeWindow skips the question even when the bank has changes, and it leaves the file as it was
// loaded.
TEST_F (PresetEditorWindowTest, closeWindowNeverAsksAndSavesNothing)
{
    ASSERT_TRUE (showTwoPresetBank());
    bank.getPreset (0)->setName ("A2");
    showModal();

    window.closeWindow();
    MessagePump::run (30);

    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (window.isCurrentlyModal (false));
    EXPECT_EQ (SavedPresetNames::in (bankFile), juce::StringArray ({ "A", "B" }));
    EXPECT_EQ (closedMessages.count (closedMessage), 1);
}

// The closed message is sent even if the window was never shown.
TEST_F (PresetEditorWindowTest, closeWindowOnAHiddenWindowStillReportsTheClose)
{
    window.closeWindow();
    MessagePump::run (30);

    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closedMessages.count (closedMessage), 1);
}

// "close_window" from the content takes the same path as the close button. The answer is No, so
// the window closes and the file keeps A and B.
TEST_F (PresetEditorWindowTest, closeWindowMessageFromTheContentGoesThroughTheQuestion)
{
    ASSERT_TRUE (showTwoPresetBank());
    bank.getPreset (0)->setName ("A2");
    showModal();
    prompts.yesNoCancelAnswers.push_back (2);

    content.sendActionMessage ("close_window");
    // Waits until the window is hidden instead of for a fixed time, because the message arrives
    // asynchronously.
    MessagePump::runUntil ([this] { return ! window.isVisible(); });

    EXPECT_EQ (prompts.questions.size(), 1u);
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (SavedPresetNames::in (bankFile), juce::StringArray ({ "A", "B" }));
}

TEST_F (PresetEditorWindowTest, otherMessagesFromTheContentLeaveTheWindowAlone)
{
    showModal();

    content.sendActionMessage (reloadMessage);
    // A near miss of "close_window" shows that only that exact text closes the window.
    content.sendActionMessage ("closeWindow");
    MessagePump::run (50);

    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (closedMessages.messages.isEmpty());
}

TEST_F (PresetEditorWindowTest, closingAfterOnlyLookingAtAPresetAsksNothing)
{
    // Texts that the fields cannot show exactly as stored: CR-LF line ends, blanks around a
    // tag, a description longer than its field.
    PresetBank source;
    auto* preset = new BankPreset ("A");
    // The description is about five thousand characters long: "word " repeated 1000 times after a
    // CR-LF line break.
    preset->setDescription ("First\r\nSecond " + juce::String::repeatedString ("word ", 1000));
    preset->addTag (" Warm ");
    source.addPreset (preset);
    ASSERT_TRUE (source.saveToFile (bankFile).wasOk());
    ASSERT_TRUE (bank.loadFromFile (bankFile).wasOk());
    content.setBank (&bank);
    showModal();

    auto* list = ChildFinder (content).nth<juce::ComboBox>();
    ASSERT_NE (list, nullptr);
    // Showing the preset puts these texts into the fields. Closing afterwards must not treat that
    // as an edit.
    list->setSelectedId (1, juce::sendNotificationSync);
    MessagePump::run (30);
    window.closeButtonPressed();
    MessagePump::run (30);

    EXPECT_TRUE (prompts.questions.empty()) << "asked about changes nobody made";
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closedMessages.count (closedMessage), 1);
}

struct ClosingQuestionBankChange
{
    const char* name;
    // Also selects what whileOpen does to the bank while the question is open.
    bool deleted;   ///< deleted, or else replaced by another bank with changes of its own
    // 1 is Yes and 2 is No, as the instantiation names them.
    int answer;
};

class PresetEditorWindowAskedBankChange : public PresetEditorWindowTest,
                                          public ::testing::WithParamInterface<ClosingQuestionBankChange> {};

TEST_P (PresetEditorWindowAskedBankChange, anAnswerAboutABankGoneOrReplacedSavesNothingAndKeepsTheWindowOpen)
{
    const auto& c = GetParam();
    ASSERT_TRUE (showTwoPresetBank());

    // The bank asked about and the one that replaces it share the file, so a save of either
    // would show there.
    auto asked = std::make_unique<PresetBank>();
    // A second bank loaded from the same file. It is shown in the window, and bank is edited
    // separately.
    ASSERT_TRUE (asked->loadFromFile (bankFile).wasOk());
    ASSERT_EQ (asked->getNumPresets(), 2);
    content.setBank (asked.get());
    asked->getPreset (1)->setName ("B2");
    bank.getPreset (0)->setName ("A2");
    showModal();

    // Runs while the question is being shown. It either destroys the bank being asked about or
    // points the content at bank.
    prompts.whileOpen = [&]
    {
        if (c.deleted)
            asked.reset();
        else
            content.setBank (&bank);
    };

    prompts.yesNoCancelAnswers.push_back (c.answer);
    window.closeButtonPressed();
    MessagePump::run (30);

    // Whatever the answer, the window stays open, nothing is written, and bank's own edit A2 stays
    // in memory only.
    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_TRUE (window.isVisible()) << c.name;
    EXPECT_EQ (closedMessages.count (closedMessage), 0) << c.name;
    EXPECT_EQ (SavedPresetNames::in (bankFile), juce::StringArray ({ "A", "B" })) << c.name;
    EXPECT_EQ (bank.getPreset (0)->getName(), "A2") << c.name;
}

INSTANTIATE_TEST_SUITE_P (Changes, PresetEditorWindowAskedBankChange, ::testing::Values (
    ClosingQuestionBankChange { "deleted, then Yes", true, 1 },
    ClosingQuestionBankChange { "deleted, then No", true, 2 },
    ClosingQuestionBankChange { "replaced, then Yes", false, 1 },
    ClosingQuestionBankChange { "replaced, then No", false, 2 }),
    ParamCaseName());

TEST_F (PresetEditorWindowTest, closingAfterTheBankWasDeletedWithoutTellingTheWindowAsksNothing)
{
    // A one-preset bank is saved and then reloaded, so it has a file and starts with no unsaved
    // changes.
    auto doomed = std::make_unique<PresetBank>();
    doomed->addPreset (new BankPreset ("A"));
    ASSERT_TRUE (doomed->saveToFile (bankFile).wasOk());
    ASSERT_TRUE (doomed->loadFromFile (bankFile).wasOk());
    content.setBank (doomed.get());
    doomed->getPreset (0)->setName ("A2");
    showModal();

    // The bank is destroyed after setBank, and no other bank is set before the close.
    doomed.reset();
    window.closeButtonPressed();
    MessagePump::run (30);

    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closedMessages.count (closedMessage), 1);
    // Only the single preset A that was saved before the rename is on disk.
    EXPECT_EQ (SavedPresetNames::in (bankFile), juce::StringArray ({ "A" }));
}

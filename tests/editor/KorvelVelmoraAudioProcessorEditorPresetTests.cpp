/*
 * Exercises the editor's preset list, step buttons, delete button and Save Preset dialog against a
 * real processor whose presets live in a throw-away HOME. The EditorPresets fixture writes preset
 * files and builds the editor. Its helpers act the way a user would, by choosing entries, clicking
 * buttons and typing names, and pump the message loop so that queued work runs. The ScriptedEditor
 * answers each question from its `answers` list and records every question in `asked`, so tests
 * can check both how many questions were asked and their wording. Parameterised suites repeat one
 * scenario over several step directions, broken files, overwrite answers, refused names and ways
 * of loading.
 */
#include "engine/FreedesktopTrash.h"
#include "engine/PresetPaths.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"
#include "helpers/ChildFinder.h"
#include "helpers/HostListenerRecorder.h"
#include "helpers/KorvelVelmoraAudioProcessorEditorTestAccess.h"
#include "helpers/MessagePump.h"
#include "helpers/PipeWatchdog.h"
#include "helpers/ScriptedEditor.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <memory>
#include <tuple>

namespace
{
    using Access = KorvelVelmoraAudioProcessorEditorTestAccess;

    /**
        A processor and an editor (whose questions the test answers) in a fresh HOME, with
        preset files written as a user's folder would hold them. Every preset file sets all
        nine values to one number, so the main value tells which preset was loaded last.
    */
    class EditorPresets : public ::testing::Test
    {
    protected:
        // The editor goes first because it was built with a pointer to the processor; both are
        // gone before the temporary home is removed.
        ~EditorPresets() override
        {
            editor.reset();
            processor.reset();
        }

        // Tests that need a preset folder or a current name in place must set them up before
        // calling this, because the editor reads them while it is built. The short pump lets its
        // queued start-up work run.
        ScriptedEditor& build()
        {
            editor = std::make_unique<ScriptedEditor> (processor.get());
            MessagePump::run (20);
            return *editor;
        }

        // Follows whatever PresetPaths reports for the current HOME, so a test that changes HOME
        // also changes this folder.
        juce::File folder() const { return juce::File (PresetPaths().getPresetsFolder()); }
        juce::File fileOf (const juce::String& name) const { return folder().getChildFile (name + ".nmp"); }

        // Writes one self-closing settings element with nine attributes. Every attribute gets
        // `value` except DSPBypass, which is always 0, so loading a preset never bypasses the
        // processing.
        static juce::String presetText (float value)
        {
            juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<Velmora_SETTINGS";

            // The attribute order matters to the cutShort load problem, which keeps only the text
            // before EnvelopeAttack.
            for (auto* key : { "Velmora", "Feedback", "Pump", "EnvelopeAttack", "EnvelopeRelease",
                               "EnvelopeAmount", "DSPBypass", "Wet", "Dry" })
                xml << " " << key << "=\"" << juce::String (juce::String (key) == "DSPBypass" ? 0.0f : value) << "\"";

            return xml + "/>\n";
        }

        void writePreset (const juce::String& name, float value) const
        {
            // Writes with "\n" line endings and no byte-order mark, so a later loadFileAsString
            // can be compared exactly with presetText.
            ASSERT_TRUE (fileOf (name).replaceWithText (presetText (value), false, false, "\n"));
        }

        // Each preset gives sweepParam its own value (0.11, 0.22, ...), so this reading shows
        // which preset was applied last.
        float loadedValue() const { return processor->sweepParam->getValue(); }

        juce::String currentName() const
        {
            // Reads under the processor's callback lock, the same lock makeCurrent holds when it
            // writes the name.
            const juce::ScopedLock lock (processor->getCallbackLock());
            return processor->currentPresetName;
        }

        juce::ComboBox& list() { return Access::presetList (*editor); }

        // Returns -1 when no entry has this text; if several do, the first index wins.
        int indexOf (const juce::String& text)
        {
            for (int i = 0; i < list().getNumItems(); ++i)
                if (list().getItemText (i) == text)
                    return i;

            return -1;
        }

        /** Waits for the list's queued selection, if any, to run. */
        static void settle()  { MessagePump::run (60); }

        /** Marks the values so that any later load shows. */
        void markValues()
        {
            // 0.987 is a value that no preset in these tests holds, so nothingLoaded stays true
            // until a load overwrites it.
            processor->sweepParam->setValue (0.987f);
            settle();   // the change broadcast shows the current name again
        }

        /** Makes a preset current as loading it would, and shows it in the list. */
        void makeCurrent (const juce::String& name)
        {
            {
                const juce::ScopedLock lock (processor->getCallbackLock());
                processor->currentPresetName = name;
            }

            // dontSendNotification means the list does not queue a load of this entry; only the
            // shown text and the processor's name change.
            list().setText (name, juce::dontSendNotification);
        }

        // Compares exactly with the value markValues set, so any load in between makes this false.
        bool nothingLoaded() const { return loadedValue() == 0.987f; }

        void click (juce::Button& b)
        {
            // triggerClick posts the click, so the pump afterwards is what actually runs the
            // button's handler.
            b.triggerClick();
            MessagePump::run (30);
        }

        /** The Save Preset dialog's name field, or nullptr when it has none. */
        juce::TextEditor* nameField()
        {
            // Searches the dialog's name component for a TextEditor; the tests use the null result
            // to tell that the dialog has no field.
            return ChildFinder (*Access::saveDialog (*editor).getSetPresetNameComponent()).nth<juce::TextEditor>();
        }

        /** Opens the Save Preset dialog from the editor, types a name and confirms it. */
        void saveAs (const juce::String& name)
        {
            // A failed ASSERT in this helper only leaves the helper, so the calling test carries
            // on and reports its own later checks.
            auto& dialog = Access::saveDialog (*editor);
            click (Access::saveButton (*editor));
            ASSERT_TRUE (dialog.isVisible());

            auto* field = nameField();
            ASSERT_NE (field, nullptr);
            field->setText (name, true);
            auto* save = ChildFinder (*dialog.getSetPresetNameComponent()).button ("Save");
            ASSERT_NE (save, nullptr);
            // The number of questions is recorded before Save so the wait below can tell when a
            // new question appears, such as an overwrite check or an error.
            const auto questions = editor->asked.size();
            click (*save);

            // The wait ends when the dialog closes or a new question is asked, and gives up after
            // the timeout. For example, saving "Taken" over an existing file stops here at the
            // overwrite question while the dialog stays open.
            MessagePump::runUntil ([&] { return ! dialog.isVisible() || editor->asked.size() > questions; }, 2000);
            settle();
        }

        // Declared first, so it is destroyed last, after the editor and processor that used its
        // HOME.
        TemporaryHome home;
        std::unique_ptr<KorvelVelmoraAudioProcessor> processor = std::make_unique<KorvelVelmoraAudioProcessor>();
        std::unique_ptr<ScriptedEditor> editor;
    };

    /** What the list's pop-up does with the user's choice of an entry. */
    void choose (juce::ComboBox& list, const juce::String& text)
    {
        // setSelectedId keeps JUCE's default asynchronous notification, so the load it triggers
        // runs on a later turn of the message loop; callers therefore pump afterwards. If two
        // entries share the text, the last one ends up selected.
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItemText (i) == text)
                list.setSelectedId (list.getItemId (i));
    }
}

// Beta's file sets sweepParam to 0.22, so seeing that value proves Beta and not Alpha was loaded.
TEST_F (EditorPresets, PickingAnEntryFromTheListLoadsItAndMakesItCurrent)
{
    writePreset ("Alpha", 0.11f);
    writePreset ("Beta", 0.22f);
    build();

    choose (list(), "Beta");
    // The load comes from the list's queued change, so the test waits up to three seconds for it
    // instead of checking straight away.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return loadedValue() == 0.22f; }, 3000));

    EXPECT_EQ (list().getText(), "Beta");
    EXPECT_EQ (currentName(), "Beta");
}

TEST_F (EditorPresets, PickingTheEntryThatIsAlreadySelectedLoadsNothing)
{
    writePreset ("Alpha", 0.11f);
    // Set before build so that the list already shows Alpha when the editor opens.
    processor->currentPresetName = "Alpha";
    build();
    ASSERT_EQ (list().getText(), "Alpha");
    markValues();

    choose (list(), "Alpha");
    // A longer pump than settle gives any wrongly queued load time to run before the check.
    MessagePump::run (300);

    EXPECT_TRUE (nothingLoaded());
}

// `label` names the generated test, and `direction` below zero means the Previous button.
struct StepCase { const char* selected; int direction; const char* expected; const char* label; };

class EditorPresetSteps : public EditorPresets,
                          public ::testing::WithParamInterface<StepCase> {};

TEST_P (EditorPresetSteps, PreviousAndNextWrapAround)
{
    // Three presets with different values, so the final check can tell exactly which one was
    // stepped to.
    writePreset ("A", 0.11f);
    writePreset ("B", 0.22f);
    writePreset ("C", 0.33f);
    build();

    // Positions in the list follow the folder listing, which is not sorted.
    const auto nameAt = [this] (const char* position) -> juce::String
    {
        const juce::String p (position);
        if (p == "none")  return {};
        if (p == "first") return list().getItemText (0);
        if (p == "last")  return list().getItemText (list().getNumItems() - 1);
        // Any position other than none, first or last means index 1, which is the middle entry
        // when there are three.
        return list().getItemText (1);
    };

    markValues();
    // markValues runs first, so a step that loads nothing leaves the sentinel value in place.
    makeCurrent (nameAt (GetParam().selected));

    click (GetParam().direction < 0 ? Access::prevButton (*editor) : Access::nextButton (*editor));
    settle();

    const auto expected = nameAt (GetParam().expected);
    EXPECT_EQ (list().getText(), expected);
    EXPECT_EQ (currentName(), expected);
    // Maps the expected name to the value its file holds; any name other than A or B gets C's
    // 0.33.
    EXPECT_EQ (loadedValue(), expected == "A" ? 0.11f : expected == "B" ? 0.22f : 0.33f);
}

// Covers each way of stepping: from either end, which must wrap around, from the middle, and with
// no name shown, where Next goes to the first entry and Previous to the last.
INSTANTIATE_TEST_SUITE_P (Steps, EditorPresetSteps,
                          ::testing::Values (StepCase { "first",  -1, "last",   "previousFromFirst" },
                                             StepCase { "middle", -1, "first",  "previousFromMiddle" },
                                             StepCase { "last",    1, "first",  "nextFromLast" },
                                             StepCase { "middle",  1, "last",   "nextFromMiddle" },
                                             StepCase { "none",    1, "first",  "nextFromNothing" },
                                             StepCase { "none",   -1, "last",   "previousFromNothing" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (EditorPresets, ASingleSelectedEntryStepsNowhere)
{
    // With one entry, stepping either way comes back to the entry already selected, which must
    // load nothing.
    writePreset ("Only", 0.44f);
    processor->currentPresetName = "Only";
    build();
    markValues();

    // Both buttons are tried in turn, and each one's outcome is checked before the next click.
    for (auto* button : { &Access::prevButton (*editor), &Access::nextButton (*editor) })
    {
        click (*button);
        settle();
        EXPECT_EQ (list().getText(), "Only");
        EXPECT_TRUE (nothingLoaded());
    }
}

TEST_F (EditorPresets, StepsOnAnEmptyListKeepTheShownName)
{
    // No preset files exist, so the list is empty while the processor still carries a name that is
    // not in it.
    processor->currentPresetName = "Unsaved idea";
    build();
    ASSERT_EQ (list().getNumItems(), 0);
    markValues();

    for (auto* button : { &Access::prevButton (*editor), &Access::nextButton (*editor) })
    {
        click (*button);
        settle();
    }

    // Neither button may clear or replace a name that has no entry in the list.
    EXPECT_EQ (list().getText(), "Unsaved idea");
    EXPECT_EQ (currentName(), "Unsaved idea");
    EXPECT_TRUE (nothingLoaded());
}

/** Each way a listed preset can fail to load by the time it is picked. */
struct LoadProblem { const char* label; void (*spoil) (const juce::File& preset); const char* reasonStart; };

// Lets gtest print a parameter by its label instead of dumping its raw bytes.
static void PrintTo (const LoadProblem& p, std::ostream* os) { *os << p.label; }

class EditorPresetLoadProblem : public EditorPresets,
                                public ::testing::WithParamInterface<LoadProblem> {};

TEST_P (EditorPresetLoadProblem, LeavesTheCurrentPresetAndTheValuesAndTellsTheUserWhy)
{
    // Both files are valid when the list is filled; only after that is Broken spoiled, so it is
    // still listed when it is picked.
    writePreset ("Current", 0.11f);
    writePreset ("Broken", 0.22f);
    processor->currentPresetName = "Current";
    build();
    ASSERT_EQ (list().getText(), "Current");
    ASSERT_GE (indexOf ("Broken"), 0);

    // The spoil function's assertions only return from the lambda, so a failed spoil shows up as
    // its own failure and the test carries on.
    GetParam().spoil (fileOf ("Broken"));
    markValues();
    std::vector<float> before;

    // Takes a snapshot of every parameter after marking, so the checks further down can show that
    // a refused load changed none of them.
    for (auto* parameter : processor->getParameters())
        before.push_back (parameter->getValue());

    // One answer, used to dismiss the problem message.
    editor->answers = { true };
    PipeWatchdog watchdog (fileOf ("Broken"));
    choose (list(), "Broken");
    settle();
    // A true result from stop fails the test, with a message saying the load waited for a writer.
    EXPECT_FALSE (watchdog.stop()) << "the load waited for a writer";

    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Problem loading preset");
    // The message is the case's reason prefix followed directly by the full path of the broken
    // file.
    EXPECT_EQ (editor->asked[0].message, GetParam().reasonStart + fileOf ("Broken").getFullPathName());

    ASSERT_EQ ((size_t) processor->getParameters().size(), before.size());

    // Checks parameters one by one, so a failure names the index that changed.
    for (int i = 0; i < (int) before.size(); ++i)
        EXPECT_EQ (processor->getParameters()[i]->getValue(), before[(size_t) i]) << "parameter " << i;

    EXPECT_EQ (currentName(), "Current");
    EXPECT_EQ (list().getText(), "Current");

    // The next change of a value shows the current name again: still the same one.
    processor->feedbackParam->setValueNotifyingHost (0.4f);
    // setValueNotifyingHost above makes the editor show the current name again; it must still be
    // Current, and no second question may appear.
    settle();
    EXPECT_EQ (list().getText(), "Current");
    EXPECT_EQ (editor->asked.size(), 1u);
}

// Seven ways a listed file can go wrong: missing, unreadable text, another plug-in's tag,
// truncated, a named pipe, a folder and an oversized file. Each case gives the start of the
// message the user must see.
INSTANTIATE_TEST_SUITE_P (Problems, EditorPresetLoadProblem, ::testing::Values (
    LoadProblem { "removedAfterListing", [] (const juce::File& f) { ASSERT_TRUE (f.deleteFile()); },
                  "File doesn't exist: " },
    LoadProblem { "replacedByGarbage",   [] (const juce::File& f) { ASSERT_TRUE (f.replaceWithText ("\x01 not a preset")); },
                  "File holds no readable Velmora_SETTINGS settings: " },
    LoadProblem { "ofAnotherPlugIn",     [] (const juce::File& f) { ASSERT_TRUE (f.replaceWithText ("<Other_SETTINGS Velmora=\"0.5\"/>")); },
                  "File holds no readable Velmora_SETTINGS settings: " },
    LoadProblem { "cutShort",            [] (const juce::File& f) { const auto text = f.loadFileAsString();
                                                                   // Makes sure the marker exists, so that the cut
                                                                   // below really removes something.
                                                                   ASSERT_TRUE (text.contains (" EnvelopeAttack="));
                                                                   // Keeps only the text before EnvelopeAttack: the XML
                                                                   // declaration and an unclosed element holding
                                                                   // Velmora, Feedback and Pump, with no closing "/>".
                                                                   ASSERT_TRUE (f.replaceWithText (text.upToFirstOccurrenceOf (" EnvelopeAttack=", false, false))); },
                  "File holds no readable Velmora_SETTINGS settings: " },
    LoadProblem { "replacedByAPipe",     [] (const juce::File& f) { ASSERT_TRUE (f.deleteFile());
                                                                   // mkfifo puts a named pipe with owner-only
                                                                   // permissions where the preset file was.
                                                                   ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); },
                  "Not a regular file: " },
    LoadProblem { "replacedByAFolder",   [] (const juce::File& f) { ASSERT_TRUE (f.deleteFile()); ASSERT_TRUE (f.createDirectory().wasOk()); },
                  "Not a regular file: " },
    LoadProblem { "tooLarge",            [] (const juce::File& f) { ASSERT_TRUE (f.replaceWithText (juce::String::repeatedString (" ", SettingsElement::maximumStoredBytes + 1))); },
                  "File is larger than 1048576 bytes: " }),
    [] (const auto& testCase) { return std::string (testCase.param.label); });

// Stepping onto a broken entry must report the problem and stay put; the next step in the same
// direction must skip that entry without asking again.
TEST_F (EditorPresets, PreviousAndNextStepPastAPresetThatCannotBeLoaded)
{
    writePreset ("A", 0.11f);
    writePreset ("B", 0.22f);
    writePreset ("C", 0.33f);
    build();

    // The list follows the folder listing: the entry in the middle is the broken one, and
    // stepping from either end of it must reach the other end.
    const auto first = list().getItemText (0), broken = list().getItemText (1), last = list().getItemText (2);
    // Turns a preset name into the value its file holds, in the same way as the step test.
    const auto valueOf = [] (const juce::String& name) { return name == "A" ? 0.11f : name == "B" ? 0.22f : 0.33f; };
    ASSERT_TRUE (fileOf (broken).replaceWithText ("not a preset"));

    // Two rounds, Next from the first entry and Previous from the last, and each must end at the
    // opposite end.
    for (const auto& [from, button, to] : { std::tuple { first, &Access::nextButton (*editor), last },
                                            std::tuple { last, &Access::prevButton (*editor), first } })
    {
        makeCurrent (from);
        // The list of questions is cleared at the start of each round, so each round counts only
        // its own.
        editor->asked.clear();
        editor->answers = { true };

        click (*button);
        settle();
        ASSERT_EQ (editor->asked.size(), 1u) << "from " << from;
        EXPECT_EQ (list().getText(), from);
        EXPECT_EQ (currentName(), from);

        click (*button);
        settle();
        // Still one question: the second step must not retry the preset it was just refused.
        EXPECT_EQ (editor->asked.size(), 1u) << "from " << from << ": the broken preset was tried again";
        EXPECT_EQ (list().getText(), to);
        EXPECT_EQ (currentName(), to);
        EXPECT_EQ (loadedValue(), valueOf (to));
    }
}

// After a refusal, the step position must follow whatever name is current, including one set from
// outside the editor.
TEST_F (EditorPresets, AfterARefusedPresetAnotherShownPresetIsWhereStepsGoOnFrom)
{
    writePreset ("A", 0.11f);
    writePreset ("B", 0.22f);
    writePreset ("C", 0.33f);
    build();

    const auto first = list().getItemText (0), broken = list().getItemText (1), last = list().getItemText (2);
    ASSERT_TRUE (fileOf (broken).replaceWithText ("not a preset"));
    makeCurrent (first);
    editor->answers = { true };

    click (Access::nextButton (*editor));
    settle();
    ASSERT_EQ (editor->asked.size(), 1u);
    ASSERT_EQ (list().getText(), first);

    // The host restores a state that names the last preset: the list shows it, and the next
    // step wraps around from there to the first.
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        // Written under the callback lock in the same way makeCurrent writes it, this stands in
        // for a host restoring state.
        processor->currentPresetName = last;
    }

    // A parameter change makes the editor show the processor's current name again; here that is
    // how the list picks up Last.
    processor->feedbackParam->setValueNotifyingHost (0.4f);
    settle();
    ASSERT_EQ (list().getText(), last);

    // Next from the last entry wraps to the first entry. It must load the first entry, not go back
    // to the entry that was refused before.
    click (Access::nextButton (*editor));
    settle();
    EXPECT_EQ (list().getText(), first);
    EXPECT_EQ (currentName(), first);
    EXPECT_EQ (editor->asked.size(), 1u);
}

// Drop me is the current preset, so Delete acts on it. One true answer confirms the deletion.
TEST_F (EditorPresets, DeleteMovesThePresetToTheTrashAndLoadsTheFirstOne)
{
    writePreset ("Keep", 0.11f);
    writePreset ("Drop me", 0.22f);
    processor->currentPresetName = "Drop me";
    build();
    editor->answers = { true };
    const auto dropped = fileOf ("Drop me");

    click (Access::deleteButton (*editor));
    settle();

    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Delete Preset");
    EXPECT_EQ (editor->asked[0].message, "Are you sure you want to delete Drop me?");

    // The file must leave the preset folder and land in the user's trash with its contents
    // unchanged.
    EXPECT_FALSE (dropped.exists());
    const auto trash = FreedesktopTrash::getUserTrashFolder();
    // The trash keeps the file under files/ with its original name, and a matching .trashinfo
    // record under info/.
    EXPECT_EQ (trash.getChildFile ("files/Drop me.nmp").loadFileAsString(), presetText (0.22f));
    const auto record = trash.getChildFile ("info/Drop me.nmp.trashinfo").loadFileAsString();
    // The record's Path line must hold the encoded original path and end with a newline; the
    // record is printed if the check fails.
    EXPECT_TRUE (record.contains ("Path=" + FreedesktopTrash::encodePath (dropped.getFullPathName()) + "\n")) << record;

    // After the deletion the remaining preset, Keep, is both shown and loaded.
    EXPECT_EQ (list().getNumItems(), 1);
    EXPECT_EQ (list().getText(), "Keep");
    EXPECT_EQ (currentName(), "Keep");
    EXPECT_EQ (loadedValue(), 0.11f);
}

TEST_F (EditorPresets, DeleteAnsweredWithCancelKeepsEverything)
{
    writePreset ("Stay", 0.11f);
    processor->currentPresetName = "Stay";
    build();
    // A false answer turns down the confirmation question.
    editor->answers = { false };
    markValues();

    click (Access::deleteButton (*editor));
    settle();

    EXPECT_EQ (editor->asked.size(), 1u);
    EXPECT_TRUE (fileOf ("Stay").existsAsFile());
    EXPECT_EQ (list().getText(), "Stay");
    EXPECT_TRUE (nothingLoaded());
}

TEST_F (EditorPresets, DeleteWithNothingShownAsksNothing)
{
    writePreset ("Stay", 0.11f);
    // An empty current name means nothing is shown, so Delete has nothing to ask about or remove.
    processor->currentPresetName = "";
    build();
    ASSERT_EQ (list().getText(), "");

    click (Access::deleteButton (*editor));
    settle();

    EXPECT_TRUE (editor->asked.empty());
    EXPECT_TRUE (fileOf ("Stay").existsAsFile());
}

TEST_F (EditorPresets, DeletingTheOnlyPresetLeavesAnEmptyListAndNoCurrentName)
{
    // The value 0.3 is deliberately different from the .nmp file's 0.66, so the checks can tell
    // which one, if either, was loaded.
    writePreset ("Last one", 0.3f);

    // A file with nothing before its extension must never be taken for the empty selection's preset.
    ASSERT_TRUE (folder().getChildFile (".nmp").replaceWithText (presetText (0.66f), false, false, "\n"));

    processor->currentPresetName = "Last one";
    build();
    ASSERT_EQ (list().getNumItems(), 1);
    editor->answers = { true };
    markValues();

    click (Access::deleteButton (*editor));
    settle();

    EXPECT_FALSE (fileOf ("Last one").exists());
    EXPECT_EQ (list().getNumItems(), 0);
    // The sentinel stays in place: deleting the only preset loads nothing, not even the
    // extension-only file.
    EXPECT_TRUE (nothingLoaded());
    EXPECT_EQ (currentName(), "");
    EXPECT_EQ (list().getText(), "");
    // When nothing is selected, the list shows this placeholder text instead.
    EXPECT_EQ (list().getTextWhenNothingSelected(), "No preset loaded...");

    // A knob moved afterwards brings the deleted name back neither into the list nor into
    // the host's project.
    processor->feedbackParam->setValueNotifyingHost (0.4f);
    settle();
    EXPECT_EQ (list().getText(), "");

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // Reads the processor's saved state as text, so the next check can see which preset name the
    // host would be given.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9);
    // An empty Preset attribute shows the deleted name is not written into the host's project.
    EXPECT_TRUE (text.contains (" Preset=\"\"")) << text;
}

TEST_F (EditorPresets, APresetThatCannotBeTrashedStaysListedAndTheUserIsToldWhy)
{
    writePreset ("Stuck", 0.25f);
    processor->currentPresetName = "Stuck";

    // A plain file where the trash folder should be: nothing can be moved there.
    const auto trash = FreedesktopTrash::getUserTrashFolder();
    // The parent folder is created first so that a plain file can be written in place of the trash
    // folder.
    ASSERT_TRUE (trash.getParentDirectory().createDirectory());
    ASSERT_TRUE (trash.replaceWithText ("not a folder"));

    writePreset ("Another", 0.5f);
    build();
    // Two answers: the first confirms the deletion, the second dismisses the problem message.
    editor->answers = { true, true };
    markValues();

    click (Access::deleteButton (*editor));
    settle();

    ASSERT_EQ (editor->asked.size(), 2u);
    EXPECT_EQ (editor->asked[1].title, "Problem deleting preset");
    // The message must name the trash path, so the user can see where the move failed; the full
    // message is printed if it does not.
    EXPECT_TRUE (editor->asked[1].message.contains (trash.getFullPathName())) << "says why: " << editor->asked[1].message;

    // Nothing else changes: the preset is still there, listed, shown and current.
    EXPECT_TRUE (fileOf ("Stuck").existsAsFile());
    // Both presets are still listed, so a failed trash move does not take the entry out of the
    // list.
    EXPECT_EQ (list().getNumItems(), 2);
    EXPECT_EQ (list().getText(), "Stuck");
    EXPECT_EQ (currentName(), "Stuck");
    EXPECT_TRUE (nothingLoaded());
}

TEST_F (EditorPresets, APipeUnderAPresetNameIsNeverOpenedWhenTheTrashIsOnAnotherDisk)
{
    // Renaming into a trash on another file system fails, so the entry would have to be
    // carried over; a pipe cannot be, and reading it would block the editor for ever.
    const juce::File shared ("/dev/shm");
    struct stat homeInfo, sharedInfo;

    // The test is skipped unless /dev/shm is a folder on a different device from HOME, since
    // otherwise nothing can make the trash sit on another file system.
    if (! shared.isDirectory() || ::stat (home.getPath().c_str(), &homeInfo) != 0
        || ::stat ("/dev/shm", &sharedInfo) != 0 || homeInfo.st_dev == sharedInfo.st_dev)
        GTEST_SKIP() << "no second file system at hand (the trash's own tests take that way directly)";

    // mkdtemp replaces the six X characters and creates a private folder, which becomes the data
    // home and so holds the trash.
    char pattern[] = "/dev/shm/velmora-editor-trash-XXXXXX";
    ASSERT_NE (::mkdtemp (pattern), nullptr);
    const juce::File dataHome (pattern);
    ::setenv ("XDG_DATA_HOME", pattern, 1);   // the fixture's home puts it back

    // A named pipe stands under an ordinary preset name, so the list shows it like any other
    // preset.
    ASSERT_EQ (::mkfifo (fileOf ("pipe").getFullPathName().toRawUTF8(), 0600), 0);
    processor->currentPresetName = "pipe";
    build();
    ASSERT_EQ (list().getText(), "pipe");
    // Two answers: one confirms the deletion, the other dismisses the problem message that
    // follows.
    editor->answers = { true, true };

    PipeWatchdog watchdog (fileOf ("pipe"));
    click (Access::deleteButton (*editor));
    settle();
    EXPECT_FALSE (watchdog.stop()) << "the pipe was opened";

    ASSERT_EQ (editor->asked.size(), 2u);
    EXPECT_EQ (editor->asked[1].title, "Problem deleting preset");
    // lstat checks the entry itself without opening it, so it cannot block on the pipe.
    struct stat entry {};
    EXPECT_EQ (::lstat (fileOf ("pipe").getFullPathName().toRawUTF8(), &entry), 0);
    EXPECT_TRUE (S_ISFIFO (entry.st_mode)) << "the pipe stays where it was";
    EXPECT_EQ (list().getText(), "pipe");
    // Nothing may have been carried into the trash on the other file system.
    EXPECT_FALSE (dataHome.getChildFile ("Trash/files/pipe.nmp").exists());

    // Removes the temporary data home; it lives outside the fixture's HOME, so the fixture does
    // not clean it up.
    dataHome.deleteRecursively();
}

TEST_F (EditorPresets, ANameWithABackslashIsAnOrdinaryPresetOutsideWindows)
{
   #if JUCE_WINDOWS
    // On Windows a backslash is a folder separator, so such a name cannot be a plain preset name
    // there.
    GTEST_SKIP() << "a backslash separates folders here";
   #else
    // A preset saved under this name on a Mac is listed, loaded and deleted here too.
    writePreset ("AC\\DC", 0.4f);
    writePreset ("Other", 0.6f);
    build();
    // The name must come through listing unchanged, with the backslash kept.
    ASSERT_GE (indexOf ("AC\\DC"), 0);

    markValues();
    choose (list(), "AC\\DC");
    settle();
    EXPECT_EQ (loadedValue(), 0.4f);
    EXPECT_EQ (currentName(), "AC\\DC");

    // Saving also accepts the backslash and does not treat it as a folder separator.
    saveAs ("Back\\Slash");
    EXPECT_TRUE (fileOf ("Back\\Slash").existsAsFile());
    EXPECT_EQ (list().getText(), "Back\\Slash");

    // Picks AC\DC again, so that Delete acts on it and not on the newly saved preset.
    choose (list(), "AC\\DC");
    settle();
    editor->answers = { true };
    click (Access::deleteButton (*editor));
    settle();
    EXPECT_FALSE (fileOf ("AC\\DC").exists());
    // The trashed copy keeps the backslash in its name.
    EXPECT_TRUE (FreedesktopTrash::getUserTrashFolder().getChildFile ("files/AC\\DC.nmp").existsAsFile());
    EXPECT_EQ (indexOf ("AC\\DC"), -1);
   #endif
}

TEST_F (EditorPresets, ClosingTheWindowWhileTheDeleteQuestionIsOpenDeletesNothing)
{
    writePreset ("Precious", 0.11f);
    processor->currentPresetName = "Precious";
    build();
    editor->answers = { true };
    // The scripted editor runs this while a question is waiting, so the editor is destroyed while
    // the delete confirmation is still open.
    editor->whileWaiting = [this] { editor.reset(); };

    // Clicked directly, not through click(), because the editor may already be gone by the time
    // the pump would run.
    Access::deleteButton (*editor).triggerClick();
    // Waits until the editor has actually been destroyed before checking the file.
    MessagePump::runUntil ([this] { return editor == nullptr; }, 2000);
    settle();

    EXPECT_TRUE (fileOf ("Precious").existsAsFile());
}

TEST_F (EditorPresets, SaveWritesTheValuesAndShowsTheSavedName)
{
    writePreset ("Existing", 0.11f);
    processor->currentPresetName = "Existing";
    build();

    // Two distinct values, so the saved file can be checked against the live parameters.
    processor->sweepParam->setValue (0.625f);
    processor->pumpParam->setValue (0.25f);

    // The dialog opens with the list's text in its name field.
    click (Access::saveButton (*editor));
    ASSERT_NE (nameField(), nullptr);
    EXPECT_EQ (nameField()->getText(), "Existing");
    // The dialog is closed here so that saveAs starts again from the Save button.
    Access::saveDialog (*editor).closeWindow();

    saveAs ("Fresh Take");

    // The name is new, so nothing needs confirming and no question is asked.
    EXPECT_TRUE (editor->asked.empty());
    EXPECT_FALSE (Access::saveDialog (*editor).isVisible());

    auto saved = juce::XmlDocument::parse (fileOf ("Fresh Take"));
    ASSERT_NE (saved, nullptr);
    EXPECT_FLOAT_EQ ((float) saved->getDoubleAttribute ("Velmora"), 0.625f);
    EXPECT_FLOAT_EQ ((float) saved->getDoubleAttribute ("Pump"), 0.25f);

    EXPECT_EQ (list().getText(), "Fresh Take");
    EXPECT_GE (list().getSelectedItemIndex(), 0);
    // The list now holds Existing and Fresh Take, and the new entry is selected rather than only
    // shown as text.
    EXPECT_EQ (list().getNumItems(), 2);
    EXPECT_EQ (currentName(), "Fresh Take");
    // Saving keeps the live values, so the parameter still reads what was set before saving.
    EXPECT_FLOAT_EQ (loadedValue(), 0.625f);
}

TEST_F (EditorPresets, SaveIntoAnEmptyListMakesTheSavedNameCurrent)
{
    // The current name has no file behind it, so the list starts empty.
    processor->currentPresetName = "01 Default";
    build();
    ASSERT_EQ (list().getNumItems(), 0);

    saveAs ("First Ever");
    ASSERT_TRUE (fileOf ("First Ever").existsAsFile());
    EXPECT_EQ (currentName(), "First Ever");

    // The next parameter change shows the current name again: still the saved one.
    processor->feedbackParam->setValue (0.5f);
    // Pumps the message loop long enough for the change broadcast to refresh the list's text.
    MessagePump::run (100);
    EXPECT_EQ (list().getText(), "First Ever");
}

// `answer` is the reply the scripted editor gives to the overwrite question.
struct OverwriteCase { bool answer; const char* label; };

class EditorPresetOverwrite : public EditorPresets,
                              public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P (EditorPresetOverwrite, AnExistingPresetIsReplacedOnlyWhenTheUserAgrees)
{
    writePreset ("Taken", 0.11f);
    // Taken is not the current preset here, so the only question comes from saving under its name.
    build();
    // 0.75 differs from the file's 0.11, so the file's contents show whether it was replaced.
    processor->sweepParam->setValue (0.75f);
    editor->answers = { GetParam().answer };

    saveAs ("Taken");

    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Overwrite");
    EXPECT_EQ (editor->asked[0].message, "Are you sure you want to overwrite Taken?");

    auto& dialog = Access::saveDialog (*editor);

    if (GetParam().answer)
    {
        auto saved = juce::XmlDocument::parse (fileOf ("Taken"));
        ASSERT_NE (saved, nullptr);
        EXPECT_FLOAT_EQ ((float) saved->getDoubleAttribute ("Velmora"), 0.75f);
        EXPECT_FALSE (dialog.isVisible());
        EXPECT_EQ (currentName(), "Taken");
    }
    else
    {
        // Turning down the overwrite leaves the file byte for byte as presetText wrote it.
        EXPECT_EQ (fileOf ("Taken").loadFileAsString(), presetText (0.11f));
        EXPECT_TRUE (dialog.isVisible());
        // The dialog stays open and modal with the name still typed in, so the user can choose
        // another one.
        EXPECT_TRUE (dialog.isCurrentlyModal());
        ASSERT_NE (nameField(), nullptr);
        EXPECT_EQ (nameField()->getText(), "Taken");
        // Closing the dialog here keeps it from staying open after the test.
        dialog.closeWindow();
    }
}

INSTANTIATE_TEST_SUITE_P (Answers, EditorPresetOverwrite,
                          ::testing::Values (OverwriteCase { true, "ok" }, OverwriteCase { false, "cancel" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

// `reasonContains` is matched without regard to case anywhere in the problem message.
struct RefusedName { const char* name; const char* reasonContains; const char* label; };

class EditorPresetRefusedName : public EditorPresets,
                                public ::testing::WithParamInterface<RefusedName> {};

TEST_P (EditorPresetRefusedName, IsNotSavedAndTheUserIsToldWhy)
{
    writePreset ("Existing", 0.11f);
    build();
    editor->answers = { true };
    // Counts every file and folder under the preset folder's parent, recursively, so a name that
    // escapes by one level would still change the count.
    const auto before = folder().getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, true).size();

    saveAs (juce::String::fromUTF8 (GetParam().name));

    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Problem saving preset");
    EXPECT_TRUE (editor->asked[0].message.containsIgnoreCase (GetParam().reasonContains)) << editor->asked[0].message;
    // A refused name closes the dialog after the message, in the same way a failed save does.
    EXPECT_FALSE (Access::saveDialog (*editor).isVisible());

    EXPECT_EQ (folder().getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, true).size(), before);
    EXPECT_EQ (list().getNumItems(), 1);
}

// Four refusals: names with a slash, whether or not they climb out of the folder, the name "..",
// and a name with a tab control character.
INSTANTIATE_TEST_SUITE_P (Names, EditorPresetRefusedName,
                          ::testing::Values (RefusedName { "../Escaped", "/", "parentFolder" },
                                             RefusedName { "sub/name", "/", "subFolder" },
                                             RefusedName { "..", "cannot be used", "dotDot" },
                                             RefusedName { "tab\there", "control", "controlCharacter" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (EditorPresets, ATooLongNameIsRefused)
{
    build();
    editor->answers = { true };

    // 300 characters is far more than a preset name may have, and the name is refused rather than
    // shortened.
    saveAs (juce::String::repeatedString ("x", 300));

    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Problem saving preset");
    EXPECT_EQ (folder().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (EditorPresets, AHugeNameFromTheHostIsShownSavedAndWrittenBackCutToAPresetName)
{
    build();
    // Putting the editor on the desktop and making it visible means the snapshots below really
    // paint the long name.
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);

    // The tag is derived from the processor's name and used to find the settings inside the state
    // block.
    const auto tag = SettingsElement::tagFor (processor->getName());
    // A name of 251 characters is what both long names are expected to be cut to.
    const auto cut = juce::String::repeatedString ("x", 251);

    // Two lengths: a very long name, and one that keeps the settings 1024 bytes under the
    // stored-size limit.
    for (const int length : { 500000, SettingsElement::maximumStoredBytes - 1024 })
    {
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        auto settings = StateBlock::read (state.getData(), (int) state.getSize(), tag);
        ASSERT_NE (settings, nullptr);
        // Rewrites only the Preset attribute, so the rest of the state stays as the processor
        // wrote it.
        settings->setAttribute ("Preset", juce::String::repeatedString ("x", length));
        StateBlock::write (*settings, state);

        processor->setStateInformation (state.getData(), (int) state.getSize());
        settle();

        EXPECT_EQ (currentName(), cut) << length;
        EXPECT_EQ (list().getText(), cut) << length;
        // Painting the editor and then the dialog checks that drawing the cut name does not fail.
        editor->createComponentSnapshot (editor->getLocalBounds());

        auto& dialog = Access::saveDialog (*editor);
        click (Access::saveButton (*editor));
        ASSERT_TRUE (dialog.isVisible()) << length;
        ASSERT_NE (nameField(), nullptr) << length;
        EXPECT_EQ (nameField()->getText(), cut) << length;
        dialog.getSetPresetNameComponent()->createComponentSnapshot ({ 0, 0, 270, 140 });
        MessagePump::run (30);

        // The second round saves the same cut name again, and this answer confirms overwriting the
        // first round's file.
        editor->answers = { true };   // the second round overwrites the first round's file
        auto* save = ChildFinder (*dialog.getSetPresetNameComponent()).button ("Save");
        ASSERT_NE (save, nullptr);
        click (*save);
        MessagePump::runUntil ([&] { return ! dialog.isVisible(); }, 2000);
        settle();

        EXPECT_TRUE (fileOf (cut).existsAsFile()) << length;
        EXPECT_FALSE (dialog.isVisible()) << length;

        juce::MemoryBlock written;
        processor->getStateInformation (written);
        const auto back = StateBlock::read (written.getData(), (int) written.getSize(), tag);
        ASSERT_NE (back, nullptr);
        // The state written back for the host holds the cut name, not the long one that came in.
        EXPECT_EQ (back->getStringAttribute ("Preset"), cut) << length;
    }
}

TEST_F (EditorPresets, EveryNameThatSaveTakesCanBeDeletedAgainAndAgain)
{
    build();
    // é encoded in UTF-8 takes two bytes but is one character.
    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9"));

    // Byte lengths from 240 to 251 inclusive; each name is saved and deleted twice, so each one
    // leaves two records in the trash.
    for (int bytes = 240; bytes <= 251; ++bytes)
    {
        // Every other name ends in a two-byte character, so its length in characters differs.
        const auto name = bytes % 2 == 0 ? juce::String::repeatedString ("n", bytes)
                                         : juce::String::repeatedString ("u", bytes - 2) + eAcute;
        // For example, at 241 bytes the name is 239 'u' characters plus é: 241 bytes but 240
        // characters.
        ASSERT_EQ ((int) name.getNumBytesAsUTF8(), bytes);
        const auto file = fileOf (name);

        // The second round deletes a name already in the trash, so the trash has to keep both
        // copies apart.
        for (int round = 0; round < 2; ++round)
        {
            saveAs (name);
            ASSERT_TRUE (file.existsAsFile()) << bytes << " bytes, round " << round;
            ASSERT_EQ (currentName(), name);

            editor->answers = { true };
            click (Access::deleteButton (*editor));
            settle();

            EXPECT_FALSE (file.exists()) << bytes << " bytes, round " << round << ": "
                                         << (editor->asked.empty() ? juce::String ("nothing was asked") : editor->asked.back().message);
            EXPECT_EQ (indexOf (name), -1) << bytes << " bytes, round " << round;
        }

        int records = 0;

        // Scans every trash record, since the trash may have stored the two copies under different
        // names.
        for (const auto& entry : juce::RangedDirectoryIterator (FreedesktopTrash::getUserTrashFolder().getChildFile ("info"), false))
        {
            const auto record = entry.getFile().loadFileAsString();

            if (record.contains ("Path=" + FreedesktopTrash::encodePath (file.getFullPathName()) + "\n"))
            {
                ++records;
                const auto trashed = FreedesktopTrash::getUserTrashFolder().getChildFile ("files")
                                        .getChildFile (entry.getFile().getFileNameWithoutExtension());
                EXPECT_TRUE (trashed.existsAsFile()) << bytes << " bytes: " << trashed.getFileName();
            }
        }

        // Each round's deletion must have left its own record pointing back to the same original
        // path.
        EXPECT_EQ (records, 2) << bytes << " bytes";
    }

    EXPECT_EQ (folder().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (EditorPresets, AFailedSaveShowsTheReasonAndLeavesTheList)
{
    writePreset ("Existing", 0.11f);
    processor->currentPresetName = "Existing";
    // A folder already sits where the preset file would be written, so the save fails.
    ASSERT_TRUE (fileOf ("Clash").createDirectory());   // a folder where the file would go
    build();
    // The single answer dismisses the problem message.
    editor->answers = { true };

    saveAs ("Clash");

    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Problem saving preset");
    EXPECT_FALSE (editor->asked[0].message.isEmpty());
    EXPECT_FALSE (Access::saveDialog (*editor).isVisible());
    // The folder in the way is left untouched.
    EXPECT_TRUE (fileOf ("Clash").isDirectory());
    EXPECT_EQ (list().getText(), "Existing");
    EXPECT_EQ (currentName(), "Existing");
}

TEST_F (EditorPresets, CancelInTheDialogSavesNothing)
{
    build();
    click (Access::saveButton (*editor));
    ASSERT_NE (nameField(), nullptr);
    // Passing true to setText sends the change notification, as real typing would.
    nameField()->setText ("Never", true);

    auto* cancel = ChildFinder (*Access::saveDialog (*editor).getSetPresetNameComponent()).button ("Cancel");
    ASSERT_NE (cancel, nullptr);
    click (*cancel);
    settle();

    EXPECT_FALSE (Access::saveDialog (*editor).isVisible());
    EXPECT_FALSE (fileOf ("Never").exists());
    EXPECT_TRUE (editor->asked.empty());
}

TEST_F (EditorPresets, MustReloadBankRefillsTheListWithoutLoadingOrForgetting)
{
    writePreset ("Old", 0.11f);
    processor->currentPresetName = "Old";
    build();
    // Added is written after the editor was built, so only a reload of the list can show it.
    writePreset ("Added", 0.22f);
    markValues();

    // Sends the action message the presets window uses to ask for the list to be filled again.
    Access::presetsManager (*editor).getPresetEditorComponent()->sendActionMessage ("MustReloadBank");
    settle();

    EXPECT_EQ (list().getNumItems(), 2);
    EXPECT_GE (indexOf ("Added"), 0);
    EXPECT_TRUE (nothingLoaded());
    // A reload refills the list but leaves the values and the current name as they were.
    EXPECT_EQ (currentName(), "Old");

    // Other messages from the window are none of the editor's business.
    Access::presetsManager (*editor).getPresetEditorComponent()->sendActionMessage ("SomethingElse");
    settle();
    EXPECT_EQ (list().getNumItems(), 2);
}

TEST_F (EditorPresets, NamesThatLeadOutOfThePresetFolderAreNeverLoadedOrDeleted)
{
    // A host project can carry any name at all.
    const auto outside = folder().getParentDirectory().getChildFile ("Outside.nmp");
    ASSERT_TRUE (outside.replaceWithText (presetText (0.77f), false, false, "\n"));
    writePreset ("Inside", 0.11f);
    processor->currentPresetName = "../Outside";
    build();
    ASSERT_EQ (list().getText(), "../Outside");
    markValues();

    // The current name leads out of the folder, so Delete asks nothing and removes nothing.
    click (Access::deleteButton (*editor));
    settle();
    EXPECT_TRUE (editor->asked.empty());
    EXPECT_TRUE (outside.existsAsFile());

    // Typing escaping names, with or without an absolute prefix, must not load the file outside
    // the folder.
    list().setText ("../Outside", juce::sendNotificationAsync);
    list().setText ("/tmp/../Outside", juce::sendNotificationAsync);
    settle();
    EXPECT_TRUE (nothingLoaded());
    // The processor's name stays the escaping name from the project; only loading and deleting are
    // refused.
    EXPECT_EQ (currentName(), "../Outside");
}

TEST_F (EditorPresets, FilesWhoseNamesCannotBePresetNamesAreNotListed)
{
    writePreset ("Fine", 0.11f);
    // One file name is only the extension and another holds a line break; neither can be a preset
    // name.
    ASSERT_TRUE (folder().getChildFile (".nmp").replaceWithText (presetText (0.5f), false, false, "\n"));
    ASSERT_TRUE (folder().getChildFile ("line\nbreak.nmp").replaceWithText (presetText (0.5f), false, false, "\n"));
    build();

    ASSERT_EQ (list().getNumItems(), 1);
    EXPECT_EQ (list().getItemText (0), "Fine");
    // The single valid entry still gets item id 1, so the skipped files use up no ids.
    EXPECT_EQ (list().getItemId (0), 1);
}

TEST_F (EditorPresets, WithoutAPresetFolderNothingIsListedSavedOrDeleted)
{
    processor->currentPresetName = "Somewhere";
    ::setenv ("HOME", "", 1);   // no home, so no preset folder; the fixture restores HOME
    build();
    EXPECT_EQ (list().getNumItems(), 0);

    click (Access::deleteButton (*editor));
    settle();
    // The list is empty and no folder exists, so Delete asks nothing.
    EXPECT_TRUE (editor->asked.empty());

    editor->answers = { true };
    saveAs ("Nowhere");
    ASSERT_EQ (editor->asked.size(), 1u);
    EXPECT_EQ (editor->asked[0].title, "Problem saving preset");
    // Saving gets as far as creating the folder and reports that failure with a fixed message.
    EXPECT_EQ (editor->asked[0].message, "The preset folder cannot be created.");
    EXPECT_FALSE (Access::saveDialog (*editor).isVisible());
    EXPECT_EQ (currentName(), "Somewhere");
}

// Declared ahead so that LoadWay's function pointer can take this class before it is defined.
class EditorPresetHostView;

/** Each way the editor loads a preset: picked in the list, stepped to, or loaded after a delete. */
struct LoadWay { const char* label; void (*act) (EditorPresetHostView&); };

class EditorPresetHostView : public EditorPresets,
                             public ::testing::WithParamInterface<LoadWay>
{
public:
    // Each helper starts one of the three ways of loading Gamma and leaves the waiting to the
    // test.
    static void pickGamma (EditorPresetHostView& t)
    {
        choose (t.list(), "Gamma");
    }

    static void stepToGamma (EditorPresetHostView& t)
    {
        // Makes the entry before Gamma current, wrapping around, so that Next lands on Gamma. With
        // two entries and Gamma at index 0: (0 + 2 - 1) % 2 = 1.
        const auto count = t.list().getNumItems();
        t.makeCurrent (t.list().getItemText ((t.indexOf ("Gamma") + count - 1) % count));
        t.click (Access::nextButton (*t.editor));
    }

    // Deleting Delta leaves Gamma as the only preset, and the delete then loads it.
    static void deleteTheOther (EditorPresetHostView& t)
    {
        t.editor->answers = { true };
        t.makeCurrent ("Delta");
        t.click (Access::deleteButton (*t.editor));
    }
};

/** A preset that the editor loads reaches the host too: every value it applied, without a
    gesture, so the host's controls follow and nothing is recorded as a user's edit. */
TEST_P (EditorPresetHostView, TheHostIsToldTheLoadedValuesWithoutGestures)
{
    // Gamma's 0.33 is the value every way of loading must reach.
    writePreset ("Gamma", 0.33f);
    writePreset ("Delta", 0.44f);
    build();
    // The values are marked before the recorder is attached, so that change is not counted among
    // the host calls.
    markValues();
    HostListenerRecorder host (*processor);

    GetParam().act (*this);
    // Gamma has loaded once sweepParam reads 0.33, whichever way it was started.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return loadedValue() == 0.33f; }, 3000));
    settle();

    EXPECT_EQ (host.count (HostListenerRecorder::Kind::gestureBegin), 0) << host.describe();
    EXPECT_EQ (host.count (HostListenerRecorder::Kind::gestureEnd), 0) << host.describe();

    // The per-parameter checks below assume exactly nine parameters, one for each attribute in
    // presetText.
    ASSERT_EQ (processor->getParameters().size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        // Exactly one change per parameter; the recorder's log is printed if any count is off.
        EXPECT_EQ (host.count (HostListenerRecorder::Kind::valueChanged, i), 1) << "parameter " << i << "\n" << host.describe();
        // The last value the host was given matches the parameter's own value afterwards.
        EXPECT_EQ (host.lastValue (i), processor->getParameters()[i]->getValue()) << "parameter " << i;
    }
}

// Three ways of loading, each named after its label, all held to the same rule about what the host
// is told.
INSTANTIATE_TEST_SUITE_P (Ways, EditorPresetHostView,
                          ::testing::Values (LoadWay { "pickedInTheList",    &EditorPresetHostView::pickGamma },
                                             LoadWay { "steppedTo",          &EditorPresetHostView::stepToGamma },
                                             LoadWay { "loadedAfterADelete", &EditorPresetHostView::deleteTheOther }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

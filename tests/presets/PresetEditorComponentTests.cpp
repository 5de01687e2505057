/*
 * Drives the preset editor component under Google Test and checks the bank in memory, the files on
 * disk, the prompts it asked and the messages it sent. A fixture gives the component scripted
 * prompts and a temporary home, writes bank files into a work folder and loads them into a bank
 * that it owns. It then hands that bank to the component, picks list entries, types into fields
 * and clicks buttons. Many tests hold a field's change notification back, or change or delete the
 * bank behind the component's back, to check that an edit reaches only the preset it was typed
 * for. Parameterised suites run one scenario over a table of cases.
 */
#include "presets/PresetEditorComponent.h"

#include "helpers/ActionRecorder.h"
#include "helpers/ChildFinder.h"
#include "helpers/FailingBankSave.h"
#include "helpers/FileBytes.h"
#include "helpers/ImageRegion.h"
#include "helpers/MessagePump.h"
#include "helpers/ParamCaseName.h"
#include "helpers/SavedPresetNames.h"
#include "helpers/ScriptedPrompts.h"
#include "helpers/SimulatedInput.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
    // The message text that heard counts: tests expect exactly one after a successful Save Bank,
    // Save As or Load, and none after a failure, a cancel or a mere handover of a bank.
    const juce::String reloadMessage ("MustReloadBank");

    // Copies the tags in index order so that they can be compared with EXPECT_EQ; an empty tag
    // stays an entry of its own, so tags "a", "", "b" give three entries.
    juce::StringArray tagsOf (const BankPreset& preset)
    {
        juce::StringArray tags;

        for (int i = 0; i < preset.getNumTags(); ++i)
            tags.add (preset.getTag (i));

        return tags;
    }

    // Lists the files and folders directly inside folder, skipping hidden ones, so a test can
    // compare listings taken before and after an action to see that nothing was written beside the
    // expected files.
    juce::StringArray filesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
            names.add (entry.getFile().getFileName());

        // Sorted case-sensitively (false means do not ignore case), so two listings of the same
        // names compare equal whatever order the iterator yields them in.
        names.sort (false);
        return names;
    }

    /** A preset as the test banks hold them: a description, two tags and one parameter. */
    BankPreset* newPreset (const juce::String& name)
    {
        // The raw pointer goes to a bank's addPreset; nothing in this file deletes it.
        auto* preset = new BankPreset (name);
        preset->setDescription ("About " + name);
        // Shown in the tags field as "Warm, Soft", the text that several tests compare the field
        // with.
        preset->addTag ("Warm");
        preset->addTag ("Soft");
        preset->addParam ("Velmora", 0.25f);
        return preset;
    }

    /** A Presets Manager content with answerable prompts, in a home folder of its own. */
    class PresetEditorComponentTest : public ::testing::Test
    {
    protected:
        // The prompts are installed before any action, so every question and file chooser goes to
        // the scripted answers and is recorded in prompts; the folder is created so that
        // writeBankFile can save into it.
        PresetEditorComponentTest()
        {
            component.setPrompts (prompts.make());
            folder.createDirectory();
        }

        // The body runs before the members are destroyed, so messages that a test left pending are
        // handled while the component, the bank and the home folder still exist.
        ~PresetEditorComponentTest() override
        {
            MessagePump::run (10);
        }

        // Checked here rather than in the constructor because ASSERT_* returns from a void
        // function, and a failure in SetUp keeps the test body from running.
        void SetUp() override
        {
            // The accessors below reach the list and the four text fields without a check.
            ASSERT_NE (children.nth<juce::ComboBox>(), nullptr) << "no preset list";

            // Field 0 is the bank file field, 1 the name, 2 the description and 3 the tags, the
            // order that the accessors and fieldTextOf() rely on.
            for (int i = 0; i < 4; ++i)
                ASSERT_NE (children.nth<juce::TextEditor> (i), nullptr) << "no text field " << i;
        }

        /** Writes a bank file into the work folder with one preset per name (see newPreset()). */
        juce::File writeBankFile (const juce::String& fileName, const juce::StringArray& names)
        {
            // A bank of its own, so the file is written without touching the bank under test.
            PresetBank source;

            for (const auto& name : names)
                source.addPreset (newPreset (name));

            const auto file = folder.getChildFile (fileName);
            // EXPECT rather than ASSERT, as the function returns a value; a failed write is
            // reported and the test then fails at showBankFile().
            EXPECT_TRUE (source.saveToFile (file).wasOk()) << file.getFullPathName();
            return file;
        }

        /** Loads the file into the test's bank and hands that bank to the component. For
            ASSERT_TRUE: after a failed load the bank holds none of the presets that the test
            goes on to reach into. */
        [[nodiscard]] ::testing::AssertionResult showBankFile (const juce::File& file)
        {
            // Loads into the fixture's bank object, the same one the component is then pointed at,
            // so later loads by the component replace its content rather than the object.
            const auto loaded = bank.loadFromFile (file);

            if (loaded.failed())
                return ::testing::AssertionFailure() << "cannot load " << file.getFullPathName() << ": " << loaded.getErrorMessage();

            component.setBank (&bank);
            // Gives the messages that the handover posted time to arrive before the test looks at
            // the list and the fields.
            MessagePump::run (20);
            return ::testing::AssertionSuccess();
        }

        void pick (int itemId)
        {
            // sendNotificationSync runs the list's change handler inside this call, as a user's
            // choice does; the pump then delivers what the handler posted, such as the fields' own
            // change notifications from being filled.
            list().setSelectedId (itemId, juce::sendNotificationSync);
            MessagePump::run (20);
        }

        void typeInto (juce::TextEditor& field, const juce::String& text)
        {
            // Appends at the end, where a user would type, then pumps so that the field's change
            // notification reaches the component before the test looks at the preset.
            field.moveCaretToEnd();
            field.insertTextAtCaret (text);
            MessagePump::run (20);
        }

        /** Types c at the end of the field as one key press and leaves the field's change
            notification undelivered, as in a burst of input that outruns the message thread. */
        void keyWithoutDelivery (juce::TextEditor& field, juce::juce_wchar c)
        {
            // No pump follows: the notification stays queued until a later MessagePump::run, so
            // whatever the test does next happens while the key is still on its way.
            field.moveCaretToEnd();
            ASSERT_TRUE (SimulatedInput::sendKey (field, SimulatedInput::keyFor (c)));
        }

        /** Acts as a click on the button does, at once rather than from a posted message, as
            the click of a real mouse arrives before messages that are still waiting. */
        void clickAtOnce (const juce::String& buttonText)
        {
            auto* button = children.button (buttonText);
            ASSERT_NE (button, nullptr) << "no button " << buttonText;
            // Calling buttonClicked directly runs the action now, ahead of any queued key
            // notification; click() would let that notification through first.
            component.buttonClicked (button);
        }

        void click (const juce::String& buttonText)
        {
            auto* button = children.button (buttonText);
            ASSERT_NE (button, nullptr) << "no button " << buttonText;
            // triggerClick posts the click rather than running it, so the pump delivers the click
            // and then whatever the click posts in turn.
            button->triggerClick();
            MessagePump::run (30);
        }

        // Each entry reads "id=text"; a bank of A and B lists as "1=1: A" and "2=2: B", the ID
        // being one above the preset's index.
        juce::StringArray listEntries()
        {
            juce::StringArray entries;

            for (int i = 0; i < list().getNumItems(); ++i)
                entries.add (juce::String (list().getItemId (i)) + "=" + list().getItemText (i));

            return entries;
        }

        // Where Load and Save As start their choosers and where FactoryBank.nmb is written for a
        // bank without a file of its own.
        juce::File presetFolder() const
        {
            return juce::File (PresetPaths().getPresetsFolder());
        }

        // These dereference without a check; SetUp asserted that the list and four text fields
        // exist.
        juce::ComboBox& list() { return *children.nth<juce::ComboBox>(); }
        juce::TextEditor& bankFileField() { return *children.nth<juce::TextEditor> (0); }
        juce::TextEditor& nameField() { return *children.nth<juce::TextEditor> (1); }
        juce::TextEditor& descriptionField() { return *children.nth<juce::TextEditor> (2); }
        juce::TextEditor& tagsField() { return *children.nth<juce::TextEditor> (3); }

        /** The controls that belong to one preset, which only a selection enables. */
        std::vector<juce::Component*> presetControls()
        {
            return { &nameField(), children.label ("Name:"), &descriptionField(), children.label ("Description:"),
                     &tagsField(), children.label ("Tags:"), children.button ("Delete this preset...") };
        }

        void expectPresetControlsEnabled (bool enabled, const char* when)
        {
            for (auto* control : presetControls())
            {
                // Stops at the first missing control; the failure message names the control and
                // its dynamic type so a wrong one can be told apart.
                ASSERT_NE (control, nullptr) << when;
                EXPECT_EQ (control->isEnabled(), enabled) << when << ": " << control->getName()
                                                          << " " << typeid (*control).name();
            }
        }

        TemporaryHome home;
        // The work folder "banks" lies inside the temporary home, apart from the preset folder, so
        // a write to the wrong place shows up in filesIn().
        juce::File folder { juce::File (home.getPath()).getChildFile ("banks") };
        ScriptedPrompts prompts;
        // Declared before component, so the component is destroyed first and does not outlive the
        // bank it may point at.
        PresetBank bank;
        PresetEditorComponent component;
        // Declared after component, so these are built once it exists and destroyed before it.
        ActionRecorder heard { component };
        ChildFinder children { component };
    };
}

// Fifteen children must sit at these indices with these bounds and be visible; comparing the child
// count first means no extra child can hide among them.
TEST_F (PresetEditorComponentTest, isLaidOutAsDesigned)
{
    // what names the entry in failure messages, as component itself may be null.
    struct Child { const char* what; juce::Component* component; juce::Rectangle<int> bounds; };

    const Child layout[] = {
        { "Active Preset Bank", children.label ("Active Preset Bank"), { 40, 50, 110, 19 } },
        { "Bank File:", children.label ("Bank File:"), { 40, 80, 110, 19 } },
        { "bank file field", &bankFileField(), { 40, 110, 190, 20 } },
        { "Load...", children.button ("Load..."), { 40, 140, 90, 22 } },
        { "Save As ...", children.button ("Save As ..."), { 140, 140, 90, 22 } },
        { "Save Bank", children.button ("Save Bank"), { 40, 170, 190, 22 } },
        { "Inspect Preset:", children.label ("Inspect Preset:"), { 40, 220, 110, 19 } },
        { "preset list", &list(), { 40, 245, 190, 20 } },
        { "Name:", children.label ("Name:"), { 280, 100, 66, 19 } },
        { "name field", &nameField(), { 350, 100, 250, 20 } },
        { "Description:", children.label ("Description:"), { 280, 140, 66, 19 } },
        { "description field", &descriptionField(), { 350, 140, 250, 80 } },
        { "Tags:", children.label ("Tags:"), { 280, 240, 66, 19 } },
        { "tags field", &tagsField(), { 350, 240, 250, 20 } },
        { "Delete this preset...", children.button ("Delete this preset..."), { 450, 350, 150, 20 } },
    };

    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (0, 0, 640, 440));
    // ASSERT, so getChildComponent (i) below stays within range.
    ASSERT_EQ (component.getNumChildComponents(), (int) std::size (layout));

    for (int i = 0; i < (int) std::size (layout); ++i)
    {
        const auto& child = layout[i];
        ASSERT_NE (child.component, nullptr) << child.what << " is missing";
        EXPECT_EQ (component.getChildComponent (i), child.component) << child.what << " is not child " << i;
        EXPECT_EQ (child.component->getBounds(), child.bounds) << child.what;
        EXPECT_TRUE (child.component->isVisible()) << child.what;
    }

    // The bank file field only shows the file's name; the description takes several lines while
    // the name takes one.
    EXPECT_TRUE (bankFileField().isReadOnly());
    EXPECT_TRUE (descriptionField().isMultiLine());
    EXPECT_FALSE (nameField().isMultiLine());
    EXPECT_EQ (nameField().getTextToShowWhenEmpty(), "Select a preset");
    EXPECT_EQ (children.label ("Active Preset Bank")->getJustificationType().getFlags(), juce::Justification::left);
    EXPECT_EQ (children.label ("Tags:")->getJustificationType().getFlags(), juce::Justification::right);
}

// Without a bank the preset controls are enabled, yet none of the actions asks a question, sends a
// message or writes a file; Save Bank in particular writes no FactoryBank.nmb.
TEST_F (PresetEditorComponentTest, withoutABankEverythingIsEnabledButNothingActs)
{
    EXPECT_EQ (component.getBank(), nullptr);
    EXPECT_EQ (list().getNumItems(), 0);
    EXPECT_EQ (list().getTextWhenNothingSelected(), "No presets loaded...");
    expectPresetControlsEnabled (true, "before any bank");

    // Handing over null and rebuilding the list on a component with no bank must leave the
    // placeholder text as it was.
    component.setBank (nullptr);
    component.refreshPresetList();
    click ("Save Bank");
    click ("Delete this preset...");
    typeInto (nameField(), "Renamed");
    typeInto (tagsField(), "a, b");
    // With nothing to save, asking to save shows no question.
    component.askToSaveIfChanged();

    EXPECT_EQ (component.getBank(), nullptr);
    EXPECT_EQ (list().getNumItems(), 0);
    EXPECT_EQ (list().getTextWhenNothingSelected(), "No presets loaded...");
    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_TRUE (heard.messages.isEmpty()) << heard.messages.joinIntoString (", ");
    EXPECT_FALSE (presetFolder().getChildFile ("FactoryBank.nmb").exists()) << "Save Bank wrote a bank nobody handed over";
}

// Once a bank is shown the placeholder changes from "No presets loaded..." to "Choose a Preset:"
// and the bank file field shows the file's name without its path.
TEST_F (PresetEditorComponentTest, aTwoPresetBankIsListedFromOneWithNothingSelected)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));

    EXPECT_EQ (component.getBank(), &bank);
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B" }));
    EXPECT_EQ (list().getSelectedItemIndex(), -1);
    EXPECT_EQ (list().getTextWhenNothingSelected(), "Choose a Preset:");
    EXPECT_EQ (bankFileField().getText(), "Two.nmb");
    EXPECT_TRUE (nameField().isEmpty());
    EXPECT_TRUE (descriptionField().isEmpty());
    EXPECT_TRUE (tagsField().isEmpty());
    // Preset controls wait for a pick, while the three bank buttons below and the list are usable
    // at once.
    expectPresetControlsEnabled (false, "before a preset is picked");

    for (const auto* text : { "Load...", "Save As ...", "Save Bank" })
    {
        auto* button = children.button (text);
        ASSERT_NE (button, nullptr) << "no button " << text;
        EXPECT_TRUE (button->isEnabled()) << text;
    }

    EXPECT_TRUE (list().isEnabled());
    // setBank alone sends no reload message; only save and load do.
    EXPECT_TRUE (heard.messages.isEmpty()) << "handing over a bank is not a reload";
}

TEST_F (PresetEditorComponentTest, pickingAnEntryFillsAndEnablesThePresetFields)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));

    // Entry 2 is the preset at index 1, "B"; its tags are joined with ", " in the tags field.
    pick (2);

    expectPresetControlsEnabled (true, "after picking 2: B");
    EXPECT_EQ (nameField().getText(), "B");
    EXPECT_EQ (descriptionField().getText(), "About B");
    EXPECT_EQ (tagsField().getText(), "Warm, Soft");
    EXPECT_EQ (list().getText(), "2: B");
}

// Appending "2" to "B" renames the preset to "B2" at once, but the list entry keeps "2: B" until
// refreshPresetList() rebuilds it, which also clears the selection.
TEST_F (PresetEditorComponentTest, renamingChangesThePresetButTheEntryKeepsItsTextUntilARefresh)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (2);

    typeInto (nameField(), "2");
    typeInto (descriptionField(), " and more");

    EXPECT_EQ (bank.getPreset (1)->getName(), "B2");
    EXPECT_EQ (bank.getPreset (1)->getDescription(), "About B and more");
    EXPECT_EQ (bank.getPreset (0)->getName(), "A") << "the other preset changed too";
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B" }));

    component.refreshPresetList();

    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B2" }));
    // The rebuild leaves nothing selected, so the list shows its placeholder again.
    EXPECT_EQ (list().getSelectedItemIndex(), -1);
}

// Each key is an edit: after X the preset reads "BX", after the backspace "B" again, and the bank
// must then report no change since it was saved.
TEST_F (PresetEditorComponentTest, typingAFieldBackToTheShownTextWritesThatTextToo)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (2);

    nameField().moveCaretToEnd();
    SimulatedInput::type (nameField(), "X\b");

    EXPECT_EQ (nameField().getText(), "B");
    EXPECT_EQ (bank.getPreset (1)->getName(), "B");
    EXPECT_FALSE (bank.hasChangedSinceSaved());
}

// After the rebuild nothing is selected, so text typed into the name field, which still shows A's
// name, must reach neither preset.
TEST_F (PresetEditorComponentTest, editsAfterTheListWasRebuiltWithoutASelectionChangeNothing)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (1);
    component.refreshPresetList();
    MessagePump::run (20);

    typeInto (nameField(), "X");

    EXPECT_EQ (bank.getPreset (0)->getName(), "A");
    EXPECT_EQ (bank.getPreset (1)->getName(), "B");
}

namespace
{
    /** The text that the field with this index (1 name, 2 description, 3 tags) shows for
        the preset. */
    juce::String fieldTextOf (const BankPreset& preset, int field)
    {
        // Any field number other than 1 or 2 is read as the tags.
        return field == 1 ? preset.getName() : field == 2 ? preset.getDescription() : preset.tagsAsString();
    }

    // Writes with the same numbering as fieldTextOf(); used on the expected bank to apply what the
    // key should have done.
    void setFieldText (BankPreset& preset, int field, const juce::String& text)
    {
        if (field == 1)
            preset.setName (text);
        else if (field == 2)
            preset.setDescription (text);
        else
            preset.setTagsFromString (text);
    }

    struct BurstCase
    {
        std::string name;
        int field;              // 1 name, 2 description, 3 tags
        // 1 with Down, moving the list to entry 2, or 2 with Up, moving it to entry 1.
        int shownId;            // the entry shown when the key is typed; the list moves to the other
        juce::KeyPress listKey;
        bool keyFirst;          // the key before the list's key, or after it
    };

    // Lets Google Test print a case by its name in failure messages.
    void PrintTo (const BurstCase& c, std::ostream* os) { *os << c.name; }

    // Three fields times two directions times two orders make twelve cases, named for example
    // "name then Down" or "tags then Up after the list moved".
    std::vector<BurstCase> burstCases()
    {
        std::vector<BurstCase> cases;

        for (const auto& [fieldName, field] : { std::pair ("name", 1), std::pair ("description", 2), std::pair ("tags", 3) })
            for (const auto down : { true, false })
                for (const auto keyFirst : { true, false })
                    cases.push_back ({ std::string (fieldName) + (down ? " then Down" : " then Up") + (keyFirst ? "" : " after the list moved"),
                                       field, down ? 1 : 2,
                                       juce::KeyPress (down ? juce::KeyPress::downKey : juce::KeyPress::upKey),
                                       keyFirst });

        return cases;
    }
}

class PresetEditorComponentBurst : public PresetEditorComponentTest,
                                   public ::testing::WithParamInterface<BurstCase> {};

// Traced for "name then Down": the field shows "A", typed is "AX"; X is sent without delivery,
// Down moves the list to B, and after the pump preset 0 must read "AX" and preset 1 "B" with the
// fields showing B; then Y typed afterwards must make B "BY" and leave A "AX".
TEST_P (PresetEditorComponentBurst, aKeyTypedAsTheListMovesOnReachesThePresetWhoseTextTheFieldShowed)
{
    const auto& c = GetParam();
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (c.shownId);

    // Zero-based: shownId 1 gives index 0 and the other preset index 1, and the reverse for
    // shownId 2.
    const auto shownIndex = c.shownId - 1;
    const auto otherIndex = 1 - shownIndex;
    // children.nth<juce::TextEditor> (c.field) picks the same field that fieldTextOf() and
    // setFieldText() number.
    auto& field = *children.nth<juce::TextEditor> (c.field);
    // Taken before the key, as the field's text changes once X arrives.
    const auto typed = field.getText() + "X";

    // Both notifications are still on their way when the list has moved.
    if (c.keyFirst)
        keyWithoutDelivery (field, 'X');

    // Without this check a list that did not move would let every case pass without testing the
    // race.
    ASSERT_TRUE (SimulatedInput::sendKey (list(), c.listKey));
    ASSERT_EQ (list().getSelectedItemIndex(), otherIndex);

    if (! c.keyFirst)
        keyWithoutDelivery (field, 'X');

    MessagePump::run (30);

    // The expected bank is the file as written with only the shown preset's field changed, so
    // presetsEqual() fails on a stray X in the other preset or in another field.
    PresetBank expected;
    ASSERT_TRUE (expected.loadFromFile (file).wasOk());
    ASSERT_EQ (expected.getNumPresets(), 2);
    setFieldText (*expected.getPreset (shownIndex), c.field, typed);

    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE (PresetBank::presetsEqual (*bank.getPreset (i), *expected.getPreset (i)))
            << c.name << ": preset " << i << " has \"" << fieldTextOf (*bank.getPreset (i), c.field) << "\"";

    // The fields must now show the preset the list moved to, whatever the late notification did.
    EXPECT_EQ (nameField().getText(), expected.getPreset (otherIndex)->getName()) << c.name;
    EXPECT_EQ (field.getText(), fieldTextOf (*expected.getPreset (otherIndex), c.field)) << c.name;

    // From now on the field belongs to the preset it shows.
    typeInto (field, "Y");
    // Y typed after the move must reach the other preset and leave the shown one with exactly the
    // text typed before.
    EXPECT_EQ (fieldTextOf (*bank.getPreset (otherIndex), c.field), fieldTextOf (*expected.getPreset (otherIndex), c.field) + "Y") << c.name;
    EXPECT_EQ (fieldTextOf (*bank.getPreset (shownIndex), c.field), typed) << c.name;
}

// Twelve cases from burstCases().
INSTANTIATE_TEST_SUITE_P (Keys, PresetEditorComponentBurst, ::testing::ValuesIn (burstCases()), ParamCaseName());

namespace
{
    // Each is done straight after X was typed into A's name without delivery, before that key's
    // notification can arrive.
    enum class ActionAfterKey
    {
        saveBank, saveAs, askToSave, loadSavingFirst, loadWithoutSaving, deleteTypedFor,
        deleteAfterTheListMoved, saveBankAfterTheListMoved, showAnother, refreshList, setAnotherBank
    };

    struct PendingKeyCase
    {
        const char* name;
        ActionAfterKey action;
        // Read from the fixture's bank, which Load fills with the other file's presets.
        juce::StringArray inMemory;     // the preset names of the bank first shown, afterwards
        juce::StringArray inFile;       // in its file "Two.nmb"
        juce::StringArray inCopy;       // in "Copy.nmb", which only Save As writes
        // Joined with ", "; an empty text means that nothing was asked.
        const char* questions;          // the kinds of prompts shown, in order
    };

    void PrintTo (const PendingKeyCase& c, std::ostream* os) { *os << c.name; }
}

class PresetEditorComponentPendingKey : public PresetEditorComponentTest,
                                        public ::testing::WithParamInterface<PendingKeyCase> {};

// The table below requires the pending X to be in A before anything writes: Save Bank, ask to save
// and Load saving first store "AX", Load without saving leaves "A" in the file, and the other bank
// keeps C and D in every case.
TEST_P (PresetEditorComponentPendingKey, aKeyTypedJustBeforeAnActionIsInThePresetFirstAndNeverElsewhere)
{
    using Action = ActionAfterKey;
    const auto& c = GetParam();
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    const auto otherFile = writeBankFile ("Other.nmb", { "C", "D" });
    const auto copy = folder.getChildFile ("Copy.nmb");
    // Loaded apart from the fixture's bank so that handing it over gives the key a bank it was not
    // typed for; its names are checked at the end.
    PresetBank other;
    ASSERT_TRUE (other.loadFromFile (otherFile).wasOk());
    ASSERT_EQ (other.getNumPresets(), 2);
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (1);

    keyWithoutDelivery (nameField(), 'X');

    switch (c.action)
    {
        case Action::saveBank:
            clickAtOnce ("Save Bank");
            break;

        case Action::saveAs:
            // The answer is queued before the click, so the scripted chooser returns Copy.nmb.
            prompts.saveAnswers.push_back (copy);
            clickAtOnce ("Save As ...");
            break;

        case Action::askToSave:
            prompts.okCancelAnswers.push_back (true);
            component.askToSaveIfChanged();
            break;

        case Action::loadSavingFirst:
        case Action::loadWithoutSaving:
            // One answer per question, taken in order: true saves before loading; the open chooser
            // then returns Other.nmb.
            prompts.okCancelAnswers.push_back (c.action == Action::loadSavingFirst);
            prompts.openAnswers.push_back (otherFile);
            clickAtOnce ("Load...");
            break;

        case Action::deleteTypedFor:
            prompts.okCancelAnswers.push_back (true);
            clickAtOnce ("Delete this preset...");
            break;

        case Action::deleteAfterTheListMoved:
            // Down moves the list from A to B, so the delete asks about B while the key was typed
            // for A; A must keep "AX".
            ASSERT_TRUE (SimulatedInput::sendKey (list(), juce::KeyPress (juce::KeyPress::downKey)));
            prompts.okCancelAnswers.push_back (true);
            clickAtOnce ("Delete this preset...");
            break;

        case Action::saveBankAfterTheListMoved:
            ASSERT_TRUE (SimulatedInput::sendKey (list(), juce::KeyPress (juce::KeyPress::downKey)));
            clickAtOnce ("Save Bank");
            break;

        case Action::showAnother:
            // Shows B directly, with no list change, while A's key is still on its way.
            component.showPreset (bank.getPreset (1));
            break;

        case Action::refreshList:
            component.refreshPresetList();
            break;

        case Action::setAnotherBank:
            component.setBank (&other);
            break;
    }

    MessagePump::run (30);

    // Names of the fixture's bank afterwards, compared with inMemory.
    juce::StringArray names;

    for (int i = 0; i < bank.getNumPresets(); ++i)
        names.add (bank.getPreset (i)->getName());

    juce::StringArray kinds;

    for (const auto& question : prompts.questions)
        kinds.add (question.kind);

    EXPECT_EQ (names, c.inMemory) << c.name;
    // For cases that do not write Copy.nmb the expectation is an empty list, so reading a missing
    // file gives no names.
    EXPECT_EQ (SavedPresetNames::in (file), c.inFile) << c.name;
    EXPECT_EQ (SavedPresetNames::in (copy), c.inCopy) << c.name;
    EXPECT_EQ (kinds.joinIntoString (", "), juce::String (c.questions)) << c.name;
    EXPECT_EQ (other.getPreset (0)->getName(), "C") << c.name;
    EXPECT_EQ (other.getPreset (1)->getName(), "D") << c.name;
}

// Two examples: "delete the preset typed for" removes A and leaves { "B" } with the file
// untouched, while "Save As" writes "AX" to the copy and leaves "A" in Two.nmb.
INSTANTIATE_TEST_SUITE_P (Actions, PresetEditorComponentPendingKey, ::testing::Values (
    PendingKeyCase { "Save Bank", ActionAfterKey::saveBank, { "AX", "B" }, { "AX", "B" }, {}, "" },
    PendingKeyCase { "Save As", ActionAfterKey::saveAs, { "AX", "B" }, { "A", "B" }, { "AX", "B" }, "" },
    PendingKeyCase { "ask to save", ActionAfterKey::askToSave, { "AX", "B" }, { "AX", "B" }, {}, "okCancel" },
    PendingKeyCase { "Load, saving first", ActionAfterKey::loadSavingFirst, { "C", "D" }, { "AX", "B" }, {}, "okCancel" },
    PendingKeyCase { "Load without saving", ActionAfterKey::loadWithoutSaving, { "C", "D" }, { "A", "B" }, {}, "okCancel" },
    PendingKeyCase { "delete the preset typed for", ActionAfterKey::deleteTypedFor, { "B" }, { "A", "B" }, {}, "okCancel" },
    PendingKeyCase { "delete after the list moved on", ActionAfterKey::deleteAfterTheListMoved, { "AX" }, { "A", "B" }, {}, "okCancel" },
    PendingKeyCase { "Save Bank after the list moved on", ActionAfterKey::saveBankAfterTheListMoved, { "AX", "B" }, { "AX", "B" }, {}, "" },
    PendingKeyCase { "show another preset", ActionAfterKey::showAnother, { "AX", "B" }, { "A", "B" }, {}, "" },
    PendingKeyCase { "rebuild the list", ActionAfterKey::refreshList, { "AX", "B" }, { "A", "B" }, {}, "" },
    PendingKeyCase { "hand over another bank", ActionAfterKey::setAnotherBank, { "AX", "B" }, { "A", "B" }, {}, "" }),
    ParamCaseName());

// The preset that the key was typed for is removed before the key arrives; afterwards B, now at
// index 0, must keep its name and description, so the key is not written into the preset that took
// A's index.
TEST_F (PresetEditorComponentTest, aKeyForAPresetTheBankLostElsewhereIsWrittenNowhere)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    pick (1);

    // The bank's owner removes the preset while the field's notification is on its way,
    // then hands the bank over again.
    keyWithoutDelivery (nameField(), 'X');
    bank.removePreset (bank.getPreset (0));
    MessagePump::run (30);
    component.setBank (&bank);
    MessagePump::run (30);

    ASSERT_EQ (bank.getNumPresets(), 1);
    EXPECT_EQ (bank.getPreset (0)->getName(), "B");
    EXPECT_EQ (bank.getPreset (0)->getDescription(), "About B");
}

namespace
{
    /** How the bank's owner replaces the preset that a key was typed for, before the key's
        notification arrives. */
    enum class Replacement { removedAndAnotherAdded, reloadedFromTheChangedFile };

    // One case of a key whose preset is replaced before its notification arrives.
    struct ReplacedPresetCase
    {
        std::string name;
        int field;                  // 1 name, 2 description, 3 tags
        Replacement replacement;
        // Compared preset by preset with a bank written from these names, so each must also have
        // newPreset()'s description, tags and parameter.
        juce::StringArray after;    // the bank's preset names afterwards
    };

    void PrintTo (const ReplacedPresetCase& c, std::ostream* os) { *os << c.name; }

    // Two cases per field, six in all: removing A and adding Intruder leaves { "B", "Intruder" },
    // while reloading from Changed.nmb leaves { "Intruder", "B", "Another" }.
    std::vector<ReplacedPresetCase> replacedPresetCases()
    {
        std::vector<ReplacedPresetCase> cases;

        for (const auto& [fieldName, field] : { std::pair ("name", 1), std::pair ("description", 2), std::pair ("tags", 3) })
        {
            cases.push_back ({ std::string (fieldName) + ", preset removed and another added",
                               field, Replacement::removedAndAnotherAdded, { "B", "Intruder" } });
            cases.push_back ({ std::string (fieldName) + ", bank reloaded from its changed file",
                               field, Replacement::reloadedFromTheChangedFile, { "Intruder", "B", "Another" } });
        }

        return cases;
    }

    // Name, description and tags in quotes, for failure messages.
    juce::String describe (const BankPreset& preset)
    {
        return "\"" + preset.getName() + "\", \"" + preset.getDescription() + "\", \"" + preset.tagsAsString() + "\"";
    }
}

class PresetEditorComponentReplacedPreset : public PresetEditorComponentTest,
                                            public ::testing::WithParamInterface<ReplacedPresetCase> {};

// Whether or not a new preset lands at the deleted one's address, the late key must leave every
// preset equal to the expected one.
TEST_P (PresetEditorComponentReplacedPreset, aKeyForAPresetThatIsGoneChangesNoPresetThatCameAfterIt)
{
    const auto& c = GetParam();
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    const auto changed = writeBankFile ("Changed.nmb", { "Intruder", "B", "Another" });
    // Written through newPreset(), so the expected presets carry the same description, tags and
    // parameter as those the bank makes.
    const auto expectedFile = writeBankFile ("Expected.nmb", c.after);
    PresetBank expected;
    ASSERT_TRUE (expected.loadFromFile (expectedFile).wasOk());
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (1);

    // Kept as a number only, to tell afterwards whether a new preset took the old one's place.
    const auto typedForAddress = reinterpret_cast<std::uintptr_t> (bank.getPreset (0));
    auto& field = *children.nth<juce::TextEditor> (c.field);

    // The allocator hands out the block of a size freed last first, from a short list kept
    // for each size; while that list is full, a freed block goes elsewhere. Holding blocks of
    // a preset's size leaves the list room for the block of the preset typed for, whatever
    // the tests before this one left behind.
    std::vector<std::unique_ptr<BankPreset>> heldBlocks;
    heldBlocks.reserve (16);

    // Fills the vector up to its capacity, at least 16, with presets that stay alive until the
    // test ends.
    while (heldBlocks.size() < heldBlocks.capacity())
        heldBlocks.push_back (std::make_unique<BankPreset> (juce::String()));

    keyWithoutDelivery (field, 'X');

    // No message is delivered between the key and the replacement. The new preset is made
    // right after the old one is deleted, when the old one's block is the first to be
    // handed out again; a reload deletes the old presets and makes the new ones in one go.
    if (c.replacement == Replacement::removedAndAnotherAdded)
    {
        bank.removePreset (bank.getPreset (0));
        bank.addPreset (newPreset ("Intruder"));
    }
    else
    {
        // Puts the changed content under the bank's own file name, so the reload reads from the
        // same path; Changed.nmb is gone afterwards.
        ASSERT_TRUE (changed.moveFileTo (file));
        ASSERT_TRUE (bank.loadFromFile (file).wasOk());
    }

    // Used only to label a failure; the expected result is the same either way.
    auto placeTaken = false;

    for (int i = 0; i < bank.getNumPresets(); ++i)
        placeTaken = placeTaken || reinterpret_cast<std::uintptr_t> (bank.getPreset (i)) == typedForAddress;

    SCOPED_TRACE (placeTaken ? "a new preset took the place of the one typed for"
                             : "no new preset took the place of the one typed for");

    MessagePump::run (30);
    // Comes after the pump, so both the delivered notification and anything this call applies are
    // covered by the check below.
    component.takePendingEdits();

    // ASSERT first, so the loop below can index both banks.
    ASSERT_EQ (bank.getNumPresets(), expected.getNumPresets()) << c.name;

    for (int i = 0; i < bank.getNumPresets(); ++i)
        EXPECT_TRUE (PresetBank::presetsEqual (*bank.getPreset (i), *expected.getPreset (i)))
            << c.name << ": preset " << i << " reads " << describe (*bank.getPreset (i))
            << " instead of " << describe (*expected.getPreset (i));
}

INSTANTIATE_TEST_SUITE_P (Replacements, PresetEditorComponentReplacedPreset, ::testing::ValuesIn (replacedPresetCases()), ParamCaseName());

// A preset of another bank is shown and typed into; the field must show "CX", yet neither bank may
// change.
TEST_F (PresetEditorComponentTest, aKeyForAPresetOfAnotherBankThanTheShownOneIsWrittenNowhere)
{
    const auto otherFile = writeBankFile ("Other.nmb", { "C", "D" });
    PresetBank other;
    ASSERT_TRUE (other.loadFromFile (otherFile).wasOk());
    ASSERT_EQ (other.getNumPresets(), 2);
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    ASSERT_EQ (bank.getNumPresets(), 2);

    component.showPreset (other.getPreset (0));
    MessagePump::run (20);
    typeInto (nameField(), "X");
    component.takePendingEdits();
    // Guards the test: if the key never reached the field, the unchanged banks would prove
    // nothing.
    ASSERT_EQ (nameField().getText(), "CX") << "the key did not reach the field";

    // SavedPresetNames::of reads the names from a bank in memory rather than from a file.
    EXPECT_EQ (SavedPresetNames::of (other).joinIntoString (", "), "C, D");
    EXPECT_EQ (SavedPresetNames::of (bank).joinIntoString (", "), "A, B");
}

// A name ten characters longer than the field holds is shown cut and read-only; text set on the
// field from code, with a change notification, must not be written back when the preset is left
// and the bank saved.
TEST_F (PresetEditorComponentTest, aCutFieldGivesNothingWhenItsPresetIsLeft)
{
    // maximumNameCharacters + 10 characters, so the cut drops exactly ten.
    const auto longName = juce::String::repeatedString ("n", PresetEditorComponent::maximumNameCharacters + 10);
    bank.addPreset (new BankPreset (longName));
    bank.addPreset (new BankPreset ("Short"));
    component.setBank (&bank);
    pick (1);
    ASSERT_TRUE (nameField().isReadOnly());

    // Changed from code, as a read-only field still can be.
    nameField().setText ("cut", true);
    pick (2);
    click ("Save Bank");

    EXPECT_EQ (bank.getPreset (0)->getName(), longName);
    EXPECT_EQ (bank.getPreset (1)->getName(), "Short");
}

// Tags as stored, then as the bank must hold them once the user has typed into the tags field.
struct TagCase
{
    const char* name;
    juce::StringArray tags;
    juce::StringArray afterTyping;
};

class PresetEditorComponentTags : public PresetEditorComponentTest,
                                  public ::testing::WithParamInterface<TagCase> {};

// Showing a preset must leave its tags exactly as stored; the first edit replaces them with the
// field's whole text split at commas and trimmed.
TEST_P (PresetEditorComponentTags, showingAPresetLeavesItsTagsAsTheyAreUntilTheUserEditsThem)
{
    const auto& c = GetParam();

    auto* preset = new BankPreset ("Keys");
    // A two-line description, so that filling the fields must leave a multi-line text as it is.
    preset->setDescription ("Line 1\nLine 2");

    for (const auto& tag : c.tags)
        preset->addTag (tag);

    bank.addPreset (preset);
    component.setBank (&bank);
    pick (1);

    EXPECT_EQ (tagsField().getText(), c.tags.joinIntoString (", ")) << c.name;
    EXPECT_EQ (tagsOf (*preset), c.tags) << c.name << ": tags field holds \"" << tagsField().getText() << "\"";
    EXPECT_EQ (preset->getName(), "Keys") << c.name;
    EXPECT_EQ (preset->getDescription(), "Line 1\nLine 2") << c.name;

    // Typing into the field makes its whole text the tags, split at every comma.
    tagsField().moveCaretToEnd();
    // A blank appended only adds to the last tag, which is trimmed, so the split result can be
    // compared with the table.
    SimulatedInput::type (tagsField(), " ");
    EXPECT_EQ (tagsOf (*preset), c.afterTyping) << c.name;
}

// Traced for "comma inside a tag": the field shows "Warm,Soft, Dark", showing keeps two tags, and
// typing a blank turns the text into Warm, Soft and Dark; with no tags the empty field becomes one
// empty tag.
INSTANTIATE_TEST_SUITE_P (Tags, PresetEditorComponentTags, ::testing::Values (
    TagCase { "plain tags", { "Warm", "Soft" }, { "Warm", "Soft" } },
    TagCase { "blanks around a tag", { " Warm ", "Soft\t" }, { "Warm", "Soft" } },
    TagCase { "comma inside a tag", { "Warm,Soft", "Dark" }, { "Warm", "Soft", "Dark" } },
    TagCase { "empty tag between two", { "a", "", "b" }, { "a", "", "b" } },
    TagCase { "only an empty tag", { "" }, { "" } },
    TagCase { "no tags", {}, { "" } }),
    ParamCaseName());

// Save Bank writes the edit to the bank's own file, clears the changed flag, rebuilds the list
// with "2: B2", sends one reload message and asks nothing.
TEST_F (PresetEditorComponentTest, saveBankWritesTheBankFileRebuildsTheListAndTellsTheEditor)
{
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    pick (2);
    typeInto (nameField(), "2");

    click ("Save Bank");

    EXPECT_EQ (SavedPresetNames::in (file), juce::StringArray ({ "A", "B2" }));
    EXPECT_FALSE (bank.hasChangedSinceSaved());
    EXPECT_EQ (heard.count (reloadMessage), 1);
    EXPECT_EQ (heard.messages.size(), 1);
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B2" }));
    EXPECT_FALSE (presetFolder().getChildFile ("FactoryBank.nmb").exists());
    EXPECT_TRUE (prompts.questions.empty());
}

// Save Bank keeps entry 2 selected, so typing "3" after the save makes B2 into "B3".
TEST_F (PresetEditorComponentTest, afterSaveBankThePresetBeingEditedStaysSelectedAndEditable)
{
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (2);

    click ("Save Bank");
    typeInto (nameField(), "3");

    EXPECT_EQ (list().getSelectedId(), 2);
    EXPECT_EQ (bank.getPreset (1)->getName(), "B3") << "typing after a save went nowhere";
    EXPECT_EQ (nameField().getText(), "B3");
}

// The field's whole text is replaced by "x ,y," with the caret at 2; Save Bank must leave that
// text and caret alone, while the bank holds the trimmed split, the trailing comma giving a last
// empty tag.
TEST_F (PresetEditorComponentTest, saveBankLeavesTheTagsAsTypedWithTheCursorWhereItWas)
{
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (2);

    // Selects the whole text so that the insert replaces it.
    tagsField().setHighlightedRegion ({ 0, tagsField().getTotalNumChars() });
    tagsField().insertTextAtCaret ("x ,y,");
    tagsField().setCaretPosition (2);
    // Delivers the field's notification, so the tags reach the preset before the save.
    MessagePump::run (20);

    click ("Save Bank");

    EXPECT_EQ (tagsField().getText(), "x ,y,");
    EXPECT_EQ (tagsField().getCaretPosition(), 2);
    EXPECT_EQ (tagsOf (*bank.getPreset (1)), juce::StringArray ({ "x", "y", "" }));
    EXPECT_EQ (nameField().getText(), "B");
    EXPECT_EQ (heard.count (reloadMessage), 1);

    // Picking another preset still shows that preset's tags.
    pick (1);
    EXPECT_EQ (tagsField().getText(), "Warm, Soft");
}

class PresetEditorComponentFailedSave : public PresetEditorComponentTest,
                                        public ::testing::WithParamInterface<FailingBankSave> {};

// A failed save shows one warning with the case's own message and changes nothing: the file's
// bytes, the bank's file, the edit in memory, the changed flag, the list's text and the selection
// all stay.
TEST_P (PresetEditorComponentFailedSave, aFailedSaveIsReportedWithItsReasonAndChangesNothing)
{
    const auto& c = GetParam();
    PresetBank source;
    source.addPreset (new BankPreset ("A"));
    source.addPreset (new BankPreset ("B"));
    // FailingBankSave places the bank file in the work folder under the case's file name.
    const auto file = FailingBankSave::place (source, folder, c.bankFileName);
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (2);
    typeInto (nameField(), "2");
    // Read after the edit but before the save, so a write of any kind shows up as different bytes.
    const auto before = FileBytes::read (file);

    {
        // Whatever whileSaving returns lives only until the end of this block, through the click
        // and no further; a null result skips the test.
        const auto failure = c.whileSaving (folder);

        if (failure == nullptr)
            GTEST_SKIP() << "cannot make saves fail here";

        click ("Save Bank");
    }

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_EQ (prompts.questions[0].kind, "warning") << c.name;
    EXPECT_EQ (prompts.questions[0].title, "Problem saving preset bank") << c.name;
    EXPECT_EQ (prompts.questions[0].message, c.expectedMessage (file)) << c.name;
    EXPECT_TRUE (heard.messages.isEmpty()) << c.name << ": " << heard.messages.joinIntoString (", ");
    EXPECT_EQ (FileBytes::read (file), before) << c.name;
    EXPECT_EQ (bank.getFile(), file) << c.name;
    EXPECT_EQ (bank.getPreset (1)->getName(), "B2") << c.name;
    EXPECT_TRUE (bank.hasChangedSinceSaved()) << c.name;
    // Still "2: B": after a failed save the list is not rebuilt with the new name.
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B" })) << c.name;
    EXPECT_EQ (list().getSelectedId(), 2) << c.name;
    EXPECT_FALSE (presetFolder().getChildFile ("FactoryBank.nmb").exists()) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Failures, PresetEditorComponentFailedSave, ::testing::ValuesIn (FailingBankSave::all()), ParamCaseName());

// The save offered before Load fails here, as the warning as second prompt shows; the load must
// then stop before its chooser, keeping the unsaved edit "A1" and sending nothing.
TEST_F (PresetEditorComponentTest, loadStopsWhenTheOfferedSaveFails)
{
    PresetBank source;
    source.addPreset (new BankPreset ("A"));
    ASSERT_TRUE (showBankFile (FailingBankSave::place (source, folder, "x.NMB")));
    ASSERT_EQ (bank.getNumPresets(), 1);
    pick (1);
    typeInto (nameField(), "1");
    // OK to the question whether to save first.
    prompts.okCancelAnswers.push_back (true);

    click ("Load...");

    ASSERT_EQ (prompts.questions.size(), 2u);
    EXPECT_EQ (prompts.questions[1].kind, "warning");
    EXPECT_TRUE (prompts.choosers.empty()) << "went on to replace edits that could not be saved";
    EXPECT_EQ (bank.getPreset (0)->getName(), "A1");
    EXPECT_TRUE (heard.messages.isEmpty());
}

// A bank with no file of its own is written as FactoryBank.nmb in the preset folder, and nothing
// lands in the work folder.
TEST_F (PresetEditorComponentTest, saveBankOfABankWithoutItsOwnFileWritesTheFactoryBankInThePresetFolder)
{
    bank.addPreset (new BankPreset ("Fresh"));
    component.setBank (&bank);
    // Empty, as the bank has no file name to show.
    EXPECT_EQ (bankFileField().getText(), "");

    click ("Save Bank");

    EXPECT_EQ (SavedPresetNames::in (presetFolder().getChildFile ("FactoryBank.nmb")), juce::StringArray ({ "Fresh" }));
    EXPECT_EQ (heard.count (reloadMessage), 1);
    EXPECT_EQ (filesIn (folder), juce::StringArray()) << "wrote outside the preset folder";
}

struct DeleteCase
{
    const char* name;
    bool confirmed;
};

class PresetEditorComponentDelete : public PresetEditorComponentTest,
                                    public ::testing::WithParamInterface<DeleteCase> {};

// Deleting asks with the preset's name and changes the bank in memory only; the file keeps A and B
// whichever the answer, and no reload message is sent.
TEST_P (PresetEditorComponentDelete, deletingAsksWithThePresetsNameAndLeavesTheFileAlone)
{
    const auto& c = GetParam();
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    pick (2);
    // The answer to the confirmation: true for OK, false for Cancel.
    prompts.okCancelAnswers.push_back (c.confirmed);

    click ("Delete this preset...");

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_EQ (prompts.questions[0].title, "Confirm Preset Removal") << c.name;
    EXPECT_EQ (prompts.questions[0].message, "Delete Preset \"B\" ?") << c.name;
    EXPECT_EQ (SavedPresetNames::in (file), juce::StringArray ({ "A", "B" })) << c.name;
    EXPECT_TRUE (heard.messages.isEmpty()) << c.name;

    // After OK the list is rebuilt to "1: A" with nothing selected, and the preset fields are
    // emptied and disabled; after Cancel the selection and the fields stay as they were.
    if (c.confirmed)
    {
        EXPECT_EQ (bank.getNumPresets(), 1) << c.name;
        EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A" })) << c.name;
        EXPECT_EQ (list().getSelectedItemIndex(), -1) << c.name;
        EXPECT_TRUE (nameField().isEmpty() && descriptionField().isEmpty() && tagsField().isEmpty()) << c.name;
        expectPresetControlsEnabled (false, c.name);
    }
    else
    {
        EXPECT_EQ (bank.getNumPresets(), 2) << c.name;
        EXPECT_EQ (list().getSelectedId(), 2) << c.name;
        EXPECT_EQ (nameField().getText(), "B") << c.name;
        expectPresetControlsEnabled (true, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P (Answers, PresetEditorComponentDelete, ::testing::Values (
    DeleteCase { "OK", true },
    DeleteCase { "Cancel", false }),
    ParamCaseName());

// With no entry picked, deleteSelectedPreset() returns without a question and without removing a
// preset.
TEST_F (PresetEditorComponentTest, deletingWithNothingSelectedAsksNothing)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));

    component.deleteSelectedPreset();

    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_EQ (bank.getNumPresets(), 2);
}

namespace
{
    /** What the bank's owner does to the bank while "Load..." asks whether to save it. */
    struct AskedBankChange
    {
        // Case name, used in failure messages.
        const char* name;
        // With deleted false the owner instead hands the fixture's bank, which has its own unsaved
        // edit, to the component.
        bool deleted;   ///< deleted, or else replaced by another bank with changes of its own
        // The answer given to the save question.
        bool answer;
    };
}

class PresetEditorComponentAskedBankChange : public PresetEditorComponentTest,
                                             public ::testing::WithParamInterface<AskedBankChange> {};

// While Load asks whether to save Asked.nmb, its owner deletes that bank or replaces it; whatever
// the answer, neither file may be written, no chooser may open, and the fixture's bank keeps its
// unsaved "X2".
TEST_P (PresetEditorComponentAskedBankChange, loadsSaveQuestionAboutABankGoneOrReplacedSavesAndLoadsNothing)
{
    const auto& c = GetParam();
    const auto askedFile = writeBankFile ("Asked.nmb", { "A", "B" });
    const auto otherFile = writeBankFile ("Other.nmb", { "X" });

    auto asked = std::make_unique<PresetBank>();
    ASSERT_TRUE (asked->loadFromFile (askedFile).wasOk());
    ASSERT_TRUE (bank.loadFromFile (otherFile).wasOk());
    ASSERT_EQ (asked->getNumPresets(), 2);
    ASSERT_EQ (bank.getNumPresets(), 1);
    component.setBank (asked.get());
    // Unsaved edits in both banks, so that Load asks about the shown one and a save of the other
    // would be visible.
    asked->getPreset (1)->setName ("B2");
    bank.getPreset (0)->setName ("X2");

    // Runs while the question is open; asked.reset() destroys the bank that the component is
    // pointing at without telling it.
    prompts.whileOpen = [&]
    {
        if (c.deleted)
            asked.reset();
        else
            component.setBank (&bank);
    };

    prompts.okCancelAnswers.push_back (c.answer);
    click ("Load...");

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    // The question names Asked.nmb, so it was asked about the bank shown before the change.
    EXPECT_EQ (prompts.questions[0].message, "Save Preset Bank \"Asked.nmb\" ?") << c.name;
    EXPECT_TRUE (prompts.choosers.empty()) << c.name << ": went on to load over a bank nobody was asked about";
    EXPECT_EQ (SavedPresetNames::in (askedFile), juce::StringArray ({ "A", "B" })) << c.name;
    EXPECT_EQ (SavedPresetNames::in (otherFile), juce::StringArray ({ "X" })) << c.name;
    EXPECT_EQ (bank.getPreset (0)->getName(), "X2") << c.name;
}

INSTANTIATE_TEST_SUITE_P (Changes, PresetEditorComponentAskedBankChange, ::testing::Values (
    AskedBankChange { "deleted, then OK", true, true },
    AskedBankChange { "deleted, then Cancel", true, false },
    AskedBankChange { "replaced, then OK", false, true },
    AskedBankChange { "replaced, then Cancel", false, false }),
    ParamCaseName());

namespace
{
    /** A file chooser of "Save As ..." or "Load...", or the question after Save As's chooser,
        answered so that it would write or load the chosen bank file. */
    struct ChooserPrompt
    {
        // Case name, also the first part of the test name.
        const char* name;
        // Text of the button that opens the prompt.
        const char* button;
        size_t promptsShown;   ///< the prompt during which the bank changes is the last one
    };

    // FileAlreadyExists is Save As's second prompt, the question that follows a name corrected to
    // an existing bank file.
    const ChooserPrompt chooserPrompts[] = {
        { "SaveAsChooser", "Save As ...", 1 },
        { "FileAlreadyExists", "Save As ...", 2 },
        { "LoadChooser", "Load...", 1 },
    };

    /** What the bank's owner does while the prompt is open. */
    enum class ShownBankChange
    {
        deleted,        ///< deletes the shown bank
        replaced,       ///< shows another bank, with an unsaved edit, in its place
        handedOver      ///< hands that other bank to a component that showed none
    };

    // Print the two parts of a case by name in failure messages.
    void PrintTo (const ChooserPrompt& prompt, std::ostream* os)  { *os << prompt.name; }
    void PrintTo (ShownBankChange change, std::ostream* os)
    {
        *os << (change == ShownBankChange::deleted ? "deleted" : change == ShownBankChange::replaced ? "replaced" : "handed over");
    }

    // Each case pairs a prompt with what the owner does during it: three prompts times three
    // changes make nine.
    class PresetEditorComponentChooserBankChange
        : public PresetEditorComponentTest,
          public ::testing::WithParamInterface<std::tuple<ChooserPrompt, ShownBankChange>> {};
}

// Once the shown bank is gone or replaced while a chooser or its follow-up question is open, the
// chosen file must be neither written nor loaded, nothing more may be asked, no file may appear or
// change, and the bank shown instead must keep its unsaved edit and its own file.
TEST_P (PresetEditorComponentChooserBankChange, aFileChosenForABankGoneOrReplacedIsNeitherWrittenNorLoaded)
{
    const auto& [prompt, change] = GetParam();

    // The chosen file holds a bank of its own, which a write over it would destroy.
    const auto chosenFile = writeBankFile ("Chosen.nmb", { "P", "Q", "R", "S" });
    const auto shownFile = writeBankFile ("Shown.nmb", { "A", "B" });
    const auto otherFile = writeBankFile ("Other.nmb", { "X" });

    auto shown = std::make_unique<PresetBank>();
    ASSERT_TRUE (shown->loadFromFile (shownFile).wasOk());

    // For handedOver the component starts with no bank, and shown is never given to it.
    if (change != ShownBankChange::handedOver)
        component.setBank (shown.get());

    // The other bank, which the owner shows instead, has an edit not saved yet.
    ASSERT_TRUE (bank.loadFromFile (otherFile).wasOk());
    bank.getPreset (0)->setName ("X2");

    const auto filesBefore = filesIn (folder);
    const auto chosenBefore = FileBytes::read (chosenFile);
    const auto shownBefore = FileBytes::read (shownFile);
    const auto otherBefore = FileBytes::read (otherFile);

    // Called for every prompt; only the prompt numbered promptsShown triggers the change, so for
    // FileAlreadyExists the chooser passes and the change happens during the question.
    prompts.whileOpen = [&, promptsShown = prompt.promptsShown, change = change]
    {
        if (prompts.numShown() != promptsShown)
            return;

        if (change == ShownBankChange::deleted)
            shown.reset();
        else
            component.setBank (&bank);
    };

    if (juce::String (prompt.button) == "Load...")
    {
        // The open chooser returns Chosen.nmb, an existing bank of four presets.
        prompts.openAnswers.push_back (chosenFile);
    }
    else if (prompt.promptsShown == 1)
    {
        prompts.saveAnswers.push_back (chosenFile);
    }
    else
    {
        // Chosen without the bank extension, the name is corrected to the existing bank's,
        // which is asked about once more.
        prompts.saveAnswers.push_back (chosenFile.withFileExtension (""));
        prompts.okCancelAnswers.push_back (true);
    }

    click (prompt.button);

    // Nothing may be asked after the prompt during which the bank changed.
    EXPECT_EQ (prompts.numShown(), prompt.promptsShown) << "more was asked";
    // The question's queued answer must have been used; for the other prompts none was queued.
    EXPECT_TRUE (prompts.okCancelAnswers.empty());
    EXPECT_EQ (filesIn (folder), filesBefore);
    EXPECT_EQ (FileBytes::read (chosenFile), chosenBefore) << "the chosen file was written";
    EXPECT_EQ (FileBytes::read (shownFile), shownBefore);
    EXPECT_EQ (FileBytes::read (otherFile), otherBefore);
    EXPECT_EQ (SavedPresetNames::of (bank), juce::StringArray ({ "X2" })) << "the bank shown in its place was loaded over";
    EXPECT_EQ (bank.getFile(), otherFile);
    EXPECT_TRUE (bank.hasChangedSinceSaved());
    // The component ends with the bank it was handed, or none once its bank was deleted.
    EXPECT_EQ (component.getBank(), change == ShownBankChange::deleted ? nullptr : &bank);
    EXPECT_TRUE (heard.messages.isEmpty()) << heard.messages.joinIntoString (", ");
}

// Test names join both parts, for example "LoadChooserBankHandedOver".
INSTANTIATE_TEST_SUITE_P (Changes, PresetEditorComponentChooserBankChange,
                          ::testing::Combine (::testing::ValuesIn (chooserPrompts),
                                              ::testing::Values (ShownBankChange::deleted, ShownBankChange::replaced,
                                                                 ShownBankChange::handedOver)),
                          [] (const auto& testCase)
                          {
                              const auto change = std::get<1> (testCase.param);
                              return std::string (std::get<0> (testCase.param).name)
                                   + (change == ShownBankChange::deleted ? "BankDeleted"
                                      : change == ShownBankChange::replaced ? "BankReplaced" : "BankHandedOver");
                          });

// While the delete confirmation for B is open, the owner reloads the bank from X, Y and Z and
// hands it over again; answering OK must then remove no preset of the reloaded bank, even one at
// B's old address, and must write nothing.
TEST_F (PresetEditorComponentTest, aBankReloadedWhileTheDeleteQuestionIsOpenLosesNoPresetToTheAnswer)
{
    const auto file = writeBankFile ("Three.nmb", { "A", "B", "C" });
    const auto reloadedFile = writeBankFile ("Reloaded.nmb", { "X", "Y", "Z" });
    PresetBank expected;
    ASSERT_TRUE (expected.loadFromFile (reloadedFile).wasOk());
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 3);
    pick (2);

    // Kept as a number only, to tell afterwards whether a new preset took the asked one's place.
    const auto askedAddress = reinterpret_cast<std::uintptr_t> (bank.getPreset (1));
    auto placeTaken = false;

    // As in the tests of a key for a preset that is gone: room in the allocator's short list
    // for the blocks of the presets that the reload deletes, so the new ones take them.
    std::vector<std::unique_ptr<BankPreset>> heldBlocks;
    heldBlocks.reserve (16);

    while (heldBlocks.size() < heldBlocks.capacity())
        heldBlocks.push_back (std::make_unique<BankPreset> (juce::String()));

    // The bank's owner reloads the bank and hands it over again while the box is open.
    prompts.whileOpen = [&]
    {
        ASSERT_TRUE (bank.loadFromFile (reloadedFile).wasOk());
        component.setBank (&bank);

        for (int i = 0; i < bank.getNumPresets(); ++i)
            placeTaken = placeTaken || reinterpret_cast<std::uintptr_t> (bank.getPreset (i)) == askedAddress;
    };

    prompts.okCancelAnswers.push_back (true);
    click ("Delete this preset...");

    SCOPED_TRACE (placeTaken ? "a new preset took the place of the one asked about"
                             : "no new preset took the place of the one asked about");

    ASSERT_EQ (prompts.questions.size(), 1u);
    // The question was about "B", the preset picked before the reload.
    EXPECT_EQ (prompts.questions[0].message, "Delete Preset \"B\" ?");
    EXPECT_TRUE (bank.equals (expected)) << "the bank holds " << SavedPresetNames::of (bank).joinIntoString (", ");
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: X", "2=2: Y", "3=3: Z" }));
    EXPECT_EQ (SavedPresetNames::in (reloadedFile), juce::StringArray ({ "X", "Y", "Z" }));
}

namespace
{
    // A bank deleted without the component being told, followed by one action on the component.
    struct DeletedBankCase
    {
        const char* name;
        // Save Bank, picking entry 2, typing into the name, or deleting the picked preset.
        enum Action { saveBank, pickRow, type, deletePicked } action;
    };

    void PrintTo (const DeletedBankCase& c, std::ostream* os) { *os << c.name; }
}

class PresetEditorComponentDeletedBank : public PresetEditorComponentTest,
                                         public ::testing::WithParamInterface<DeletedBankCase> {};

// After its bank is deleted and a new bank possibly takes its address, the component must report
// no bank and do nothing: no question, no message, no file written, the new bank untouched and the
// fields still showing A.
TEST_P (PresetEditorComponentDeletedBank, aBankDeletedWithoutTellingTheComponentReadsAsNone)
{
    const auto& c = GetParam();
    const auto otherFile = writeBankFile ("Other.nmb", { "X", "Y" });
    PresetBank expected;
    ASSERT_TRUE (expected.loadFromFile (otherFile).wasOk());

    auto doomed = std::make_unique<PresetBank>();
    ASSERT_TRUE (doomed->loadFromFile (writeBankFile ("Two.nmb", { "A", "B" })).wasOk());
    ASSERT_EQ (doomed->getNumPresets(), 2);
    // Handed over directly rather than through showBankFile(), as the fixture's bank is not used.
    component.setBank (doomed.get());
    MessagePump::run (20);
    pick (1);

    // Its owner deletes the bank without handing over another, and makes a new one, which
    // the allocator is free to place where the old one was.
    const auto doomedAddress = reinterpret_cast<std::uintptr_t> (doomed.get());
    doomed.reset();
    auto other = std::make_unique<PresetBank>();
    ASSERT_TRUE (other->loadFromFile (otherFile).wasOk());
    const auto filesBefore = filesIn (folder);
    const auto otherBytes = FileBytes::read (otherFile);

    // Labels a failure only; the expected result is the same either way.
    SCOPED_TRACE (reinterpret_cast<std::uintptr_t> (other.get()) == doomedAddress ? "the new bank took the old one's place"
                                                                                   : "the new bank lies elsewhere");
    switch (c.action)
    {
        case DeletedBankCase::saveBank:     click ("Save Bank"); break;
        case DeletedBankCase::pickRow:      pick (2); break;
        case DeletedBankCase::type:         typeInto (nameField(), "Q"); break;
        case DeletedBankCase::deletePicked: click ("Delete this preset..."); break;
    }

    EXPECT_EQ (component.getBank(), nullptr) << c.name;
    EXPECT_TRUE (other->equals (expected)) << c.name << ": the new bank holds " << SavedPresetNames::of (*other).joinIntoString (", ");
    // Only the first character is compared, as the typing case leaves "AQ" in the field while the
    // others leave "A".
    EXPECT_EQ (nameField().getText().substring (0, 1), "A") << c.name << ": the fields show another preset";
    EXPECT_TRUE (prompts.questions.empty()) << c.name;
    EXPECT_TRUE (heard.messages.isEmpty()) << c.name << ": " << heard.messages.joinIntoString (", ");
    EXPECT_EQ (filesIn (folder), filesBefore) << c.name;
    EXPECT_EQ (FileBytes::read (otherFile), otherBytes) << c.name;
    EXPECT_FALSE (presetFolder().getChildFile ("FactoryBank.nmb").exists()) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Actions, PresetEditorComponentDeletedBank, ::testing::Values (
    DeletedBankCase { "Save Bank", DeletedBankCase::saveBank },
    DeletedBankCase { "picking a row", DeletedBankCase::pickRow },
    DeletedBankCase { "typing", DeletedBankCase::type },
    DeletedBankCase { "deleting the picked preset", DeletedBankCase::deletePicked }),
    ParamCaseName());

// An empty file from the chooser counts as a cancel; what matters here is how the open chooser was
// set up: its title, start folder and "*.nmb" pattern.
TEST_F (PresetEditorComponentTest, loadOffersTheBankFilesOfThePresetFolder)
{
    prompts.openAnswers.push_back (juce::File());
    click ("Load...");

    ASSERT_EQ (prompts.choosers.size(), 1u);
    EXPECT_EQ (prompts.choosers[0].kind, "open");
    EXPECT_EQ (prompts.choosers[0].title, "Choose Bank File");
    EXPECT_EQ (prompts.choosers[0].start, presetFolder());
    EXPECT_EQ (prompts.choosers[0].patterns, "*.nmb");
}

// Load refills the same bank object from the chosen file: list rebuilt, nothing selected, file
// name shown, preset fields disabled, one reload message, and no question for a bank without
// changes.
TEST_F (PresetEditorComponentTest, loadReplacesTheShownBankAndTellsTheEditor)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    pick (1);
    const auto other = writeBankFile ("Other.nmb", { "X", "Y", "Z" });
    prompts.openAnswers.push_back (other);

    click ("Load...");

    EXPECT_EQ (component.getBank(), &bank);
    EXPECT_EQ (bank.getFile(), other);
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: X", "2=2: Y", "3=3: Z" }));
    EXPECT_EQ (list().getSelectedItemIndex(), -1);
    EXPECT_EQ (bankFileField().getText(), "Other.nmb");
    EXPECT_TRUE (nameField().isEmpty());
    expectPresetControlsEnabled (false, "after a load");
    EXPECT_EQ (heard.count (reloadMessage), 1);
    EXPECT_TRUE (prompts.questions.empty()) << "asked about an unchanged bank";
}

struct FailedLoadCase
{
    // Case name, used in failure messages.
    const char* name;
    const char* fileName;
    // null means the file is not created, so the chooser returns a missing file.
    const char* content;
};

class PresetEditorComponentFailedLoad : public PresetEditorComponentTest,
                                        public ::testing::WithParamInterface<FailedLoadCase> {};

// A load that fails, whether from a missing file, broken JSON or a bank without presets, must keep
// the old bank, its list, selection and file name, send nothing, and still let typing reach the
// selected preset.
TEST_P (PresetEditorComponentFailedLoad, aFailedLoadKeepsTheViewAndSendsNothing)
{
    const auto& c = GetParam();
    const auto original = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (original));
    ASSERT_EQ (bank.getNumPresets(), 2);
    pick (2);

    const auto chosen = folder.getChildFile (c.fileName);

    if (c.content != nullptr)
        chosen.replaceWithText (c.content);

    prompts.openAnswers.push_back (chosen);
    click ("Load...");

    EXPECT_EQ (bank.getFile(), original) << c.name;
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B" })) << c.name;
    EXPECT_EQ (list().getSelectedId(), 2) << c.name;
    EXPECT_EQ (bankFileField().getText(), "Two.nmb") << c.name;
    EXPECT_TRUE (heard.messages.isEmpty()) << c.name;

    // Typing after the failed load must still edit B, so the fields stay tied to the preset shown
    // before.
    typeInto (nameField(), "2");
    EXPECT_EQ (bank.getPreset (1)->getName(), "B2") << c.name << ": typing after the failed load went nowhere";
}

// An empty "presets" array counts as a failed load just as broken JSON does.
INSTANTIATE_TEST_SUITE_P (Files, PresetEditorComponentFailedLoad, ::testing::Values (
    FailedLoadCase { "missing file", "Gone.nmb", nullptr },
    FailedLoadCase { "not JSON", "Broken.nmb", "{ \"presets\": [" },
    FailedLoadCase { "no presets", "Empty.nmb", "{ \"presets\": [] }" }),
    ParamCaseName());

struct AskBeforeLoadCase
{
    const char* name;
    bool answer;
    juce::StringArray savedNames;
};

class PresetEditorComponentAskBeforeLoad : public PresetEditorComponentTest,
                                           public ::testing::WithParamInterface<AskBeforeLoadCase> {};

// With an unsaved edit, Load first asks to save; OK writes "A1" and sends one reload message,
// Cancel writes nothing, and the chooser follows in both cases, here answered with a cancel.
TEST_P (PresetEditorComponentAskBeforeLoad, loadFirstOffersToSaveChangesAndGoesOnWhateverTheAnswer)
{
    const auto& c = GetParam();
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    pick (1);
    typeInto (nameField(), "1");
    prompts.okCancelAnswers.push_back (c.answer);
    prompts.openAnswers.push_back (juce::File());

    click ("Load...");

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_EQ (prompts.questions[0].kind, "okCancel") << c.name;
    EXPECT_EQ (prompts.questions[0].title, "Preset Bank has unsaved changes") << c.name;
    EXPECT_EQ (prompts.questions[0].message, "Save Preset Bank \"Two.nmb\" ?") << c.name;
    EXPECT_EQ (SavedPresetNames::in (file), c.savedNames) << c.name;
    EXPECT_EQ (prompts.choosers.size(), 1u) << c.name << ": the chooser did not follow the question";
    EXPECT_EQ (heard.count (reloadMessage), c.answer ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Answers, PresetEditorComponentAskBeforeLoad, ::testing::Values (
    AskBeforeLoadCase { "OK saves", true, { "A1", "B" } },
    AskBeforeLoadCase { "Cancel does not", false, { "A", "B" } }),
    ParamCaseName());

// A bank emptied by deleting its only preset gives no save question before Load, although the
// deletion was not saved; the chooser still opens.
TEST_F (PresetEditorComponentTest, loadAsksNothingForABankWithoutPresets)
{
    const auto file = writeBankFile ("Two.nmb", { "A" });
    ASSERT_TRUE (showBankFile (file));
    pick (1);
    prompts.okCancelAnswers.push_back (true);
    click ("Delete this preset...");
    ASSERT_FALSE (bank.hasPresets());
    // Drops the delete confirmation so that only Load's prompts are counted.
    prompts.questions.clear();
    prompts.openAnswers.push_back (juce::File());

    click ("Load...");

    EXPECT_TRUE (prompts.questions.empty());
    EXPECT_EQ (prompts.choosers.size(), 1u);
}

// With no bank handed over, Load fills a bank the component holds itself; Save Bank afterwards
// writes that bank back to the loaded file.
TEST_F (PresetEditorComponentTest, loadWithoutABankFillsTheComponentsOwnBank)
{
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    prompts.openAnswers.push_back (file);

    click ("Load...");

    ASSERT_NE (component.getBank(), nullptr);
    EXPECT_EQ (component.getBank()->getFile(), file);
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B" }));
    EXPECT_EQ (bankFileField().getText(), "Two.nmb");
    EXPECT_EQ (heard.count (reloadMessage), 1);

    pick (2);
    typeInto (nameField(), "2");
    click ("Save Bank");

    EXPECT_EQ (SavedPresetNames::in (file), juce::StringArray ({ "A", "B2" }));
}

struct NoLoadCase
{
    const char* name;
    const char* chosen;
};

class PresetEditorComponentNoLoadWithoutBank : public PresetEditorComponentTest,
                                               public ::testing::WithParamInterface<NoLoadCase> {};

// A cancelled chooser or a missing file leaves the component without a bank: placeholder
// unchanged, nothing asked, nothing sent.
TEST_P (PresetEditorComponentNoLoadWithoutBank, aCancelledOrFailedLoadLeavesTheComponentWithoutABank)
{
    const auto& c = GetParam();
    prompts.openAnswers.push_back (c.chosen == nullptr ? juce::File() : folder.getChildFile (c.chosen));

    click ("Load...");

    EXPECT_EQ (component.getBank(), nullptr) << c.name;
    EXPECT_EQ (list().getTextWhenNothingSelected(), "No presets loaded...") << c.name;
    EXPECT_TRUE (heard.messages.isEmpty()) << c.name;
    EXPECT_TRUE (prompts.questions.empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Choices, PresetEditorComponentNoLoadWithoutBank, ::testing::Values (
    NoLoadCase { "cancelled", nullptr },
    NoLoadCase { "missing file", "Gone.nmb" }),
    ParamCaseName());

// The save chooser starts at Untitled.nmb in the preset folder with no pattern; cancelling it
// sends nothing and keeps the file name shown.
TEST_F (PresetEditorComponentTest, saveAsOffersUntitledInThePresetFolder)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    prompts.saveAnswers.push_back (juce::File());

    click ("Save As ...");

    ASSERT_EQ (prompts.choosers.size(), 1u);
    EXPECT_EQ (prompts.choosers[0].kind, "save");
    EXPECT_EQ (prompts.choosers[0].title, "Choose where to save this bank");
    EXPECT_EQ (prompts.choosers[0].start, presetFolder().getChildFile ("Untitled.nmb"));
    EXPECT_EQ (prompts.choosers[0].patterns, "");
    EXPECT_TRUE (heard.messages.isEmpty()) << "a cancelled Save As sent something";
    EXPECT_EQ (bankFileField().getText(), "Two.nmb");
}

struct SaveAsCase
{
    const char* name;
    const char* chosen;
    const char* written;
};

class PresetEditorComponentSaveAs : public PresetEditorComponentTest,
                                    public ::testing::WithParamInterface<SaveAsCase> {};

// Save As writes the chosen name with the ".nmb" extension, leaves the old file alone, switches
// the bank and the shown file name to the new file, rebuilds the list with nothing selected, and
// sends one reload message.
TEST_P (PresetEditorComponentSaveAs, saveAsWritesTheChosenNameWithTheBankExtension)
{
    const auto& c = GetParam();
    const auto original = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (original));
    pick (2);
    typeInto (nameField(), "2");

    // A folder of its own, so filesIn(target) lists only what Save As wrote.
    const auto target = folder.getChildFile ("Saved");
    target.createDirectory();
    prompts.saveAnswers.push_back (target.getChildFile (c.chosen));

    click ("Save As ...");

    const auto written = target.getChildFile (c.written);
    EXPECT_EQ (filesIn (target), juce::StringArray ({ c.written })) << c.name;
    EXPECT_EQ (SavedPresetNames::in (written), juce::StringArray ({ "A", "B2" })) << c.name;
    EXPECT_EQ (SavedPresetNames::in (original), juce::StringArray ({ "A", "B" })) << c.name << ": the old file changed";
    EXPECT_EQ (bank.getFile(), written) << c.name;
    EXPECT_EQ (bankFileField().getText(), c.written) << c.name;
    EXPECT_EQ (list().getSelectedItemIndex(), -1) << c.name;
    EXPECT_EQ (listEntries(), juce::StringArray ({ "1=1: A", "2=2: B2" })) << c.name;
    EXPECT_EQ (heard.count (reloadMessage), 1) << c.name;
    EXPECT_EQ (heard.messages.size(), 1) << c.name;
    EXPECT_TRUE (prompts.questions.empty()) << c.name;
}

// Traced for "two dots": "Mine.v2.json" has only its last extension replaced, giving
// "Mine.v2.nmb"; "Mine.NMB" is written as "Mine.nmb".
INSTANTIATE_TEST_SUITE_P (Names, PresetEditorComponentSaveAs, ::testing::Values (
    SaveAsCase { "with the extension", "Mine.nmb", "Mine.nmb" },
    SaveAsCase { "without extension", "Mine", "Mine.nmb" },
    SaveAsCase { "upper-case extension", "Mine.NMB", "Mine.nmb" },
    SaveAsCase { "mixed-case extension", "Mine.Nmb", "Mine.nmb" },
    SaveAsCase { "another extension", "Mine.txt", "Mine.nmb" },
    SaveAsCase { "two dots", "Mine.v2.json", "Mine.v2.nmb" },
    SaveAsCase { "blanks in the name", "My Bank", "My Bank.nmb" }),
    ParamCaseName());

struct CorrectedNameTakenCase
{
    const char* name;
    bool replace;
};

class PresetEditorComponentCorrectedNameTaken : public PresetEditorComponentTest,
                                                public ::testing::WithParamInterface<CorrectedNameTakenCase> {};

// Chosen as "Mine", the name is corrected to "Mine.nmb", which exists, so the component asks with
// that file's full path; OK replaces it with A and B, Cancel keeps "Keep me", and no file named
// "Mine" is written.
TEST_P (PresetEditorComponentCorrectedNameTaken, saveAsAsksBeforeReplacingABankUnderTheCorrectedName)
{
    const auto& c = GetParam();
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    const auto existing = writeBankFile ("Mine.nmb", { "Keep me" });
    prompts.saveAnswers.push_back (folder.getChildFile ("Mine"));
    prompts.okCancelAnswers.push_back (c.replace);

    click ("Save As ...");

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_TRUE (prompts.questions[0].message.contains (existing.getFullPathName())) << c.name << ": " << prompts.questions[0].message;
    EXPECT_EQ (SavedPresetNames::in (existing), c.replace ? juce::StringArray ({ "A", "B" }) : juce::StringArray ({ "Keep me" })) << c.name;
    EXPECT_FALSE (folder.getChildFile ("Mine").exists()) << c.name;
    EXPECT_EQ (bankFileField().getText(), c.replace ? "Mine.nmb" : "Two.nmb") << c.name;
    EXPECT_EQ (heard.count (reloadMessage), c.replace ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Answers, PresetEditorComponentCorrectedNameTaken, ::testing::Values (
    CorrectedNameTakenCase { "OK replaces", true },
    CorrectedNameTakenCase { "Cancel keeps", false }),
    ParamCaseName());

// A name chosen with its extension is not corrected, so no question follows the chooser, and the
// existing file is replaced.
TEST_F (PresetEditorComponentTest, saveAsOverAFileChosenWithItsExtensionAsksNoMore)
{
    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    const auto existing = writeBankFile ("Mine.nmb", { "Old" });
    prompts.saveAnswers.push_back (existing);

    click ("Save As ...");

    EXPECT_TRUE (prompts.questions.empty()) << "the chooser has already warned about this name";
    EXPECT_EQ (SavedPresetNames::in (existing), juce::StringArray ({ "A", "B" }));
}

// Save As into a folder that does not exist shows one warning naming the target, creates no
// folder, and keeps the bank's file, the shown name and the selection.
TEST_F (PresetEditorComponentTest, aFailedSaveAsIsReportedKeepsTheViewAndSendsNothing)
{
    const auto original = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (original));
    pick (2);
    prompts.saveAnswers.push_back (folder.getChildFile ("No Such Folder").getChildFile ("Mine.nmb"));

    click ("Save As ...");

    ASSERT_EQ (prompts.questions.size(), 1u);
    EXPECT_EQ (prompts.questions[0].kind, "warning");
    EXPECT_EQ (prompts.questions[0].message, "File can't be written to: " + folder.getChildFile ("No Such Folder").getChildFile ("Mine.nmb").getFullPathName());
    EXPECT_FALSE (folder.getChildFile ("No Such Folder").exists());
    EXPECT_EQ (bank.getFile(), original);
    EXPECT_EQ (bankFileField().getText(), "Two.nmb");
    EXPECT_EQ (list().getSelectedId(), 2);
    EXPECT_TRUE (heard.messages.isEmpty());
}

struct TooLargeCase
{
    const char* name;
    bool saveAs;
};

class PresetEditorComponentTooLarge : public PresetEditorComponentTest,
                                      public ::testing::WithParamInterface<TooLargeCase> {};

// A bank whose file would exceed 8388608 bytes (8 << 20) is saved by neither Save Bank nor Save
// As; the warning gives the size, and file, copy, bank and selection stay as they were.
TEST_P (PresetEditorComponentTooLarge, aBankTooLargeToLoadAgainIsNotSavedAndTheWarningSaysWhy)
{
    const auto& c = GetParam();
    const auto file = writeBankFile ("Two.nmb", { "A", "B" });
    ASSERT_TRUE (showBankFile (file));
    const auto before = FileBytes::read (file);

    // Descriptions as long as their field takes, in Cyrillic, which the bank file stores
    // as six-byte escapes: 350 of them come to more than a bank file may hold.
    const auto description = juce::String::repeatedString (juce::String::charToString (0x0434), PresetEditorComponent::maximumDescriptionCharacters);

    // Starts from the two presets of the file and adds "More 2" to "More 349".
    while (bank.getNumPresets() < 350)
    {
        auto* preset = new BankPreset ("More " + juce::String (bank.getNumPresets()));
        preset->setDescription (description);
        bank.addPreset (preset);
    }

    pick (2);
    const auto copy = folder.getChildFile ("Copy.nmb");

    if (c.saveAs)
    {
        prompts.saveAnswers.push_back (copy);
        click ("Save As ...");
    }
    else
    {
        click ("Save Bank");
    }

    ASSERT_EQ (prompts.questions.size(), 1u) << c.name;
    EXPECT_EQ (prompts.questions[0].kind, "warning") << c.name;
    EXPECT_EQ (prompts.questions[0].title, "Problem saving preset bank") << c.name;
    // The size itself is not fixed here, only the words around it.
    EXPECT_TRUE (prompts.questions[0].message.startsWith ("The bank is too large to save: ")) << c.name << ": " << prompts.questions[0].message;
    EXPECT_TRUE (prompts.questions[0].message.endsWith (" bytes, more than the 8388608 bytes a bank file may hold")) << c.name << ": " << prompts.questions[0].message;
    EXPECT_EQ (FileBytes::read (file), before) << c.name;
    EXPECT_FALSE (copy.exists()) << c.name;
    EXPECT_EQ (bank.getFile(), file) << c.name;
    EXPECT_EQ (bank.getNumPresets(), 350) << c.name;
    EXPECT_EQ (list().getSelectedId(), 2) << c.name;
    EXPECT_TRUE (heard.messages.isEmpty()) << c.name << ": " << heard.messages.joinIntoString (", ");
}

INSTANTIATE_TEST_SUITE_P (Saves, PresetEditorComponentTooLarge, ::testing::Values (
    TooLargeCase { "Save Bank", false },
    TooLargeCase { "Save As", true }),
    ParamCaseName());

// Save As with no bank writes a bank with null presets to the corrected name "Blank.nmb", then
// shows that empty bank with the "Choose a Preset:" placeholder, and writes no FactoryBank.nmb.
TEST_F (PresetEditorComponentTest, saveAsWithoutABankWritesOnlyTheChosenFile)
{
    prompts.saveAnswers.push_back (folder.getChildFile ("Blank"));

    click ("Save As ...");

    EXPECT_EQ (filesIn (folder), juce::StringArray ({ "Blank.nmb" }));
    EXPECT_TRUE (folder.getChildFile ("Blank.nmb").loadFileAsString().contains ("\"presets\": null"));
    EXPECT_FALSE (presetFolder().getChildFile ("FactoryBank.nmb").exists());
    ASSERT_NE (component.getBank(), nullptr) << "the written bank is not the one shown";
    EXPECT_FALSE (component.getBank()->hasPresets());
    EXPECT_EQ (list().getNumItems(), 0);
    EXPECT_EQ (list().getTextWhenNothingSelected(), "Choose a Preset:");
    EXPECT_EQ (heard.count (reloadMessage), 1);
}

// Renders the component before and after a pick and checks the pixels: plain margins and gaps,
// light outlines around two panels, small labels aligned to their side, a dark list with white
// text, fields with text, and a Name: label that looks different while disabled.
TEST_F (PresetEditorComponentTest, rendersTwoOutlinedPanelsWithTheirControls)
{
    const juce::Colour panel (0xff1d1d1d);
    const juce::Colour listBackground (0xff202227);

    ASSERT_TRUE (showBankFile (writeBankFile ("Two.nmb", { "A", "B" })));
    // Taken before the pick, while the preset controls are disabled, for the comparison at the
    // end.
    const auto beforePick = component.createComponentSnapshot (component.getLocalBounds());
    pick (2);
    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    ImageRegion::saveForReview (beforePick, "presets-manager-no-selection");
    ImageRegion::saveForReview (image, "presets-manager");

    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 640, 440));

    struct Gap { const char* name; juce::Rectangle<int> area; };
    // The gaps place the outlines at x 20, 250, 270 and 620 and at y 20 and 420: the margins end
    // at 18, the space between panels runs from 252 to 268.
    const Gap gaps[] = { { "outer margin, top", { 0, 0, 640, 18 } },
                         { "outer margin, left", { 0, 0, 18, 440 } },
                         { "outer margin, bottom", { 0, 422, 640, 18 } },
                         { "outer margin, right", { 622, 0, 18, 440 } },
                         { "between the panels", { 252, 18, 16, 404 } },
                         { "left panel above its title", { 22, 22, 226, 26 } },
                         { "left panel below the list", { 22, 268, 226, 150 } },
                         { "right panel above the name", { 272, 22, 346, 76 } },
                         { "right panel between tags and delete", { 272, 262, 346, 86 } },
                         { "right panel left of delete", { 272, 348, 176, 70 } } };

    for (const auto& gap : gaps)
        EXPECT_TRUE (ImageRegion (image, gap.area).isUniform (panel)) << gap.name << " is not the plain panel colour";

    // Each outline is a white line of one pixel drawn on the rectangle's edge, so it lands
    // half on either side of it: look for bright pixels across the two columns or rows.
    struct Edge { const char* name; juce::Rectangle<int> area; };
    const Edge edges[] = { { "left panel, left edge", { 19, 30, 2, 380 } },
                           { "left panel, right edge", { 249, 30, 2, 380 } },
                           { "left panel, top edge", { 30, 19, 210, 2 } },
                           { "left panel, bottom edge", { 30, 419, 210, 2 } },
                           { "right panel, left edge", { 269, 30, 2, 380 } },
                           { "right panel, right edge", { 619, 30, 2, 380 } },
                           { "right panel, top edge", { 280, 19, 330, 2 } },
                           { "right panel, bottom edge", { 280, 419, 330, 2 } } };

    for (const auto& edge : edges)
    {
        const ImageRegion region (image, edge.area);
        const auto length = juce::jmax (edge.area.getWidth(), edge.area.getHeight());
        // At least one differing pixel per pixel of length, for example 380 for a vertical edge 2
        // wide and 380 tall.
        EXPECT_GE (region.countInk (panel, 40), length) << edge.name << " is not drawn all along";
        EXPECT_GT (region.maxChannel(), 120) << edge.name << " is not a light line";
    }

    struct Text { const char* name; juce::Rectangle<int> area; bool rightAligned; };
    const Text texts[] = { { "Active Preset Bank", { 40, 50, 110, 19 }, false },
                           { "Bank File:", { 40, 80, 110, 19 }, false },
                           { "Inspect Preset:", { 40, 220, 110, 19 }, false },
                           { "Name:", { 280, 100, 66, 19 }, true },
                           { "Description:", { 280, 140, 66, 19 }, true },
                           { "Tags:", { 280, 240, 66, 19 }, true } };

    for (const auto& text : texts)
    {
        const ImageRegion region (image, text.area);
        // Pixels more than 60 away from the panel colour count as text.
        const auto ink = region.inkBounds (panel, 60);
        ASSERT_FALSE (ink.isEmpty()) << text.name << " is not drawn";
        EXPECT_GT (region.maxChannel(), 200) << text.name << " is not white";
        EXPECT_LE (ink.getHeight(), 12) << text.name << " is larger than a 12-pixel font";

        if (text.rightAligned)
            EXPECT_NEAR (ink.getRight(), text.area.getRight() - 3, 3) << text.name << " is not right-aligned";
        else
            EXPECT_NEAR (ink.getX(), text.area.getX() + 3, 3) << text.name << " is not left-aligned";
    }

    const juce::Rectangle<int> listArea (40, 245, 190, 20);
    // The inner area is 186 by 16 pixels, 2976 in all; more than 1900 of them must lie within 4 of
    // the list colour.
    EXPECT_GT (ImageRegion (image, listArea.reduced (2)).countNear (listBackground, 4), 190 * 20 / 2) << "the list is not dark";
    EXPECT_GT (ImageRegion (image, { 45, 248, 120, 14 }).countNear (juce::Colours::white, 80), 5) << "the list shows no white text";

    for (const auto& field : { juce::Rectangle<int> (350, 100, 250, 20), juce::Rectangle<int> (350, 240, 250, 20) })
    {
        // The name field's background colour stands for both fields.
        const auto fieldBackground = nameField().findColour (juce::TextEditor::backgroundColourId);
        const auto ink = ImageRegion (image, field.reduced (3)).inkBounds (fieldBackground, 100);
        EXPECT_FALSE (ink.isEmpty()) << "the field at " << field.toString() << " shows no text";
    }

    // Disabled fields and labels are drawn faded before a preset is picked.
    int changed = 0;
    // 66 by 19 pixels, 1254 in all; more than 10 must differ by over 30 between the disabled and
    // the enabled drawing.
    const juce::Rectangle<int> nameLabelArea (280, 100, 66, 19);

    for (int y = nameLabelArea.getY(); y < nameLabelArea.getBottom(); ++y)
        for (int x = nameLabelArea.getX(); x < nameLabelArea.getRight(); ++x)
            changed += ImageRegion::differs (image.getPixelAt (x, y), beforePick.getPixelAt (x, y), 30) ? 1 : 0;

    EXPECT_GT (changed, 10) << "a disabled Name: label looks the same as an enabled one";
}

// A preset with a 1048576-character name, a 2200000-character description and 50000 tags is shown
// cut to each field's length and read-only, while the bank keeps the texts whole and reports no
// change.
TEST_F (PresetEditorComponentTest, aCraftedBankWithHugeTextsIsShownCutToWhatTheFieldsHoldAndKeptWhole)
{
    // Within the 8 MiB that a bank file may have.
    const auto hugeName = juce::String::repeatedString ("N", 1 << 20);
    // "Words and more words. " is 22 characters, so 100000 repeats give 2200000.
    const auto hugeDescription = juce::String::repeatedString ("Words and more words. ", 100000);
    juce::StringArray manyTags;

    for (int i = 0; i < 50000; ++i)
        manyTags.add ("tag" + juce::String (i));

    PresetBank source;
    auto* preset = new BankPreset (hugeName);
    preset->setDescription (hugeDescription);

    for (const auto& tag : manyTags)
        preset->addTag (tag);

    source.addPreset (preset);
    const auto file = folder.getChildFile ("Crafted.nmb");
    ASSERT_TRUE (source.saveToFile (file).wasOk());
    ASSERT_LT (file.getSize(), 8 << 20);

    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 1);
    // Snapshots before and after the pick make the component paint the huge texts; their images
    // are not checked.
    component.createComponentSnapshot (component.getLocalBounds());
    pick (1);
    component.createComponentSnapshot (component.getLocalBounds());

    const auto tagsText = manyTags.joinIntoString (", ");

    const struct { const char* what; juce::TextEditor& field; juce::String full; int limit; } fields[] = {
        { "name",        nameField(),        hugeName,        PresetEditorComponent::maximumNameCharacters },
        { "description", descriptionField(), hugeDescription, PresetEditorComponent::maximumDescriptionCharacters },
        { "tags",        tagsField(),        tagsText,        PresetEditorComponent::maximumTagsCharacters },
    };

    for (const auto& f : fields)
    {
        EXPECT_EQ (f.field.getText(), f.full.substring (0, f.limit)) << f.what;
        EXPECT_TRUE (f.field.isReadOnly()) << f.what;
    }

    // The list entry is cut to the same number of characters as the name field.
    EXPECT_EQ (list().getItemText (0), "1: " + hugeName.substring (0, PresetEditorComponent::maximumNameCharacters));
    EXPECT_EQ (bank.getPreset (0)->getName(), hugeName);
    EXPECT_EQ (bank.getPreset (0)->getDescription(), hugeDescription);
    EXPECT_EQ (tagsOf (*bank.getPreset (0)), manyTags);
    EXPECT_FALSE (bank.hasChangedSinceSaved());
    component.createComponentSnapshot (component.getLocalBounds());
}

// Texts exactly as long as their fields are shown whole and stay editable; 100000 more characters
// add nothing, and the bank keeps its texts unchanged until a real edit.
TEST_F (PresetEditorComponentTest, textsAsLongAsTheFieldsAreShownWholeAndStayEditableUpToTheirLength)
{
    const auto name = juce::String::repeatedString ("n", PresetEditorComponent::maximumNameCharacters);
    const auto description = juce::String::repeatedString ("d", PresetEditorComponent::maximumDescriptionCharacters);
    const auto tags = juce::String::repeatedString ("t", PresetEditorComponent::maximumTagsCharacters);

    PresetBank source;
    auto* preset = new BankPreset (name);
    preset->setDescription (description);
    preset->addTag (tags);
    source.addPreset (preset);
    const auto file = folder.getChildFile ("Long.nmb");
    ASSERT_TRUE (source.saveToFile (file).wasOk());

    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), 1);
    pick (1);

    const struct { const char* what; juce::TextEditor& field; juce::String full; } fields[] = {
        { "name", nameField(), name }, { "description", descriptionField(), description }, { "tags", tagsField(), tags } };

    for (const auto& f : fields)
    {
        EXPECT_EQ (f.field.getText(), f.full) << f.what;
        EXPECT_FALSE (f.field.isReadOnly()) << f.what;

        // Typing or pasting more stops at the field's length.
        typeInto (f.field, juce::String::repeatedString ("z", 100000));
        EXPECT_EQ (f.field.getText(), f.full) << f.what;
    }

    EXPECT_EQ (bank.getPreset (0)->getName(), name);
    EXPECT_EQ (bank.getPreset (0)->getDescription(), description);
    // A one-element array: the single tag is as long as the tags field holds.
    EXPECT_EQ (tagsOf (*bank.getPreset (0)), juce::StringArray (tags));
    EXPECT_FALSE (bank.hasChangedSinceSaved());

    // Deleting a character is an edit like any other.
    descriptionField().moveCaretToEnd();
    SimulatedInput::type (descriptionField(), "\b");
    EXPECT_EQ (bank.getPreset (0)->getDescription(), description.dropLastCharacters (1));
}

namespace
{
    /** A preset of the long-texts bank: texts longer than the fields hold, and line ends
        that a text field would rewrite. */
    struct TextsCase
    {
        // Case name, used to find the case with caseIndex().
        const char* name;
        juce::String presetName;
        juce::String description;
        juce::StringArray tags;
    };

    // Ten cases; their order is the presets' order in the long-texts bank.
    std::vector<TextsCase> longTextsCases()
    {
        // Each cut lands inside a word, so that a cut text written back would read as a
        // plausible but wrong text: a tag "ta" where "tag123" was.
        const auto longName = "Long " + juce::String::repeatedString ("name ", 60);
        const auto longDescription = juce::String::repeatedString ("Words and more words. ", 200) + "The end.";

        juce::StringArray manyTags;

        for (int i = 0; i < 200; ++i)
            manyTags.add ("tag" + juce::String (i));

        // "Long" plus 400 times "tag" comes to 1204 characters.
        const auto crossingTag = "Long" + juce::String::repeatedString ("tag", 400);

        auto everything = manyTags;
        everything.add (crossingTag);

        return {
            { "plain", "Plain", "About Plain", { "Warm", "Soft" } },
            { "long name", longName, "About a long name", { "Warm" } },
            { "long description", "Long description", longDescription, { "Warm" } },
            { "many tags", "Many tags", "About many tags", manyTags },
            { "a tag crossing the cut", "Long tag", "About a long tag", { "Warm", crossingTag } },
            { "CR-LF line ends", "CR LF", "First line\r\nSecond line\r\n\r\nLast line", { "Warm" } },
            { "lone CR line ends", "CR", "First line\rSecond line\r\rLast line", {} },
            { "blanks and commas in tags", "Odd tags", "About odd tags", { " Warm ", "Soft,Dark", "" } },
            { "long notes", "Long notes", "Start\r\n" + longDescription, manyTags },
            { "everything long", longName + "everything", "Start\r\n" + longDescription, everything },
        };
    }

    /** The cases' index in longTextsCases(), which is also the preset's in the bank. */
    int caseIndex (const char* name)
    {
        // The list is built afresh on each call, so the index matches writeLongTextsBank()'s
        // order.
        const auto cases = longTextsCases();

        for (size_t i = 0; i < cases.size(); ++i)
            if (juce::String (cases[i].name) == name)
                return (int) i;

        // Returns 0 after the failure, so the calling test can go on with a valid index.
        ADD_FAILURE() << "no case " << name;
        return 0;
    }

    // One preset per case, each with the same parameter, saved to file.
    juce::File writeLongTextsBank (const juce::File& file)
    {
        PresetBank source;

        for (const auto& c : longTextsCases())
        {
            auto* preset = new BankPreset (c.presetName);
            preset->setDescription (c.description);

            for (const auto& tag : c.tags)
                preset->addTag (tag);

            preset->addParam ("Velmora", 0.5f);
            source.addPreset (preset);
        }

        EXPECT_TRUE (source.saveToFile (file).wasOk()) << file.getFullPathName();
        return file;
    }

    // Compares the full texts, not the cut ones the fields show; the ASSERT returns from this
    // helper only.
    void expectHoldsTheCasesTexts (const PresetBank& holder, const char* when)
    {
        const auto cases = longTextsCases();
        ASSERT_EQ (holder.getNumPresets(), (int) cases.size()) << when;

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto& c = cases[i];
            const auto& preset = *holder.getPreset ((int) i);
            EXPECT_EQ (preset.getName(), c.presetName) << when << ": " << c.name;
            EXPECT_EQ (preset.getDescription(), c.description) << when << ": " << c.name;
            EXPECT_EQ (tagsOf (preset), c.tags) << when << ": " << c.name;
        }
    }
}

// Picking every preset of the long-texts bank, forth and back, must change none of them, and a
// Save Bank afterwards must write every text whole.
TEST_F (PresetEditorComponentTest, lookingThroughABankOfLongAndOddTextsChangesNoneOfThem)
{
    const auto file = writeLongTextsBank (folder.getChildFile ("LongTexts.nmb"));
    ASSERT_TRUE (showBankFile (file));
    ASSERT_FALSE (bank.hasChangedSinceSaved());

    const auto cases = longTextsCases();
    const auto count = (int) cases.size();

    // Forth and back: the notifications of one preset's filling then also reach the fields
    // while the next one is shown.
    for (int step = 0; step < 2 * count; ++step)
    {
        // With ten cases, steps 0 to 9 pick indices 0 to 9 and steps 10 to 19 pick 9 down to 0.
        const auto index = step < count ? step : 2 * count - 1 - step;
        const auto& c = cases[(size_t) index];
        pick (index + 1);

        const struct { const char* what; juce::TextEditor& field; juce::String full; int limit; } fields[] = {
            { "name", nameField(), c.presetName, PresetEditorComponent::maximumNameCharacters },
            { "description", descriptionField(), c.description, PresetEditorComponent::maximumDescriptionCharacters },
            { "tags", tagsField(), c.tags.joinIntoString (", "), PresetEditorComponent::maximumTagsCharacters },
        };

        for (const auto& f : fields)
        {
            const auto cut = f.full.length() > f.limit;
            // A field is read-only exactly when its text is longer than the field holds.
            EXPECT_EQ (f.field.isReadOnly(), cut) << c.name << ", " << f.what;

            // Texts with carriage returns are left out of the exact text check, as the field may
            // rewrite their line ends.
            if (! f.full.containsChar ('\r'))
            {
                EXPECT_EQ (f.field.getText(), f.full.substring (0, f.limit)) << c.name << ", " << f.what;
            }
        }
    }

    expectHoldsTheCasesTexts (bank, "after looking");
    EXPECT_FALSE (bank.hasChangedSinceSaved());
    EXPECT_TRUE (prompts.questions.empty());

    click ("Save Bank");

    PresetBank saved;
    ASSERT_TRUE (saved.loadFromFile (file).wasOk());
    expectHoldsTheCasesTexts (saved, "as saved");
}

// A cut text is shown from its start with the caret at 0, even after a short text left the caret
// at its end; keys, backspaces and control characters do not change it, and text set from code
// does not reach the preset.
TEST_F (PresetEditorComponentTest, aFieldShowingACutTextShowsItsStartAndTakesNoTyping)
{
    ASSERT_TRUE (showBankFile (writeLongTextsBank (folder.getChildFile ("LongTexts.nmb"))));
    const auto index = caseIndex ("everything long");

    // A short text first, with the caret at its end, as a user leaves it.
    pick (caseIndex ("plain") + 1);
    nameField().moveCaretToEnd();
    descriptionField().moveCaretToEnd();
    tagsField().moveCaretToEnd();

    pick (index + 1);
    ImageRegion::saveForReview (component.createComponentSnapshot (component.getLocalBounds()), "presets-manager-cut-texts");

    for (auto* field : { &nameField(), &descriptionField(), &tagsField() })
    {
        const auto shown = field->getText();
        EXPECT_TRUE (field->isReadOnly()) << shown.substring (0, 20);
        EXPECT_EQ (field->getCaretPosition(), 0) << shown.substring (0, 20);
        // The character at a point just inside the field's indents, at its top left, must be the
        // first one, so the start is in view.
        EXPECT_EQ (field->getTextIndexAt (field->getLeftIndent() + 1, field->getTopIndent() + 4), 0)
            << shown.substring (0, 20) << ": the start is scrolled out of sight";

        // Letters, backspaces and control characters in one burst.
        SimulatedInput::type (*field, juce::String ("zz\b\b\b\x01z\x7f"));
        EXPECT_EQ (field->getText(), shown);

        // Read-only holds back only the user; text changed from code reaches the preset no more.
        typeInto (*field, "zz");
    }

    expectHoldsTheCasesTexts (bank, "after typing into cut texts");
    EXPECT_FALSE (bank.hasChangedSinceSaved());
}

// Renaming a preset whose description is long and has CR-LF line ends changes only the name, and
// the saved file holds the description and tags whole.
TEST_F (PresetEditorComponentTest, renamingAPresetWithLongNotesKeepsThemWhole)
{
    const auto file = writeLongTextsBank (folder.getChildFile ("LongTexts.nmb"));
    ASSERT_TRUE (showBankFile (file));
    ASSERT_EQ (bank.getNumPresets(), (int) longTextsCases().size());
    const auto index = caseIndex ("long notes");
    const auto cases = longTextsCases();
    const auto& c = cases[(size_t) index];
    pick (index + 1);

    ASSERT_FALSE (nameField().isReadOnly());
    nameField().moveCaretToEnd();
    SimulatedInput::type (nameField(), " 2");

    const auto& preset = *bank.getPreset (index);
    EXPECT_EQ (preset.getName(), "Long notes 2");
    EXPECT_EQ (preset.getDescription(), c.description);
    EXPECT_EQ (tagsOf (preset), c.tags);
    EXPECT_TRUE (bank.hasChangedSinceSaved());

    click ("Save Bank");

    PresetBank saved;
    ASSERT_TRUE (saved.loadFromFile (file).wasOk());
    ASSERT_EQ (saved.getNumPresets(), bank.getNumPresets());
    EXPECT_EQ (saved.getPreset (index)->getName(), "Long notes 2");
    EXPECT_EQ (saved.getPreset (index)->getDescription(), c.description);
    EXPECT_EQ (tagsOf (*saved.getPreset (index)), c.tags);
}

// Editing a description with CR-LF line ends writes the field's whole text into the preset, with
// whatever line ends the field holds, and leaves the name alone.
TEST_F (PresetEditorComponentTest, editingADescriptionWithCarriageReturnsWritesTheFieldsText)
{
    ASSERT_TRUE (showBankFile (writeLongTextsBank (folder.getChildFile ("LongTexts.nmb"))));
    ASSERT_EQ (bank.getNumPresets(), (int) longTextsCases().size());
    const auto index = caseIndex ("CR-LF line ends");
    pick (index + 1);

    descriptionField().moveCaretToEnd();
    SimulatedInput::type (descriptionField(), "!");

    const auto& preset = *bank.getPreset (index);
    EXPECT_EQ (preset.getDescription(), descriptionField().getText());
    // The typed "!" lands after "Last line", the end of the text.
    EXPECT_TRUE (preset.getDescription().endsWith ("Last line!"));
    EXPECT_EQ (preset.getName(), "CR LF") << "an edit of the description reached the name";
}

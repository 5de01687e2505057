/*
 * Checks that if the owner of the Presets Manager is deleted while one of the manager's prompts is
 * open, the answer that prompt then returns has no effect. That means no further prompt, no file
 * written under the temporary home and, for a bank that outlives the window, the same preset names
 * and the same file. Each case builds the manager either inside the plug-in editor or in a window
 * of its own, shows it modal and queues scripted answers. It then installs a whileOpen hook that
 * deletes the owner when the chosen prompt is showing. The case's act clicks a button or presses
 * close, messages are pumped until the window pointer is cleared, and the recorded prompts and
 * files are compared with what was expected.
 */
#include "presets/PresetEditorWindow.h"

#include "helpers/ChildFinder.h"
#include "helpers/FailingBankSave.h"
#include "helpers/FileBytes.h"
#include "helpers/KorvelVelmoraAudioProcessorEditorTestAccess.h"
#include "helpers/MessagePump.h"
#include "helpers/ParamCaseName.h"
#include "helpers/SavedPresetNames.h"
#include "helpers/ScriptedPrompts.h"
#include "helpers/TemporaryHome.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace
{
    using Access = KorvelVelmoraAudioProcessorEditorTestAccess;

    /** Who holds the Presets Manager, and so what goes with it when the host closes the
        plug-in window while a question is open. */
    enum class Owner
    {
        editor,     // the editor's own manager, on a bank loaded through "Load..." into the component
        window      // a window of its own, on a bank handed over by an owner that keeps it
    };

    // Gives the text used both in parameterised test names and in PrintTo.
    std::string nameOf (Owner owner)
    {
        return owner == Owner::editor ? "editor" : "window";
    }

    // Lets gtest print an Owner as "editor" or "window" in failure messages.
    void PrintTo (Owner owner, std::ostream* os) { *os << nameOf (owner); }

    /** Every visible file under the folder with its bytes, to tell whether anything was
        written, replaced or made there. */
    std::map<std::string, std::string> filesUnder (const juce::File& root)
    {
        // Keyed by path relative to root, so that two snapshots of the same folder can be compared
        // directly.
        std::map<std::string, std::string> files;

        // Recursive, files only, with hidden files skipped.
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
            files[entry.getFile().getRelativePathFrom (root).toStdString()] = FileBytes::read (entry.getFile());

        return files;
    }

    /**
        A Presets Manager on the bank file "Bank" (presets A, B and C), shown modal as its
        owner would show it, with answerable prompts. Its owner can be deleted from inside a
        prompt, as a host deletes the editor while a native box runs its message loop.
    */
    class PresetEditorOwnerGoneTest : public ::testing::Test
    {
    protected:
        // The editor is reset before the processor it was built with. Messages are then pumped so
        // that pending asynchronous work runs while the temporary home still exists.
        ~PresetEditorOwnerGoneTest() override
        {
            editor.reset();
            ownWindow.reset();
            processor.reset();
            MessagePump::run (20);
        }

        /** For ASSERT_TRUE: the tests go on to reach into the bank and the window. */
        [[nodiscard]] ::testing::AssertionResult build (Owner owner, const juce::String& bankFileName)
        {
            PresetBank source;

            for (auto* name : { "A", "B", "C" })
                source.addPreset (new BankPreset (name));

            // The case's file name decides whether saves of the bank fail; an empty File means the
            // bank could not be written at all.
            bankFile = FailingBankSave::place (source, folder, bankFileName);

            if (bankFile == juce::File())
                return ::testing::AssertionFailure() << "cannot write the bank " << bankFileName;

            if (owner == Owner::editor)
            {
                // Editor owner: the manager is the editor's own instance, reached through the test
                // access helper.
                processor = std::make_unique<KorvelVelmoraAudioProcessor>();
                editor = std::make_unique<KorvelVelmoraAudioProcessorEditor> (processor.get());
                window = &Access::presetsManager (*editor);
            }
            else
            {
                ownWindow = std::make_unique<PresetEditorWindow>();
                window = ownWindow.get();
            }

            content = window->getPresetEditorComponent();
            content->setPrompts (prompts.make());

            if (owner == Owner::editor)
            {
                // Loading goes through the scripted open chooser, so the bank file is queued as
                // its answer. The recorded choosers are cleared afterwards so the test's later
                // checks see only the choosers the case itself opened.
                prompts.openAnswers.push_back (bankFile);
                content->loadBank();
                prompts.choosers.clear();
            }
            else if (const auto loaded = keptBank.loadFromFile (bankFile); loaded.failed())
            {
                return ::testing::AssertionFailure() << "cannot load the bank: " << loaded.getErrorMessage();
            }
            else
            {
                content->setBank (&keptBank);
            }

            // Both paths must end with the manager showing three presets; for example, a failed
            // load would leave the bank null.
            if (content->getBank() == nullptr || content->getBank()->getNumPresets() != 3)
                return ::testing::AssertionFailure() << "the manager shows no bank of three presets";

            window->setVisible (true);
            // Shown modal without delete-on-dismiss, so only deleteOwner removes the window. The
            // case's prompts then open on top of it.
            window->enterModalState (true, nullptr, false);
            MessagePump::run (20);
            return ::testing::AssertionSuccess();
        }

        void deleteOwner()
        {
            // The pointers are cleared first so the test's wait on window == nullptr ends and
            // nothing afterwards uses them. Only one of editor and ownWindow is non-null, and
            // resetting it destroys the window.
            window = nullptr;
            content = nullptr;
            editor.reset();
            ownWindow.reset();
        }

    public:
        // What the cases below prepare and ask with.
        void pick (int itemId)
        {
            // The first ComboBox in content is taken to be the preset list. The selection is sent
            // synchronously, so it is in place before the click that follows.
            if (auto* list = ChildFinder (*content).nth<juce::ComboBox>())
                list->setSelectedId (itemId, juce::sendNotificationSync);
            else
                ADD_FAILURE() << "no preset list";
        }

        /** Clicks as a user does: the click arrives as a message and asks from there. */
        void click (const juce::String& buttonText)
        {
            if (auto* button = ChildFinder (*content).button (buttonText))
                button->triggerClick();
            else
                ADD_FAILURE() << "no button " << buttonText;
        }

        // Renaming preset 0 to A2 gives the bank unsaved changes, which brings up the
        // unsaved-changes questions.
        void changeBank()
        {
            content->getBank()->getPreset (0)->setName ("A2");
        }

        TemporaryHome home;
        juce::File folder { juce::File (home.getPath()).getChildFile ("banks") };
        juce::File bankFile;
        ScriptedPrompts prompts;
        PresetBank keptBank;
        std::unique_ptr<KorvelVelmoraAudioProcessor> processor;
        std::unique_ptr<KorvelVelmoraAudioProcessorEditor> editor;
        std::unique_ptr<PresetEditorWindow> ownWindow;
        PresetEditorWindow* window = nullptr;
        PresetEditorComponent* content = nullptr;
    };

    struct OwnerGoneCase
    {
        const char* name;
        const char* bankFileName;       // in capitals where every save of the bank has to fail
        std::function<void (PresetEditorOwnerGoneTest&)> prepare;   // answers queued, the bank brought to the question
        std::function<void (PresetEditorOwnerGoneTest&)> act;       // what asks
        size_t promptsBefore;           // prompts answered before the one the owner goes in
        const char* kind;               // that prompt: "okCancel", "yesNoCancel", "warning", "open" or "save"
        const char* title;
    };

    void PrintTo (const OwnerGoneCase& c, std::ostream* os) { *os << c.name; }

    const char* const unsavedTitle = "Preset Bank has unsaved changes";
    const char* const failedSaveTitle = "Problem saving preset bank";

    // The button texts must match the component's own texts exactly, including the spacing in
    // "Save As ...".
    void clickDelete (PresetEditorOwnerGoneTest& t)  { t.click ("Delete this preset..."); }
    void clickLoad (PresetEditorOwnerGoneTest& t)    { t.click ("Load..."); }
    void clickSaveAs (PresetEditorOwnerGoneTest& t)  { t.click ("Save As ..."); }
    void clickSave (PresetEditorOwnerGoneTest& t)    { t.click ("Save Bank"); }
    // Calls closeButtonPressed directly, as the window's close button would.
    void pressClose (PresetEditorOwnerGoneTest& t)   { t.window->closeButtonPressed(); }

    juce::File homeFile (PresetEditorOwnerGoneTest& t, const char* path)
    {
        return juce::File (t.home.getPath()).getChildFile (path);
    }

    // Worked example: in "close question, Yes, then the failed save's warning", Yes answers prompt
    // 1 and the save of Bank.NMB fails. The warning about it is prompt 2, and the owner is deleted
    // there, so promptsBefore is 1.
    const OwnerGoneCase ownerGoneCases[] = {
        { "delete question, OK", "Bank.nmb",
          [] (auto& t) { t.pick (2); t.prompts.okCancelAnswers.push_back (true); },
          clickDelete, 0, "okCancel", "Confirm Preset Removal" },

        { "close question, Yes", "Bank.nmb",
          [] (auto& t) { t.changeBank(); t.prompts.yesNoCancelAnswers.push_back (1); },
          pressClose, 0, "yesNoCancel", unsavedTitle },

        { "close question, No", "Bank.nmb",
          [] (auto& t) { t.changeBank(); t.prompts.yesNoCancelAnswers.push_back (2); },
          pressClose, 0, "yesNoCancel", unsavedTitle },

        { "close question, Yes, then the failed save's warning", "Bank.NMB",
          [] (auto& t) { t.changeBank(); t.prompts.yesNoCancelAnswers.push_back (1); },
          pressClose, 1, "warning", failedSaveTitle },

        { "load's save question, OK", "Bank.nmb",
          [] (auto& t) { t.changeBank(); t.prompts.okCancelAnswers.push_back (true); },
          clickLoad, 0, "okCancel", unsavedTitle },

        { "load's save question, Cancel", "Bank.nmb",
          [] (auto& t) { t.changeBank(); t.prompts.okCancelAnswers.push_back (false); },
          clickLoad, 0, "okCancel", unsavedTitle },

        { "load's save question, OK, then the failed save's warning", "Bank.NMB",
          [] (auto& t) { t.changeBank(); t.prompts.okCancelAnswers.push_back (true); },
          clickLoad, 1, "warning", failedSaveTitle },

        { "load's chooser, a bank chosen", "Bank.nmb",
          [] (auto& t)
          {
              PresetBank other;
              other.addPreset (new BankPreset ("X"));
              ASSERT_TRUE (other.saveToFile (t.folder.getChildFile ("Other.nmb")).wasOk());
              t.prompts.openAnswers.push_back (t.folder.getChildFile ("Other.nmb"));
          },
          clickLoad, 0, "open", "Choose Bank File" },

        { "Save As chooser, a new file chosen", "Bank.nmb",
          [] (auto& t) { t.prompts.saveAnswers.push_back (t.folder.getChildFile ("Copy.nmb")); },
          clickSaveAs, 0, "save", "Choose where to save this bank" },

        { "Save As question about the corrected name, OK", "Bank.nmb",
          [] (auto& t)
          {
              // Copy.nmb already exists and holds "kept". Choosing "Copy" is expected to be
              // corrected to Copy.nmb, which brings up the overwrite question; the file snapshot
              // later confirms that "kept" survived.
              ASSERT_TRUE (t.folder.getChildFile ("Copy.nmb").replaceWithText ("kept"));
              t.prompts.saveAnswers.push_back (t.folder.getChildFile ("Copy"));
              t.prompts.okCancelAnswers.push_back (true);
          },
          clickSaveAs, 1, "okCancel", "File already exists" },

        { "Save As into a missing folder, the failed save's warning", "Bank.nmb",
          [] (auto& t) { t.prompts.saveAnswers.push_back (homeFile (t, "missing/Copy.nmb")); },
          clickSaveAs, 1, "warning", failedSaveTitle },

        { "Save Bank, the failed save's warning", "Bank.NMB",
          [] (auto&) {},
          clickSave, 0, "warning", failedSaveTitle },
    };
}

class PresetEditorOwnerGone : public PresetEditorOwnerGoneTest,
                              public ::testing::WithParamInterface<std::tuple<Owner, OwnerGoneCase>> {};

TEST_P (PresetEditorOwnerGone, theAnswerToAQuestionWhoseOwnerWasDeletedMeanwhileDoesNothing)
{
    const auto& [owner, c] = GetParam();
    ASSERT_TRUE (build (owner, c.bankFileName));
    c.prepare (*this);

    // An ASSERT_TRUE inside prepare returns only from the lambda, so a fatal failure has to be
    // checked for here.
    if (::testing::Test::HasFatalFailure())
        return;

    // Snapshots are taken after prepare, so files written by prepare itself are part of the
    // baseline.
    const auto filesBefore = filesUnder (juce::File (home.getPath()));
    const auto namesBefore = SavedPresetNames::of (keptBank);

    // numShown counts the prompt that is open, so once it reaches promptsBefore + 1 the open
    // prompt is the one this case targets.
    prompts.whileOpen = [this, promptsBefore = c.promptsBefore]
    {
        if (prompts.numShown() == promptsBefore + 1)
            deleteOwner();
    };

    c.act (*this);
    // Waits until deleteOwner has cleared window, then pumps further so that any continuation of
    // the answered prompt gets a chance to run.
    MessagePump::runUntil ([this] { return window == nullptr; });
    MessagePump::run (30);

    ASSERT_EQ (window, nullptr) << c.name << ": the owner was never deleted";
    // Exactly one more prompt than promptsBefore means nothing was asked after the owner was gone.
    EXPECT_EQ (prompts.numShown(), c.promptsBefore + 1) << c.name << ": asked on once the owner was gone";

    // File choosers and questions are recorded in separate lists, so kind decides which list to
    // check.
    const auto chooser = juce::String (c.kind) == "open" || juce::String (c.kind) == "save";

    if (chooser)
    {
        ASSERT_FALSE (prompts.choosers.empty()) << c.name;
        EXPECT_EQ (prompts.choosers.back().kind, c.kind) << c.name;
        EXPECT_EQ (prompts.choosers.back().title, c.title) << c.name;
    }
    else
    {
        ASSERT_FALSE (prompts.questions.empty()) << c.name;
        EXPECT_EQ (prompts.questions.back().kind, c.kind) << c.name;
        EXPECT_EQ (prompts.questions.back().title, c.title) << c.name;
    }

    // Nothing under the temporary home may have been written, replaced or created.
    EXPECT_EQ (filesUnder (juce::File (home.getPath())), filesBefore) << c.name << ": a file was written";

    // A bank that outlives the window is as the question found it.
    if (owner == Owner::window)
    {
        EXPECT_EQ (SavedPresetNames::of (keptBank), namesBefore) << c.name;
        EXPECT_EQ (keptBank.getFile(), bankFile) << c.name;
    }
}

namespace
{
    // Builds names of the form editor_<case> or window_<case>, reusing ParamCaseName on the case
    // alone.
    std::string ownerAndCaseName (const ::testing::TestParamInfo<std::tuple<Owner, OwnerGoneCase>>& info)
    {
        const auto& c = std::get<1> (info.param);
        return nameOf (std::get<0> (info.param)) + "_" + ParamCaseName() (::testing::TestParamInfo<OwnerGoneCase> (c, info.index));
    }
}

// Every case runs with both owners: 2 × 12 cases gives 24 tests.
INSTANTIATE_TEST_SUITE_P (Questions, PresetEditorOwnerGone,
    ::testing::Combine (::testing::Values (Owner::editor, Owner::window), ::testing::ValuesIn (ownerGoneCases)),
    ownerAndCaseName);

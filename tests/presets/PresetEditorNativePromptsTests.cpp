/*
 * Drives the native prompts of PresetEditorComponent::Prompts through real JUCE message boxes and
 * file choosers, answering them from a timer that fires inside the blocking call's own modal loop.
 * Each test creates a ModalAnswerer before it makes the blocking call. The answerer looks for a
 * showing modal desktop window, records its title, and either clicks a named button or fills in
 * the file browser. The test then checks that a window came up, what its title was, and what the
 * prompt returned. Chooser cases are skipped when a platform dialog is available.
 */
#include "presets/PresetEditorComponent.h"

#include "helpers/ParamCaseName.h"
#include "helpers/TemporaryHome.h"
#include "helpers/XErrorTolerance.h"

#include <gtest/gtest.h>

namespace
{
    // Searches the tree below root depth first, checking each child before that child's own
    // descendants; root itself is never tested. Returns the first match, or nullptr if there is
    // none.
    template <typename T>
    T* findDescendant (juce::Component& root, const std::function<bool (T&)>& matches)
    {
        for (auto* child : root.getChildren())
        {
            if (auto* typed = dynamic_cast<T*> (child))
                if (matches (*typed))
                    return typed;

            // Recurses into every child, including one whose type matched but failed the
            // predicate, so a match nested inside it is still found.
            if (auto* found = findDescendant<T> (*child, matches))
                return found;
        }

        return nullptr;
    }

    /**
        Answers the modal box or chooser that a blocking call opens, from inside that call's
        modal loop, the way a person would. If nothing it can answer shows up within a few
        seconds, it dismisses whatever is modal, so a test fails instead of hanging.
    */
    class ModalAnswerer : private juce::Timer
    {
    public:
        /** answer gets each modal window on the desktop and returns true once it has answered. */
        explicit ModalAnswerer (std::function<bool (juce::Component&)> answerToUse)
            : answer (std::move (answerToUse))
        {
            // The timer polls every 50 ms, so the 200-tick limit below gives up after about ten
            // seconds.
            startTimer (50);
        }

        ~ModalAnswerer() override
        {
            // Stops the timer so it cannot fire after this object, and the references its answer
            // function captured, are gone.
            stopTimer();
        }

        // Set only when answer returns true, whereas windowTitle holds the last modal window
        // offered to answer, even one it declined.
        bool answered = false;
        juce::String windowTitle;

    private:
        void timerCallback() override
        {
            auto& desktop = juce::Desktop::getInstance();

            // Walks the desktop components from the highest index down. Passing false to
            // isCurrentlyModal counts any window in the modal stack, not only the foremost one.
            for (int i = desktop.getNumComponents(); --i >= 0;)
            {
                auto* window = desktop.getComponent (i);

                if (window != nullptr && window->isShowing() && window->isCurrentlyModal (false))
                {
                    windowTitle = window->getName();

                    if (answer (*window))
                    {
                        answered = true;
                        stopTimer();
                        return;
                    }
                }
            }

            // Ticks are counted only on callbacks that found nothing to answer. After 200 of them,
            // the current modal is dismissed with result 0 so the blocking call returns and the
            // test's check on answered fails instead of hanging.
            if (++ticks > 200)
            {
                stopTimer();

                if (auto* modal = juce::Component::getCurrentlyModalComponent())
                    modal->exitModalState (0);
            }
        }

        std::function<bool (juce::Component&)> answer;
        int ticks = 0;
    };

    // Returns an answer that clicks the first button whose text equals text exactly. If there is
    // no such button it declines, so the timer tries again on its next tick.
    std::function<bool (juce::Component&)> clickButton (const juce::String& text)
    {
        return [text] (juce::Component& window)
        {
            auto* button = findDescendant<juce::Button> (window, [&] (juce::Button& b) { return b.getButtonText() == text; });

            if (button == nullptr)
                return false;

            button->triggerClick();
            return true;
        };
    }

    /** Types name into the chooser's file name box and confirms (or cancels when name is
        empty); reports the folder the chooser was showing. */
    std::function<bool (juce::Component&)> chooseFile (const juce::String& name, juce::File& shownFolder)
    {
        return [name, &shownFolder] (juce::Component& window)
        {
            // Any FileBrowserComponent matches, because the chooser dialog is expected to hold
            // exactly one.
            auto* browser = findDescendant<juce::FileBrowserComponent> (window, [] (juce::FileBrowserComponent&) { return true; });

            if (browser == nullptr)
                return false;

            // getRoot is the folder the browser is listing; the test compares it with the folder
            // the prompt was told to start in.
            shownFolder = browser->getRoot();

            if (name.isNotEmpty())
                browser->setFileName (name);

            // Result 1 confirms the chooser and 0 cancels it. For example, name "" gives 0, and
            // the prompt is then expected to return an empty File.
            window.exitModalState (name.isNotEmpty() ? 1 : 0);
            return true;
        };
    }
}

// Describes one button press. threeWay selects yesNoCancel instead of okCancel, and result is the
// value the prompt should give, with okCancel's bool mapped to 1 or 0.
struct QuestionCase
{
    const char* name;
    bool threeWay;
    const char* button;
    int result;
};

class PresetEditorNativeQuestions : public ::testing::TestWithParam<QuestionCase> {};

TEST_P (PresetEditorNativeQuestions, theProductsMessageBoxesReportTheButtonClicked)
{
    const auto& c = GetParam();
    const auto prompts = PresetEditorComponent::Prompts::native();
    // Constructed before the blocking call so that its timer is already running inside the modal
    // loop that call enters.
    ModalAnswerer person (clickButton (c.button));

    const auto result = c.threeWay ? prompts.yesNoCancel ("Three-way title", "Which one?")
                                   : (prompts.okCancel ("Two-way title", "Which one?") ? 1 : 0);

    ASSERT_TRUE (person.answered) << c.name << ": no box with a \"" << c.button << "\" button came up";
    EXPECT_EQ (person.windowTitle, c.threeWay ? "Three-way title" : "Two-way title") << c.name;
    EXPECT_EQ (result, c.result) << c.name;
}

// Expected values: OK gives 1, Cancel gives 0 in both kinds of box, Yes gives 1 and No gives 2.
INSTANTIATE_TEST_SUITE_P (Buttons, PresetEditorNativeQuestions, ::testing::Values (
    QuestionCase { "OK", false, "OK", 1 },
    QuestionCase { "Cancel of two", false, "Cancel", 0 },
    QuestionCase { "Yes", true, "Yes", 1 },
    QuestionCase { "No", true, "No", 2 },
    QuestionCase { "Cancel of three", true, "Cancel", 0 }),
    ParamCaseName());

TEST (PresetEditorNativeWarning, theProductsWarningBoxWaitsForOk)
{
    const auto prompts = PresetEditorComponent::Prompts::native();
    ModalAnswerer person (clickButton ("OK"));

    // warning returns nothing, so the test can only check that a box with this title appeared and
    // was closed with OK.
    prompts.warning ("Problem saving preset bank", "File can't be written to: /x.nmb");

    ASSERT_TRUE (person.answered) << "no box with an \"OK\" button came up";
    EXPECT_EQ (person.windowTitle, "Problem saving preset bank");
}

struct ChooserCase
{
    const char* name;
    bool saving;
    const char* typed;
};

class PresetEditorNativeChoosers : public ::testing::TestWithParam<ChooserCase>
{
protected:
    // Places Pick.nmb in a banks folder under a temporary home, so opening "Pick.nmb" names a file
    // that exists.
    PresetEditorNativeChoosers()
    {
        folder.createDirectory();
        folder.getChildFile ("Pick.nmb").replaceWithText ("{}");
    }

    TemporaryHome home;
    juce::File folder { juce::File (home.getPath()).getChildFile ("banks") };
};

TEST_P (PresetEditorNativeChoosers, theProductsFileChoosersStartWhereAskedAndReturnTheChoice)
{
    const auto& c = GetParam();

    // A desktop's own chooser (zenity, kdialog) runs as another program that a test cannot
    // answer; JUCE's built-in chooser is what a bare test display offers.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "a desktop file chooser is installed";

    const auto prompts = PresetEditorComponent::Prompts::native();
    juce::File shownFolder;
    ModalAnswerer person (chooseFile (c.typed, shownFolder));

    // The save chooser starts from Untitled.nmb in folder with an empty wildcard; the open chooser
    // starts in folder and is filtered to *.nmb.
    const auto chosen = c.saving ? prompts.fileToSave ("Save here", folder.getChildFile ("Untitled.nmb"), {})
                                 : prompts.fileToOpen ("Open this", folder, "*.nmb");

    ASSERT_TRUE (person.answered) << c.name << ": no file chooser came up";
    EXPECT_EQ (person.windowTitle, c.saving ? "Save here" : "Open this") << c.name;
    EXPECT_EQ (shownFolder, folder) << c.name;
    // For example, typing "Mine" in the save case expects folder/Mine exactly as typed, with no
    // extension added by the prompt. An empty entry expects an empty File.
    EXPECT_EQ (chosen, juce::String (c.typed).isEmpty() ? juce::File() : folder.getChildFile (c.typed)) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Choices, PresetEditorNativeChoosers, ::testing::Values (
    ChooserCase { "open a bank", false, "Pick.nmb" },
    ChooserCase { "open cancelled", false, "" },
    ChooserCase { "save under a new name", true, "Mine" },
    ChooserCase { "save cancelled", true, "" }),
    ParamCaseName());

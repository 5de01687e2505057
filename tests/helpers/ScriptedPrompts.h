#pragma once

#include "presets/PresetEditorComponent.h"

#include <deque>
#include <functional>
#include <vector>

/**
    Answers the Presets Manager's message boxes and file choosers from queues that a test
    fills beforehand, and keeps every question and chooser it was shown, so a test can check
    what the user would have seen. A prompt with no answer queued fails the test and is
    answered as cancelled.

    Must outlive the component whose prompts it answers, which whileOpen may delete.
*/
class ScriptedPrompts
{
public:
    struct Question
    {
        juce::String kind, title, message;
    };

    struct Chooser
    {
        juce::String kind, title;
        juce::File start;
        juce::String patterns;
    };

    /** Prompts that answer from the queues below. A warning box needs no answer; it is only
        kept, with the kind "warning". */
    PresetEditorComponent::Prompts make();

    std::deque<bool> okCancelAnswers;
    std::deque<int> yesNoCancelAnswers;
    std::deque<juce::File> openAnswers;
    std::deque<juce::File> saveAnswers;

    std::vector<Question> questions;
    std::vector<Chooser> choosers;

    /** Runs each time a prompt opens, once it is kept above and its answer taken from the
        queue, before the prompt returns: what a host or a bank's owner does while a native
        box is open, such as deleting the editor (and the window with it) or reloading or
        replacing the bank. Last, as the function object that runs it can go with the
        component. */
    std::function<void()> whileOpen;

    /** How many questions and choosers were shown so far. */
    size_t numShown() const noexcept;

private:
    void runWhileOpen();
};

/*
 * Builds Prompts callbacks that record each question or file chooser, take its answer from the
 * matching queue and then run whileOpen. Every callback writes into this object's members through
 * a captured this.
 */
#include "helpers/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
    // Pops the oldest queued answer. An empty queue fails the test and yields whenMissing, the
    // cancelled answer.
    template <typename Answer>
    Answer takeAnswer (std::deque<Answer>& queue, Answer whenMissing, const juce::String& what)
    {
        if (queue.empty())
        {
            ADD_FAILURE() << "unexpected " << what;
            return whenMissing;
        }

        const auto answer = queue.front();
        queue.pop_front();
        return answer;
    }
}

PresetEditorComponent::Prompts ScriptedPrompts::make()
{
    PresetEditorComponent::Prompts p;

    // Each lambda captures this, so the returned Prompts must not outlive this object.
    p.okCancel = [this] (const juce::String& title, const juce::String& message)
    {
        questions.push_back ({ "okCancel", title, message });
        const auto answer = takeAnswer (okCancelAnswers, false, "OK/Cancel box \"" + title + "\": " + message);
        runWhileOpen();
        return answer;
    };

    p.yesNoCancel = [this] (const juce::String& title, const juce::String& message)
    {
        questions.push_back ({ "yesNoCancel", title, message });
        // Zero is the missing answer here, as false and an empty File are for the other prompts.
        const auto answer = takeAnswer (yesNoCancelAnswers, 0, "Yes/No/Cancel box \"" + title + "\": " + message);
        runWhileOpen();
        return answer;
    };

    p.fileToOpen = [this] (const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        choosers.push_back ({ "open", title, start, patterns });
        const auto answer = takeAnswer (openAnswers, juce::File(), "open chooser \"" + title + "\"");
        runWhileOpen();
        return answer;
    };

    p.fileToSave = [this] (const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        choosers.push_back ({ "save", title, start, patterns });
        const auto answer = takeAnswer (saveAnswers, juce::File(), "save chooser \"" + title + "\"");
        runWhileOpen();
        return answer;
    };

    // A warning is recorded under questions but takes no answer and returns nothing.
    p.warning = [this] (const juce::String& title, const juce::String& message)
    {
        questions.push_back ({ "warning", title, message });
        runWhileOpen();
    };

    return p;
}

size_t ScriptedPrompts::numShown() const noexcept
{
    // Warnings count too, since they are kept in questions.
    return questions.size() + choosers.size();
}

void ScriptedPrompts::runWhileOpen()
{
    // From a copy, as the callback may replace itself.
    if (auto callback = whileOpen)
        callback();
}

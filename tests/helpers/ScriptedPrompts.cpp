#include "helpers/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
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

    p.okCancel = [this] (const juce::String& title, const juce::String& message)
    {
        questions.push_back ({ "okCancel", title, message });
        return takeAnswer (okCancelAnswers, false, "OK/Cancel box \"" + title + "\": " + message);
    };

    p.yesNoCancel = [this] (const juce::String& title, const juce::String& message)
    {
        questions.push_back ({ "yesNoCancel", title, message });
        return takeAnswer (yesNoCancelAnswers, 0, "Yes/No/Cancel box \"" + title + "\": " + message);
    };

    p.fileToOpen = [this] (const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        choosers.push_back ({ "open", title, start, patterns });
        return takeAnswer (openAnswers, juce::File(), "open chooser \"" + title + "\"");
    };

    p.fileToSave = [this] (const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        choosers.push_back ({ "save", title, start, patterns });
        return takeAnswer (saveAnswers, juce::File(), "save chooser \"" + title + "\"");
    };

    p.warning = [this] (const juce::String& title, const juce::String& message)
    {
        questions.push_back ({ "warning", title, message });
    };

    return p;
}

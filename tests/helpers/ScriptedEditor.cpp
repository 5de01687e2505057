/*
 * Overrides the editor's question, menu and web-page hooks so that each call is recorded and
 * answered from queues the test fills.
 */
#include "helpers/ScriptedEditor.h"

#include <gtest/gtest.h>

ScriptedEditor::ScriptedEditor (KorvelVelmoraAudioProcessor* owner)
    : KorvelVelmoraAudioProcessorEditor (owner)
{
}

ScriptedEditor::~ScriptedEditor() = default;

bool ScriptedEditor::askUser (Question, const juce::String& title, const juce::String& message)
{
    asked.push_back ({ title, message });
    bool answer = false;

    // A question with nothing queued fails the test but still gets false, as Cancel.
    if (answers.empty())
    {
        ADD_FAILURE() << "unexpected question: " << title << ": " << message;
    }
    else
    {
        answer = answers.front();
        answers.pop_front();
    }

    // Last, and from a copy: the callback may delete this editor.
    if (auto callback = whileWaiting)
        callback();

    return answer;
}

int ScriptedEditor::showMenu (juce::PopupMenu& menu)
{
    menusShown.push_back (&menu);
    int choice = 0;

    // With no choice queued the menu returns 0, as a dismissed menu does.
    if (! menuChoices.empty())
    {
        choice = menuChoices.front();
        menuChoices.pop_front();
    }

    if (auto callback = whileWaiting)
        callback();

    return choice;
}

void ScriptedEditor::openWebPage (const juce::URL& page)
{
    // Recorded with its parameters included, and nothing is opened.
    openedPages.push_back (page.toString (true));
}

#pragma once

#include "editor/KorvelVelmoraAudioProcessorEditor.h"

#include <deque>
#include <functional>
#include <vector>

/**
    The plug-in editor with its message boxes and its web page answered by the test: each
    question is recorded and answered from a queue filled beforehand (an empty queue fails
    the test and answers Cancel), and pages are recorded instead of opened in a browser.
*/
class ScriptedEditor : public KorvelVelmoraAudioProcessorEditor
{
public:
    explicit ScriptedEditor (KorvelVelmoraAudioProcessor* owner);
    ~ScriptedEditor() override;

    struct Asked
    {
        juce::String title, message;
    };

    std::deque<bool> answers;
    std::vector<Asked> asked;
    std::vector<juce::String> openedPages;

    /** Runs while a question is open, before it is answered (to close the window meanwhile). */
    std::function<void()> whileAsking;

protected:
    bool askUser (Question question, const juce::String& title, const juce::String& message) override;
    void openWebPage (const juce::URL& page) override;
};

#pragma once

#include "editor/KorvelVelmoraAudioProcessorEditor.h"

#include <deque>
#include <functional>
#include <vector>

/**
    The plug-in editor with its message boxes, its menu and its web page answered by the test:
    each question is recorded and answered from a queue filled beforehand (an empty queue fails
    the test and answers Cancel), each menu is recorded and answered with the next queued item
    id (none queued: dismissed), and pages are recorded instead of opened in a browser.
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

    std::deque<int> menuChoices;
    std::vector<const juce::PopupMenu*> menusShown;

    std::vector<juce::String> openedPages;

    /** Runs while a question or a menu is open, before it is answered (to close the window
        meanwhile, as a host can). */
    std::function<void()> whileWaiting;

protected:
    bool askUser (Question question, const juce::String& title, const juce::String& message) override;
    int showMenu (juce::PopupMenu& menu) override;
    void openWebPage (const juce::URL& page) override;
};

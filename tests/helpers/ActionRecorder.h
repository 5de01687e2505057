#pragma once

#include <juce_events/juce_events.h>

/** An action listener that keeps every message it receives, in order, so tests can check
    what a component or window sent (and what it did not). Registers itself on construction
    and unregisters on destruction. */
class ActionRecorder : public juce::ActionListener
{
public:
    explicit ActionRecorder (juce::ActionBroadcaster& source);
    ~ActionRecorder() override;

    void actionListenerCallback (const juce::String& message) override;

    /** How many times message arrived. */
    int count (const juce::String& message) const;

    juce::StringArray messages;

private:
    juce::ActionBroadcaster& source;
};

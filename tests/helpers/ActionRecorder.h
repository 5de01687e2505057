#pragma once

#include <juce_events/juce_events.h>

#include <string>
#include <vector>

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

    /** The messages received once at least the given number arrived (or the wait ran out),
        after letting any further ones in flight arrive too. */
    std::vector<std::string> received (size_t atLeast = 0) const;

    juce::StringArray messages;

private:
    juce::ActionBroadcaster& source;
};

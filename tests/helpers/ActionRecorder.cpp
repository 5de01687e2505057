#include "helpers/ActionRecorder.h"

ActionRecorder::ActionRecorder (juce::ActionBroadcaster& s) : source (s)
{
    source.addActionListener (this);
}

ActionRecorder::~ActionRecorder()
{
    source.removeActionListener (this);
}

void ActionRecorder::actionListenerCallback (const juce::String& message)
{
    messages.add (message);
}

int ActionRecorder::count (const juce::String& message) const
{
    int n = 0;

    for (const auto& m : messages)
        if (m == message)
            ++n;

    return n;
}

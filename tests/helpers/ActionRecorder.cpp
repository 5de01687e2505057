/*
 * Records every action message sent by one broadcaster. received() runs the message loop until
 * enough messages have come, then briefly more, since messages arrive only while the loop runs.
 */
#include "helpers/ActionRecorder.h"

#include "helpers/MessagePump.h"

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

std::vector<std::string> ActionRecorder::received (size_t atLeast) const
{
    // With atLeast 0 the wait ends at once, leaving only the short extra run.
    MessagePump::runUntil ([&] { return (size_t) messages.size() >= atLeast; });
    MessagePump::run (10);

    std::vector<std::string> lines;

    for (const auto& m : messages)
        lines.push_back (m.toStdString());

    return lines;
}

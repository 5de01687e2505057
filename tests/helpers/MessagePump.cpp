/*
 * Pumps JUCE's message loop for a fixed time, or in 10 ms slices until a condition holds or time
 * runs out.
 */
#include "helpers/MessagePump.h"

#include <juce_events/juce_events.h>

void MessagePump::run (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool MessagePump::runUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        run (10);

    // Checked once more, so a condition met during the last slice still counts.
    return condition();
}

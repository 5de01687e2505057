#pragma once

#include <functional>

/** Runs JUCE's message loop for a while, so that asynchronous work (action messages, text
    change notifications, posted button clicks, window mapping) gets delivered. */
class MessagePump
{
public:
    /** Dispatches messages for about the given time. */
    static void run (int milliseconds);

    /** Dispatches messages until condition holds or the time runs out; returns condition(). */
    static bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 2000);
};

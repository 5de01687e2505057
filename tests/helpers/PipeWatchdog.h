#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

/**
    Watches over code that must never open a named pipe. Code that does open one for reading
    waits for a writer for ever; after a grace period the watchdog opens the pipe for writing
    and closes it again, again and again until stop(), which ends any such wait, so that a
    faulty test fails instead of hanging.
*/
class PipeWatchdog
{
public:
    explicit PipeWatchdog (const juce::File& pipe, int graceMs = 5000);
    ~PipeWatchdog();

    PipeWatchdog (const PipeWatchdog&) = delete;
    PipeWatchdog& operator= (const PipeWatchdog&) = delete;

    /** Stops watching; true when the watchdog had to release a reader of the pipe. */
    bool stop();

private:
    const std::string path;
    std::atomic<bool> stopped { false }, released { false };
    std::thread thread;
};

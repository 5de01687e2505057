/*
 * A background thread waits out the grace period, then keeps opening the pipe for writing without
 * blocking, which ends any reader's wait for a writer. stop() sets the shared flag, joins the
 * thread and reports whether any of those opens succeeded.
 */
#include "helpers/PipeWatchdog.h"

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

PipeWatchdog::PipeWatchdog (const juce::File& pipe, int graceMs)
    : path (pipe.getFullPathName().toStdString())
{
    thread = std::thread ([this, graceMs]
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (graceMs);

        // Sleeping in 5 ms steps lets stop() cut the grace period short.
        while (! stopped && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));

        while (! stopped)
        {
            // Succeeds only while somebody has the pipe open for reading.
            const int writer = ::open (path.c_str(), O_WRONLY | O_NONBLOCK);

            if (writer >= 0)
            {
                released = true;
                ::close (writer);
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    });
}

PipeWatchdog::~PipeWatchdog()
{
    stop();
}

bool PipeWatchdog::stop()
{
    stopped = true;

    if (thread.joinable())
        thread.join();

    return released;
}

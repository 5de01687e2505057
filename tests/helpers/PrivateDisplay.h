#pragma once

#include <sys/types.h>

/**
    A virtual X display of the test program's own: Xvfb with a small window manager.

    GUI tests that share one display disturb each other: a pop-up menu closes as soon as
    another program takes the keyboard focus, and JUCE asks the display where the pointer
    really is, which another program may just have moved. With a display per test program the
    tests can run side by side. Used when VELMORA_PRIVATE_DISPLAY is set; DISPLAY points at the
    new display for the life of the object.
*/
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();

    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

    /** True when the display and its window manager are up. */
    bool isRunning() const noexcept { return running; }

private:
    bool start (int displayNumber);

    pid_t server = -1, windowManager = -1;
    bool running = false;
};

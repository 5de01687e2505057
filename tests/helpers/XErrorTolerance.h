#pragma once

/**
    Keeps X protocol errors from ending the test program.

    JUCE installs its own forgiving X error handler only in stand-alone applications; in a
    plug-in, and so in the tests, Xlib's default handler exits the process on the first
    error. When several test programs share one virtual display, a window of another program
    can vanish between the moment JUCE learns its id (the focused window, say) and the moment
    it asks about it, which is such an error. The test runner installs it once for every test.
*/
class XErrorTolerance
{
public:
    /** Installs a handler that ignores X errors; later calls do nothing. No-op off X11. */
    static void install();
};

#include "hosts/XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XTestPointer::XTestPointer()
{
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (display);
        display = nullptr;
    }
}

XTestPointer::~XTestPointer()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void XTestPointer::moveTo (juce::Point<int> screenPosition)
{
    if (display == nullptr)
        return;

    XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    flush();
}

void XTestPointer::setLeftButton (bool down)
{
    if (display == nullptr)
        return;

    XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
    flush();
}

void XTestPointer::flush()
{
    // Waits until the server has taken the event, so that it is queued for the window under
    // the pointer before the caller lets the message loop run.
    XSync (display, False);
}

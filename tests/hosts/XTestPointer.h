#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The real pointer of the X display, moved and pressed through the XTest extension.

    A hosted plug-in draws its editor with its own copy of JUCE inside the plug-in binary, so
    the host's Component calls cannot reach the plug-in's buttons. Input faked at the X server
    reaches whatever window lies under the pointer, whichever process or library owns it, as a
    user's mouse does. The pointer has a connection of its own to the display that DISPLAY names.
*/
class XTestPointer
{
public:
    XTestPointer();
    ~XTestPointer();

    XTestPointer (const XTestPointer&) = delete;
    XTestPointer& operator= (const XTestPointer&) = delete;

    /** True when the display is open and offers the XTest extension. */
    bool isAvailable() const noexcept { return display != nullptr; }

    /** Moves the pointer to a position in screen pixels. */
    void moveTo (juce::Point<int> screenPosition);

    /** Presses or releases the left button where the pointer is. */
    void setLeftButton (bool down);

private:
    void flush();

    struct _XDisplay* display = nullptr;
};

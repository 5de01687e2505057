#include "helpers/SimulatedMouse.h"

#include "helpers/MessagePump.h"

namespace
{
    /** JUCE's hook for the live modifier query, which only window classes may reach. */
    struct LiveModifierHook : public juce::ComponentPeer
    {
        static std::function<juce::ModifierKeys()>& get() { return getNativeRealtimeModifiers; }
    };
}

SimulatedMouse::SimulatedMouse (juce::Component& targetToUse)
    : target (targetToUse),
      time (juce::Time::currentTimeMillis())
{
    target.setTopLeftPosition (0, 0);
    target.setVisible (true);

    // A temporary window is left alone by the window manager, so it keeps its size and place.
    target.addToDesktop (juce::ComponentPeer::windowIsTemporary);

    // A pop-up menu closes itself at once unless the process is the active application, as it
    // is when a user works in a host; the window system only says so once one of our windows
    // has had the input focus.
    MessagePump::run (10);

    if (auto* peer = target.getPeer())
        peer->grabFocus();

    MessagePump::run (10);

    nativeLiveModifiers = LiveModifierHook::get();
}

SimulatedMouse::~SimulatedMouse()
{
    juce::ModifierKeys::currentModifiers = {};
    LiveModifierHook::get() = nativeLiveModifiers;

    if (target.isOnDesktop())
        target.removeFromDesktop();
}

void SimulatedMouse::move (juce::Point<float> position)
{
    send (position, held);
}

void SimulatedMouse::press (juce::Point<float> position, juce::ModifierKeys buttonsAndKeys)
{
    press (position, buttonsAndKeys, buttonsAndKeys);
}

void SimulatedMouse::press (juce::Point<float> position, juce::ModifierKeys eventButtonsAndKeys, juce::ModifierKeys liveState)
{
    time += 5000;
    placeRealPointer (position);
    send (position, held.withoutMouseButtons());

    holdLive (eventButtonsAndKeys, liveState);
    send (position, eventButtonsAndKeys);
}

void SimulatedMouse::drag (juce::Point<float> position)
{
    time += 20;
    send (position, held);
}

void SimulatedMouse::release (juce::Point<float> position)
{
    time += 20;
    holdLive (held.withoutMouseButtons(), live.withoutMouseButtons());
    send (position, held);

    holdLive ({}, {});
}

void SimulatedMouse::click (juce::Point<float> position, juce::ModifierKeys buttonsAndKeys)
{
    press (position, buttonsAndKeys);
    release (position);
}

void SimulatedMouse::placeRealPointer (juce::Point<float> position)
{
    // JUCE asks the window system where the pointer really is to decide whether it is over a
    // component (a button only clicks when released over itself), so the real pointer is put
    // where the press happens. The motion this causes is let through before the press, while
    // the real buttons are up, so it cannot end a press of ours.
    pointAt (position);
    MessagePump::run (10);
}

void SimulatedMouse::pointAt (juce::Point<float> position)
{
    juce::Desktop::setMousePosition (target.localPointToGlobal (position).roundToInt());
}

void SimulatedMouse::send (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // Other test processes on the same display move the real pointer too.
    pointAt (position);

    auto* peer = target.getPeer();
    jassert (peer != nullptr);

    if (peer != nullptr)
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void SimulatedMouse::holdLive (juce::ModifierKeys eventModifiers, juce::ModifierKeys liveState)
{
    held = eventModifiers;
    live = liveState;
    juce::ModifierKeys::currentModifiers = eventModifiers;   // JUCE builds the event's keys from this

    // Every new window (a pop-up menu, say) points the live query back at the X server,
    // so it is set again for each press.
    LiveModifierHook::get() = [this] { return live; };
}

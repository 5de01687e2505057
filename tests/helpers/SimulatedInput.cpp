#include "helpers/SimulatedInput.h"

#include "helpers/MessagePump.h"

namespace
{
    juce::int64 now()
    {
        return juce::Time::currentTimeMillis();
    }
}

bool SimulatedInput::click (juce::Component& target)
{
    auto* top = target.getTopLevelComponent();

    if (top == nullptr || ! target.isShowing())
        return false;

    return clickAt (*top, top->getLocalPoint (&target, target.getLocalBounds().getCentre()));
}

bool SimulatedInput::clickAt (juce::Component& window, juce::Point<int> positionInWindow)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
        return false;

    const auto position = positionInWindow.toFloat();
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    const auto noButtons = juce::ModifierKeys();
    const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    peer->handleMouseEvent (mouse, position, noButtons, 0.0f, 0.0f, now());
    peer->handleMouseEvent (mouse, position, leftButton, 1.0f, 0.0f, now());
    MessagePump::run (20);
    peer->handleMouseEvent (mouse, position, noButtons, 0.0f, 0.0f, now());
    MessagePump::run (20);
    return true;
}

bool SimulatedInput::pressKey (juce::Component& window, const juce::KeyPress& key)
{
    // A window manager that moves or resizes a window takes its focus away for a moment; a
    // real key press would wait in the queue for the window that gets the focus back.
    MessagePump::runUntil ([] { return juce::Component::getCurrentlyFocusedComponent() != nullptr; }, 1000);

    auto* peer = window.getPeer();

    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        if (auto* focusedPeer = focused->getPeer())
            peer = focusedPeer;

    if (peer == nullptr)
        return false;

    const auto used = peer->handleKeyPress (key);
    MessagePump::run (20);
    return used;
}

void SimulatedInput::type (juce::Component& window, const juce::String& text)
{
    for (const auto c : text)
        pressKey (window, keyFor (c));
}

juce::KeyPress SimulatedInput::keyFor (juce::juce_wchar c)
{
    switch (c)
    {
        case '\b':   return juce::KeyPress (juce::KeyPress::backspaceKey);
        case '\r':   return juce::KeyPress (juce::KeyPress::returnKey);
        case 0x1b:   return juce::KeyPress (juce::KeyPress::escapeKey);
        case 0x7f:   return juce::KeyPress (juce::KeyPress::deleteKey);
        case 0x01:   return juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0);
        default:     return juce::KeyPress ((int) c, juce::ModifierKeys(), c);
    }
}

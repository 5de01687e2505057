/*
 * Clicks are made by feeding a move, a press and a release to the window's peer. Key presses are
 * offered to a component and then to its parents in turn. click, pressKey and type pump the
 * message loop for 20 ms afterwards, so the events they set off get delivered.
 */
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

    // The centre is mapped from target's coordinates into the top-level window's, which clickAt
    // expects.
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

    // Press and release back to back: pumping between them would let pointer events of
    // other windows on the shared display move the mouse away mid-click.
    peer->handleMouseEvent (mouse, position, noButtons, 0.0f, 0.0f, now());
    peer->handleMouseEvent (mouse, position, leftButton, 1.0f, 0.0f, now());
    peer->handleMouseEvent (mouse, position, noButtons, 0.0f, 0.0f, now());
    MessagePump::run (20);
    return true;
}

bool SimulatedInput::pressKey (juce::Component& target, const juce::KeyPress& key)
{
    const auto used = sendKey (target, key);
    MessagePump::run (20);
    return used;
}

bool SimulatedInput::sendKey (juce::Component& target, const juce::KeyPress& key)
{
    bool used = false;

    // Stops at the first component whose keyPressed returns true, or after the top-level
    // component.
    for (auto* c = &target; c != nullptr && ! used; c = c->getParentComponent())
        used = c->keyPressed (key);

    return used;
}

void SimulatedInput::type (juce::Component& target, const juce::String& text)
{
    for (const auto c : text)
        pressKey (target, keyFor (c));
}

juce::KeyPress SimulatedInput::keyFor (juce::juce_wchar c)
{
    switch (c)
    {
        case '\b':   return juce::KeyPress (juce::KeyPress::backspaceKey);
        case '\r':   return juce::KeyPress (juce::KeyPress::returnKey);
        case 0x1b:   return juce::KeyPress (juce::KeyPress::escapeKey);
        case 0x7f:   return juce::KeyPress (juce::KeyPress::deleteKey);
        // Command with 'a' and no text character, as select-all.
        case 0x01:   return juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0);
        // Any other character serves as both key code and text character, with no modifiers.
        default:     return juce::KeyPress ((int) c, juce::ModifierKeys(), c);
    }
}

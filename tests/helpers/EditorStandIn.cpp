#include "helpers/EditorStandIn.h"

#include "helpers/MessagePump.h"

EditorStandIn::EditorStandIn (juce::Point<int> position)
{
    setOpaque (true);
    addAndMakeVisible (button);
    button.setBounds (20, 20, 120, 30);
    button.onClick = [this] { ++buttonClicks; };
    setBounds (position.x, position.y, 400, 450);

    hostWindow.setOpaque (false);
    hostWindow.addAndMakeVisible (this);
    hostWindow.setBounds (0, 0, 1000, 800);
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);

    // Let the window manager finish with the new window (placing, focusing) before a test
    // opens a dialog over it, so that the dialog's focus is not taken back afterwards.
    MessagePump::runUntil ([this] { return isShowing() && hostWindow.getPeer()->isFocused(); });
    MessagePump::run (50);
}

EditorStandIn::~EditorStandIn()
{
    hostWindow.removeChildComponent (this);
    hostWindow.removeFromDesktop();
}

void EditorStandIn::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkslategrey);
}

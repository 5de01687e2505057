#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A 400 x 450 component standing in for the plug-in editor that owns the dialogs, placed
    inside a window of its own as an editor sits in its host's window. The dialogs are
    centred over it, and while one of them is modal its button must not receive clicks.
*/
class EditorStandIn : public juce::Component
{
public:
    /** Builds the stand-in at position inside a new host window on the desktop. */
    explicit EditorStandIn (juce::Point<int> position);
    ~EditorStandIn() override;

    void paint (juce::Graphics& g) override;

    juce::TextButton button { "Editor button" };
    int buttonClicks = 0;

private:
    juce::Component hostWindow;
};

/*
 * Merges the buttons and keys a press recorded with the live ones, so a right button or ctrl held
 * in either counts.
 */
#include "editor/PressModifiers.h"

juce::ModifierKeys PressModifiers::of (const juce::MouseEvent& e)
{
    return e.mods.withFlags (juce::ModifierKeys::getCurrentModifiersRealtime().getRawFlags());
}

juce::ModifierKeys PressModifiers::ofCurrentPress()
{
    return juce::ModifierKeys::currentModifiers.withFlags (juce::ModifierKeys::getCurrentModifiersRealtime().getRawFlags());
}

bool PressModifiers::isPopupClick (const juce::ModifierKeys& modifiers) noexcept
{
    // Either flag alone is enough.
    return modifiers.testFlags (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
}

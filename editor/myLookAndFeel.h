#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The plug-in's own look-and-feel: LookAndFeel_V3 with pop-up menu items that keep the
    full 17-pixel menu font in any item height, a combo box's empty-selection text in the
    box's own colours, and a 22-pixel menu bar.

    The editor installs it as the process-wide default, so every component of the plug-in
    without a look-and-feel of its own draws with it, and every font of the process is
    resolved through it. That is why it also maps "Arial", the typeface all our windows ask
    for, to the metric-compatible "Liberation Sans" on systems where Arial is not installed:
    JUCE on Linux does not follow fontconfig's aliases, so an unknown family would fall
    back to another face per character and lose its bold style.
*/
class myLookAndFeel : public juce::LookAndFeel_V3
{
public:
    myLookAndFeel();
    ~myLookAndFeel() override;

    /** Draws one pop-up menu item exactly as LookAndFeel_V2 does, except that the menu
        font keeps its own height instead of being shrunk to the item height / 1.3. */
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    /** Draws a combo box's text for "nothing selected" in the box's own text colour at half
        opacity, where the box's text stands. (The base takes the colour from the look-and-feel
        instead, which a box with colours of its own, like the preset list on its dark field,
        cannot change.) */
    void drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label) override;

    /** 22 pixels, two less than the base's menu bar. */
    int getDefaultMenuBarHeight() override;

    /** Resolves "Arial" to "Liberation Sans", same style, when Arial itself is not
        installed; every other font is resolved as the base does. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** The family that getTypefaceForFont actually uses for a requested family name:
        "Liberation Sans" for "Arial" when Arial is missing, otherwise the name itself. */
    static juce::String resolveTypefaceName (const juce::String& requestedName);
};

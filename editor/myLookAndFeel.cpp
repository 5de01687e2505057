/*
 * Draws the plug-in's pop-up menu items and the text of empty combo boxes, and chooses which
 * installed typeface answers a font request. Every font lookup passes through
 * getTypefaceForFont(), which asks resolveTypefaceName() for the family and leaves the base path
 * only when that family differs from the one requested. The drawing methods take their colours
 * from the look-and-feel, or for combo boxes from the box and its label.
 */
#include "editor/myLookAndFeel.h"

namespace
{
    // The family the windows ask for, and the substitute that is used only when the first is
    // missing and the second is installed.
    const char* const designTypeface = "Arial";
    const char* const metricCompatibleTypeface = "Liberation Sans";
}

myLookAndFeel::myLookAndFeel() = default;

myLookAndFeel::~myLookAndFeel() = default;

void myLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                       bool isSeparator, bool isActive, bool isHighlighted,
                                       bool isTicked, bool hasSubMenu,
                                       const juce::String& text, const juce::String& shortcutKeyText,
                                       const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);

        // Items of 0 or 1 pixel would ask for a negative removal, which juce::Rectangle
        // would turn into growth above the item.
        r.removeFromTop (juce::jmax (0, r.getHeight() / 2 - 1));

        // The separator is a dark line with a light line under it. For a 20-pixel item, 9 pixels
        // are skipped, so the two lines sit at rows 9 and 10.
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));

        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto colour = findColour (juce::PopupMenu::textColourId);

    // A colour passed in for the item overrides the menu's text colour, but a highlighted item
    // still uses the highlighted text colour.
    if (textColour != nullptr)
        colour = *textColour;

    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);

        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (colour);
    }

    if (! isActive)
        g.setOpacity (0.3f);

    // The menus of the editor use short items; shrinking the font to fit them, as the
    // base does, makes the preset names hard to read.
    const auto font = getPopupMenuFont();
    g.setFont (font);

    // The icon or tick sits in a box 5/4 of the row height wide, inset by 3 pixels: a 22-pixel
    // item gives a 20-pixel row and a 19 by 14 box.
    const auto iconArea = r.removeFromLeft ((r.getHeight() * 5) / 4).reduced (3).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    if (hasSubMenu)
    {
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        // The arrow is 60% of the font ascent tall, and it takes that many pixels off the right of
        // the row.
        const auto x = (float) r.removeFromRight ((int) arrowHeight).getX();
        const auto centreY = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.addTriangle (x, centreY - arrowHeight * 0.5f,
                           x, centreY + arrowHeight * 0.5f,
                           x + arrowHeight * 0.6f, centreY);
        g.fillPath (arrow);
    }

    // 3 pixels of margin keep the text off the right edge. The shortcut is drawn right-aligned in
    // the same area as the item text, at 75% height and 95% width.
    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);

        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void myLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.5f));

    const auto font = label.getLookAndFeel().getLabelFont (label);
    g.setFont (font);

    // In the box's coordinates: the label lies inside the box, a little way in from its edges.
    const auto area = label.getBounds().reduced (2, 1);

    // Allows as many lines as whole font heights fit, and never fewer than one: a 20-pixel area
    // with a 15-pixel font gives one line.
    g.drawFittedText (box.getTextWhenNothingSelected(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

int myLookAndFeel::getDefaultMenuBarHeight()
{
    return 22;
}

juce::Typeface::Ptr myLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto resolvedName = resolveTypefaceName (font.getTypefaceName());

    // Any name left unchanged goes down the base path, including the design family when it is
    // installed.
    if (resolvedName == font.getTypefaceName())
        return LookAndFeel_V3::getTypefaceForFont (font);

    // Only the family name changes, so the weight and style carry over to the substitute.
    auto substitute = font;
    substitute.setTypefaceName (resolvedName);
    return juce::Font::getDefaultTypefaceForFont (substitute);
}

juce::String myLookAndFeel::resolveTypefaceName (const juce::String& requestedName)
{
    if (requestedName != designTypeface)
        return requestedName;

    // The installed families are listed again on every request for the design family.
    const auto installed = juce::Font::findAllTypefaceNames();

    if (installed.contains (designTypeface) || ! installed.contains (metricCompatibleTypeface))
        return requestedName;

    return metricCompatibleTypeface;
}

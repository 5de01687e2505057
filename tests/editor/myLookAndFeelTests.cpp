/*
 * Tests `myLookAndFeel`'s popup-menu drawing, menu bar height and typeface resolution, mostly by
 * comparing it with `juce::LookAndFeel_V3` as a baseline. `drawItem` renders one menu item into a
 * software image through `FontRecordingRenderer`, which records each font set during drawing.
 * `ImageRegion` then measures the result: ink bounds, ink counts, peak channels or pixels near a
 * colour. Parameterised suites cover item heights, separator rows, text colours, tick and icon
 * marks, and typeface styles. Tests that install a look-and-feel on a window or as the global
 * default remove it again before it is destroyed.
 */
#include "editor/myLookAndFeel.h"
#include "helpers/ImageRegion.h"

#include <gtest/gtest.h>

namespace
{
    // `black` is `drawItem`'s default background and the colour every ink measurement counts away
    // from; `menuText` and `menuHighlight` are applied by `useEditorColours`.
    const juce::Colour black { 0xff000000 };
    const juce::Colour white { 0xffffffff };
    const juce::Colour menuText { 0xffa2baca };
    const juce::Colour menuHighlight { 0xff594a4a };

    /** A software renderer that also keeps every font it is given, so a test can tell the
        exact height an item was drawn with. */
    class FontRecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        using LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

        // Records the font and then forwards it, so drawing is unchanged; fonts are kept in the
        // order they were set, which is why tests read `getFirst()` as the item text's font.
        void setFont (const juce::Font& font) override
        {
            fonts.add (font);
            LowLevelGraphicsSoftwareRenderer::setFont (font);
        }

        juce::Array<juce::Font> fonts;
    };

    // Mirrors `drawPopupMenuItem`'s parameters in order, with defaults that give a plain, active,
    // unhighlighted item. The pointers are not owned and must stay valid until `drawItem` returns.
    struct Item
    {
        bool isSeparator = false, isActive = true, isHighlighted = false, isTicked = false, hasSubMenu = false;
        juce::String text, shortcut;
        const juce::Drawable* icon = nullptr;
        const juce::Colour* textColour = nullptr;
    };

    Item menuItem (const juce::String& text)
    {
        Item item;
        item.text = text;
        return item;
    }

    /** Draws one item with its area at (0, top) in an image filled with background. */
    juce::Image drawItem (juce::LookAndFeel& lf, const Item& item, juce::Rectangle<int> area,
                          juce::Colour background = black, juce::Array<juce::Font>* fontsUsed = nullptr)
    {
        // The image extends 10 pixels past the area's right and bottom edges, so anything drawn
        // just outside the item is still captured. The area's own top offset stays visible as
        // untouched background.
        juce::Image image (juce::Image::ARGB, area.getRight() + 10, area.getBottom() + 10, true, juce::SoftwareImageType());

        {
            // Renderer and `Graphics` live in an inner scope so all drawing is finished before the
            // image is returned.
            FontRecordingRenderer renderer (image);
            juce::Graphics g (renderer);
            g.fillAll (background);
            lf.drawPopupMenuItem (g, area, item.isSeparator, item.isActive, item.isHighlighted, item.isTicked,
                                  item.hasSubMenu, item.text, item.shortcut, item.icon, item.textColour);

            // The recorded fonts are copied out while the renderer still exists.
            if (fontsUsed != nullptr)
                *fontsUsed = renderer.fonts;
        }

        return image;
    }

    /** The menu colours the editor gives its look-and-feel. */
    void useEditorColours (juce::LookAndFeel& lf)
    {
        lf.setColour (juce::PopupMenu::textColourId, menuText);
        lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, menuHighlight);
        lf.setColour (juce::PopupMenu::highlightedTextColourId, menuText);
    }

    // Returns "Arial" when Arial is installed, or when Liberation Sans is not either. Only a
    // machine with Liberation Sans but no Arial expects "Liberation Sans".
    juce::String expectedArialSubstitute()
    {
        const auto installed = juce::Font::findAllTypefaceNames();
        return installed.contains ("Arial") || ! installed.contains ("Liberation Sans") ? "Arial" : "Liberation Sans";
    }
}

TEST (myLookAndFeel, aWindowsMenuBarIsTwentyTwoPixelsHigh)
{
    struct OneMenu : juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override          { return { "Presets" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
        void menuItemSelected (int, int) override             {}
    } model;

    // A window that is given a menu bar without a height takes it from its look-and-feel;
    // the framework's own gives 24 pixels.
    const struct { const char* name; std::unique_ptr<juce::LookAndFeel> lookAndFeel; int height; } cases[] = {
        { "ours", std::make_unique<myLookAndFeel>(), 22 },
        { "the framework's", std::make_unique<juce::LookAndFeel_V3>(), 24 },
    };

    // Each case builds a fresh window so the menu bar takes its height from that case's
    // look-and-feel alone.
    for (const auto& c : cases)
    {
        juce::DocumentWindow window ("Menus", juce::Colours::grey, juce::DocumentWindow::closeButton, false);
        window.setLookAndFeel (c.lookAndFeel.get());
        window.setSize (300, 200);
        window.setMenuBar (&model);

        // `ASSERT` stops the case before the null component could be dereferenced on the next
        // line.
        ASSERT_NE (window.getMenuBarComponent(), nullptr);
        EXPECT_EQ (window.getMenuBarComponent()->getHeight(), c.height) << c.name;

        // The model and the look-and-feel pointers are cleared while both objects are still alive,
        // before the window is destroyed at the end of the iteration.
        window.setMenuBar (nullptr);
        window.setLookAndFeel (nullptr);
    }
}

// `baseFontHeight` is the height `LookAndFeel_V3` is expected to use for the same item.
struct FontHeightCase
{
    int itemHeight;
    float baseFontHeight;
};

class myLookAndFeelFontHeight : public ::testing::TestWithParam<FontHeightCase> {};

TEST_P (myLookAndFeelFontHeight, keepsTheSeventeenPixelMenuFontWhereTheBaseShrinksIt)
{
    const auto c = GetParam();
    const juce::Rectangle<int> area (0, 10, 220, c.itemHeight);
    const auto item = menuItem ("Hg Preset");

    myLookAndFeel lf;
    juce::LookAndFeel_V3 base;
    juce::Array<juce::Font> ours, theirs;
    drawItem (lf, item, area, black, &ours);
    drawItem (base, item, area, black, &theirs);

    // Guards `getFirst()`, which needs at least one recorded font.
    ASSERT_FALSE (ours.isEmpty()) << "item height " << c.itemHeight;
    EXPECT_FLOAT_EQ (ours.getFirst().getHeight(), 17.0f) << "item height " << c.itemHeight;
    ASSERT_FALSE (theirs.isEmpty());
    EXPECT_NEAR (theirs.getFirst().getHeight(), c.baseFontHeight, 0.01f) << "item height " << c.itemHeight;
}

// The base caps its font at `itemHeight / 1.3`. For 18 that is about 13.85, below the 17-pixel
// menu font, so it shrinks. For 30 the cap is about 23.1, above 17, so the base keeps 17 like
// ours.
INSTANTIATE_TEST_SUITE_P (ItemHeights, myLookAndFeelFontHeight,
                          ::testing::Values (FontHeightCase { 18, 18.0f / 1.3f },
                                             FontHeightCase { 22, 22.0f / 1.3f },
                                             FontHeightCase { 12, 12.0f / 1.3f },
                                             FontHeightCase { 30, 17.0f }));

TEST (myLookAndFeel, textInAnEighteenPixelItemIsAsTallAsTheMenuFontDrawnFreely)
{
    myLookAndFeel lf;
    lf.setColour (juce::PopupMenu::textColourId, white);

    // Reference: "Hg" drawn with the popup menu font in a 40-pixel box with no item constraint,
    // giving the unshrunk ink size.
    juce::Image reference (juce::Image::ARGB, 200, 60, true, juce::SoftwareImageType());
    {
        juce::Graphics g (reference);
        g.fillAll (black);
        g.setColour (white);
        g.setFont (lf.getPopupMenuFont());
        g.drawText ("Hg", 10, 10, 150, 40, juce::Justification::centredLeft, false);
    }
    // A pixel counts as ink when it differs from black by more than 100, which drops faint
    // antialiasing so the bounds compare glyph shapes.
    const auto freeInk = ImageRegion (reference).inkBounds (black, 100);

    const juce::Rectangle<int> area (0, 20, 200, 18);
    const auto item = menuItem ("Hg");
    const auto ours = ImageRegion (drawItem (lf, item, area)).inkBounds (black, 100);

    juce::LookAndFeel_V3 base;
    base.setColour (juce::PopupMenu::textColourId, white);
    const auto theirs = ImageRegion (drawItem (base, item, area)).inkBounds (black, 100);

    ASSERT_FALSE (freeInk.isEmpty());
    EXPECT_NEAR (ours.getHeight(), freeInk.getHeight(), 1);
    EXPECT_NEAR (ours.getWidth(), freeInk.getWidth(), 1);
    // With 18 / 1.3 ≈ 13.8 against 17, the base's glyphs should be more than a pixel shorter than
    // ours.
    EXPECT_LT (theirs.getHeight(), ours.getHeight() - 1) << "the base shrinks the font to 18 / 1.3";
}

struct SeparatorCase
{
    int itemHeight;
    // Rows are counted from the item's top.
    int darkRow, lightRow; // counted from the item's top; -1: not drawn
};

class myLookAndFeelSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P (myLookAndFeelSeparator, drawsADarkAndALightLineAcrossTheMiddleOfTheItem)
{
    const auto c = GetParam();
    const juce::Colour grey (0xff808080);
    // The expected line colours are the grey background under 20% black (alpha 0x33) and 40% white
    // (alpha 0x66).
    const auto dark = grey.overlaidWith (juce::Colour (0x33000000));
    const auto light = grey.overlaidWith (juce::Colour (0x66ffffff));
    const int top = 10, width = 60;

    myLookAndFeel lf;
    Item separator;
    separator.isSeparator = true;
    separator.text = "ignored";
    const auto image = drawItem (lf, separator, { 0, top, width, c.itemHeight }, grey);

    // Every pixel of the image is checked, including the margins and rows outside the item, so
    // anything drawn besides the two lines also fails.
    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // The lines stop 5 pixels short of each side, so for width 60 they cover x from 5 to
            // 54.
            const bool acrossLine = x >= 5 && x < width - 5;
            auto expected = grey;

            if (acrossLine && c.darkRow >= 0 && y == top + c.darkRow)
                expected = dark;
            else if (acrossLine && c.lightRow >= 0 && y == top + c.lightRow)
                expected = light;

            // `ASSERT` stops at the first wrong pixel instead of reporting thousands. The message
            // gives y relative to the item's top to match `darkRow` and `lightRow`.
            ASSERT_FALSE (ImageRegion::differs (image.getPixelAt (x, y), expected, 1))
                << "item height " << c.itemHeight << ", pixel (" << x << ", " << y - top << ") from the item's top is "
                << image.getPixelAt (x, y).toDisplayString (true) << ", expected " << expected.toDisplayString (true);
        }
    }
}

// The dark row sits at `itemHeight / 2 - 1`, clamped at row 0, with the light row directly below.
// For 7: dark at 2, light at 3. Rows falling outside the item are not drawn, so height 1 keeps
// only the dark row and height 0 draws nothing.
INSTANTIATE_TEST_SUITE_P (ItemHeights, myLookAndFeelSeparator,
                          ::testing::Values (SeparatorCase { 10, 4, 5 },
                                             SeparatorCase { 18, 8, 9 },
                                             SeparatorCase { 7, 2, 3 },
                                             SeparatorCase { 2, 0, 1 },
                                             SeparatorCase { 1, 0, -1 },
                                             SeparatorCase { 0, -1, -1 }));

TEST (myLookAndFeel, inactiveItemsAreDrawnAtThirtyPercentOpacity)
{
    myLookAndFeel lf;
    lf.setColour (juce::PopupMenu::textColourId, white);
    const juce::Rectangle<int> area (0, 10, 240, 22);

    auto active = menuItem ("Save Preset");
    active.isTicked = true;
    active.hasSubMenu = true;
    active.shortcut = "Ctrl+S";
    auto inactive = active;
    inactive.isActive = false;

    // The peak channel over the whole image: full white text gives 255, and a 30% fade of white on
    // black gives about 76.
    const auto activePeak = ImageRegion (drawItem (lf, active, area)).maxChannel();
    const auto inactivePeak = ImageRegion (drawItem (lf, inactive, area)).maxChannel();

    EXPECT_EQ (activePeak, 255);
    EXPECT_NEAR (inactivePeak, 0.3 * 255, 3.0);

    // Each part (tick, text, shortcut, sub-menu arrow) is faded, not only the text.
    const juce::Rectangle<int> parts[] = { { 4, 14, 19, 14 }, { 30, 10, 100, 22 }, { 170, 10, 45, 22 }, { 225, 10, 14, 22 } };

    for (const auto& part : parts)
    {
        // Each part must hold some ink (so it is drawn at all) and peak at no more than 80 (so it
        // is faded too).
        const ImageRegion faded (drawItem (lf, inactive, area), part);
        EXPECT_GT (faded.countInk (black, 10), 0) << "part at x " << part.getX();
        EXPECT_LE (faded.maxChannel(), 80) << "part at x " << part.getX();
    }
}

TEST (myLookAndFeel, highlightIsFilledAtFullStrengthBeforeTheInactiveFade)
{
    myLookAndFeel lf;
    useEditorColours (lf);
    const juce::Rectangle<int> area (0, 10, 200, 22);

    auto item = menuItem ("Delete");
    item.isActive = false;
    item.isHighlighted = true;
    const auto image = drawItem (lf, item, area);

    // The area is (0, 10, 200, 22), so a one-pixel inset fill spans x 1 to 198 and y 11 to 30.
    // These two probes are its opposite inner corners.
    EXPECT_EQ (image.getPixelAt (1, 11), menuHighlight) << "highlight fill starts one pixel inside the item";
    EXPECT_EQ (image.getPixelAt (198, 30), menuHighlight);
    EXPECT_EQ (image.getPixelAt (0, 10), black) << "the item's outermost pixel is left alone";

    // Text at 30% opacity over the highlight gives the highlight colour moved 30% toward the text
    // colour.
    const auto fadedText = menuHighlight.interpolatedWith (menuText, 0.3f);
    EXPECT_GT (ImageRegion (image, area).countNear (fadedText, 4), 5);
    // No pixel may reach the unfaded text colour, which would mean the fade skipped the
    // highlighted text.
    EXPECT_EQ (ImageRegion (image, area).countNear (menuText, 20), 0);
}

struct TextColourCase
{
    const char* name;
    bool highlighted;
    bool override;
    juce::Colour expected;
};

class myLookAndFeelTextColour : public ::testing::TestWithParam<TextColourCase> {};

TEST_P (myLookAndFeelTextColour, drawsTextInTheColourOfItsState)
{
    const auto c = GetParam();
    const juce::Colour overrideColour (0xff30ff30);

    myLookAndFeel lf;
    lf.setColour (juce::PopupMenu::textColourId, white);
    // A black highlight keeps highlighted text on the same black background as plain text, so only
    // the text colour differs between cases.
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, black);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffff4040));

    // Wide, dense glyphs give many solid text pixels, so more than 10 near the expected colour is
    // a reliable signal.
    auto item = menuItem ("MMMM IIII");
    item.isHighlighted = c.highlighted;
    item.textColour = c.override ? &overrideColour : nullptr;

    const ImageRegion text (drawItem (lf, item, { 0, 10, 200, 22 }));
    EXPECT_GT (text.countNear (c.expected, 8), 10) << c.name;
}

// The highlighted text colour takes precedence over the item's own colour. The own colour applies
// only when the item is not highlighted.
INSTANTIATE_TEST_SUITE_P (States, myLookAndFeelTextColour,
                          ::testing::Values (TextColourCase { "plain", false, false, juce::Colour (0xffffffff) },
                                             TextColourCase { "own colour", false, true, juce::Colour (0xff30ff30) },
                                             TextColourCase { "highlighted", true, false, juce::Colour (0xffff4040) },
                                             TextColourCase { "highlighted with own colour", true, true, juce::Colour (0xffff4040) }));

struct MarkCase
{
    const char* name;
    bool ticked;
    bool withIcon;
    bool expectIcon;
    bool expectTick;
};

class myLookAndFeelMark : public ::testing::TestWithParam<MarkCase> {};

// The icon is drawn whenever one is given; the tick is drawn only when the item is ticked and has
// no icon.
TEST_P (myLookAndFeelMark, showsTheIconInPreferenceToTheTick)
{
    const auto c = GetParam();
    const juce::Colour iconColour (0xffff0000);

    juce::DrawableRectangle icon;
    // A solid 8 x 8 red square, so its pixels are easy to tell apart from white tick ink.
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 8.0f, 8.0f)));
    icon.setFill (iconColour);

    myLookAndFeel lf;
    lf.setColour (juce::PopupMenu::textColourId, white);

    auto item = menuItem ({});
    item.isTicked = c.ticked;
    item.icon = c.withIcon ? &icon : nullptr;

    // Item 22 high at (0, 10): the icon area is (4, 14, 19, 14).
    const ImageRegion iconArea (drawItem (lf, item, { 0, 10, 200, 22 }), { 4, 14, 19, 14 });
    // The item has no text, so any ink outside the icon area would come from something else drawn
    // by the item.
    const ImageRegion wholeItem (drawItem (lf, item, { 0, 10, 200, 22 }));

    // The 8 x 8 icon is centred at a half-pixel offset: 7 full columns of 8 pixels.
    EXPECT_EQ (iconArea.countNear (iconColour, 10) >= 56, c.expectIcon) << c.name;
    // More than 10 near-white pixels in the icon area means a tick was drawn.
    EXPECT_EQ (iconArea.countNear (white, 60) > 10, c.expectTick) << c.name;
    // Equal ink counts mean the whole item has no ink outside the icon area.
    EXPECT_EQ (wholeItem.countInk (black, 10), iconArea.countInk (black, 10)) << c.name << ": drawn outside the icon area";
}

INSTANTIATE_TEST_SUITE_P (Marks, myLookAndFeelMark,
                          ::testing::Values (MarkCase { "ticked with icon", true, true, true, false },
                                             MarkCase { "ticked without icon", true, false, false, true },
                                             MarkCase { "icon only", false, true, true, false },
                                             MarkCase { "neither", false, false, false, false }));

TEST (myLookAndFeel, subMenuArrowSitsAtTheRightAndScalesWithTheFontAscent)
{
    myLookAndFeel lf;
    lf.setColour (juce::PopupMenu::textColourId, white);

    const juce::Rectangle<int> area (0, 10, 200, 22);
    auto item = menuItem ({});
    item.hasSubMenu = true;
    const auto ink = ImageRegion (drawItem (lf, item, area)).inkBounds (black, 40);

    // The arrow's height is 0.6 of the menu font's ascent, and its width is 0.6 of that height.
    // For an ascent of 15: height 9, width 5.4, left edge at 199 - 9 = 190.
    const auto a = 0.6f * lf.getPopupMenuFont().getAscent();
    const auto arrowLeft = 199 - (int) a;
    // The item's inner area runs from y 11 with height 20 (one pixel inset from (0, 10, 200, 22)),
    // so its centre is y 21.
    const auto centreY = 11 + 20 / 2;

    ASSERT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getX(), arrowLeft, 1);
    EXPECT_NEAR (ink.getWidth(), 0.6f * a, 1.5f);
    EXPECT_NEAR (ink.getHeight(), a, 1.5f);
    EXPECT_NEAR (ink.getCentreY(), centreY, 1);
}

TEST (myLookAndFeel, shortcutIsDrawnSmallerAtTheRightOfTheText)
{
    myLookAndFeel lf;
    lf.setColour (juce::PopupMenu::textColourId, white);
    const juce::Rectangle<int> area (0, 10, 240, 22);

    // "HH" has no descenders, so the ink height of the text and of the shortcut both measure cap
    // height and can be compared directly.
    const auto textInk = ImageRegion (drawItem (lf, menuItem ("HH"), area)).inkBounds (black, 100);
    auto shortcutOnly = menuItem ({});
    shortcutOnly.shortcut = "HH";
    const auto shortcutInk = ImageRegion (drawItem (lf, shortcutOnly, area)).inkBounds (black, 100);

    ASSERT_FALSE (shortcutInk.isEmpty());
    // Item right 240, minus 1 for the inset and 3 more, gives 236.
    EXPECT_NEAR (shortcutInk.getRight(), 240 - 1 - 3, 2) << "right-aligned, 3 pixels in from the item's inner edge";
    EXPECT_NEAR (shortcutInk.getHeight(), 0.75 * textInk.getHeight(), 1.0);
}

struct TypefaceCase
{
    const char* requested;
    int style;
    const char* expectedStyle;
};

class myLookAndFeelTypeface : public ::testing::TestWithParam<TypefaceCase> {};

TEST_P (myLookAndFeelTypeface, resolvesArialToAnInstalledFaceKeepingItsStyle)
{
    const auto c = GetParam();
    const juce::String requested (c.requested);
    // Only "Arial" is substituted; every other requested name must come back unchanged.
    const auto expectedName = requested == "Arial" ? expectedArialSubstitute() : requested;

    myLookAndFeel lf;
    const auto typeface = lf.getTypefaceForFont (juce::Font (requested, 20.0f, c.style));

    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), expectedName) << c.requested << " " << c.expectedStyle;
    EXPECT_EQ (typeface->getStyle(), c.expectedStyle) << c.requested;

    juce::Path outline;
    // A real outline for 'S' shows the returned face can actually draw glyphs, not just report the
    // right name and style.
    EXPECT_TRUE (typeface->getOutlineForGlyph ('S', outline)) << c.requested << ": the face has no glyphs";
    EXPECT_FALSE (outline.isEmpty()) << c.requested;
}

// The four styles of Arial check that substitution keeps the style. The two non-Arial names check
// that other families pass through with their style.
INSTANTIATE_TEST_SUITE_P (Fonts, myLookAndFeelTypeface,
                          ::testing::Values (TypefaceCase { "Arial", juce::Font::plain, "Regular" },
                                             TypefaceCase { "Arial", juce::Font::bold, "Bold" },
                                             TypefaceCase { "Arial", juce::Font::italic, "Italic" },
                                             TypefaceCase { "Arial", juce::Font::bold | juce::Font::italic, "Bold Italic" },
                                             TypefaceCase { "Liberation Sans", juce::Font::bold, "Bold" },
                                             TypefaceCase { "DejaVu Sans", juce::Font::bold, "Bold" }));

TEST (myLookAndFeel, leavesTheDefaultSansSerifFaceToTheBase)
{
    myLookAndFeel lf;
    juce::LookAndFeel_V3 base;
    // No typeface name, so the font asks for the default sans-serif face.
    const juce::Font font (18.0f);

    const auto ours = lf.getTypefaceForFont (font);
    const auto theirs = base.getTypefaceForFont (font);
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (theirs, nullptr);
    EXPECT_EQ (ours->getName(), theirs->getName());
}

TEST (myLookAndFeel, boldArialStaysBoldWhenDrawnAsTheDefaultLookAndFeel)
{
    myLookAndFeel lf;
    // Fonts drawn without a component resolve their typeface through the default look-and-feel.
    // Clearing the cache stops faces resolved earlier from being reused.
    juce::LookAndFeel::setDefaultLookAndFeel (&lf);
    juce::Typeface::clearTypefaceCache();

    auto inkOf = [] (int style)
    {
        juce::Image image (juce::Image::ARGB, 300, 60, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (black);
        g.setColour (white);
        g.setFont (juce::Font ("Arial", 24.0f, style));
        g.drawText ("Save Preset", 0, 0, 300, 60, juce::Justification::centred, false);
        return ImageRegion (image).countInk (black, 100);
    };

    const auto plain = inkOf (juce::Font::plain);
    const auto bold = inkOf (juce::Font::bold);

    // The default is reset while `lf` is still alive, and the cache is cleared again, so later
    // tests resolve fonts through the framework's own look-and-feel.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();

    EXPECT_GT (plain, 100);
    // Bold must carry over 25% more ink than plain. For example, 400 plain pixels requires more
    // than 500 bold.
    EXPECT_GT (bold, plain * 5 / 4) << "bold " << bold << " pixels, plain " << plain;
}

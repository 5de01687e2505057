/*
 * Checks the embedded editor artwork by decoding each image and inspecting its pixels. It covers
 * sizes, frame counts and alpha format, and that opaque pieces match the panel at their edges
 * where the editor places them. It checks that button images are the panel when unlit and lit when
 * down. It follows knob pointers, the main knob's arc and the fader handle across their film-strip
 * frames. It also checks the padlocks, the About logo and the fader scale labels painted on the
 * panel. A strip is one image of equal frames stacked vertically, cut out with frameOf.
 * countPixels tallies pixels matching a colour rule, split into left and right halves and with
 * their centroid.
 */
#include <VelmoraArtwork.h>

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
    // How an image meets what lies under it. Opaque pieces are cut from the panel and compared
    // with it, transparentGround pieces stand on clear pixels, and panel is the background itself.
    enum class Surface { opaque, transparentGround, panel };

    // One embedded image: its bytes and their count, its width, the height of one frame, the
    // number of frames stacked vertically (1 for a still image), its expected format, its surface
    // and its placement.
    struct ArtworkCase
    {
        const char* name;
        const char* data;
        int size;
        int width;
        int frameHeight;
        int frames;
        bool hasAlpha;
        Surface surface;
        juce::Point<int> position;   // where the editor puts it on the panel; (-1, -1) when not on it
    };

    const juce::Point<int> offPanel { -1, -1 };

// Fills the first three fields with the name as text and the matching _png data and _pngSize
// symbols; it is undefined again right after the table.
#define VELMORA_ART(name) #name, VelmoraArtwork::name##_png, VelmoraArtwork::name##_pngSize

    // A strip's decoded height is frameHeight times frames; the sweep strip, for example, is 200
    // by 65 = 13000 rows.
    const ArtworkCase artworkCases[] = {
        { VELMORA_ART (backgroundArt),   400, 450,   1, false, Surface::panel,             { 0, 0 } },
        { VELMORA_ART (sweepStrip),      203, 200,  65, true,  Surface::opaque,            { 100, 33 } },
        { VELMORA_ART (feedbackStrip),    76,  77,  65, true,  Surface::opaque,            { 36, 235 } },
        { VELMORA_ART (pumpStrip),        76,  77,  65, true,  Surface::opaque,            { 288, 237 } },
        { VELMORA_ART (envAttackStrip),   68,  68,  65, true,  Surface::opaque,            { 38, 353 } },
        { VELMORA_ART (envReleaseStrip),  68,  69,  65, true,  Surface::opaque,            { 168, 353 } },
        { VELMORA_ART (envAmountStrip),   68,  68,  65, true,  Surface::opaque,            { 293, 353 } },
        { VELMORA_ART (faderStrip),       29, 116, 128, true,  Surface::transparentGround, offPanel },
        { VELMORA_ART (menuArt),          86,  30,   1, true,  Surface::opaque,            { 18, 0 } },
        { VELMORA_ART (powerArt),         36,  32,   1, true,  Surface::opaque,            { 342, 40 } },
        { VELMORA_ART (powerDownArt),     36,  32,   1, true,  Surface::opaque,            { 342, 40 } },
        { VELMORA_ART (prevArt),          17,  20,   1, true,  Surface::opaque,            { 105, 8 } },
        { VELMORA_ART (prevDownArt),      17,  20,   1, true,  Surface::opaque,            { 105, 8 } },
        { VELMORA_ART (nextArt),          14,  21,   1, true,  Surface::opaque,            { 280, 8 } },
        { VELMORA_ART (nextDownArt),      14,  21,   1, true,  Surface::opaque,            { 280, 8 } },
        { VELMORA_ART (saveArt),          32,  14,   1, true,  Surface::opaque,            { 296, 12 } },
        { VELMORA_ART (saveDownArt),      32,  14,   1, true,  Surface::opaque,            { 296, 12 } },
        { VELMORA_ART (deleteArt),        43,  14,   1, true,  Surface::opaque,            { 332, 12 } },
        { VELMORA_ART (deleteDownArt),    43,  14,   1, true,  Surface::opaque,            { 332, 12 } },
        { VELMORA_ART (aboutLogo),       109,  77,   1, true,  Surface::transparentGround, offPanel },
        { VELMORA_ART (padlockClosed),    12,  12,   1, true,  Surface::transparentGround, offPanel },
        { VELMORA_ART (padlockOpen),      12,  12,   1, true,  Surface::transparentGround, offPanel },
    };

#undef VELMORA_ART

    juce::Image decode (const char* data, int size)
    {
        // loadFrom detects the format from the bytes; undecodable data yields an invalid image,
        // which the tests assert against.
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    juce::Image decode (const ArtworkCase& c)
    {
        return decode (c.data, c.size);
    }

    juce::Image frameOf (const juce::Image& strip, int frame, int frameHeight)
    {
        // Frame n covers rows n*frameHeight up to (n+1)*frameHeight-1; frame 16 of the 77-row
        // feedback strip starts at row 1232.
        return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
    }

    /** The amber-red of everything lit: a strongly red, warm pixel, far from the greys of the panel. */
    bool isLit (juce::Colour c)
    {
        // Full opacity is required, so soft edges are not counted. The red-minus-blue gap rejects
        // greys, whose channels are nearly equal: (200, 200, 200) fails on green and on the gap.
        return c.getAlpha() == 255 && c.getRed() >= 200 && c.getGreen() >= 60 && c.getGreen() <= 175
            && c.getBlue() <= 110 && c.getRed() - c.getBlue() >= 120;
    }

    /** The knob pointers are the only near-white marks of the artwork. */
    bool isPointer (juce::Colour c)
    {
        // All three channels must be 225 or more; the pointer tests take the centroid of these
        // pixels as where the pointer points.
        return c.getRed() >= 225 && c.getGreen() >= 225 && c.getBlue() >= 225;
    }

    // Tally of matching pixels: left and right split at the image's horizontal middle, and sum
    // accumulates coordinates for the centroid, which is (0, 0) when nothing matched.
    struct PixelCount
    {
        int total = 0;
        int left = 0;
        int right = 0;
        juce::Point<double> sum;

        juce::Point<double> centroid() const { return total > 0 ? sum / (double) total : juce::Point<double>(); }
    };

    template <typename Predicate>
    PixelCount countPixels (const juce::Image& image, Predicate predicate)
    {
        PixelCount count;
        // One BitmapData serves the whole scan instead of a getPixelAt call per pixel.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                if (predicate (pixels.getPixelColour (x, y)))
                {
                    ++count.total;
                    (2 * x < image.getWidth() ? count.left : count.right) += 1;
                    count.sum += { (double) x, (double) y };
                }
            }
        }

        return count;
    }

    const juce::Image& background()
    {
        // Decoded on first use and shared by every test; a function-local static is initialised
        // only once.
        static const auto image = decode (VelmoraArtwork::backgroundArt_png, VelmoraArtwork::backgroundArt_pngSize);
        return image;
    }

    // gtest calls PrintTo to show a failing parameter, so the image name appears instead of a byte
    // dump of the struct.
    void PrintTo (const ArtworkCase& c, std::ostream* os) { *os << c.name; }

    // Each instantiated test is named after its image, so the names in the table must be valid
    // gtest names.
    std::string caseName (const testing::TestParamInfo<ArtworkCase>& info)
    {
        return info.param.name;
    }
}

class ArtworkImageTest : public testing::TestWithParam<ArtworkCase> {};

TEST_P (ArtworkImageTest, DecodesToItsSizeFramesAndFormat)
{
    const auto& c = GetParam();
    const auto image = decode (c);

    ASSERT_TRUE (image.isValid()) << c.name << " does not decode";
    EXPECT_EQ (image.getWidth(), c.width) << c.name;
    // The frame count is checked through the total height: 65 frames of 77 rows must decode 5005
    // rows high.
    EXPECT_EQ (image.getHeight(), c.frameHeight * c.frames) << c.name;
    // hasAlpha is false only for the background, so it alone may decode as RGB; every other image
    // must come out ARGB.
    EXPECT_EQ (image.getFormat(), c.hasAlpha ? juce::Image::ARGB : juce::Image::RGB)
        << c.name << (c.hasAlpha ? " must carry an alpha channel" : " must be RGB without alpha");
}

INSTANTIATE_TEST_SUITE_P (Artwork, ArtworkImageTest, testing::ValuesIn (artworkCases), caseName);

namespace
{
    // Keeps only the opaque cases of the table, that is the knob strips, the menu and the button
    // images.
    std::vector<ArtworkCase> opaqueCases()
    {
        std::vector<ArtworkCase> cases;

        for (const auto& c : artworkCases)
            if (c.surface == Surface::opaque)
                cases.push_back (c);

        return cases;
    }
}

/** The knob strips and button images: opaque, cut from the panel where the editor puts them. */
class OpaqueArtworkTest : public testing::TestWithParam<ArtworkCase> {};

TEST_P (OpaqueArtworkTest, HasNoSeeThroughPixel)
{
    const auto& c = GetParam();
    const auto image = decode (c);
    // Any alpha below 255 counts, including nearly opaque edge pixels.
    const auto seeThrough = countPixels (image, [] (juce::Colour p) { return p.getAlpha() != 255; });
    EXPECT_EQ (seeThrough.total, 0) << c.name << " has pixels that are not fully opaque";
}

TEST_P (OpaqueArtworkTest, EveryFrameContinuesThePanelAtItsEdges)
{
    const auto& c = GetParam();
    const auto image = decode (c);
    const auto& panel = background();

    // Still images are checked once; strips every 16th frame, so frames 0, 16, 32, 48 and 64 of a
    // 65-frame strip.
    for (int frame = 0; frame < c.frames; frame += (c.frames > 1 ? 16 : 1))
    {
        const auto f = frameOf (image, frame, c.frameHeight);
        int mismatches = 0;

        for (int y = 0; y < c.frameHeight; ++y)
            for (int x = 0; x < c.width; ++x)
                if ((x == 0 || y == 0 || x == c.width - 1 || y == c.frameHeight - 1)
                    && f.getPixelAt (x, y) != panel.getPixelAt (c.position.x + x, c.position.y + y))
                    ++mismatches;

        EXPECT_EQ (mismatches, 0) << c.name << " frame " << frame << " does not meet the panel seamlessly at "
                                  << c.position.x << ", " << c.position.y;
    }
}

INSTANTIATE_TEST_SUITE_P (Artwork, OpaqueArtworkTest, testing::ValuesIn (opaqueCases()), caseName);

namespace
{
    // A button's normal and down images with the panel position where both are drawn.
    struct ButtonCase
    {
        const char* name;
        const char* normal;
        int normalSize;
        const char* down;
        int downSize;
        juce::Point<int> position;
    };

#define VELMORA_BUTTON(normal, down, x, y) #normal, VelmoraArtwork::normal##_png, VelmoraArtwork::normal##_pngSize, \
                                           VelmoraArtwork::down##_png, VelmoraArtwork::down##_pngSize, { x, y }

    const ButtonCase buttonCases[] = {
        { VELMORA_BUTTON (powerArt,  powerDownArt,  342, 40) },
        { VELMORA_BUTTON (prevArt,   prevDownArt,   105, 8) },
        { VELMORA_BUTTON (nextArt,   nextDownArt,   280, 8) },
        { VELMORA_BUTTON (saveArt,   saveDownArt,   296, 12) },
        { VELMORA_BUTTON (deleteArt, deleteDownArt, 332, 12) },
    };

#undef VELMORA_BUTTON

    void PrintTo (const ButtonCase& c, std::ostream* os) { *os << c.name; }

    // Compares every pixel of a with the same-sized area of b that starts at offsetInB, stopping
    // at the first difference.
    bool samePixels (const juce::Image& a, const juce::Image& b, juce::Point<int> offsetInB)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (offsetInB.x + x, offsetInB.y + y))
                    return false;

        return true;
    }
}

class ArtworkButtonTest : public testing::TestWithParam<ButtonCase> {};

// The normal image must equal the panel beneath it pixel for pixel and hold no lit pixel; the down
// image needs more than ten lit pixels.
TEST_P (ArtworkButtonTest, NormalImageIsThePanelUnderItAndDownImageIsLit)
{
    const auto& c = GetParam();
    const auto normal = decode (c.normal, c.normalSize);
    const auto down = decode (c.down, c.downSize);

    ASSERT_TRUE (normal.isValid() && down.isValid()) << c.name;
    EXPECT_TRUE (samePixels (normal, background(), c.position))
        << c.name << " differs from the panel it covers: the dim button would show an edge";
    EXPECT_EQ (countPixels (normal, isLit).total, 0) << c.name << " is lit in its normal state";
    EXPECT_GT (countPixels (down, isLit).total, 10) << c.name << " is not lit in its down state";
}

INSTANTIATE_TEST_SUITE_P (Artwork, ArtworkButtonTest, testing::ValuesIn (buttonCases),
                          [] (const testing::TestParamInfo<ButtonCase>& p) { return std::string (p.param.name); });

TEST (ArtworkTest, MenuHotSpotImageIsTheLogoOnThePanel)
{
    const auto menu = decode (VelmoraArtwork::menuArt_png, VelmoraArtwork::menuArt_pngSize);
    ASSERT_TRUE (menu.isValid());
    // The menu image must be exactly the panel at (18, 0), and more than 30 of its pixels must be
    // brighter than one half.
    EXPECT_TRUE (samePixels (menu, background(), { 18, 0 }));
    EXPECT_GT (countPixels (menu, [] (juce::Colour p) { return p.getBrightness() > 0.5f; }).total, 30)
        << "the maker's logo is missing from the top-left corner";
}

// The main knob's lit arc grows out from frame 32, which shows none. Low frames light pixels left
// of the image's middle and high frames right of it, with at least 95 percent on their side.
TEST (ArtworkTest, MainKnobArcRunsFromTwelveOClockToThePointer)
{
    const auto strip = decode (VelmoraArtwork::sweepStrip_png, VelmoraArtwork::sweepStrip_pngSize);
    ASSERT_TRUE (strip.isValid());

    auto litIn = [&] (int frame) { return countPixels (frameOf (strip, frame, 200), isLit); };

    const auto centre = litIn (32);
    EXPECT_EQ (centre.total, 0) << "the middle frame must show no lit arc";

    const auto minimum = litIn (0);
    const auto maximum = litIn (64);
    EXPECT_GT (minimum.total, 300);
    EXPECT_GT (maximum.total, 300);
    // Integer percent: with 400 lit pixels, at least 380 must be on the left.
    EXPECT_GE (minimum.left, minimum.total * 95 / 100) << "below the middle the arc lies left of twelve o'clock";
    EXPECT_GE (maximum.right, maximum.total * 95 / 100) << "above the middle the arc lies right of twelve o'clock";

    // The arc grows with the distance of the value from the middle, on both sides.
    const int framesDown[] = { 31, 24, 16, 8, 0 };
    const int framesUp[] = { 33, 40, 48, 56, 64 };

    // Walks away from the middle in each direction, starting from 0, so even frames 31 and 33 must
    // light some pixels and each further frame strictly more.
    for (const auto* frames : { framesDown, framesUp })
    {
        int previous = 0;

        for (int i = 0; i < 5; ++i)
        {
            const auto lit = litIn (frames[i]).total;
            EXPECT_GT (lit, previous) << "frame " << frames[i];
            previous = lit;
        }
    }
}

namespace
{
    struct KnobCase
    {
        const char* name;
        const char* data;
        int size;
        int frameHeight;
    };

    const KnobCase knobCases[] = {
        { "sweepStrip",      VelmoraArtwork::sweepStrip_png,      VelmoraArtwork::sweepStrip_pngSize,      200 },
        { "feedbackStrip",   VelmoraArtwork::feedbackStrip_png,   VelmoraArtwork::feedbackStrip_pngSize,   77 },
        { "pumpStrip",       VelmoraArtwork::pumpStrip_png,       VelmoraArtwork::pumpStrip_pngSize,       77 },
        { "envAttackStrip",  VelmoraArtwork::envAttackStrip_png,  VelmoraArtwork::envAttackStrip_pngSize,  68 },
        { "envReleaseStrip", VelmoraArtwork::envReleaseStrip_png, VelmoraArtwork::envReleaseStrip_pngSize, 69 },
        { "envAmountStrip",  VelmoraArtwork::envAmountStrip_png,  VelmoraArtwork::envAmountStrip_pngSize,  68 },
    };

    void PrintTo (const KnobCase& c, std::ostream* os) { *os << c.name; }
}

class ArtworkKnobTest : public testing::TestWithParam<KnobCase> {};

// Each frame's pointer position is the centroid of its near-white pixels; image y grows downward,
// so a greater y means lower.
TEST_P (ArtworkKnobTest, PointerTurnsClockwiseFromSevenToFiveOClock)
{
    const auto& c = GetParam();
    const auto strip = decode (c.data, c.size);
    ASSERT_TRUE (strip.isValid()) << c.name;

    auto pointerAt = [&] (int frame)
    {
        const auto count = countPixels (frameOf (strip, frame, c.frameHeight), isPointer);
        EXPECT_GT (count.total, 5) << c.name << " frame " << frame << " shows no pointer";
        return count.centroid();
    };

    const auto minimum = pointerAt (0);
    const auto quarter = pointerAt (16);
    const auto middle = pointerAt (32);
    const auto threeQuarters = pointerAt (48);
    const auto maximum = pointerAt (64);

    // The 3-pixel margins keep small centroid shifts from passing for a direction.
    EXPECT_LT (minimum.x, middle.x - 3.0) << c.name << ": frame 0 must point to the lower left";
    EXPECT_GT (minimum.y, middle.y + 3.0) << c.name << ": frame 0 must point to the lower left";
    EXPECT_GT (maximum.x, middle.x + 3.0) << c.name << ": the last frame must point to the lower right";
    EXPECT_GT (maximum.y, middle.y + 3.0) << c.name << ": the last frame must point to the lower right";
    EXPECT_LT (quarter.x, middle.x) << c.name;
    EXPECT_GT (threeQuarters.x, middle.x) << c.name;
    // Extremes at the same height within 2 pixels make the travel mirror about the vertical
    // through the middle position.
    EXPECT_NEAR (minimum.y, maximum.y, 2.0) << c.name << ": the travel must be symmetric about twelve o'clock";
}

INSTANTIATE_TEST_SUITE_P (Artwork, ArtworkKnobTest, testing::ValuesIn (knobCases),
                          [] (const testing::TestParamInfo<KnobCase>& p) { return std::string (p.param.name); });

TEST (ArtworkTest, KnobsThatLookAlikeHaveStripsOfTheirOwn)
{
    // The pairs index into knobCases, so reordering that table changes which strips are compared.
    const std::pair<const KnobCase*, const KnobCase*> pairs[] = {
        { &knobCases[1], &knobCases[2] },   // feedback and pump
        { &knobCases[3], &knobCases[5] },   // attack and amount
    };

    for (const auto& [a, b] : pairs)
    {
        const auto first = decode (a->data, a->size);
        const auto second = decode (b->data, b->size);
        ASSERT_EQ (first.getBounds(), second.getBounds());
        // With a zero offset samePixels compares the whole images; the equal bounds asserted above
        // keep it inside the second.
        EXPECT_FALSE (samePixels (first, second, {})) << a->name << " and " << b->name << " are one image";
    }
}

// For each of the 128 frames, non-clear pixels give the handle's top and bottom rows. The handle
// must be at most 24 rows tall with everything else clear, and its centre may never move down
// between frames.
TEST (ArtworkTest, FaderHandleMovesUpTheStripWithClearGroundAroundIt)
{
    const auto strip = decode (VelmoraArtwork::faderStrip_png, VelmoraArtwork::faderStrip_pngSize);
    ASSERT_TRUE (strip.isValid());
    constexpr int frameHeight = 116;
    // Starting at the frame height lets frame 0 pass the ordering check whatever its centre.
    double previousCentre = frameHeight;

    for (int frame = 0; frame < 128; ++frame)
    {
        const auto f = frameOf (strip, frame, frameHeight);
        int top = frameHeight, bottom = -1, clear = 0;

        for (int y = 0; y < frameHeight; ++y)
        {
            for (int x = 0; x < f.getWidth(); ++x)
            {
                if (f.getPixelAt (x, y).getAlpha() == 0)
                {
                    ++clear;
                    continue;
                }

                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
        }

        ASSERT_GE (bottom, top) << "frame " << frame << " shows no handle";
        EXPECT_LE (bottom - top + 1, 24) << "frame " << frame << ": the handle must be the only thing drawn";
        // Clear pixels must fill at least 29 * (116 - 24) = 2668, the whole of every row outside a
        // 24-row handle.
        EXPECT_GE (clear, f.getWidth() * (frameHeight - 24)) << "frame " << frame;

        const auto centre = 0.5 * (top + bottom);
        EXPECT_LE (centre, previousCentre) << "frame " << frame << " moves the handle down";
        previousCentre = centre;

        if (frame == 0)
        {
            // 0.8 * 116 = 92.8 and, below, 0.2 * 116 = 23.2 bound the centres of frames 0 and 127.
            EXPECT_GT (centre, frameHeight * 0.8) << "the minimum puts the handle at the bottom";
        }

        if (frame == 127)
        {
            EXPECT_LT (centre, frameHeight * 0.2) << "the maximum puts the handle at the top";
        }
    }
}

TEST (ArtworkTest, PadlocksAreMidGreyWithTheShackleOpenOnTheLeft)
{
    const auto closed = decode (VelmoraArtwork::padlockClosed_png, VelmoraArtwork::padlockClosed_pngSize);
    const auto open = decode (VelmoraArtwork::padlockOpen_png, VelmoraArtwork::padlockOpen_pngSize);
    ASSERT_TRUE (closed.isValid() && open.isValid());

    for (const auto* icon : { &closed, &open })
    {
        const auto wrongColour = countPixels (*icon, [] (juce::Colour p)
        {
            // Any partly visible pixel counts, so soft edges must also be exactly grey 154 and
            // differ only in alpha.
            return p.getAlpha() != 0 && (p.getRed() != 154 || p.getGreen() != 154 || p.getBlue() != 154);
        });
        EXPECT_EQ (wrongColour.total, 0) << "every visible pixel is mid-grey 154";
        EXPECT_GT (countPixels (*icon, [] (juce::Colour p) { return p.getAlpha() != 0; }).total, 40);
        EXPECT_EQ (icon->getPixelAt (0, 0).getAlpha(), 0) << "the ground is transparent";
    }

    // The body is the first row that is mostly solid; the row above it holds the shackle's legs.
    auto bodyTop = [] (const juce::Image& icon)
    {
        for (int y = 0; y < 12; ++y)
        {
            int solid = 0;

            for (int x = 0; x < 12; ++x)
                solid += icon.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;

            // A row with 8 of 12 pixels solid marks the body; -1 means no row qualified, which the
            // ASSERT_GT below rejects along with row 0, since the legs need a row above.
            if (solid >= 8)
                return y;
        }

        return -1;
    };

    const auto closedBody = bodyTop (closed);
    const auto openBody = bodyTop (open);
    ASSERT_GT (closedBody, 0);
    ASSERT_EQ (closedBody, openBody) << "only the shackle differs";

    // The single row just above the body: the closed shackle must have pixels in both halves, the
    // open one only in the right half.
    const auto closedLegs = countPixels (closed.getClippedImage ({ 0, closedBody - 1, 12, 1 }),
                                         [] (juce::Colour p) { return p.getAlpha() != 0; });
    const auto openLegs = countPixels (open.getClippedImage ({ 0, openBody - 1, 12, 1 }),
                                       [] (juce::Colour p) { return p.getAlpha() != 0; });
    EXPECT_GT (closedLegs.left, 0) << "the closed shackle enters the body on the left";
    EXPECT_GT (closedLegs.right, 0) << "the closed shackle enters the body on the right";
    EXPECT_EQ (openLegs.left, 0) << "the open shackle stands free of the body on the left";
    EXPECT_GT (openLegs.right, 0) << "the open shackle stays in the body on the right";
}

TEST (ArtworkTest, AboutLogoStandsOnATransparentGround)
{
    const auto logo = decode (VelmoraArtwork::aboutLogo_png, VelmoraArtwork::aboutLogo_pngSize);
    ASSERT_TRUE (logo.isValid());

    // The corners at 108 and 76 are the last column and row of the 109 by 77 logo; more than 200
    // pixels over half opacity then show a logo is there.
    for (auto corner : { juce::Point<int> { 0, 0 }, { 108, 0 }, { 0, 76 }, { 108, 76 } })
        EXPECT_EQ (logo.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();

    EXPECT_GT (countPixels (logo, [] (juce::Colour p) { return p.getAlpha() > 128; }).total, 200);
}

TEST (ArtworkTest, MinusInfinityReadsLikeTheOtherFaderMarks)
{
    // The foot of each fader scale against the -24 mark above it: the level marks stand beside
    // the tracks at x 54 (scale to the left) and 318 + 29 (to the right); 0 dB is at y 97 and
    // minus infinity at 195, with the label's baseline 3 rows below its tick.
    const auto& panel = background();
    ASSERT_TRUE (panel.isValid());

    // Where the labels may lie, up to and including the column where the longest tick ends.
    struct Scale { const char* name; int left, right, tickEnd; };
    // Label columns span x 4 to 44 on the left and 357 to 397 on the right; tickEnd is skipped
    // only on the tick row itself.
    const Scale scales[] = { { "left", 4, 45, 44 }, { "right", 357, 398, 357 } };

    // Maps a fader value from 0 to 1 to a panel row: 1 gives 88 + 9 = 97 and 0 gives 88 + 107 =
    // 195.
    const auto faderY = [] (double value) { return 88 + (int) std::round (107.0 - value * 98.0); };

    // Lettering, also its softened edges: clearly lighter than the dark panel around it.
    const auto inkOf = [&] (const Scale& s, int tickY)
    {
        // A 14-row window from 9 rows above the tick to 4 below it, which holds a label whose
        // baseline is 3 rows under the tick.
        const juce::Rectangle<int> area (s.left, tickY - 9, s.right - s.left, 14);
        juce::Rectangle<int> ink;
        int pixels = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto c = panel.getPixelAt (x, y); c.getBlue() >= 80 && c.getBlue() > c.getRed())
                {
                    // Only labels: a tick is one row high.
                    if (x == s.tickEnd && y == tickY)
                        continue;

                    ++pixels;
                    // The first ink pixel starts the rectangle directly instead of being joined to
                    // the empty one.
                    ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
                }

        return std::make_pair (ink, pixels);
    };

    for (const auto& s : scales)
    {
        // -24 dB is 10^(-0.6), about 0.2512; times 98 that is 24.62, and 107 - 24.62 rounds to 82,
        // so the -24 tick is on row 170, against row 195 for minus infinity.
        const auto [digits, digitPixels] = inkOf (s, faderY (std::pow (10.0, -24.0 / 40.0)));
        const auto [infinity, infinityPixels] = inkOf (s, faderY (0.0));

        ASSERT_FALSE (digits.isEmpty()) << s.name;
        ASSERT_FALSE (infinity.isEmpty()) << s.name;

        // The minus-infinity label must be at least 70 percent as tall as the -24 label, no more
        // than 2 pixels narrower, and carry at least 70 percent of its ink pixels.
        EXPECT_GE (infinity.getHeight() * 10, digits.getHeight() * 7) << s.name << ": " << infinity.toString() << " vs " << digits.toString();
        EXPECT_GE (infinity.getWidth(), digits.getWidth() - 2) << s.name << ": " << infinity.toString() << " vs " << digits.toString();
        EXPECT_GE (infinityPixels * 10, digitPixels * 7) << s.name;
    }
}

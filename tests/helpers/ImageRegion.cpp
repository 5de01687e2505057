/*
 * Measures a rectangle of an image by visiting its pixels once per query through forEachPixel,
 * which reads through read-only BitmapData. The area is clipped to the image at construction, so
 * every x, y handed on lies inside the image, and an area wholly outside becomes empty and gives
 * no ink and zero counts. Each query folds over the pixels with differs as its only comparison:
 * ink is whatever differs from the background, and near is whatever does not differ from the
 * colour.
 */
#include "helpers/ImageRegion.h"

#include <cstdlib>
#include <limits>

ImageRegion::ImageRegion (const juce::Image& i, juce::Rectangle<int> a)
    : image (i), area (a.getIntersection (i.getBounds()))
{
}

ImageRegion::ImageRegion (const juce::Image& i) : ImageRegion (i, i.getBounds())
{
}

template <typename Function>
void ImageRegion::forEachPixel (Function&& f) const
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            f (x, y, pixels.getPixelColour (x, y));
}

// Tolerance applies to each channel separately, never to a sum: with 24, a pixel 25 off in red
// alone differs, while one 20 off in all four channels does not.
bool ImageRegion::differs (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs ((int) a.getAlpha() - (int) b.getAlpha()) > tolerance
        || std::abs ((int) a.getRed() - (int) b.getRed()) > tolerance
        || std::abs ((int) a.getGreen() - (int) b.getGreen()) > tolerance
        || std::abs ((int) a.getBlue() - (int) b.getBlue()) > tolerance;
}

juce::Rectangle<int> ImageRegion::inkBounds (juce::Colour background, int tolerance) const
{
    // left and top start at the largest int and right and bottom at -1, so the first ink pixel
    // sets all four; right still being -1 afterwards means there was no ink.
    int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;

    forEachPixel ([&] (int x, int y, juce::Colour c)
    {
        if (differs (c, background, tolerance))
        {
            left = juce::jmin (left, x);
            top = juce::jmin (top, y);
            right = juce::jmax (right, x);
            bottom = juce::jmax (bottom, y);
        }
    });

    if (right < 0)
        return {};

    // The bounds found are inclusive, hence the + 1: ink only at x 3 to 5 gives a width of 3.
    return { left, top, right - left + 1, bottom - top + 1 };
}

int ImageRegion::countInk (juce::Colour background, int tolerance) const
{
    int n = 0;
    forEachPixel ([&] (int, int, juce::Colour c) { if (differs (c, background, tolerance)) ++n; });
    return n;
}

int ImageRegion::countNear (juce::Colour colour, int tolerance) const
{
    int n = 0;
    forEachPixel ([&] (int, int, juce::Colour c) { if (! differs (c, colour, tolerance)) ++n; });
    return n;
}

bool ImageRegion::isUniform (juce::Colour colour, int tolerance) const
{
    // An empty area counts as uniform, since 0 matching pixels equals its 0 pixels.
    return countNear (colour, tolerance) == area.getWidth() * area.getHeight();
}

int ImageRegion::maxChannel() const
{
    int m = 0;
    forEachPixel ([&] (int, int, juce::Colour c)
    {
        // Alpha is left out, so a transparent pixel with bright colour channels still counts.
        m = juce::jmax (m, (int) c.getRed(), (int) c.getGreen(), (int) c.getBlue());
    });
    return m;
}

bool ImageRegion::save (const juce::Image& image, const juce::File& file)
{
    // Deleted first because FileOutputStream would otherwise write after the old file's end.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

void ImageRegion::saveForReview (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VELMORA_SCREENSHOT_DIR", {});

    // Nothing is written when the variable is unset or the folder cannot be created.
    if (folder.isNotEmpty() && juce::File (folder).createDirectory())
        save (image, juce::File (folder).getChildFile (name + ".png"));
}

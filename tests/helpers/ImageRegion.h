#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Looks at a rectangle of a rendered image: where something was drawn over a known
    background ("ink"), how bright it is, whether the area is one flat colour. Layout tests
    use it to check that text and artwork land where they belong.
*/
class ImageRegion
{
public:
    ImageRegion (const juce::Image& image, juce::Rectangle<int> area);

    /** The whole image. */
    explicit ImageRegion (const juce::Image& image);

    /** Whether colour a differs from b by more than tolerance in any of alpha, red, green, blue. */
    static bool differs (juce::Colour a, juce::Colour b, int tolerance);

    /** The smallest rectangle (in image coordinates) holding every pixel that differs from
        background by more than tolerance; empty when there is none. */
    juce::Rectangle<int> inkBounds (juce::Colour background, int tolerance = 24) const;

    /** How many pixels differ from background by more than tolerance. */
    int countInk (juce::Colour background, int tolerance = 24) const;

    /** How many pixels lie within tolerance of colour. */
    int countNear (juce::Colour colour, int tolerance) const;

    /** Whether every pixel lies within tolerance of colour. */
    bool isUniform (juce::Colour colour, int tolerance = 0) const;

    /** The largest red, green or blue value of any pixel. */
    int maxChannel() const;

    /** Writes image as a PNG file (for looking at a failing layout). */
    static bool save (const juce::Image& image, const juce::File& file);

    /** Writes image as name.png into the folder named by the environment variable
        VELMORA_SCREENSHOT_DIR, when it is set, so a developer can look at what a test saw. */
    static void saveForReview (const juce::Image& image, const juce::String& name);

private:
    template <typename Function>
    void forEachPixel (Function&& f) const;

    juce::Image image;
    juce::Rectangle<int> area;
};

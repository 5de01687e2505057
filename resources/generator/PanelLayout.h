#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where every control of the editor sits on the 400 x 450 panel, and the knob geometry inside each
    control's frame. The rectangles are the editor's control bounds: the background is drawn to line
    up with them, and every opaque control image is cut from the background at the same place so that
    it continues the panel without a seam. */
struct PanelLayout
{
    static constexpr int width = 400;
    static constexpr int height = 450;

    /** One rotary knob: its film strip, its rectangle on the panel and what is drawn around it. */
    struct Knob
    {
        juce::String stripName;
        juce::Rectangle<int> bounds;
        juce::Point<float> centre;      // inside the frame
        float bodyRadius;
        float scaleRadius;
        juce::String title;             // drawn on the panel below the control
        juce::String minLabel;
        juce::String maxLabel;
        bool isMain;
        double defaultValue;
    };

    /** One image button: its images and its rectangle (position of the control, size of its image). */
    struct Button
    {
        juce::String normalName;
        juce::String downName;
        juce::Rectangle<int> bounds;
    };

    /** One fader: the rectangle of the control and its label. */
    struct Fader
    {
        juce::Rectangle<int> bounds;
        juce::String label;
        bool scaleOnLeft;
        double defaultValue;
    };

    static constexpr int knobFrames = 65;
    static constexpr int faderFrames = 128;

    /** Half the knob travel either side of twelve o'clock, in radians: frame 0 points at about seven
        o'clock, the last frame at about five. */
    static constexpr float knobHalfSweep = juce::MathConstants<float>::pi * 0.75f;

    /** Fader handle geometry inside the 29 x 116 frame. */
    static constexpr float faderTravelTop = 9.0f;      // handle centre at the maximum
    static constexpr float faderTravelBottom = 107.0f; // handle centre at the minimum

    static float knobAngle (double value) noexcept
    {
        return (float) (-knobHalfSweep + 2.0 * knobHalfSweep * value);
    }

    static float faderHandleCentreY (double value) noexcept
    {
        return faderTravelBottom - (float) value * (faderTravelBottom - faderTravelTop);
    }

    static std::vector<Knob> knobs()
    {
        return {
            { "sweepStrip",      { 100,  33, 203, 200 }, { 101.5f, 99.0f }, 54.0f, 76.0f, {},         "LP",  "HP",   true,  0.5 },
            { "feedbackStrip",   {  36, 235,  76,  77 }, {  38.0f, 35.0f }, 20.0f, 27.0f, "FEEDBACK", "0%",  "100%", false, 0.0 },
            { "pumpStrip",       { 288, 237,  76,  77 }, {  38.0f, 33.0f }, 20.0f, 27.0f, "PUMP",     "1X",  "10X",  false, 0.0 },
            { "envAttackStrip",  {  38, 353,  68,  68 }, {  34.0f, 30.0f }, 17.0f, 23.0f, "ATTACK",   "0MS", "1SEC", false, 0.0 },
            { "envReleaseStrip", { 168, 353,  68,  69 }, {  34.0f, 30.0f }, 17.0f, 23.0f, "RELEASE",  "0MS", "1SEC", false, 0.5 },
            { "envAmountStrip",  { 293, 353,  68,  68 }, {  34.0f, 30.0f }, 17.0f, 23.0f, "AMOUNT",   "0%",  "100%", false, 0.0 },
        };
    }

    static std::vector<Fader> faders()
    {
        return {
            { {  54, 88, 29, 116 }, "DRY", true,  1.0 },
            { { 318, 88, 29, 116 }, "WET", false, 1.0 },
        };
    }

    static std::vector<Button> buttons()
    {
        return {
            { "menuArt",  "menuArt",       {  18,  0, 86, 30 } },
            { "prevArt",  "prevDownArt",   { 105,  8, 17, 20 } },
            { "nextArt",  "nextDownArt",   { 280,  8, 14, 21 } },
            { "saveArt",  "saveDownArt",   { 296, 12, 32, 14 } },
            { "deleteArt", "deleteDownArt", { 332, 12, 43, 14 } },
            { "powerArt", "powerDownArt",  { 342, 40, 36, 32 } },
        };
    }

    /** The preset list lies over the dark text field of the top strip. */
    static juce::Rectangle<int> presetList()    { return { 124, 9, 148, 18 }; }
    static juce::Rectangle<int> presetField()   { return { 123, 7, 154, 22 }; }
    static juce::Rectangle<int> logoArea()      { return { 18, 0, 86, 30 }; }
    static constexpr int topBarHeight = 35;
};

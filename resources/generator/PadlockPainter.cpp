/*
 * Builds 12 by 12 icons from text pictures. Each '#' becomes one grey pixel, and any other
 * character leaves the cleared pixel transparent.
 */
#include "PadlockPainter.h"

// Each row must hold at least 12 characters. Only the first 12 are read, so a row's terminator is
// never touched.
static juce::Image fromRows (const char* const (&rows)[12])
{
    juce::Image icon (juce::Image::ARGB, 12, 12, true);

    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (rows[y][x] == '#')
                icon.setPixelAt (x, y, PadlockPainter::grey());

    return icon;
}

juce::Image PadlockPainter::renderClosed()
{
    const char* const rows[12] = {
        "....####....",
        "...##..##...",
        "..##....##..",
        "..##....##..",
        "..##....##..",
        ".##########.",
        ".##########.",
        ".####..####.",
        ".####..####.",
        ".####..####.",
        ".##########.",
        ".##########.",
    };
    return fromRows (rows);
}

juce::Image PadlockPainter::renderOpen()
{
    const char* const rows[12] = {
        "....####....",
        "...##..##...",
        "..##....##..",
        "........##..",
        "........##..",
        ".##########.",
        ".##########.",
        ".####..####.",
        ".####..####.",
        ".####..####.",
        ".##########.",
        ".##########.",
    };
    return fromRows (rows);
}

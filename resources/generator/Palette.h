#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours and type of the Velmora panel, in one place so that every painter draws from the
    same palette: a dark warm-graphite panel, cool grey-blue lettering (the same tone as the menus),
    and one amber-red accent for everything that is lit. */
struct Palette
{
    static juce::Colour panelTop()        { return juce::Colour (0xff27242a); }
    static juce::Colour panelBottom()     { return juce::Colour (0xff161417); }
    static juce::Colour barTop()          { return juce::Colour (0xff131114); }
    static juce::Colour barBottom()       { return juce::Colour (0xff0c0a0c); }
    static juce::Colour edgeLight()       { return juce::Colour (0xff3a363c); }
    static juce::Colour edgeDark()        { return juce::Colour (0xff070607); }
    static juce::Colour well()            { return juce::Colour (0xff0b0a0c); }

    static juce::Colour text()            { return juce::Colour (0xffa2baca); }
    static juce::Colour textDim()         { return juce::Colour (0xff6e7e8a); }
    static juce::Colour textFaint()       { return juce::Colour (0xff4b5359); }

    static juce::Colour accent()          { return juce::Colour (0xffff6a2a); }
    static juce::Colour accentHot()       { return juce::Colour (0xffffb27a); }
    static juce::Colour glyphDim()        { return juce::Colour (0xff7d8a94); }

    static juce::Colour knobTop()         { return juce::Colour (0xff4a474e); }
    static juce::Colour knobBottom()      { return juce::Colour (0xff1a181c); }
    static juce::Colour knobCapCentre()   { return juce::Colour (0xff2f2c32); }
    static juce::Colour knobCapEdge()     { return juce::Colour (0xff1c1a1e); }
    static juce::Colour pointer()         { return juce::Colour (0xfff3f5f7); }

    /** The one typeface of the artwork. Liberation Sans comes with the fonts-liberation package;
        JUCE on Linux does not resolve family aliases, so the artwork asks for it by its own name. */
    static juce::String typefaceName()    { return "Liberation Sans"; }

    static juce::Font font (float height, bool bold = true, float extraKerning = 0.0f)
    {
        return juce::Font (typefaceName(), height, bold ? juce::Font::bold : juce::Font::plain)
                   .withExtraKerningFactor (extraKerning);
    }
};

#pragma once

/** JUCE keeps two kinds of font state for the whole process: typefaces, cached by family and
    style, and laid-out texts, cached (the last 128 per kind of text call) by the font's name
    and size rather than by the face the name was resolved to. So a text drawn while "Arial"
    resolved to one face is drawn again from the cache with that face, whatever it resolves to
    now. Forgetting both gives the font state of a new process, as each program under ctest has. */
class FontCaches
{
public:
    /** Forgets every cached typeface and glyph, and pushes every earlier text out of the
        laid-out text caches. */
    static void forgetAll();
};

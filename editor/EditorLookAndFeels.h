#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look-and-feels of the editors alive in this process, one of which is the process-wide
    default while any of them lives.

    A host may run several instances of the plug-in, each with its window open, and close
    them in any order. Each editor installs its look-and-feel when it is built and releases
    it when it goes: the default then passes to the most recently installed one still alive,
    and only when none is left does it fall back to JUCE's own. So whatever of the editors
    draws with the default (dialog frames, message boxes, pop-ups) keeps our colours and our
    typeface substitutes for as long as any editor is open.

    The look-and-feels are held by weak reference: one that dies without being released
    leaves nothing behind to point at. Message thread only.
*/
struct EditorLookAndFeels
{
    /** Makes lookAndFeel the process-wide default and keeps it as a live editor's. */
    static void install (juce::LookAndFeel& lookAndFeel);

    /** Forgets lookAndFeel. If it is the default, the most recently installed look-and-feel
        still alive takes its place, or JUCE's own when none is left; any other default is
        left alone. */
    static void release (juce::LookAndFeel& lookAndFeel);
};

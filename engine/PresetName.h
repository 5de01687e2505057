#pragma once

#include <juce_core/juce_core.h>

/**
    The rules for a preset name, and the one place that turns a name into a preset file.

    A preset name is outside input: the user types it, and a host project carries one in its
    state block, where anybody could have written anything. The name becomes a file name in
    the preset folder as it stands, so a name that could reach another folder or make a
    strange file name is refused rather than altered: an empty name, "." and "..", a name
    holding a folder separator ('/', and on Windows also '\\'), a NUL or any other control
    character, and a name too long for a file name. Everything else is used exactly as given,
    spaces included.
*/
class PresetName
{
public:
    /** Ok when the name can be a preset file's name; otherwise a failure that says why, in
        words fit to show the user. */
    static juce::Result check (const juce::String& name);

    /** The preset file of the name in the folder: folder + "/" + name + ".nmp".

        Returns juce::File() (a file with an empty path, which exists nowhere) when the name
        is refused, or when the folder is empty, not absolute, or the file-system root, so a
        caller can never reach a file outside the preset folder or at the root.
    */
    static juce::File fileFor (const juce::String& folder, const juce::String& name);

    /** The longest start of a name that can still be a preset file's name: a name whose file
        name (with ".nmp") would be longer than a file name can be is cut at a character
        boundary to the longest start that fits; a name that fits is returned as it is.

        Every name that arrives from outside (a host's state block above all) goes through
        this: no preset file can have a longer name, and a text of megabytes would stall or
        break every control that lays it out. Only the length is seen to here; check() still
        decides whether the name can be saved. */
    static juce::String limitLength (const juce::String& name);

    /** The longest file name, in UTF-8 bytes, that the usual file systems accept. */
    static constexpr int maximumFileNameBytes = 255;

    /** The longest preset name, in UTF-8 bytes: a file name less the ".nmp" extension. */
    static int maximumNameBytes();
};

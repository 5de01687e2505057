#pragma once

#include <juce_core/juce_core.h>

/**
    The user's trash as desktops on Linux and the BSDs keep it (the freedesktop.org trash):
    a deleted file lies in Trash/files under the user's data folder, and a record of where
    it came from and when, Trash/info/<name>.trashinfo, lets a file manager restore it.

    JUCE's own File::moveToTrash on these systems neither creates a missing trash folder nor
    writes the record, so a preset deleted from the editor could not be restored; this class
    does both. The trash folder is $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when that
    variable is unset or not an absolute path.
*/
class FreedesktopTrash
{
public:
    /** Moves a file into the user's trash with its .trashinfo record. On failure the file
        stays where it is and nothing is left behind in the trash. */
    static juce::Result moveToTrash (const juce::File& file);

    /** The same with a given trash folder (created when missing, with its files and info
        folders). */
    static juce::Result moveToTrash (const juce::File& file, const juce::File& trashFolder);

    /** The user's trash folder (which need not exist yet). */
    static juce::File getUserTrashFolder();

    /** The text of the record for a file deleted at a given time: its absolute path,
        percent-encoded, and the local deletion time as YYYY-MM-DDThh:mm:ss. */
    static juce::String createTrashInfo (const juce::File& file, juce::Time deletionTime);

    /** A path with every byte outside A-Z, a-z, 0-9, "-._~/" written as %XX. */
    static juce::String encodePath (const juce::String& absolutePath);
};

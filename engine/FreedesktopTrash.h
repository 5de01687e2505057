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

    A file keeps its name in the trash unless one there has it already ("name 2.ext" then,
    and so on) or the record's name would be too long for a file name: then the name is
    shortened until both fit, and the record still holds the full original path, so the file
    is restored under its own name.

    The entry itself is moved, never what it points to: a link goes to the trash as a link.
    When the trash lies on another file system, only a regular file's bytes are copied over
    (and a link is made again there); anything else, a pipe or a device, stays where it is and
    the move fails, because reading it could block or never end.
*/
class FreedesktopTrash
{
public:
    /** Moves a file into the user's trash with its .trashinfo record. On failure the file
        stays where it is, nothing is left behind in the trash, and the result says why. */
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

private:
    friend struct FreedesktopTrashTestAccess;

    /** Carries the entry at file over to target, a new name on another file system, and
        removes it: a regular file by its bytes, a link as a link; anything else fails. */
    static juce::Result moveAcrossFileSystems (const juce::File& file, const juce::File& target);
};

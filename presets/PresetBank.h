#pragma once

#include "engine/PresetPaths.h"
#include "presets/BankPreset.h"

/**
    An editable, ordered collection of bank presets, stored as one JSON bank file (".nmb").

    The bank owns its presets: a pointer from getPreset() stays valid until that preset is
    removed, the bank is reloaded or the bank is destroyed; a preset kept beyond that is held
    by juce::WeakReference (see BankPreset). The presets list carries its own lock for single
    lookups, additions and removals; bankLock keeps two writes of the bank file from
    interleaving.

    A bank can be held by juce::WeakReference too, which reads as null once the bank is
    deleted: whoever shows a bank that another object owns (the Presets Manager) holds it
    that way, as the owner may delete it without telling, and a plain pointer cannot tell
    the bank from a new one made at its address.

    A bank remembers the file it was last loaded from. save() writes back to that file while
    it can, and otherwise to the factory bank file in the preset folder; hasChangedSinceSaved()
    reloads that file and compares, which is how the Presets Manager decides whether to ask
    before discarding edits.
*/
class PresetBank
{
public:
    /** An empty bank with no file of its own and an empty author. */
    PresetBank();
    ~PresetBank();

    int getNumPresets() const noexcept;
    bool hasPresets() const noexcept;

    /** The preset at the index, or nullptr when the index is outside the list (negative
        indices included). An empty list answers nullptr without taking the lock. */
    BankPreset* getPreset (int index) const;

    /** The file from which the bank was last loaded successfully; the default File before. */
    const juce::File& getFile() const noexcept;

    /** Takes ownership of the preset and appends it. */
    void addPreset (BankPreset* preset);

    /** Removes and deletes the first element that is this pointer. A pointer the bank does not
        hold is neither removed nor deleted. */
    void removePreset (BankPreset* preset);

    /** True when the bank holds this very preset object; nullptr is never held. Tells a
        preset of this bank from one of another bank. The preset must still exist: a pointer
        kept across a removal or a reload can name a new preset made at the old one's address,
        so such a pointer is kept as a juce::WeakReference, which reads as null once its
        preset is deleted. */
    bool holds (const BankPreset* preset) const;

    /** True when both banks have the same file, the same bank author and pairwise equal
        presets in the same order (see presetsEqual()). */
    bool equals (const PresetBank& other) const;

    /** True when name, description, author, tags (exact, in order) and parameters (names
        exact, values by float equality, so NaN never matches) are all the same. */
    static bool presetsEqual (const BankPreset& a, const BankPreset& b);

    /** Bank files above this size are not read, and so not written either. A preset of the
        plug-in takes about a kilobyte, so this leaves room for thousands, while a file far
        beyond any real bank cannot tie up the host's memory or its message thread while it
        is parsed. */
    static constexpr juce::int64 maximumFileSize = 8 * 1024 * 1024;

    /** Replaces the bank's presets by those of the bank file and makes it the bank's file.

        Fails, leaving the bank untouched, with "File doesn't exists", "File can't be written to"
        (read-only bank files are not loaded), a message naming the file when it is not a
        regular file (a FIFO, a device, a link to one) or holds more than maximumFileSize
        bytes, the JSON parser's own message, or "Json error: presets array couldn't load"
        when "presets" is missing, not an array or empty. "presets": null, as written for a
        bank without presets, reads as an empty bank. Elements and members of unexpected
        types are skipped or read as empty. */
    juce::Result loadFromFile (const juce::File& file);

    /** Writes the bank to the file; the bank's own file is not changed.

        The file must be writable and end in ".nmb" exactly. A bank whose text would take more
        than maximumFileSize bytes is not written at all, as it could not be loaded again; the
        failure names its size and the limit. Texts outside printable ASCII are stored as
        escapes of six bytes a character (twelve above U+FFFF), so the limit is reached with
        far fewer characters than bytes. The new text is written to a temporary file beside
        the target and then renamed over it, so a write that fails part-way leaves the
        previous file whole and reports "File can't be written to: " followed by the path. */
    juce::Result saveToFile (const juce::File& file);

    /** Writes the bank to its own file when that exists and is writable, otherwise to the
        factory bank file in the preset folder. Fails without writing when the preset folder
        cannot be created. */
    juce::Result save();

    /** True when the bank's file is gone or unreadable, or holds something other than this
        bank. */
    bool hasChangedSinceSaved();

private:
    juce::var toVar() const;
    static juce::Result replaceFileWithText (const juce::File& file, const juce::MemoryOutputStream& text);

    juce::OwnedArray<BankPreset, juce::CriticalSection> presets;
    juce::CriticalSection bankLock;
    juce::File bankFile;
    PresetPaths presetPaths;
    Author author;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBank)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBank)
};

#pragma once

#include "presets/Author.h"
#include "presets/PresetParameter.h"

/**
    One preset of a bank: a name, a description, free tags, an author record and an ordered
    list of named parameter values.

    The preset owns its parameters. A pointer from getParam() stays valid until the preset is
    destroyed, since parameters cannot be removed one by one. The parameter list carries its
    own lock so that a bank write can look up single parameters while the message thread
    holds the preset; the tags and the texts are not locked.

    A preset can be held by juce::WeakReference, which reads as null once the preset is
    deleted. Whoever keeps a preset beyond a change of its bank (a removal, a reload) holds it
    that way: a plain pointer cannot tell the preset from a new one made at its address.
*/
class BankPreset
{
public:
    /** An empty preset with the given name: no parameters, no tags, empty description and author. */
    explicit BankPreset (const juce::String& name);

    void setName (const juce::String& newName);
    void setDescription (const juce::String& newDescription);

    /** Copies all four fields of the given author into this preset's own record. */
    void setAuthor (const Author& newAuthor);

    juce::String getName() const;
    juce::String getDescription() const;

    /** The preset's own author record; changes made through it change the preset. */
    Author& getAuthor() noexcept;
    const Author& getAuthor() const noexcept;

    int getNumParams() const noexcept;
    int getNumTags() const noexcept;

    /** Appends a new parameter, owned by this preset, under the parameter list's lock. */
    void addParam (const juce::String& name, float value);

    /** The parameter at the index, or nullptr when the index is outside the list (negative
        indices included). An empty list answers nullptr without taking the lock. */
    PresetParameter* getParam (int index) const;

    /** Appends the tag as it is; empty and repeated tags are allowed. */
    void addTag (const juce::String& tag);

    /** The tag at the index, or an empty string when the index is outside the list. */
    juce::String getTag (int index) const;

    /** All tags in order, each two separated by ", ", nothing after the last. */
    juce::String tagsAsString() const;

    /** Replaces all tags by the comma-separated pieces of the text, each trimmed of
        surrounding whitespace. An empty text leaves no tags; an empty piece becomes an
        empty tag. This undoes tagsAsString() for tags without commas or outer blanks. */
    void setTagsFromString (const juce::String& text);

private:
    juce::OwnedArray<PresetParameter, juce::CriticalSection> params;
    juce::StringArray tags;
    juce::String name;
    juce::String description;
    Author author;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BankPreset)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankPreset)
};

#pragma once

#include <juce_core/juce_core.h>

/**
    Who made a bank preset: a plain, copyable record of four texts.

    A default-constructed author has all four fields empty, which a bank file stores as
    "undefined".
*/
class Author
{
public:
    Author() = default;

    void setName (const juce::String& newName);
    void setEmail (const juce::String& newEmail);
    void setWebsite (const juce::String& newWebsite);
    void setBio (const juce::String& newBio);

    juce::String getName() const;
    juce::String getEmail() const;
    juce::String getWebsite() const;
    juce::String getBio() const;

private:
    juce::String name, email, website, bio;

    JUCE_LEAK_DETECTOR (Author)
};

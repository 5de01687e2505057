/*
 * Holds the four texts of a preset author: each setter replaces its field whole, each getter
 * returns it by value, and no text is checked or changed.
 */
#include "presets/Author.h"

void Author::setName (const juce::String& newName)       { name = newName; }
void Author::setEmail (const juce::String& newEmail)     { email = newEmail; }
void Author::setWebsite (const juce::String& newWebsite) { website = newWebsite; }
void Author::setBio (const juce::String& newBio)         { bio = newBio; }

juce::String Author::getName() const    { return name; }
juce::String Author::getEmail() const   { return email; }
juce::String Author::getWebsite() const { return website; }
juce::String Author::getBio() const     { return bio; }

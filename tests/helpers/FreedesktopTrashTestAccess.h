#pragma once

#include "engine/FreedesktopTrash.h"

/** Lets tests take the way a file goes to a trash on another file system, also on machines
    where no second file system is at hand. */
struct FreedesktopTrashTestAccess
{
    static juce::Result moveAcrossFileSystems (const juce::File& file, const juce::File& target)
    {
        return FreedesktopTrash::moveAcrossFileSystems (file, target);
    }
};

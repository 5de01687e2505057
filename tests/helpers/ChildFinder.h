#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Finds the direct children of a component by type (and, for buttons and labels, by the
    text they show), the way a user tells them apart, so tests need no access to members. */
class ChildFinder
{
public:
    explicit ChildFinder (juce::Component& p) : parent (p) {}

    /** The index-th direct child of type T (in the order the children were added), or nullptr. */
    template <typename T>
    T* nth (int index = 0) const
    {
        for (auto* child : parent.getChildren())
            if (auto* typed = dynamic_cast<T*> (child))
                if (index-- == 0)
                    return typed;

        return nullptr;
    }

    /** The direct child button whose text is text, or nullptr. */
    juce::Button* button (const juce::String& text) const
    {
        for (auto* child : parent.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child))
                if (b->getButtonText() == text)
                    return b;

        return nullptr;
    }

    /** The direct child label whose text is text, or nullptr. */
    juce::Label* label (const juce::String& text) const
    {
        for (auto* child : parent.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                if (l->getText() == text)
                    return l;

        return nullptr;
    }

private:
    juce::Component& parent;
};

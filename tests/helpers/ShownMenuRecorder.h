#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

/**
    Notes the entries of every pop-up menu window that gets built while it is installed (it
    makes itself the default look-and-feel for its lifetime).

    A test can then tell which menu a click opened even when the menu has already closed
    again: an open menu closes itself as soon as the process loses the input focus, which
    test processes sharing one display take from each other.
*/
class ShownMenuRecorder : public juce::LookAndFeel_V4
{
public:
    ShownMenuRecorder();
    ~ShownMenuRecorder() override;

    /** One list per menu window built so far, in order: the texts of its items and section
        headers, top to bottom (separators left out). */
    std::vector<std::vector<std::string>> menus;

    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void preparePopupMenuWindow (juce::Component& newWindow) override;

private:
    std::vector<std::string> entriesOfWindowBeingBuilt;
    juce::LookAndFeel* previousDefault = nullptr;
};

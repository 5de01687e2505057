/*
 * Installs itself as the default look-and-feel and uses two menu hooks to group item texts by
 * window. Each measured text is collected, and preparing a window files the collected list as one
 * menu.
 */
#include "helpers/ShownMenuRecorder.h"

ShownMenuRecorder::ShownMenuRecorder()
    : previousDefault (&juce::LookAndFeel::getDefaultLookAndFeel())
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);
}

ShownMenuRecorder::~ShownMenuRecorder()
{
    juce::LookAndFeel::setDefaultLookAndFeel (previousDefault);
}

void ShownMenuRecorder::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                   int& idealWidth, int& idealHeight)
{
    // A window measures its entries once, top to bottom, before it is prepared for showing.
    if (! isSeparator)
        entriesOfWindowBeingBuilt.push_back (text.toStdString());

    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

void ShownMenuRecorder::preparePopupMenuWindow (juce::Component& newWindow)
{
    menus.push_back (std::move (entriesOfWindowBeingBuilt));
    // A moved-from vector has unspecified contents, so it is cleared before the next window adds
    // to it.
    entriesOfWindowBeingBuilt.clear();

    juce::LookAndFeel_V4::preparePopupMenuWindow (newWindow);
}

/*
 * Checks how EditorLookAndFeels picks the default look-and-feel when several are installed.
 * Releasing the current default falls back to an older one that is still alive, skipping any that
 * was destroyed without being released. When none is left, a fresh default takes over. Releasing
 * one that is no longer the default leaves the current default alone.
 */
#include "editor/EditorLookAndFeels.h"

#include <gtest/gtest.h>

#include <memory>

TEST (EditorLookAndFeels, OneThatDiedUnreleasedIsPassedOverForAnOlderOneStillAlive)
{
    juce::LookAndFeel_V4 opened1st, opened3rd;
    auto opened2nd = std::make_unique<juce::LookAndFeel_V4>();

    EditorLookAndFeels::install (opened1st);
    EditorLookAndFeels::install (*opened2nd);
    EditorLookAndFeels::install (opened3rd);
    // Destroyed while still installed, so the release of opened3rd must pass over it.
    opened2nd.reset();

    EditorLookAndFeels::release (opened3rd);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &opened1st);

    EditorLookAndFeels::release (opened1st);
    // With every installed one released, the default is a separate instance whose popup background
    // the test compares with a fixed ARGB value.
    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_NE (&fallback, &opened1st);
    EXPECT_NE (&fallback, &opened3rd);
    EXPECT_EQ (fallback.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff323e44u);
}

/** Something else installed since (a dialog being built, a pop-up's own) keeps its place. */
TEST (EditorLookAndFeels, ReleasingOneThatIsNotTheDefaultLeavesTheDefaultAlone)
{
    juce::LookAndFeel_V4 editors, other;

    EditorLookAndFeels::install (editors);
    juce::LookAndFeel::setDefaultLookAndFeel (&other);

    EditorLookAndFeels::release (editors);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &other);

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

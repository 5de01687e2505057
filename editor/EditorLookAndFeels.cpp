#include "editor/EditorLookAndFeels.h"

#include <algorithm>
#include <vector>

namespace
{
    /** Oldest first: the last one is the most recently installed. */
    std::vector<juce::WeakReference<juce::LookAndFeel>>& installedLookAndFeels()
    {
        static std::vector<juce::WeakReference<juce::LookAndFeel>> installed;
        return installed;
    }
}

void EditorLookAndFeels::install (juce::LookAndFeel& lookAndFeel)
{
    JUCE_ASSERT_MESSAGE_THREAD

    installedLookAndFeels().emplace_back (&lookAndFeel);
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

void EditorLookAndFeels::release (juce::LookAndFeel& lookAndFeel)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& installed = installedLookAndFeels();

    // Those that died unreleased go too, so that the default never passes to one of them.
    installed.erase (std::remove_if (installed.begin(), installed.end(),
                                     [&lookAndFeel] (const juce::WeakReference<juce::LookAndFeel>& entry)
                                     {
                                         auto* alive = entry.get();
                                         return alive == nullptr || alive == &lookAndFeel;
                                     }),
                     installed.end());

    if (&juce::LookAndFeel::getDefaultLookAndFeel() != &lookAndFeel)
        return;

    juce::LookAndFeel::setDefaultLookAndFeel (installed.empty() ? nullptr : installed.back().get());
}

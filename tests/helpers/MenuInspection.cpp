/*
 * Turns pop-up menus into text lines that tests compare with expected lists, and finds and drives
 * menus open on screen. describe walks only a menu's top level and identifies an item's icon by
 * comparing its pixels with padlock artwork decoded afresh from the embedded resources;
 * padlockSuffix follows the same rule, so the expected lists carry a padlock tag only when that
 * artwork exists. openMenu searches the modal component stack, and pressUntilMenuIsOpen and
 * dismissAll use it together with MessagePump so that queued closing gets to run.
 */
#include "helpers/MenuInspection.h"

#include "helpers/MessagePump.h"

#include "VelmoraArtwork.h"

namespace
{
    // The image is decoded anew on each call and comes back null when the resource is absent.
    juce::Image decodePadlock (bool closed)
    {
        int size = 0;

        if (const auto* data = VelmoraArtwork::getNamedResource (closed ? "padlockClosed_png" : "padlockOpen_png", size))
            return juce::ImageFileFormat::loadFrom (data, (size_t) size);

        return {};
    }

    // Pixels must match exactly; an invalid image or differing bounds give false, so a missing
    // padlock can never match an icon.
    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    std::string iconSuffix (const juce::Drawable* icon)
    {
        if (icon == nullptr)
            return {};

        // Only a DrawableImage can be a padlock; every other drawable, and an unmatched image,
        // gets " [icon]".
        if (auto* drawableImage = dynamic_cast<const juce::DrawableImage*> (icon))
        {
            if (samePixels (drawableImage->getImage(), decodePadlock (true)))
                return " [closed]";

            if (samePixels (drawableImage->getImage(), decodePadlock (false)))
                return " [open]";
        }

        return " [icon]";
    }
}

std::vector<std::string> MenuInspection::describe (const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
        {
            lines.push_back ("separator");
            continue;
        }

        if (item.isSectionHeader)
        {
            lines.push_back ("header " + item.text.toStdString());
            continue;
        }

        // For example, item 4 "Lock Random", disabled, becomes "4 Lock Random (disabled)";
        // disabled is always written before ticked.
        std::string line = std::to_string (item.itemID) + " " + item.text.toStdString();

        if (! item.isEnabled)
            line += " (disabled)";

        if (item.isTicked)
            line += " (ticked)";

        lines.push_back (line + iconSuffix (item.image.get()));
    }

    return lines;
}

std::string MenuInspection::padlockSuffix (bool closed)
{
    // This mirrors describe: without artwork the items carry no icon, so there is no suffix to
    // expect.
    if (! decodePadlock (closed).isValid())
        return {};

    return closed ? " [closed]" : " [open]";
}

std::vector<std::string> MenuInspection::initialRandomizerMenu()
{
    return { "4 Lock Random" + padlockSuffix (false) };
}

std::vector<std::string> MenuInspection::fullRandomizerMenu (bool locked)
{
    return { "header Randomizer",
             locked ? "5 Unlock Random" + padlockSuffix (true)
                    : "4 Lock Random" + padlockSuffix (false),
             "separator", "6 Lock All", "7 Unlock All" };
}

juce::Component* MenuInspection::openMenu()
{
    auto* manager = juce::ModalComponentManager::getInstance();

    // A modal component counts only when it is on the desktop, has children and reports the
    // popupMenu role, which excludes modal dialogs.
    for (int i = 0; i < manager->getNumModalComponents(); ++i)
        if (auto* modal = manager->getModalComponent (i))
            if (modal->isOnDesktop() && modal->getChildren().size() > 0
                 && modal->getAccessibilityHandler() != nullptr
                 && modal->getAccessibilityHandler()->getRole() == juce::AccessibilityRole::popupMenu)
                return modal;

    return nullptr;
}

juce::Component* MenuInspection::pressUntilMenuIsOpen (const std::function<void()>& press,
                                                      const std::function<void()>& release,
                                                      int attempts)
{
    // Between attempts the press is released and everything is dismissed, so each attempt starts
    // with no menu open; on success the press is left held.
    for (int i = 0; i < attempts; ++i)
    {
        press();

        if (auto* menu = openMenu())
            return menu;

        release();
        dismissAll();
    }

    return nullptr;
}

bool MenuInspection::pressAndReleaseQuickly (const std::function<void()>& press, const std::function<void()>& release)
{
    // The menu times the release from its own opening, which can only come after this.
    const auto start = juce::Time::getMillisecondCounter();

    press();
    release();

    constexpr juce::uint32 menuWaitBeforeAReleaseChooses = 250;
    // The counter is read before the press, so the elapsed time can only overstate the time since
    // the menu opened; true therefore means the release surely fell within the window. Unsigned
    // subtraction stays correct if the counter wraps.
    return juce::Time::getMillisecondCounter() - start <= menuWaitBeforeAReleaseChooses;
}

void MenuInspection::dismissAll()
{
    juce::PopupMenu::dismissAllActiveMenus();

    auto* manager = juce::ModalComponentManager::getInstance();

    // Capped at 200 rounds so a modal that never closes cannot hang the test; one more round
    // afterwards lets the callbacks from the closing run.
    for (int i = 0; i < 200 && manager->getNumModalComponents() > 0; ++i)
        MessagePump::run (5);

    MessagePump::run (5);
}

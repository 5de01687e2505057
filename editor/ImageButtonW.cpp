#include "editor/ImageButtonW.h"

#include "VelmoraArtwork.h"

namespace
{
    enum MenuItemId
    {
        lockRandomItem = 4,
        unlockRandomItem = 5,
        lockAllItem = 6,
        unlockAllItem = 7
    };

    /** Decodes one of our embedded PNG images; an image that is not embedded gives a null one. */
    juce::Image decodeEmbeddedImage (const char* resourceName)
    {
        int size = 0;

        if (const auto* data = VelmoraArtwork::getNamedResource (resourceName, size))
            return juce::ImageFileFormat::loadFrom (data, (size_t) size);

        return {};
    }
}

ImageButtonW::ImageButtonW()
    : juce::ImageButton (juce::String())
{
    lockedIcon = decodeEmbeddedImage ("padlockClosed_png");
    unlockedIcon = decodeEmbeddedImage ("padlockOpen_png");

    randomizerMenu.clear();
    randomizerMenu.addItem (lockRandomItem, "Lock Random", true, false, unlockedIcon);
}

ImageButtonW::~ImageButtonW() = default;

void ImageButtonW::mouseDown (const juce::MouseEvent& e)
{
    // The live state, not the event's copy: what counts is what is held at the moment of the press.
    const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime();

    pressReachedButton = false;

    if (isPopupClick (modifiers))
    {
        if (randomizerMenuEnabled)
            randomizerMenu.showMenuAsync (juce::PopupMenu::Options(), juce::ModalCallbackFunction::forComponent (menuCallback, this));

        return;
    }

    pressReachedButton = true;
    juce::Button::mouseDown (e);
}

void ImageButtonW::mouseDrag (const juce::MouseEvent& e)
{
    if (pressReachedButton)
        juce::Button::mouseDrag (e);
}

void ImageButtonW::mouseUp (const juce::MouseEvent& e)
{
    if (pressReachedButton)
    {
        pressReachedButton = false;
        juce::Button::mouseUp (e);
        return;
    }

    if (isDown())
        setState (isMouseOver() ? buttonOver : buttonNormal);
}

void ImageButtonW::focusGained (FocusChangeType cause)
{
    // A click gives the button the keyboard focus before the press itself arrives, and the
    // button answers a new focus by taking the state of the mouse: with a button held, that
    // is "down", and the release would click. A right-click or ctrl-click must not get that far.
    if (cause == focusChangedByMouseClick && isPopupClick (juce::ModifierKeys::getCurrentModifiersRealtime()))
    {
        repaint();
        return;
    }

    juce::Button::focusGained (cause);
}

bool ImageButtonW::isPopupClick (const juce::ModifierKeys& modifiers) noexcept
{
    return modifiers.testFlags (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
}

void ImageButtonW::menuCallback (int result, ImageButtonW* button)
{
    if (result != 0 && button != nullptr)
        button->handleMenuResult (result);
}

void ImageButtonW::handleMenuResult (int result)
{
    switch (result)
    {
        case lockRandomItem:
        case unlockRandomItem:
        {
            randomLocked = (result == lockRandomItem);

            randomizerMenu.clear();
            randomizerMenu.addSectionHeader ("Randomizer");

            if (randomLocked)
                randomizerMenu.addItem (unlockRandomItem, "Unlock Random", true, false, lockedIcon);
            else
                randomizerMenu.addItem (lockRandomItem, "Lock Random", true, false, unlockedIcon);

            randomizerMenu.addSeparator();
            randomizerMenu.addItem (lockAllItem, "Lock All", true, false);
            randomizerMenu.addItem (unlockAllItem, "Unlock All", true, false);
            break;
        }

        case lockAllItem:
            sendActionMessage ("lockAll");
            break;

        case unlockAllItem:
            sendActionMessage ("unLockAll");
            break;

        default:
            break;
    }
}

#include "editor/ImageButtonW.h"

#include "editor/PressModifiers.h"

ImageButtonW::ImageButtonW()
    : juce::ImageButton (juce::String())
{
}

ImageButtonW::~ImageButtonW() = default;

void ImageButtonW::mouseDown (const juce::MouseEvent& e)
{
    pressReachedButton = false;

    if (PressModifiers::isPopupClick (PressModifiers::of (e)))
    {
        if (randomizerMenuEnabled)
            randomizerLockMenu.getMenu().showMenuAsync (juce::PopupMenu::Options(), juce::ModalCallbackFunction::forComponent (menuCallback, this));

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
    if (cause == focusChangedByMouseClick && PressModifiers::isPopupClick (PressModifiers::ofCurrentPress()))
    {
        repaint();
        return;
    }

    juce::Button::focusGained (cause);
}

void ImageButtonW::menuCallback (int result, ImageButtonW* button)
{
    if (result != 0 && button != nullptr)
        button->handleMenuResult (result);
}

void ImageButtonW::handleMenuResult (int result)
{
    randomizerLockMenu.handleResult (result, *this);
}

/*
 * Turns a slider value into one frame of a film strip, filters mouse presses before they reach
 * juce::Slider, and routes pop-up menu choices and status text. mouseDown treats an alt-press as a
 * double-click reset and a popup click as a menu request, and passes only the remaining presses
 * on. Presses, drags and releases can also send "status" action messages, whose value text
 * valueStatusText formats according to valueDisplayType. Menu results come back through static
 * callbacks bound to this component, and all of them go to the randomizer-lock menu.
 */
#include "editor/FilmStripSlider.h"

#include "editor/PressModifiers.h"

#include "engine/NumberText.h"

#include <cmath>
#include <limits>

namespace
{
    // Item ids start at 1 because a pop-up menu result of 0 means the menu was dismissed.
    enum MenuItemId
    {
        midiLearnItem = 1,
        removeMidiLearnItem = 3
    };

    /** Truncation toward zero that stays defined for values an int cannot hold. */
    int truncateToInt (double v) noexcept
    {
        // NaN gives 0, and values past the int range clamp to its ends instead of hitting the
        // undefined out-of-range conversion: 1e10 gives INT_MAX, while -3.7 gives -3.
        if (std::isnan (v))
            return 0;

        if (v >= 2147483647.0)
            return std::numeric_limits<int>::max();

        if (v <= -2147483648.0)
            return std::numeric_limits<int>::min();

        return (int) v;
    }
}

FilmStripSlider::FilmStripSlider (const juce::String& name)
    : juce::Slider (name)
{
    // Built now so the menu holds both items before any value change.
    rebuildMidiLearnMenu();
}

FilmStripSlider::~FilmStripSlider()
{
    juce::PopupMenu::dismissAllActiveMenus();
}

void FilmStripSlider::setParameter (juce::AudioProcessorParameter* parameterToShow)
{
    parameter = parameterToShow;
}

void FilmStripSlider::setFilmStrip (juce::Image image, int numFramesInStrip, bool stripIsHorizontal)
{
    // Assigned before the validity check, so an invalid image also replaces the old strip and
    // paint then draws nothing.
    filmStrip = image;

    if (filmStrip.isValid() && numFramesInStrip >= 1)
    {
        numFrames = numFramesInStrip;
        lastFrameIndex = numFrames - 1;
        isHorizontal = stripIsHorizontal;

        if (isHorizontal)
        {
            // Integer division: a 640-pixel-wide strip of 65 frames gives 9-pixel frames and
            // leaves the last 55 pixels unused.
            frameWidth = filmStrip.getWidth() / numFrames;
            frameHeight = filmStrip.getHeight();
        }
        else
        {
            frameWidth = filmStrip.getWidth();
            frameHeight = filmStrip.getHeight() / numFrames;
        }
    }
    else
    {
        // A strip without frames draws nothing; the frame size is kept for a later strip.
        numFrames = 0;
        lastFrameIndex = 0;
    }

    repaint();
}

void FilmStripSlider::paint (juce::Graphics& g)
{
    // Also skips a strip whose frame size divided down to 0, which happens when it has fewer
    // pixels than frames.
    if (! filmStrip.isValid() || numFrames < 1 || frameWidth < 1 || frameHeight < 1)
        return;

    const double range = getMaximum() - getMinimum();
    // An empty or inverted range shows frame 0 instead of dividing by zero.
    const double proportion = range > 0.0 ? (getValue() - getMinimum()) / range : 0.0;

    // Truncated, not rounded: a frame is shown from its own position up to the next one,
    // so only the maximum reaches the last frame.
    const int frame = juce::jlimit (0, lastFrameIndex, truncateToInt (lastFrameIndex * proportion));

    // With 65 frames lastFrameIndex is 64; a value of 0.5 in a 0..1 range gives frame 32, which in
    // a vertical strip starts at 32 * frameHeight.
    const int sourceX = isHorizontal ? frame * frameWidth : 0;
    const int sourceY = isHorizontal ? 0 : frame * frameHeight;

    // The frame is stretched to fill the whole control; false draws the image's own colours
    // instead of filling its alpha with the current brush.
    g.drawImage (filmStrip, 0, 0, getWidth(), getHeight(), sourceX, sourceY, frameWidth, frameHeight, false);
}

juce::String FilmStripSlider::getTextFromValue (double value)
{
    // The value is narrowed to float for the parameter, and 4 is passed as the maximum text
    // length.
    if (parameter != nullptr)
        return parameter->getText ((float) value, 4);

    return "na";
}

void FilmStripSlider::valueChanged()
{
    if (midiLearnMenuNeedsRebuild)
        rebuildMidiLearnMenu();
}

void FilmStripSlider::mouseDown (const juce::MouseEvent& e)
{
    // Read once, so both checks below see the same modifiers.
    const auto modifiers = PressModifiers::of (e);

    if (modifiers.isAltDown())
    {
        // Uses the slider's double-click handling, so the reset follows setDoubleClickReturnValue,
        // and the press never starts a drag.
        juce::Slider::mouseDoubleClick (e);
        return;
    }

    if (PressModifiers::isPopupClick (modifiers))
    {
        // Returns before juce::Slider::mouseDown, so the slider neither starts a drag nor opens
        // its own menu.
        showPopupClickMenu();
        return;
    }

    if (statusMode == 1)
        sendPressStatus();

    juce::Slider::mouseDown (e);
}

void FilmStripSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Sent before the slider handles the drag, so it reports the value as it stood before this
    // drag step.
    if (statusMode == 1)
        sendValueStatus();

    juce::Slider::mouseDrag (e);
}

void FilmStripSlider::mouseUp (const juce::MouseEvent& e)
{
    // Ends the status display that the press started.
    if (statusMode == 1)
        sendActionMessage ("statusOFF");

    juce::Slider::mouseUp (e);
}

void FilmStripSlider::showPopupClickMenu()
{
    // Default options open the menu at the mouse position.
    const juce::PopupMenu::Options options;

    // The extra menu takes priority. The randomizer and MIDI-learn menus open only when exactly
    // one of them is enabled, so with both enabled and no extra menu, nothing opens.
    if (extraMenuEnabled)
        extraMenu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (extraMenuCallback, this));
    else if (randomizerMenuEnabled && ! midiLearnMenuEnabled)
        randomizerLockMenu.getMenu().showMenuAsync (options, juce::ModalCallbackFunction::forComponent (randomizerMenuCallback, this));
    else if (midiLearnMenuEnabled && ! randomizerMenuEnabled)
        midiLearnMenu.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (midiLearnMenuCallback, this));
}

void FilmStripSlider::randomizerMenuCallback (int result, FilmStripSlider* control)
{
    // A result of 0 means dismissed. forComponent tracks the component with a safe pointer, so
    // control is null if the slider was deleted while its menu was open.
    if (result != 0 && control != nullptr)
        control->handleMenuResult (result);
}

void FilmStripSlider::midiLearnMenuCallback (int result, FilmStripSlider* control)
{
    if (result != 0 && control != nullptr)
        control->handleMenuResult (result);
}

void FilmStripSlider::extraMenuCallback (int result, FilmStripSlider* control)
{
    if (result != 0 && control != nullptr)
        control->handleMenuResult (result);
}

void FilmStripSlider::handleMenuResult (int result)
{
    // The MIDI-learn and extra menus' items have no action of their own here.
    randomizerLockMenu.handleResult (result, *this);
}

void FilmStripSlider::rebuildMidiLearnMenu()
{
    // The menu is cleared and rebuilt from scratch, so repeated calls never duplicate its items.
    midiLearnMenuNeedsRebuild = false;

    midiLearnMenu.clear();
    midiLearnMenu.addItem (midiLearnItem, "Midi Learn", true, false);
    midiLearnMenu.addItem (removeMidiLearnItem, "Remove Midi Learn", true, false);
}

void FilmStripSlider::sendPressStatus()
{
    // Places a status display just below the control, in the parent's coordinates.
    sendActionMessage ("statusON");
    // Placed 5 pixels left of the control and 14 below its bottom: a control at (100, 33) that is
    // 200 tall sends "statusX95" and "statusY247".
    sendActionMessage ("statusX" + juce::String (getX() - 5));
    sendActionMessage ("statusY" + juce::String (getY() + getHeight() + 14));
    sendValueStatus();
}

void FilmStripSlider::sendValueStatus()
{
    // The space after "statusV" separates the tag from the value text.
    sendActionMessage ("statusV " + valueStatusText());
}

juce::String FilmStripSlider::valueStatusText() const
{
    const double v = getValue();
    // Most display types below format this float copy, not the double.
    const float f = (float) v;

    switch (valueDisplayType)
    {
        case 0:
            // The proportion is sent as a percentage: a value of 0.25 is formatted as 25 with "%"
            // appended.
            return NumberText::general (v * 100.0, 6) + "%";

        case 1:
        {
            static const char* const noteLengths[] = { "BAR", "1/2", "1/2T", "1/4", "1/4T", "1/8",
                                                        "1/8T", "1/16", "1/16T", "1/32", "1/32T" };

            const int i = truncateToInt (dspUtilities.mapRange (0.0f, 1.0f, 0.0f, 10.0f, f));
            // An index outside the 11 entries gives empty text instead of reading past the table.
            return juce::isPositiveAndBelow (i, (int) std::size (noteLengths)) ? juce::String (noteLengths[i]) : juce::String();
        }

        case 2:
        {
            // 0.5 is the centre: f = 0.75 gives 25 cents with a "+" added, while below 0.5 the
            // minus sign comes from the number itself.
            const double cents = ((double) f - 0.5) * 100.0;
            const juce::String text = juce::String (f > 0.5f ? "+" : "") + NumberText::general (cents, 6) + "c";

            // A float just off a whole step prints as 0.999999; show the step it stands for.
            if (text == "+0.999999c")
                return "+1c";

            if (text == "-0.999999c")
                return "-1c";

            return text;
        }

        case 3:
            // Truncated toward zero: 2.7 shows "+2st", -2.7 shows "-2st", and 0 shows "0st" with
            // no sign.
            return juce::String (f > 0.0f ? "+" : "") + juce::String (truncateToInt (f)) + "st";

        case 4:
        {
            // Rounded down to whole hertz before formatting.
            const auto hertz = (float) std::floor (std::exp ((v * 100.0 * 1.20103 + 16.0) * 0.05732506661926935) * 8.17742);

            // Above 999 Hz the kilohertz value is truncated, so 1500 Hz shows "1kHz".
            if (hertz > 999.0f)
                return juce::String (truncateToInt (hertz / 1000.0f)) + "kHz";

            return NumberText::general (hertz, 6) + "Hz";
        }

        case 5:
            return juce::String (truncateToInt (f)) + "b";

        case 6:
            // Truncated after mapping, so no fractional part is shown.
            return juce::String (truncateToInt (dspUtilities.mapRange (0.0f, 1.0f, 1.0f, 50.0f, f))) + "x";

        default:
            // Any other display type gives empty value text.
            return {};
    }
}

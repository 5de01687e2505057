#pragma once

#include "editor/RandomizerLockMenu.h"
#include "engine/DspUtilities.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/**
    The control behind every knob and fader of the editor.

    A juce::Slider that keeps all of the slider's value, range, drag, keyboard, double-click,
    listener and pop-up value behaviour, but draws itself as one frame of a pre-rendered
    film strip chosen by its value, shows the value text of the parameter bound to it, jumps
    back to its double-click value when pressed with alt held, and never lets a right-click
    or ctrl-click reach the slider (so such a click can neither start a drag nor open the
    slider's own menu).

    The control never writes the parameter itself: whoever listens to it turns its value
    changes and drags into host notifications.

    It can also offer a randomizer-lock menu, a MIDI-learn menu and an extra menu on a
    right-click or ctrl-click, and report presses, drags and releases as "status" action
    messages; each of these is off after construction.
*/
class FilmStripSlider : public juce::Slider,
                        public juce::ActionBroadcaster
{
public:
    /** Builds the control with no strip, no parameter and every menu and status message off. */
    explicit FilmStripSlider (const juce::String& name);

    /** Closes every pop-up menu open in the process first, so none can call back into a
        control that is going away. */
    ~FilmStripSlider() override;

    /** Binds the parameter whose text the control shows; nullptr detaches. The parameter
        must outlive the binding. */
    void setParameter (juce::AudioProcessorParameter* parameterToShow);

    /** Installs a film strip of numFrames frames lying side by side (isHorizontal) or one
        above the other, and repaints. The image shares its pixels with the one passed in.
        A null image leaves the control blank until a valid strip is installed again. */
    void setFilmStrip (juce::Image image, int numFrames, bool isHorizontal);

    /** @internal */
    void mouseDown (const juce::MouseEvent& e) override;
    /** @internal */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** @internal */
    void mouseUp (const juce::MouseEvent& e) override;
    /** Draws the frame for the current value scaled into the whole control, and nothing else. */
    void paint (juce::Graphics& g) override;
    /** @internal */
    void valueChanged() override;

    /** The bound parameter's text for the value (with a length limit of 4), or "na" when no
        parameter is bound. The slider's pop-up value display shows it while dragging. */
    juce::String getTextFromValue (double value) override;

private:
    friend struct FilmStripSliderTestAccess;

    void showPopupClickMenu();
    void handleMenuResult (int result);
    void rebuildMidiLearnMenu();
    void sendPressStatus();
    void sendValueStatus();
    juce::String valueStatusText() const;

    static void randomizerMenuCallback (int result, FilmStripSlider* control);
    static void midiLearnMenuCallback (int result, FilmStripSlider* control);
    static void extraMenuCallback (int result, FilmStripSlider* control);

    juce::AudioProcessorParameter* parameter = nullptr;

    int statusMode = 0;
    int valueDisplayType = 0;

    bool randomizerMenuEnabled = false;
    bool extraMenuEnabled = false;
    RandomizerLockMenu randomizerLockMenu;
    juce::PopupMenu extraMenu;

    bool midiLearnMenuEnabled = false;
    juce::PopupMenu midiLearnMenu;
    bool midiLearnMenuNeedsRebuild = false;

    juce::Image filmStrip;
    int numFrames = 0;
    int lastFrameIndex = 0;
    bool isHorizontal = true;
    int frameWidth = 0;
    int frameHeight = 0;

    DspUtilities dspUtilities;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripSlider)
};

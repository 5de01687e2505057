#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    Shows a component in a borderless window at the top-left corner of the screen and feeds
    it mouse events through its window, so they take JUCE's whole path (hit testing, mouse-over
    state, click counting, modal blocking) as real ones do.

    The buttons and keys given to press() are also what JUCE's live modifier query reports
    until the release, the way the keyboard and mouse would report them during a real press,
    and the real pointer is moved to where each press happens (JUCE asks for its position).
    Presses are spaced far apart in time, so two presses never count as a double-click.
*/
class SimulatedMouse
{
public:
    explicit SimulatedMouse (juce::Component& target);
    ~SimulatedMouse();

    SimulatedMouse (const SimulatedMouse&) = delete;
    SimulatedMouse& operator= (const SimulatedMouse&) = delete;

    /** Moves the pointer, no button held, to a position in the target's coordinates. */
    void move (juce::Point<float> position);

    /** Presses at a position with the given buttons and keys held. */
    void press (juce::Point<float> position, juce::ModifierKeys buttonsAndKeys);

    /** Presses with an event that carries other buttons and keys than the live query reports,
        as happens when a key changes between the press and its delivery. */
    void press (juce::Point<float> position, juce::ModifierKeys eventButtonsAndKeys, juce::ModifierKeys live);

    /** Moves the pointer with the buttons of the last press still held. */
    void drag (juce::Point<float> position);

    /** Lets the buttons go at a position; nothing is held afterwards. */
    void release (juce::Point<float> position);

    /** press() and release() at the same position, without moving in between. */
    void click (juce::Point<float> position, juce::ModifierKeys buttonsAndKeys);

    /** Puts the real pointer at a position in the target's coordinates again, for code that
        asks where it is (other processes on the same display may have moved it). Every event
        sent does this by itself. */
    void pointAt (juce::Point<float> position);

private:
    void send (juce::Point<float> position, juce::ModifierKeys modifiers);
    void placeRealPointer (juce::Point<float> position);
    void holdLive (juce::ModifierKeys eventModifiers, juce::ModifierKeys liveState);

    juce::Component& target;
    std::function<juce::ModifierKeys()> nativeLiveModifiers;
    juce::ModifierKeys held, live;
    juce::int64 time;
};

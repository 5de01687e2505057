#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/**
    Stands in for the host: listens to a processor the way a plug-in wrapper does and keeps
    every parameter change, gesture and processor-changed call it is told about, in order.
    Registers itself on construction and unregisters on destruction.
*/
class HostListenerRecorder : public juce::AudioProcessorListener
{
public:
    enum class Kind { valueChanged, gestureBegin, gestureEnd, processorChanged };

    struct Event
    {
        Kind kind;
        int parameterIndex;   // -1 for processorChanged
        float value;          // the new value for valueChanged, otherwise 0
    };

    explicit HostListenerRecorder (juce::AudioProcessor& processor);
    ~HostListenerRecorder() override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    /** How many events of a kind arrived, for one parameter or (with -1) for any. */
    int count (Kind kind, int parameterIndex = -1) const;

    /** The value of the last change reported for a parameter, or NaN when there was none. */
    float lastValue (int parameterIndex) const;

    /** A readable list of the events, for failure messages. */
    juce::String describe() const;

    void clear()  { events.clear(); }

    std::vector<Event> events;

private:
    juce::AudioProcessor& processor;
};

/*
 * Records, in arrival order, every callback the processor sends to its listeners, as Event entries
 * in the public events vector, and answers queries by scanning that vector. The constructor
 * registers the recorder and the destructor unregisters it, so the recorder must not outlive the
 * processor. count walks events from the front and lastValue from the back, while describe turns
 * them into one line for failure messages.
 */
#include "helpers/HostListenerRecorder.h"

#include <limits>

HostListenerRecorder::HostListenerRecorder (juce::AudioProcessor& p)
    : processor (p)
{
    processor.addListener (this);
}

HostListenerRecorder::~HostListenerRecorder()
{
    processor.removeListener (this);
}

void HostListenerRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    events.push_back ({ Kind::valueChanged, parameterIndex, newValue });
}

void HostListenerRecorder::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
    // processorChanged names no parameter, so it is stored with index -1 and value 0.
    events.push_back ({ Kind::processorChanged, -1, 0.0f });
}

void HostListenerRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    events.push_back ({ Kind::gestureBegin, parameterIndex, 0.0f });
}

void HostListenerRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    events.push_back ({ Kind::gestureEnd, parameterIndex, 0.0f });
}

int HostListenerRecorder::count (Kind kind, int parameterIndex) const
{
    int n = 0;

    // A negative parameterIndex matches every event of that kind; begins for parameters 2 and 5
    // give count (gestureBegin) == 2.
    for (const auto& e : events)
        if (e.kind == kind && (parameterIndex < 0 || e.parameterIndex == parameterIndex))
            ++n;

    return n;
}

float HostListenerRecorder::lastValue (int parameterIndex) const
{
    // Walking backwards finds the latest change first. A caller must test the NaN result with
    // std::isnan, since NaN never compares equal.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->kind == Kind::valueChanged && it->parameterIndex == parameterIndex)
            return it->value;

    return std::numeric_limits<float>::quiet_NaN();
}

juce::String HostListenerRecorder::describe() const
{
    juce::StringArray lines;

    for (const auto& e : events)
    {
        switch (e.kind)
        {
            case Kind::valueChanged:     lines.add ("value " + juce::String (e.parameterIndex) + " = " + juce::String (e.value)); break;
            case Kind::gestureBegin:     lines.add ("begin " + juce::String (e.parameterIndex)); break;
            case Kind::gestureEnd:       lines.add ("end " + juce::String (e.parameterIndex)); break;
            case Kind::processorChanged: lines.add ("processor changed"); break;
        }
    }

    // An empty record still shows up in a message as "(nothing)".
    return lines.isEmpty() ? juce::String ("(nothing)") : lines.joinIntoString (", ");
}

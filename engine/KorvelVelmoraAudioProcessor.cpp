#include "engine/KorvelVelmoraAudioProcessor.h"

#include "editor/KorvelVelmoraAudioProcessorEditor.h"

#include "engine/PresetFileReader.h"
#include "engine/PresetFileWriter.h"
#include "engine/PresetName.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"

#include <cmath>

namespace
{
    /** Calls perSample (i, value) for n samples with the smoother's next value. A smoother
        that is not ramping returns its target on every call, so its target is read once. */
    template <typename PerSample>
    void forEachSmoothedValue (int n, LinearSmoother& smoother, PerSample&& perSample) noexcept
    {
        if (smoother.isRamping())
        {
            for (int i = 0; i < n; ++i)
                perSample (i, smoother.next());
        }
        else
        {
            const float value = smoother.getTarget();

            for (int i = 0; i < n; ++i)
                perSample (i, value);
        }
    }

    /** The same with two smoothers stepped together, the first before the second. */
    template <typename PerSample>
    void forEachSmoothedValue (int n, LinearSmoother& first, LinearSmoother& second, PerSample&& perSample) noexcept
    {
        if (first.isRamping() || second.isRamping())
        {
            for (int i = 0; i < n; ++i)
            {
                const float a = first.next();
                perSample (i, a, second.next());
            }
        }
        else
        {
            const float a = first.getTarget(), b = second.getTarget();

            for (int i = 0; i < n; ++i)
                perSample (i, a, b);
        }
    }

    constexpr auto relaxed = std::memory_order_relaxed;
    constexpr double defaultSampleRate = 44100.0;

    /** Far above any real audio rate, and low enough that every count of samples derived
        from a rate (ramp lengths, hold lengths) stays well inside an int. */
    constexpr double highestSampleRate = 10.0e6;

    /** The largest input magnitude taken as a signal: 200 dB above full scale, far beyond
        anything audio reaches, and low enough that no stage of the chain can overflow. */
    constexpr float largestUsableInput = 1.0e10f;

    /** Sets every sample that is not a number, infinite or beyond largestUsableInput to 0,
        so that such a sample counts as silence for the whole chain, the envelope and the
        unprocessed copy. Audio as it should be is only read, never written. */
    void silenceUnusableSamples (float* samples, int n) noexcept
    {
        int unusable = 0;

        for (int i = 0; i < n; ++i)
            unusable += std::abs (samples[i]) <= largestUsableInput ? 0 : 1;

        if (unusable == 0)
            return;

        for (int i = 0; i < n; ++i)
            if (! (std::abs (samples[i]) <= largestUsableInput))
                samples[i] = 0.0f;
    }

    bool isFinite (const Biquad* section) noexcept
    {
        return section == nullptr || (std::isfinite (section->getState1()) && std::isfinite (section->getState2()));
    }

    /** Tells the parameters' listeners (the plug-in wrappers, and through them the host) the
        values that a restore or a preset load has just applied, so that the host's view of
        each parameter is the plug-in's again. No gesture goes with them: this is no user's
        edit, and a host that records automation only inside gestures records nothing. A value
        that the host echoes back is the one the parameter already holds, so it changes
        nothing. Called outside the callback lock, so no host code runs under it. */
    void tellListenersAppliedValues (const std::vector<SettingsElement::Assignment>& assignments)
    {
        for (const auto& assignment : assignments)
            assignment.parameter->sendValueChangedMessageToListeners (assignment.parameter->getValue());
    }
}

KorvelVelmoraAudioProcessor::KorvelVelmoraAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    currentSampleRate.store (defaultSampleRate, relaxed);

    struct Definition { const char* name; float defaultValue; FloatParameter** member; };

    const Definition definitions[] = {
        { "Velmora",          0.5f, &sweepParam },
        { "Feedback",         0.0f, &feedbackParam },
        { "Pump",             0.0f, &pumpParam },
        { "Envelope Attack",  0.0f, &envAttackParam },
        { "Envelope Release", 0.5f, &envReleaseParam },
        { "Envelope Amount",  0.0f, &envAmountParam },
        { "DSP Bypass",       0.0f, &bypassParam },
        { "Wet",              1.0f, &wetParam },
        { "Dry",              1.0f, &dryParam },
    };

    int index = 0;

    for (const auto& definition : definitions)
    {
        auto* parameter = new FloatParameter (definition.name, index++, this, definition.defaultValue);
        *definition.member = parameter;
        addParameter (parameter);
    }

    currentPresetName = "01 Default";
    startupCounter = 0.0f;

    const double rate = currentSampleRate.load (relaxed);

    for (auto* smoother : { &wetGain, &dryGain, &lowPassCutoff, &highPassCutoff, &envelopeAmount, &feedbackAmount })
        smoother->reset (rate);

    feedbackMemoryL = feedbackMemoryR = 0.0f;

    // The block followers keep the rate they were built with; only their times follow the parameters.
    blockFollowerL.updateTimes();
    blockFollowerR.updateTimes();

    // Silently: without a default preset file the defaults above stay, and there is nobody to tell.
    loadSettingsFile (presetPaths.getPresetsFolder() + "/" + currentPresetName + PresetPaths::getPresetExtension());
}

KorvelVelmoraAudioProcessor::~KorvelVelmoraAudioProcessor() = default;

const juce::String KorvelVelmoraAudioProcessor::getName() const
{
    return "Velmora";
}

void KorvelVelmoraAudioProcessor::prepareToPlay (double sampleRate, int estimatedSamplesPerBlock)
{
    const int samplesPerBlock = juce::jmax (0, estimatedSamplesPerBlock);
    dryBuffer.setSize (2, samplesPerBlock);
    monoBuffer.setSize (2, samplesPerBlock);
    monoBuffer.clear();

    for (auto* follower : { &blockFollowerL, &blockFollowerR })
        follower->prepare (samplesPerBlock);

    // A rate that is no rate at all (not a number, not positive, infinite, absurdly high)
    // runs the effect at the default rate rather than overflowing what is derived from it.
    const double rate = sampleRate > 0.0 && sampleRate <= highestSampleRate ? sampleRate : defaultSampleRate;
    currentSampleRate.store (rate, relaxed);
    lastMappedPosition = std::numeric_limits<float>::quiet_NaN();

    envelope.setSampleRate ((float) rate);
    decimator.prepare (rate);

    lowPassL  = std::make_unique<Biquad> (0, 22000.0 / rate, 0.707, 0.0);
    lowPassR  = std::make_unique<Biquad> (0, 22000.0 / rate, 0.707, 0.0);
    highPassL = std::make_unique<Biquad> (1, 26.0 / rate, 0.707, 0.0);
    highPassR = std::make_unique<Biquad> (1, 26.0 / rate, 0.707, 0.0);

    for (auto* smoother : { &lowPassCutoff, &highPassCutoff, &wetGain, &dryGain })
        smoother->reset (rate);

    feedbackMemoryL = feedbackMemoryR = 0.0f;
    feedbackAmount.reset (rate);

    {
        const juce::ScopedLock lock (getCallbackLock());

        for (auto* parameter : getParameters())
            if (auto* floatParameter = dynamic_cast<FloatParameter*> (parameter))
                floatParameter->setValue (floatParameter->getValue());
    }

    restartStatesThatAreNotFinite();

    const double lowPassFrequency = lowPassCutoff.getCurrent();
    const double highPassFrequency = highPassCutoff.getCurrent();
    lowPassL->setFrequency (lowPassFrequency);
    lowPassR->setFrequency (lowPassFrequency);
    highPassL->setFrequency (highPassFrequency);
    highPassR->setFrequency (highPassFrequency);
}

void KorvelVelmoraAudioProcessor::releaseResources()
{
}

bool KorvelVelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    return input == output
        && (input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo());
}

void KorvelVelmoraAudioProcessor::processBlock (juce::AudioSampleBuffer& buffer, juce::MidiBuffer&)
{
    // Decaying filter and feedback states would otherwise crawl through denormal values.
    const juce::ScopedNoDenormals noDenormals;

    const int numInputChannels = getTotalNumInputChannels();
    const int numOutputChannels = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();

    if (! bypassed.load (relaxed) && (numInputChannels == 1 || numInputChannels == 2))
    {
        // The host promised blocks no longer than the prepared size; a longer one is processed
        // in prepared-size pieces so nothing is allocated or written out of bounds, and a block
        // before any preparation passes through untouched.
        const int capacity = dryBuffer.getNumSamples();

        if (numSamples <= capacity)
            processUnbypassed (buffer, numInputChannels, 0, numSamples);
        else if (capacity > 0)
            for (int start = 0; start < numSamples; start += capacity)
                processUnbypassed (buffer, numInputChannels, start, juce::jmin (capacity, numSamples - start));
    }

    for (int channel = numInputChannels; channel < numOutputChannels; ++channel)
        buffer.clear (channel, 0, numSamples);
}

void KorvelVelmoraAudioProcessor::processUnbypassed (juce::AudioSampleBuffer& buffer, int numInputChannels,
                                                     int startSample, int numSamples)
{
    if (numInputChannels == 1)
    {
        monoBuffer.setSize (2, numSamples, false, false, true);
        monoBuffer.copyFrom (0, 0, buffer, 0, startSample, numSamples);
        monoBuffer.copyFrom (1, 0, buffer, 0, startSample, numSamples);
        processStereo (monoBuffer);

        if (startSample == 0 && numSamples == buffer.getNumSamples())
        {
            utilities.copyFirstChannel (buffer, monoBuffer);
        }
        else
        {
            juce::AudioSampleBuffer piece (buffer.getArrayOfWritePointers(), 1, startSample, numSamples);
            utilities.copyFirstChannel (piece, monoBuffer);
        }

        return;
    }

    if (startSample == 0 && numSamples == buffer.getNumSamples())
    {
        processStereo (buffer);
    }
    else
    {
        juce::AudioSampleBuffer piece (buffer.getArrayOfWritePointers(), 2, startSample, numSamples);
        processStereo (piece);
    }
}

void KorvelVelmoraAudioProcessor::processStereo (juce::AudioSampleBuffer& buffer)
{
    const int n = buffer.getNumSamples();

    silenceUnusableSamples (buffer.getWritePointer (0), n);
    silenceUnusableSamples (buffer.getWritePointer (1), n);

    if (startupCounter == 0.0f)
    {
        buffer.applyGain (0.0f);
        startupCounter = 1.0f;
        return;
    }

    if (startupCounter == 1.0f)
    {
        buffer.applyGainRamp (0, n, 0.0f, 1.0f);
        startupCounter = 2.0f;
        return;
    }

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);

    dryBuffer.clear();
    dryBuffer.copyFrom (0, 0, buffer, 0, 0, n);
    dryBuffer.copyFrom (1, 0, buffer, 1, 0, n);

    BlockEnvelopeFollower::processPair (blockFollowerL, left, blockFollowerR, right, n);

    if (lowPassL != nullptr && lowPassR != nullptr && highPassL != nullptr && highPassR != nullptr && n >= 1)
    {
        for (int i = 0; i < n; ++i)
        {
            envelope.processSample (left[i] + right[i]);

            const float amount = envelopeAmount.next();
            const float modulation = juce::jmin (0.5f, envelope.envelopeMono * amount);
            envelopeModulation = modulation;

            const float mainValue = sweepParam->getValue();
            const float position = mainValue > 0.5f ? mainValue - modulation : mainValue + modulation;
            // Mapping costs an exp; a parameter change from another thread may have written
            // other targets meanwhile, so the mapped targets are applied on every sample.
            if (! (position == lastMappedPosition))
            {
                lastMappedTargets = mapSweepPosition (position);
                lastMappedPosition = position;
            }

            applySweepTargets (lastMappedTargets);

            if (lowPassCutoff.isRamping())
            {
                lowPassL->setFrequency (lowPassCutoff.next());
                lowPassR->copyTuningFrom (*lowPassL);
            }

            if (highPassCutoff.isRamping())
            {
                highPassL->setFrequency (highPassCutoff.next());
                highPassR->copyTuningFrom (*highPassL);
            }

            left[i]  = (float) lowPassL->processSample (left[i]);
            right[i] = (float) lowPassR->processSample (right[i]);
            left[i]  = (float) highPassL->processSample (left[i]);
            right[i] = (float) highPassR->processSample (right[i]);
        }
    }

    decimator.process (buffer);

    if (n < 1)
        return;

    float memoryL = feedbackMemoryL, memoryR = feedbackMemoryR;

    forEachSmoothedValue (n, feedbackAmount, [&] (int i, float f) noexcept
    {
        left[i]  = left[i] + memoryL * f;
        right[i] = right[i] + memoryR * f;
        memoryL = left[i];
        memoryR = right[i];
    });

    feedbackMemoryL = memoryL;
    feedbackMemoryR = memoryR;

    forEachSmoothedValue (n, pumpGain, [&] (int i, float g) noexcept
    {
        const float offset = (float) ((double) g * 1e-25);
        left[i]  = left[i] * g + offset;
        right[i] = right[i] * g + offset;
    });

    // With no drive the saturator returns every (finite) sample exactly as it came.
    const bool saturatorIsIdle = ! pumpDrive.isRamping() && pumpDrive.getTarget() == 0.0f;

    if (! saturatorIsIdle)
    {
        forEachSmoothedValue (n, pumpDrive, [&] (int i, float drive) noexcept
        {
            left[i]  = saturator.processSample (left[i], drive);
            right[i] = saturator.processSample (right[i], drive);
        });
    }

    const float* dryLeft = dryBuffer.getReadPointer (0);
    const float* dryRight = dryBuffer.getReadPointer (1);

    forEachSmoothedValue (n, dryGain, wetGain, [&] (int i, float processedGain, float unprocessedGain) noexcept
    {
        left[i]  = dryLeft[i] * unprocessedGain + left[i] * processedGain;
        right[i] = dryRight[i] * unprocessedGain + right[i] * processedGain;
    });

    restartStatesThatAreNotFinite();
}

void KorvelVelmoraAudioProcessor::restartStatesThatAreNotFinite() noexcept
{
    // Input that is not a number never reaches these states, but a state that has lost its
    // number for whatever reason would otherwise stay lost until the instance is gone.
    if (! std::isfinite (envelope.envelopeMono))
        envelope.envelopeMono = 0.0f;

    for (auto* section : { lowPassL.get(), lowPassR.get(), highPassL.get(), highPassR.get() })
        if (! isFinite (section))
            section->clearState();

    if (! (std::isfinite (feedbackMemoryL) && std::isfinite (feedbackMemoryR)))
        feedbackMemoryL = feedbackMemoryR = 0.0f;
}

void KorvelVelmoraAudioProcessor::setSweepPosition (float position)
{
    applySweepTargets (mapSweepPosition (position));
}

KorvelVelmoraAudioProcessor::SweepTargets KorvelVelmoraAudioProcessor::mapSweepPosition (float position) const noexcept
{
    const float v = juce::jmax (juce::jmin (position, 1.0f), 0.0f);
    const double rate = currentSampleRate.load (relaxed);

    SweepTargets targets { (float) (22000.0 / rate), (float) (20.0 / rate), 16, 1 };
    float holdRate = 1.0f;

    // Below the centre the low-pass closes exponentially from 22 kHz to 30 Hz
    // (30 * (22000 / 30)^(2v)); above it the high-pass opens from 20 Hz to 6 kHz
    // (20 * 300^(2v - 1)). Both sides reduce bit depth and rate the farther they go.
    if (v < 0.5f)
    {
        const float t = utilities.mapRange (0.0f, 0.5f, 0.0f, 1.0f, v);
        const float lowHz = (float) std::exp ((double) (t * 6.5976f + 3.4011974f));
        targets.lowPassCutoff = (float) ((double) lowHz / rate);

        targets.bits = v > 0.25f ? (int) utilities.mapRange (0.25f, 0.5f, 8.0f, 16.0f, v)
                                 : (int) utilities.mapRange (0.0f, 0.25f, 5.0f, 8.0f, v);
        holdRate = utilities.mapRange (0.0f, 0.5f, 10.0f, 1.0f, v);
    }
    else if (v > 0.5f)
    {
        const float t = utilities.mapRange (0.5f, 1.0f, 0.0f, 1.0f, v);
        const float highHz = (float) std::exp ((double) (t * 5.703782f + 2.9957323f));
        targets.highPassCutoff = (float) ((double) highHz / rate);

        targets.bits = v < 0.75f ? (int) utilities.mapRange (0.5f, 0.75f, 16.0f, 8.0f, v)
                                 : (int) utilities.mapRange (0.75f, 1.0f, 8.0f, 5.0f, v);
        holdRate = utilities.mapRange (0.5f, 1.0f, 1.0f, 10.0f, v);
    }

    targets.hold = (int) holdRate;
    return targets;
}

void KorvelVelmoraAudioProcessor::applySweepTargets (const SweepTargets& targets) noexcept
{
    lowPassCutoff.setTarget (targets.lowPassCutoff);
    highPassCutoff.setTarget (targets.highPassCutoff);
    decimator.setDownsampleFactor (targets.hold);
    decimator.setBitDepth (targets.bits);
}

const juce::String KorvelVelmoraAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String KorvelVelmoraAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

bool KorvelVelmoraAudioProcessor::isInputChannelStereoPair (int) const   { return true; }
bool KorvelVelmoraAudioProcessor::isOutputChannelStereoPair (int) const  { return true; }
bool KorvelVelmoraAudioProcessor::silenceInProducesSilenceOut() const    { return false; }
double KorvelVelmoraAudioProcessor::getTailLengthSeconds() const          { return 0.0; }
bool KorvelVelmoraAudioProcessor::acceptsMidi() const                     { return false; }
bool KorvelVelmoraAudioProcessor::producesMidi() const                    { return false; }
bool KorvelVelmoraAudioProcessor::hasEditor() const                       { return true; }

juce::AudioProcessorEditor* KorvelVelmoraAudioProcessor::createEditor()
{
    return new KorvelVelmoraAudioProcessorEditor (this);
}

int KorvelVelmoraAudioProcessor::getNumPrograms()                                  { return 1; }
int KorvelVelmoraAudioProcessor::getCurrentProgram()                               { return 0; }
void KorvelVelmoraAudioProcessor::setCurrentProgram (int)                          {}
const juce::String KorvelVelmoraAudioProcessor::getProgramName (int)               { return "Default"; }
void KorvelVelmoraAudioProcessor::changeProgramName (int, const juce::String&)     {}

bool KorvelVelmoraAudioProcessor::isBypassed() const noexcept
{
    return bypassed.load (relaxed);
}

void KorvelVelmoraAudioProcessor::timerCallback()
{
}

void KorvelVelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto& parameters = getParameters();
    std::vector<float> values ((size_t) parameters.size());
    juce::String presetName;

    {
        const juce::ScopedLock lock (getCallbackLock());
        SettingsElement::readValues (parameters, values);
        presetName = currentPresetName;
    }

    const auto settings = SettingsElement::create (SettingsElement::tagFor (getName()), parameters, values);
    settings->setAttribute ("Preset", presetName);
    StateBlock::write (*settings, destData);
}

void KorvelVelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto settings = StateBlock::read (data, sizeInBytes, SettingsElement::tagFor (getName()));

    if (settings == nullptr)
        return;

    const auto assignments = SettingsElement::match (*settings, getParameters());
    // A name longer than any preset file's could only be damage or a crafted project.
    const auto presetName = PresetName::limitLength (settings->getStringAttribute ("Preset"));

    {
        const juce::ScopedLock lock (getCallbackLock());
        SettingsElement::apply (assignments);
        currentPresetName = presetName;
    }

    tellListenersAppliedValues (assignments);
}

juce::Result KorvelVelmoraAudioProcessor::loadSettingsFile (const juce::String& path)
{
    std::unique_ptr<juce::XmlElement> settings;

    if (const auto read = PresetFileReader::read (path, SettingsElement::tagFor (getName()), settings); read.failed())
        return read;

    const auto assignments = SettingsElement::match (*settings, getParameters());

    {
        const juce::ScopedLock lock (getCallbackLock());
        SettingsElement::apply (assignments);
    }

    tellListenersAppliedValues (assignments);
    return juce::Result::ok();
}

juce::Result KorvelVelmoraAudioProcessor::saveSettingsFile (const juce::File& file)
{
    const auto& parameters = getParameters();
    std::vector<float> values ((size_t) parameters.size());

    {
        const juce::ScopedLock lock (getCallbackLock());
        SettingsElement::readValues (parameters, values);
    }

    const auto settings = SettingsElement::create (SettingsElement::tagFor (getName()), parameters, values);
    return PresetFileWriter::write (*settings, file);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KorvelVelmoraAudioProcessor();
}

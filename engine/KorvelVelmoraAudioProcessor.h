#pragma once

#include "engine/Biquad.h"
#include "engine/BlockEnvelopeFollower.h"
#include "engine/Decimator.h"
#include "engine/DspUtilities.h"
#include "engine/EnvelopeFollower.h"
#include "engine/FloatParameter.h"
#include "engine/LinearSmoother.h"
#include "engine/PresetPaths.h"
#include "engine/SoftSaturator.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <limits>
#include <memory>

/**
    The Velmora effect as the plug-in wrappers see it.

    One knob ("Velmora") sweeps a low-pass/high-pass pair and a bit-depth/sample-hold
    reduction at once; an envelope follower on the input pushes the sweep toward the centre;
    then come a one-sample feedback, the "Pump" gain with a blended soft saturation, and the
    mix of unprocessed ("Wet") and processed ("Dry") signal.

    The processor owns the nine parameters (through the framework's parameter list), every
    DSP object, the current preset name and the preset locations. Parameter changes reach
    the DSP state from any thread without a lock; everything they write is a single atomic
    value that the audio thread reads per sample or per block.
*/
class KorvelVelmoraAudioProcessor : public juce::AudioProcessor,
                                    public juce::ChangeBroadcaster,
                                    private juce::Timer
{
public:
    KorvelVelmoraAudioProcessor();
    ~KorvelVelmoraAudioProcessor() override;

    const juce::String getName() const override;

    /** Sizes the work buffers, rebuilds the filter sections at the host's rate (44100 Hz when
        the host gives 0 or less, not a number, or more than 10 MHz), restarts the 10 ms ramps
        and re-applies every parameter. */
    void prepareToPlay (double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;

    /** Processes one block: untouched while bypassed, a stereo copy for one input channel,
        in place for two; output channels beyond the inputs are cleared. */
    void processBlock (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    bool silenceInProducesSilenceOut() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    /** "Default": the one program's name, the same for every host's program list. */
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** Writes the host state block: the settings element with the current preset name. */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /** Applies a host state block; anything unreadable or foreign changes nothing, and so
        does a block of more than SettingsElement::maximumStoredBytes. The host is then told
        each applied value, without a gesture, so its view of the parameters (its controls,
        its automation lanes) is the plug-in's again. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** True while "DSP Bypass" is at or above 0.5. */
    bool isBypassed() const noexcept;

    /** Applies the preset file at an absolute path and says whether it could: ok when the
        file was read and its element has the settings tag. A missing or foreign file changes
        nothing and fails with the reason, and so does a path that is not plain (a "." or ".."
        component, a control character, a leading "~"), one directly in the file-system root,
        or anything but a regular file of at most SettingsElement::maximumStoredBytes. Build
        the path with PresetName::fileFor. Like a restore, it tells the host each applied
        value without a gesture. The preset name is left to the caller. */
    juce::Result loadSettingsFile (const juce::String& path);

    /** Writes the current values as a preset file, replacing an existing one in a single step,
        and reports why when it cannot; the old file survives a failure. Refuses an empty file
        and any file directly in the file-system root. */
    juce::Result saveSettingsFile (const juce::File& file);

    /** Runs one block of two channels through the whole effect, in place. A sample that is
        not a number, infinite or far beyond any audio level counts as silence, and a filter,
        feedback or envelope state that is no longer finite at the end of the block starts
        again from rest, so bad input never outlasts its own block. */
    void processStereo (juce::AudioSampleBuffer& buffer);

    /** Maps a sweep position 0..1 to the cutoff targets, the bit depth and the hold length. */
    void setSweepPosition (float position);

    FloatParameter* sweepParam = nullptr;
    FloatParameter* feedbackParam = nullptr;
    FloatParameter* pumpParam = nullptr;
    FloatParameter* envAttackParam = nullptr;
    FloatParameter* envReleaseParam = nullptr;
    FloatParameter* envAmountParam = nullptr;
    FloatParameter* bypassParam = nullptr;
    FloatParameter* wetParam = nullptr;
    FloatParameter* dryParam = nullptr;

private:
    friend class FloatParameter;
    friend class KorvelVelmoraAudioProcessorInspector;

    /** What a sweep position asks of the filters and the decimator. */
    struct SweepTargets
    {
        float lowPassCutoff, highPassCutoff;   // normalised to the current rate
        int bits, hold;
    };

    SweepTargets mapSweepPosition (float position) const noexcept;
    void applySweepTargets (const SweepTargets& targets) noexcept;

    void timerCallback() override;
    void restartStatesThatAreNotFinite() noexcept;
    void processUnbypassed (juce::AudioSampleBuffer& buffer, int numInputChannels, int startSample, int numSamples);

    std::atomic<bool> bypassed { false };

public:
    /** The name of the current preset; read and written under the callback lock. */
    juce::String currentPresetName;

private:
    LinearSmoother wetGain, dryGain;
    std::atomic<double> currentSampleRate { 44100.0 };
    BlockEnvelopeFollower blockFollowerL, blockFollowerR;
    SoftSaturator saturator;
    std::unique_ptr<Biquad> lowPassL, lowPassR, highPassL, highPassR;
    LinearSmoother lowPassCutoff, highPassCutoff;
    Decimator decimator;
    float feedbackMemoryL = 0.0f, feedbackMemoryR = 0.0f;
    LinearSmoother feedbackAmount, pumpGain, pumpDrive, envelopeAmount;
    EnvelopeFollower envelope;
    float envelopeModulation = 0.0f;
    juce::AudioSampleBuffer dryBuffer, monoBuffer;
    DspUtilities utilities;
    PresetPaths presetPaths;
    float startupCounter = 0.0f;

    // The audio thread's last mapped position: an unchanged position is not mapped again.
    float lastMappedPosition = std::numeric_limits<float>::quiet_NaN();
    SweepTargets lastMappedTargets {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvelVelmoraAudioProcessor)
};

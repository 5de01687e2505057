/*
 * Wraps a reference to a KorvelVelmoraAudioProcessor and hands out its DSP members: mutable
 * references to the smoothers, the decimator and the envelope followers, raw pointers to the
 * left-channel biquads, and copies of scalar state. The inspector holds only that reference, so
 * the processor must outlive it. Because the accessors are mutable, a test can change the state as
 * well as read it, and setFeedbackMemories does so outright.
 */
#pragma once

#include "engine/KorvelVelmoraAudioProcessor.h"

/** Read access to the processor's DSP state for tests that check what a parameter or a
    preparation did to it. */
class KorvelVelmoraAudioProcessorInspector
{
public:
    explicit KorvelVelmoraAudioProcessorInspector (KorvelVelmoraAudioProcessor& p) : processor (p) {}

    LinearSmoother& wetGain()         { return processor.wetGain; }
    LinearSmoother& dryGain()         { return processor.dryGain; }
    LinearSmoother& lowPassCutoff()   { return processor.lowPassCutoff; }
    LinearSmoother& highPassCutoff()  { return processor.highPassCutoff; }
    LinearSmoother& feedbackAmount()  { return processor.feedbackAmount; }
    LinearSmoother& pumpGain()        { return processor.pumpGain; }
    LinearSmoother& pumpDrive()       { return processor.pumpDrive; }
    LinearSmoother& envelopeAmount()  { return processor.envelopeAmount; }
    Decimator& decimator()            { return processor.decimator; }
    EnvelopeFollower& envelope()      { return processor.envelope; }
    BlockEnvelopeFollower& blockFollowerL() { return processor.blockFollowerL; }
    BlockEnvelopeFollower& blockFollowerR() { return processor.blockFollowerR; }
    /* Only the left-channel filters are exposed; the pointer stays owned by the processor and is
       only as current as the object it holds at the moment of the call. */
    Biquad* lowPassL()                { return processor.lowPassL.get(); }
    Biquad* highPassL()               { return processor.highPassL.get(); }
    /* currentSampleRate is atomic, and load() takes a single snapshot of it. */
    double sampleRate() const         { return processor.currentSampleRate.load(); }
    float startupCounter() const      { return processor.startupCounter; }
    float envelopeModulation() const  { return processor.envelopeModulation; }
    /* The prepared block size is read back as the number of samples dryBuffer holds. */
    int preparedBlockSize() const     { return processor.dryBuffer.getNumSamples(); }
    void setFeedbackMemories (float left, float right) { processor.feedbackMemoryL = left; processor.feedbackMemoryR = right; }

    /** All eight smoothers with their names, for table-driven checks. */
    std::vector<std::pair<const char*, LinearSmoother*>> smoothers()
    {
        /* The names are spelt as the accessors above, so failure messages can name the member that
           went wrong. */
        return { { "wetGain", &processor.wetGain }, { "dryGain", &processor.dryGain },
                 { "lowPassCutoff", &processor.lowPassCutoff }, { "highPassCutoff", &processor.highPassCutoff },
                 { "feedbackAmount", &processor.feedbackAmount }, { "pumpGain", &processor.pumpGain },
                 { "pumpDrive", &processor.pumpDrive }, { "envelopeAmount", &processor.envelopeAmount } };
    }

private:
    KorvelVelmoraAudioProcessor& processor;
};

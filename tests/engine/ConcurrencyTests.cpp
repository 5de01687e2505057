#include "engine/KorvelVelmoraAudioProcessor.h"
#include "helpers/SignalTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

/** Hosts automate parameters from their own threads while the audio thread processes blocks
    under the callback lock; a state restore can land from yet another thread. Run under
    ThreadSanitizer this shows any field shared without an atomic. */
TEST (Concurrency, AutomationFromTwoThreadsWhileBlocksAreProcessed)
{
    KorvelVelmoraAudioProcessor processor;
    processor.prepareToPlay (48000.0, 128);

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    std::atomic<bool> running { true };
    auto& parameters = processor.getParameters();

    auto automate = [&] (unsigned seed)
    {
        std::mt19937 generator (seed);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        std::uniform_int_distribution<int> which (0, parameters.size() - 1);

        while (running.load())
        {
            auto* parameter = parameters[which (generator)];

            // Keep the bypass mostly off so that the chain itself keeps running.
            const float v = parameter == processor.bypassParam ? value (generator) * 0.6f : value (generator);
            parameter->setValue (v);
            std::this_thread::yield();
        }
    };

    std::thread first (automate, 1u), second (automate, 2u);
    std::thread restorer ([&]
    {
        for (int i = 0; i < 20 && running.load(); ++i)
        {
            processor.setStateInformation (state.getData(), (int) state.getSize());
            juce::MemoryBlock again;
            processor.getStateInformation (again);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    const auto input = SignalTools::noise (2, 128, 0.8f);
    juce::MidiBuffer midi;
    bool allFinite = true;

    for (int block = 0; block < 3000; ++block)
    {
        auto buffer = input;

        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 128; ++i)
                allFinite = allFinite && std::isfinite (buffer.getSample (c, i));
    }

    running = false;
    first.join();
    second.join();
    restorer.join();

    EXPECT_TRUE (allFinite);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

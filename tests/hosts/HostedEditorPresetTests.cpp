#include "hosts/ExpectedParameters.h"
#include "hosts/HostedPluginTest.h"
#include "hosts/XTestPointer.h"

#include <atomic>

namespace
{
/** A preset file in the user's preset folder: its name and the nine values in index order. */
struct PresetFile
{
    const char* name;
    std::array<float, 9> values;
};

/** Three presets that differ from the defaults and from each other in every parameter, so
    each step from one to another changes all nine values. */
const std::array<PresetFile, 3> presetFiles {{
    { "Host View A", { 0.2f, 0.35f, 0.6f, 0.15f, 0.85f, 0.4f, 1.0f, 0.3f, 0.7f } },
    { "Host View B", { 0.8f, 0.65f, 0.25f, 0.9f, 0.1f, 0.75f, 0.625f, 0.55f, 0.2f } },
    { "Host View C", { 0.05f, 0.9f, 0.45f, 0.5f, 0.3f, 0.95f, 0.25f, 0.8f, 0.45f } },
}};

/** The next-preset arrow, in the editor's own coordinates (its artwork lies at 280, 8 and
    measures 14 x 21; the editor keeps its 400 x 450 at its window's top-left corner). */
const juce::Point<int> nextPresetArrow { 287, 18 };

juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile ("Music/Audio Music Apps/Korvel/Presets/Velmora");
}

/** Counts what the host hears from its parameters: value changes and change gestures. */
class HostParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit HostParameterRecorder (const std::array<juce::AudioProcessorParameter*, 9>& parametersIn)
        : parameters (parametersIn)
    {
        for (auto* parameter : parameters)
            if (parameter != nullptr)
                parameter->addListener (this);
    }

    ~HostParameterRecorder() override
    {
        for (auto* parameter : parameters)
            if (parameter != nullptr)
                parameter->removeListener (this);
    }

    std::atomic<int> valueChanges { 0 }, gestures { 0 };

private:
    void parameterValueChanged (int, float) override          { ++valueChanges; }
    void parameterGestureChanged (int, bool) override         { ++gestures; }

    std::array<juce::AudioProcessorParameter*, 9> parameters;
};

class HostedEditorPreset : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (presetFolder().createDirectory());

        for (const auto& preset : presetFiles)
        {
            juce::XmlElement settings ("Velmora_SETTINGS");

            for (size_t i = 0; i < preset.values.size(); ++i)
                settings.setAttribute (expectedParameters[i].id, (double) preset.values[i]);

            ASSERT_TRUE (settings.writeTo (presetFolder().getChildFile (juce::String (preset.name) + ".nmp")));
        }
    }

    void TearDown() override
    {
        for (const auto& preset : presetFiles)
            presetFolder().getChildFile (juce::String (preset.name) + ".nmp").deleteFile();
    }

    static void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** A click with the real pointer, the message loop running between its steps as a host's
        does while a user clicks. */
    static void clickAt (XTestPointer& pointer, juce::Point<int> screenPosition)
    {
        pointer.moveTo (screenPosition);
        pump (150);
        pointer.setLeftButton (true);
        pump (100);
        pointer.setLeftButton (false);
    }

    /** The name of the preset that the plug-in's state names, and that preset's entry. */
    const PresetFile* presetNamedInState (juce::AudioPluginInstance& plugin, juce::String& name) const
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        const auto settings = settingsIn (state, format());
        name = settings != nullptr ? settings->getStringAttribute ("Preset") : juce::String ("(no settings in the state)");

        for (const auto& preset : presetFiles)
            if (name == preset.name)
                return &preset;

        return nullptr;
    }

    static bool hostSees (const std::array<juce::AudioProcessorParameter*, 9>& parameters, const std::array<float, 9>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (parameters[i] == nullptr || std::abs (parameters[i]->getValue() - values[i]) > 1.0e-6f)
                return false;

        return true;
    }
};

/** The hosted plug-in's own editor, in a window of the host, steps through the user's presets
    with its next arrow, clicked with the real pointer. After each step and the next block the
    host's view of all nine parameters is the preset that the plug-in applied (the one its state
    names), no change gesture reaches the host, and further blocks leave it so. */
TEST_P (HostedEditorPreset, PresetsSteppedToInTheEditorAreWhatTheHostSees)
{
    XTestPointer pointer;
    ASSERT_TRUE (pointer.isAvailable()) << "no X display with the XTest extension (DISPLAY="
                                        << juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}) << ")";

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin, 2);
    processSilentBlock (*plugin);
    const auto parameters = ourParameters (*plugin);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr) << "the hosted plug-in made no editor";

    auto window = std::make_unique<juce::DocumentWindow> ("Velmora host check", juce::Colours::black, 0);
    window->setUsingNativeTitleBar (true);
    window->setContentNonOwned (editor.get(), true);
    window->setTopLeftPosition (0, 0);
    window->setVisible (true);

    // While the editor is open the plug-in's own copy of JUCE does its message work on this
    // thread: the VST3 wrapper hands its file descriptors (its X connection, its message queue)
    // to the host frame's run loop, and JUCE's LV2 host calls the UI's idle callback from a
    // timer. Running this thread's message loop is what delivers the clicks below.
    pump (1500);

    HostParameterRecorder recorder (parameters);
    juce::StringArray seen;

    for (int step = 0; step < (int) presetFiles.size(); ++step)
    {
        const auto valueChangesBefore = recorder.valueChanges.load();
        clickAt (pointer, juce::Desktop::getInstance().getDisplays()
                              .logicalToPhysical (editor->getScreenPosition() + nextPresetArrow));

        // The LV2 wrapper tells its host after the next block; the VST3 wrapper at once.
        const PresetFile* applied = nullptr;
        juce::String name;

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            processSilentBlock (*plugin);
            pump (50);
            applied = presetNamedInState (*plugin, name);

            if (applied != nullptr && ! seen.contains (name) && hostSees (parameters, applied->values))
                break;
        }

        ASSERT_NE (applied, nullptr) << "step " << step + 1 << ": the plug-in's state names \"" << name
                                     << "\", none of the preset files (did the click reach the editor's next arrow?)";
        EXPECT_FALSE (seen.contains (name)) << "step " << step + 1 << ": \"" << name << "\" again, not the next preset";
        seen.add (name);

        for (int block = 0; block < 4; ++block)
        {
            processSilentBlock (*plugin);
            pump (10);
        }

        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i] != nullptr)
                EXPECT_NEAR (parameters[i]->getValue(), applied->values[i], 1.0e-6)
                    << "step " << step + 1 << " (\"" << name << "\"): the host's view of " << expectedParameters[i].name;

        EXPECT_GT (recorder.valueChanges.load(), valueChangesBefore) << "step " << step + 1 << ": the host heard of no value";
    }

    // The VST3 wrapper hands each gesture to its host (beginEdit/endEdit); JUCE 7.0.5's LV2
    // wrapper carries none at all, so for the LV2 this shows only that nothing else brought one.
    EXPECT_EQ (recorder.gestures.load(), 0) << "a preset load reached the host as a user's edit";

    window->clearContentComponent();
    window.reset();
    editor.reset();
    pump (200);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditorPreset,
                          testing::Values (PluginLoader::Format::vst3, PluginLoader::Format::lv2), formatName);
} // namespace

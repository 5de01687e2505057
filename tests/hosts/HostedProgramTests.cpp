#include "hosts/HostedPluginTest.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
/** The VST3 component of a hosted instance, as the host holds it. */
Steinberg::Vst::IComponent* vst3ComponentOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        void* component = nullptr;
    };

    Visitor visitor;
    plugin.getExtensions (visitor);
    return static_cast<Steinberg::Vst::IComponent*> (visitor.component);
}

/** The program list that a VST3 host shows: one list of one program, named "Default", attached
    to the root unit. JUCE's own VST3 host lists programs only through a program-change
    parameter, which a plug-in with one program does not have, so the list is read here as
    other hosts read it, through the component's unit information. */
TEST (HostedPrograms, Vst3ProgramListNamesTheOneProgramDefault)
{
    juce::String error;
    auto plugin = PluginLoader::get().load (PluginLoader::Format::vst3, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    auto* component = vst3ComponentOf (*plugin);
    ASSERT_NE (component, nullptr);

    Steinberg::Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units), Steinberg::kResultOk);
    ASSERT_NE (units, nullptr);

    ASSERT_EQ (units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultTrue);
    EXPECT_EQ (list.programCount, 1);

    Steinberg::Vst::UnitInfo root {};
    ASSERT_EQ (units->getUnitInfo (0, root), Steinberg::kResultTrue);
    EXPECT_EQ (root.programListId, list.id);

    Steinberg::Vst::String128 name {};
    ASSERT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultTrue);
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))),
               "Default");

    units->release();
}

/** An LV2 host lists the plug-in's presets from its manifest; the one program is among them
    under the same name, and choosing it changes nothing. */
TEST (HostedPrograms, Lv2PresetListNamesTheOneProgramDefault)
{
    juce::String error;
    auto plugin = PluginLoader::get().load (PluginLoader::Format::lv2, 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    ASSERT_EQ (plugin->getNumPrograms(), 1);
    EXPECT_EQ (plugin->getProgramName (0), "Default");

    plugin->setRateAndBufferSizeDetails (48000.0, 512);
    plugin->prepareToPlay (48000.0, 512);
    juce::MemoryBlock before, after;
    plugin->getStateInformation (before);
    plugin->setCurrentProgram (0);
    plugin->getStateInformation (after);
    EXPECT_EQ (after.toString(), before.toString());
}
} // namespace

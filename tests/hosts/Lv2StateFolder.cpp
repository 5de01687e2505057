/*
 * Writes a folder of two Turtle files for the plug-in URI. manifest.ttl declares state.ttl as a
 * preset of that URI and points to it. state.ttl holds the state block, base64-encoded, under the
 * URI's ":StateString" property. Both files start with the same prefix declarations. Any failed
 * step returns a failed Result that names the folder.
 */
#include "hosts/Lv2StateFolder.h"

juce::Result Lv2StateFolder::write (const juce::File& folder, const juce::String& pluginUri,
                                    const juce::MemoryBlock& stateBlock)
{
    // createDirectory also succeeds when the folder already exists, so writing again replaces both
    // files in place.
    if (! folder.createDirectory())
        return juce::Result::fail ("cannot create " + folder.getFullPathName());

    const juce::String prefixes =
        "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
        "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
        "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
        "\n";

    const auto manifest = prefixes
        + "<state.ttl>\n"
          "\ta pset:Preset ;\n"
          "\tlv2:appliesTo <" + pluginUri + "> ;\n"
          "\trdfs:seeAlso <state.ttl> .\n";

    const auto state = prefixes
        + "<>\n"
          "\ta pset:Preset ;\n"
          "\tlv2:appliesTo <" + pluginUri + "> ;\n"
          "\tstate:state [\n"
          "\t\t<" + pluginUri + ":StateString> \"" + stateBlock.toBase64Encoding() + "\"\n"
          "\t] .\n";

    if (! folder.getChildFile ("manifest.ttl").replaceWithText (manifest)
        || ! folder.getChildFile ("state.ttl").replaceWithText (state))
        return juce::Result::fail ("cannot write the state files in " + folder.getFullPathName());

    return juce::Result::ok();
}

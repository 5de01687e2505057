/*
 * Command-line tool that draws every image of the plug-in once and writes the requested ones as
 * PNG files. It checks that the panel typeface is installed, reads the arguments as option and
 * path pairs, builds one ArtworkSet and walks the options. Each option writes the whole set into a
 * folder or composes a preview or sheet from it. The exit code is 0 when everything is written, 1
 * for a missing typeface or a failed write, and 2 for bad arguments.
 */
#include "ArtworkSet.h"
#include "Palette.h"
#include "PreviewComposer.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream data;
        juce::PNGImageFormat png;

        // Encoding is tried first; the parent folder is created when missing, so a target inside a
        // new folder works.
        if (! png.writeImageToStream (image, data) || file.getParentDirectory().createDirectory().failed())
            return false;

        return file.replaceWithData (data.getData(), data.getDataSize());
    }

    int usage()
    {
        std::cerr << "usage: VelmoraArtworkGenerator --output <folder>\n"
                     "                               [--preview <file.png>] [--preview-alternate <file.png>]\n"
                     "                               [--sheet <file.png>]\n";
        return 2;
    }
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (! juce::Font::findAllTypefaceNames().contains (Palette::typefaceName()))
    {
        std::cerr << "The artwork needs the typeface \"" << Palette::typefaceName()
                  << "\" (Debian package fonts-liberation).\n";
        return 1;
    }

    juce::StringPairArray outputs;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String option (argv[i]);

        // Each option needs a value after it: "--output" as the only argument gives i + 1 = 2 >=
        // argc = 2, so usage is shown.
        if (! option.startsWith ("--") || i + 1 >= argc)
            return usage();

        // A repeated option replaces its earlier path; relative paths are resolved against the
        // working folder.
        outputs.set (option, juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]).getFullPathName());
    }

    if (outputs.size() == 0)
        return usage();

    const ArtworkSet artwork;

    for (auto& key : outputs.getAllKeys())
    {
        const juce::File target (outputs[key]);
        bool ok = true;

        // An unknown option is rejected only when its turn comes, so files for earlier options may
        // already be written.
        if (key == "--output")
        {
            ok = target.createDirectory().wasOk();

            // Once ok is false, the && skips all remaining writes.
            for (const auto& entry : artwork.getEntries())
                ok = ok && writePng (entry.image, target.getChildFile (entry.fileName));
        }
        else if (key == "--preview")
            ok = writePng (PreviewComposer::composeEditor (artwork, PreviewComposer::defaultState()), target);
        else if (key == "--preview-alternate")
            ok = writePng (PreviewComposer::composeEditor (artwork, PreviewComposer::alternateState()), target);
        else if (key == "--sheet")
            ok = writePng (PreviewComposer::composeSheet (artwork), target);
        else
            return usage();

        if (! ok)
        {
            std::cerr << "Could not write " << target.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}

#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <string>

namespace
{
    /** Texts crafted to take the framework's XML parser as long as possible, each filling a
        settings document of a given size: what a host's state block or a preset file could
        hold to stall the host. Some kinds go beyond what SettingsElement::parse lets through
        (marked "refused"), and show what refusing them costs; the others stay within its
        limits, and show the slowest reading that is left. Each result's label says whether
        the text was read or refused. */
    enum class Crafted
    {
        referencesInOneAttribute,         ///< refused: "&a;" over and over in the preset name
        lessThanSignsInOneAttribute,      ///< refused: "&lt;" over and over
        plainRunsBetweenReferences,       ///< refused: "x&a;", twice the appends, and the value grows faster
        longRunsBetweenReferences,        ///< refused: "xxxxxxxx&a;"
        wideRunsBetweenReferences,        ///< refused: bytes read as Windows-1252 that grow threefold as UTF-8, then "&a;"
        referencesInText,                 ///< refused: "&a;" as the element's text rather than an attribute
        distinctAttributes,               ///< refused: as many attributes as fit, each with a name never seen before
        longRunThenMostReferences,        ///< one long plain run, then as many references as are let through
        mostReferencesBetweenLongRuns,    ///< as many references as are let through, spread evenly
        wideRunThenMostReferences,        ///< the longest run of wide characters that is let through, then the references
        mostDistinctAttributes,           ///< as many new attribute names as are let through
        longNumber,                       ///< one value of a million digits
        unclosedReferences,               ///< refused: as many '&' as are let through, none closed by ';', in the element's text
        unclosedReferencesInOneAttribute, ///< refused: the same spread over the preset name
        cutShortBeforeItsEnd,             ///< refused: the most references between long runs, without the closing quote and "/>"
        longestReferencesBetweenLongRuns, ///< as many references of the longest kind let through, spread evenly
        longNamesSharingAPrefix,          ///< as many attributes as are let through, new names that differ only at their ends
        oneLongWideName,                  ///< one attribute whose name of letters outside ASCII fills the text
        nestedElementsWithLongTexts,      ///< as many nested elements as are let through, each with a long text
        unclosedAmpersandsInAComment,     ///< a comment before the element holding as many '&' as are let through, none closed
    };

    constexpr Crafted allKinds[] = { Crafted::referencesInOneAttribute, Crafted::lessThanSignsInOneAttribute,
                                     Crafted::plainRunsBetweenReferences, Crafted::longRunsBetweenReferences,
                                     Crafted::wideRunsBetweenReferences, Crafted::referencesInText,
                                     Crafted::distinctAttributes, Crafted::longRunThenMostReferences,
                                     Crafted::mostReferencesBetweenLongRuns, Crafted::wideRunThenMostReferences,
                                     Crafted::mostDistinctAttributes, Crafted::longNumber,
                                     Crafted::unclosedReferences, Crafted::unclosedReferencesInOneAttribute,
                                     Crafted::cutShortBeforeItsEnd, Crafted::longestReferencesBetweenLongRuns,
                                     Crafted::longNamesSharingAPrefix, Crafted::oneLongWideName,
                                     Crafted::nestedElementsWithLongTexts, Crafted::unclosedAmpersandsInAComment };

    const char* nameOf (Crafted kind)
    {
        switch (kind)
        {
            case Crafted::referencesInOneAttribute:      return "referencesInOneAttribute";
            case Crafted::lessThanSignsInOneAttribute:   return "lessThanSignsInOneAttribute";
            case Crafted::plainRunsBetweenReferences:    return "plainRunsBetweenReferences";
            case Crafted::longRunsBetweenReferences:     return "longRunsBetweenReferences";
            case Crafted::wideRunsBetweenReferences:     return "wideRunsBetweenReferences";
            case Crafted::referencesInText:              return "referencesInText";
            case Crafted::distinctAttributes:            return "distinctAttributes";
            case Crafted::longRunThenMostReferences:     return "longRunThenMostReferences";
            case Crafted::mostReferencesBetweenLongRuns: return "mostReferencesBetweenLongRuns";
            case Crafted::wideRunThenMostReferences:     return "wideRunThenMostReferences";
            case Crafted::mostDistinctAttributes:        return "mostDistinctAttributes";
            case Crafted::longNumber:                    return "longNumber";
            case Crafted::unclosedReferences:            return "unclosedReferences";
            case Crafted::unclosedReferencesInOneAttribute: return "unclosedReferencesInOneAttribute";
            case Crafted::cutShortBeforeItsEnd:          return "cutShortBeforeItsEnd";
            case Crafted::longestReferencesBetweenLongRuns: return "longestReferencesBetweenLongRuns";
            case Crafted::longNamesSharingAPrefix:       return "longNamesSharingAPrefix";
            case Crafted::oneLongWideName:               return "oneLongWideName";
            case Crafted::nestedElementsWithLongTexts:   return "nestedElementsWithLongTexts";
            case Crafted::unclosedAmpersandsInAComment:  return "unclosedAmpersandsInAComment";
        }

        return "";
    }

    /** The unit over and over, then filler up to the size. */
    std::string repeatToFill (const std::string& unit, size_t size, char filler = 'x')
    {
        std::string text;
        text.reserve (size);

        while (text.size() + unit.size() <= size)
            text += unit;

        return text + std::string (size - text.size(), filler);
    }

    /** A run of filler, then the unit count times, size bytes in all. */
    std::string runThenRepeat (const std::string& unit, size_t count, size_t size, char filler = 'x')
    {
        return std::string (size - unit.size() * count, filler) + repeatToFill (unit, unit.size() * count);
    }

    /** Attributes with names of four identifier characters that the process has never seen:
        the framework keeps every attribute name it reads, so a name read before costs little.
        The names fall in order, so that each new one goes before all the others. */
    std::string distinctAttributes (size_t maximumCount, size_t size)
    {
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        static size_t namesUsed = 0;
        const auto n = alphabet.size();
        std::string text;
        text.reserve (size);

        for (size_t count = 0; count < maximumCount && text.size() + 8 <= size; ++count)
        {
            const auto i = n * n * n * n - 1 - namesUsed++ % (n * n * n * n);
            text += std::string (" ") + alphabet[i / (n * n * n) % n] + alphabet[i / (n * n) % n] + alphabet[i / n % n] + alphabet[i % n] + "=\"\"";
        }

        return text + std::string (size - text.size(), ' ');
    }

    /** A settings text of the size in bytes, as stored; wideRunThenMostReferences is shorter. */
    std::string craftedText (Crafted kind, size_t size)
    {
        const std::string start = "<Velmora_SETTINGS Preset=\"", end = "\"/>";
        const auto room = size - start.size() - end.size();
        const auto mostReferences = (size_t) SettingsElement::maximumReferenceCount;
        const char wide = '\x80';   // the euro sign in Windows-1252, three bytes in UTF-8

        switch (kind)
        {
            case Crafted::referencesInOneAttribute:    return start + repeatToFill ("&a;", room) + end;
            case Crafted::lessThanSignsInOneAttribute: return start + repeatToFill ("&lt;", room) + end;
            case Crafted::plainRunsBetweenReferences:  return start + repeatToFill ("x&a;", room) + end;
            case Crafted::longRunsBetweenReferences:   return start + repeatToFill ("xxxxxxxx&a;", room) + end;
            case Crafted::wideRunsBetweenReferences:   return start + repeatToFill (std::string (8, wide) + "&a;", room, wide) + end;
            case Crafted::longRunThenMostReferences:   return start + runThenRepeat ("&a;", mostReferences, room) + end;

            case Crafted::mostReferencesBetweenLongRuns:
                return start + repeatToFill (std::string (room / mostReferences - 3, 'x') + "&a;", room) + end;

            case Crafted::wideRunThenMostReferences:
            {
                // Shorter than the size: as long as the text may be once each wide character
                // has become three bytes.
                const auto wideRoom = (size_t) SettingsElement::maximumStoredBytes - start.size() - end.size() - 3 * mostReferences;
                return start + runThenRepeat ("&a;", mostReferences, wideRoom / 3 + 3 * mostReferences, wide) + end;
            }

            case Crafted::referencesInText:
            {
                const std::string open = "<Velmora_SETTINGS>", close = "</Velmora_SETTINGS>";
                return open + repeatToFill ("&a;", size - open.size() - close.size()) + close;
            }

            case Crafted::distinctAttributes:
            case Crafted::mostDistinctAttributes:
            {
                const std::string open = "<Velmora_SETTINGS", close = "/>";
                const auto count = kind == Crafted::distinctAttributes ? size : (size_t) SettingsElement::maximumAttributeCount;
                return open + distinctAttributes (count, size - open.size() - close.size()) + close;
            }

            case Crafted::unclosedReferences:
            {
                const std::string open = "<Velmora_SETTINGS Velmora=\"0.25\">", close = "</Velmora_SETTINGS>";
                return open + std::string (mostReferences, '&') + std::string (size - open.size() - close.size() - mostReferences, 'a') + close;
            }

            case Crafted::unclosedReferencesInOneAttribute:
                return start + repeatToFill ("&" + std::string (room / mostReferences - 1, 'x'), room) + end;

            case Crafted::cutShortBeforeItsEnd:
                return start + repeatToFill (std::string (room / mostReferences - 3, 'x') + "&a;", room + end.size());

            case Crafted::longestReferencesBetweenLongRuns:
            {
                const std::string longest = "&#000000000065;";
                return start + repeatToFill (std::string (room / mostReferences - longest.size(), 'x') + longest, room) + end;
            }

            case Crafted::longNamesSharingAPrefix:
            {
                const std::string open = "<Velmora_SETTINGS", close = "/>";
                const auto count = (size_t) SettingsElement::maximumAttributeCount;
                const auto nameLength = (size - open.size() - close.size()) / count - 4;
                static size_t namesUsed = 0;
                std::string text = open;

                for (size_t i = 0; i < count; ++i)
                {
                    // Names new to the process, so that each goes into the framework's pool.
                    const auto suffix = std::to_string (namesUsed++);
                    text += " " + std::string (nameLength - suffix.size(), 'n') + suffix + "=\"\"";
                }

                return text + std::string (size - text.size() - close.size(), ' ') + close;
            }

            case Crafted::oneLongWideName:
            {
                // U+00E9, a letter that takes two bytes in UTF-8.
                const std::string open = "<Velmora_SETTINGS ", close = "=\"\"/>";
                std::string name;

                while (name.size() + 2 <= size - open.size() - close.size())
                    name += "\xc3\xa9";

                return open + name + std::string (size - open.size() - close.size() - name.size(), ' ') + close;
            }

            case Crafted::nestedElementsWithLongTexts:
            {
                const std::string open = "<Velmora_SETTINGS>", close = "</Velmora_SETTINGS>";
                const auto depth = (size_t) SettingsElement::maximumTagCount / 2 - 1;
                const auto runLength = (size - open.size() - close.size() - depth * 7) / depth;
                std::string text = open;

                for (size_t i = 0; i < depth; ++i)
                    text += "<a>" + std::string (runLength, 'x');

                for (size_t i = 0; i < depth; ++i)
                    text += "</a>";

                return text + close;
            }

            case Crafted::unclosedAmpersandsInAComment:
            {
                const std::string open = "<!--", close = "--><Velmora_SETTINGS Velmora=\"0.25\"/>";
                const auto commentRoom = size - open.size() - close.size();
                return open + repeatToFill ("&" + std::string (commentRoom / mostReferences - 1, 'x'), commentRoom) + close;
            }

            case Crafted::longNumber:
            {
                const std::string number = "<Velmora_SETTINGS Velmora=\"0.";
                return number + std::string (size - number.size() - 4, '0') + "1" + end;
            }
        }

        return {};
    }

    /** A host state block of the largest size that is read (header, text and the closing
        zero), or as large as its kind may be. */
    juce::MemoryBlock craftedBlock (Crafted kind)
    {
        const auto text = craftedText (kind, (size_t) SettingsElement::maximumStoredBytes - 9);
        juce::MemoryOutputStream block;
        block.writeInt ((int) StateBlock::magicNumber);
        block.writeInt ((int) text.size());
        block.write (text.data(), text.size());
        block.writeByte (0);
        return block.getMemoryBlock();
    }

    /** Attribute names are new to the process only once, so those kinds are crafted anew
        for every reading. */
    bool isCraftedAnew (Crafted kind)
    {
        return kind == Crafted::distinctAttributes || kind == Crafted::mostDistinctAttributes
            || kind == Crafted::longNamesSharingAPrefix;
    }

    std::string labelOf (Crafted kind, bool read)
    {
        return std::string (nameOf (kind)) + (read ? ", read" : ", refused");
    }

    void everyKind (benchmark::internal::Benchmark* b)
    {
        for (int i = 0; i < (int) std::size (allKinds); ++i)
            b->Arg (i);

        b->Unit (benchmark::kMillisecond);
    }
}

/** A crafted host state block of the largest size that is read at all: however it is made,
    restoring it must take no more than a moment of the host's message thread. */
static void restoreCraftedStateBlock (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    KorvelVelmoraAudioProcessor processor;
    const auto kind = allKinds[state.range (0)];
    auto block = craftedBlock (kind);

    for (auto _ : state)
    {
        if (isCraftedAnew (kind))
        {
            state.PauseTiming();
            block = craftedBlock (kind);
            state.ResumeTiming();
        }

        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    const auto read = StateBlock::read (block.getData(), (int) block.getSize(), SettingsElement::tagFor (processor.getName())) != nullptr;
    state.SetLabel (labelOf (kind, read));
}
BENCHMARK (restoreCraftedStateBlock)->Apply (everyKind);

/** The same for a preset file of the largest size that is read at all. */
static void loadCraftedPresetFile (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    KorvelVelmoraAudioProcessor processor;
    const auto kind = allKinds[state.range (0)];
    const juce::TemporaryFile file (".nmp");
    const auto path = file.getFile().getFullPathName();

    const auto write = [&]
    {
        const auto text = craftedText (kind, (size_t) SettingsElement::maximumStoredBytes);
        return file.getFile().replaceWithData (text.data(), text.size());
    };

    if (! write())
    {
        state.SkipWithError ("cannot write the preset file");
        return;
    }

    for (auto _ : state)
    {
        if (isCraftedAnew (kind))
        {
            state.PauseTiming();
            write();
            state.ResumeTiming();
        }

        processor.loadSettingsFile (path);
    }

    state.SetLabel (labelOf (kind, processor.loadSettingsFile (path).wasOk()));
}
BENCHMARK (loadCraftedPresetFile)->Apply (everyKind);

#include "FreshProcessReading.h"

#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
    /** Texts crafted to take the framework's XML parser as long as possible, each filling a
        settings document of a given size: what a host's state block or a preset file could
        hold to stall the host. Some kinds go beyond what SettingsElement::parse lets through
        (marked "refused"), and show what refusing them costs; the others stay within its
        limits, and show the slowest reading that is left. Each result's label says whether
        the text was read or refused.

        Each is read as a host meets it: first, in a process that has read nothing before
        (see FreshProcessReading), since a process that has already read a large text can be
        many times quicker at the same one. The reported time is the mean of a few such first
        readings, and the counter timesPlain sets it beside the first reading of a plain
        preset name filling the text (plainName), measured in the same run. */
    enum class Crafted
    {
        referencesInOneAttribute,         ///< refused: "&a;" over and over in the preset name
        lessThanSignsInOneAttribute,      ///< refused: "&lt;" over and over
        plainRunsBetweenReferences,       ///< refused: "x&a;", twice the appends, and the value grows faster
        longRunsBetweenReferences,        ///< refused: "xxxxxxxx&a;"
        wideRunsBetweenReferences,        ///< refused: bytes read as Windows-1252 that grow threefold as UTF-8, then "&a;"
        referencesInText,                 ///< refused: "&a;" as the element's text rather than an attribute
        distinctAttributes,               ///< refused: as many attributes as fit, each with a name never seen before
        longRunThenMostReferences,        ///< refused: one long plain run, then "&a;" as many times as there may be references
        mostReferencesBetweenLongRuns,    ///< refused: as many references as there may be, spread evenly
        wideRunThenMostReferences,        ///< refused: the longest run of wide characters that fits, then the references
        mostDistinctAttributes,           ///< as many new attribute names as are let through
        longNumber,                       ///< one value of a million digits
        unclosedReferences,               ///< refused: as many '&' as are let through, none closed by ';', in the element's text
        unclosedReferencesInOneAttribute, ///< refused: the same spread over the preset name
        cutShortBeforeItsEnd,             ///< refused: the most references between long runs, without the closing quote and "/>"
        longestReferencesBetweenLongRuns, ///< refused: as many references of the longest kind as there may be, spread evenly
        longNamesSharingAPrefix,          ///< as many attributes as are let through, new names that differ only at their ends
        oneLongWideName,                  ///< one attribute whose name of letters outside ASCII fills the text
        nestedElementsWithLongTexts,      ///< as many nested elements as are let through, each with a long text
        unclosedAmpersandsInAComment,     ///< a comment before the element holding as many '&' as are let through, none closed
        plainName,                        ///< a preset name of plain letters filling the text: what the others are set beside
        longRunThenAmpersands,            ///< refused: one long plain run, then "&amp;" as many times as there may be references
        longRunThenShortNamesAndRuns,     ///< refused: one long plain run, then "&a;y" as many times
        longRunThenLessThanSignsAndRuns,  ///< refused: one long plain run, then "&lt;y" as many times
        longRunThenLastCharactersAndRuns, ///< refused: one long plain run, then "&#1114111;y" (four bytes as UTF-8) as many times
        longRunThenLongNamesAndRuns,      ///< refused: one long plain run, then "&abcdefghijklm;y" as many times
        longRunThenAdmittedLongNames,     ///< one long plain run, then as many "&abcdefghijklm;y" as the copies let through
        quarterRunThenAdmittedLongNames,  ///< a plain run of 256 KiB, then as many as the copies let through, then blanks
        shortRunThenAdmittedLongNames,    ///< a plain run of 132 KiB, then as many as the copies let through, then blanks
        admittedLongNamesAlone,           ///< as many "&abcdefghijklm;y" as the copies let through, then blanks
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
                                     Crafted::nestedElementsWithLongTexts, Crafted::unclosedAmpersandsInAComment,
                                     Crafted::plainName, Crafted::longRunThenAmpersands, Crafted::longRunThenShortNamesAndRuns,
                                     Crafted::longRunThenLessThanSignsAndRuns, Crafted::longRunThenLastCharactersAndRuns,
                                     Crafted::longRunThenLongNamesAndRuns, Crafted::longRunThenAdmittedLongNames,
                                     Crafted::quarterRunThenAdmittedLongNames, Crafted::shortRunThenAdmittedLongNames,
                                     Crafted::admittedLongNamesAlone };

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
            case Crafted::plainName:                     return "plainName";
            case Crafted::longRunThenAmpersands:         return "longRunThenAmpersands";
            case Crafted::longRunThenShortNamesAndRuns:  return "longRunThenShortNamesAndRuns";
            case Crafted::longRunThenLessThanSignsAndRuns: return "longRunThenLessThanSignsAndRuns";
            case Crafted::longRunThenLastCharactersAndRuns: return "longRunThenLastCharactersAndRuns";
            case Crafted::longRunThenLongNamesAndRuns:   return "longRunThenLongNamesAndRuns";
            case Crafted::longRunThenAdmittedLongNames:  return "longRunThenAdmittedLongNames";
            case Crafted::quarterRunThenAdmittedLongNames: return "quarterRunThenAdmittedLongNames";
            case Crafted::shortRunThenAdmittedLongNames: return "shortRunThenAdmittedLongNames";
            case Crafted::admittedLongNamesAlone:        return "admittedLongNamesAlone";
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

    /** A text of the size whose preset name is a run of 'x' of the length given (or as long
        as fits beside the units, given the size), then the unit as many times as
        SettingsElement::parse lets through, which the copies it bounds decide; then blanks
        inside the tag up to the size. */
    std::string runThenAdmittedUnits (const std::string& unit, size_t runLength, size_t size)
    {
        const std::string start = "<Velmora_SETTINGS Preset=\"", end = "\"/>";

        const auto text = [&] (size_t count)
        {
            const auto units = repeatToFill (unit, unit.size() * count);
            const auto run = runLength >= size ? size - start.size() - end.size() - units.size() : runLength;
            const auto value = std::string (run, 'x') + units;
            return start + value + "\"" + std::string (size - start.size() - value.size() - end.size(), ' ') + "/>";
        };

        const auto admitted = [&] (size_t count)
        {
            const auto candidate = text (count);
            return SettingsElement::parse (juce::String::fromUTF8 (candidate.data(), (int) candidate.size()), "Velmora_SETTINGS") != nullptr;
        };

        size_t low = 0, high = (size_t) SettingsElement::maximumReferenceCount;

        while (low < high)
        {
            const auto middle = (low + high + 1) / 2;

            if (admitted (middle))
                low = middle;
            else
                high = middle - 1;
        }

        return text (low);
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
            case Crafted::plainName:                   return start + std::string (room, 'x') + end;
            case Crafted::longRunThenAmpersands:       return start + runThenRepeat ("&amp;", mostReferences, room) + end;
            case Crafted::longRunThenShortNamesAndRuns: return start + runThenRepeat ("&a;y", mostReferences, room) + end;
            case Crafted::longRunThenLessThanSignsAndRuns: return start + runThenRepeat ("&lt;y", mostReferences, room) + end;
            case Crafted::longRunThenLastCharactersAndRuns: return start + runThenRepeat ("&#1114111;y", mostReferences, room) + end;
            case Crafted::longRunThenLongNamesAndRuns: return start + runThenRepeat ("&abcdefghijklm;y", mostReferences, room) + end;
            case Crafted::longRunThenAdmittedLongNames: return runThenAdmittedUnits ("&abcdefghijklm;y", size, size);
            case Crafted::quarterRunThenAdmittedLongNames: return runThenAdmittedUnits ("&abcdefghijklm;y", 256 * 1024, size);
            case Crafted::shortRunThenAdmittedLongNames: return runThenAdmittedUnits ("&abcdefghijklm;y", 132 * 1024, size);
            case Crafted::admittedLongNamesAlone:      return runThenAdmittedUnits ("&abcdefghijklm;y", 0, size);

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

    std::string labelOf (Crafted kind, bool read)
    {
        return std::string (nameOf (kind)) + (read ? ", read" : ", refused");
    }

    /** The document of the kind as the route stores it, in a file of its own. */
    bool writeCrafted (Crafted kind, FreshProcessReading::Route route, const juce::File& file)
    {
        if (route == FreshProcessReading::Route::stateBlock)
        {
            const auto block = craftedBlock (kind);
            return file.replaceWithData (block.getData(), block.getSize());
        }

        const auto text = craftedText (kind, (size_t) SettingsElement::maximumStoredBytes);
        return file.replaceWithData (text.data(), text.size());
    }

    /** How many fresh processes read each document; their mean is reported. */
    constexpr int readingsPerKind = 3;

    /** The median of a few first readings of a plain preset name that fills the text, each
        in a fresh process: what every crafted document is set beside. */
    double plainSeconds (FreshProcessReading::Route route)
    {
        static std::map<FreshProcessReading::Route, double> measured;

        if (const auto known = measured.find (route); known != measured.end())
            return known->second;

        const juce::TemporaryFile file;
        std::vector<double> seconds;

        if (writeCrafted (Crafted::plainName, route, file.getFile()))
            for (int i = 0; i < 5; ++i)
                if (const auto reading = FreshProcessReading::measure (route, file.getFile()); reading.measured)
                    seconds.push_back (reading.seconds);

        std::sort (seconds.begin(), seconds.end());
        return measured[route] = seconds.empty() ? 0.0 : seconds[seconds.size() / 2];
    }

    /** Reads the crafted document of the benchmark's kind once per iteration, each time in a
        fresh process, and reports that reading's time; the counter timesPlain sets the mean
        beside the plain name's. */
    void readInFreshProcesses (benchmark::State& state, FreshProcessReading::Route route)
    {
        const auto kind = allKinds[state.range (0)];
        const juce::TemporaryFile file (route == FreshProcessReading::Route::presetFile ? ".nmp" : ".bin");

        if (! writeCrafted (kind, route, file.getFile()))
        {
            state.SkipWithError ("cannot write the crafted document");
            return;
        }

        const auto plain = plainSeconds (route);
        double total = 0.0;
        bool read = false;

        for (auto _ : state)
        {
            const auto reading = FreshProcessReading::measure (route, file.getFile());

            if (! reading.measured)
            {
                state.SkipWithError ("the reading process gave no answer");
                return;
            }

            state.SetIterationTime (reading.seconds);
            total += reading.seconds;
            read = reading.read;
        }

        if (plain > 0.0)
            state.counters["timesPlain"] = total / (double) state.iterations() / plain;

        state.SetLabel (labelOf (kind, read));
    }

    void everyKind (benchmark::internal::Benchmark* b)
    {
        for (int i = 0; i < (int) std::size (allKinds); ++i)
            b->Arg (i);

        b->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (readingsPerKind);
    }
}

/** A crafted host state block of the largest size that is read at all, restored as the first
    thing a freshly started host does: however it is made, restoring it must take no more
    than a moment of the host's message thread, and not much longer than a plain one. */
static void restoreCraftedStateBlock (benchmark::State& state)
{
    readInFreshProcesses (state, FreshProcessReading::Route::stateBlock);
}
BENCHMARK (restoreCraftedStateBlock)->Apply (everyKind);

/** The same for a preset file of the largest size that is read at all. */
static void loadCraftedPresetFile (benchmark::State& state)
{
    readInFreshProcesses (state, FreshProcessReading::Route::presetFile);
}
BENCHMARK (loadCraftedPresetFile)->Apply (everyKind);

/*
 * Tests the plug-in's saved-state block: an 8-byte header of a 4-byte magic value and a
 * little-endian length, then the text of one settings element and a closing zero byte. Tests write
 * blocks through getStateInformation, or build them with blockOf, and corrupt or truncate them,
 * then restore them with setStateInformation and compare snapshots of all parameter values and the
 * preset name. A block that fails any check must leave that snapshot unchanged. A restored element
 * matches its tag without regard to case, takes values by position and exact name, clamps them to
 * the parameter range and cuts the preset name to a stored limit.
 */
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "engine/PresetName.h"
#include "engine/SettingsElement.h"
#include "engine/StateBlock.h"
#include "helpers/StateBlockBytes.h"
#include "helpers/TemporaryHome.h"
#include "helpers/TestDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace
{
    /** The values and the preset name: everything a state block can change. */
    struct Snapshot
    {
        std::vector<float> values;
        juce::String presetName;

        // The preset names are compared first, then the value counts, before the bytes are
        // compared.
        bool operator== (const Snapshot& other) const
        {
            // Compared bit for bit, so that -0 and 0 differ and a changed NaN would show.
            return presetName == other.presetName && values.size() == other.values.size()
                && std::memcmp (values.data(), other.values.data(), values.size() * sizeof (float)) == 0;
        }
    };

    std::ostream& operator<< (std::ostream& out, const Snapshot& s)
    {
        for (auto v : s.values)
            out << v << " ";

        return out << "\"" << s.presetName << "\"";
    }

    // Reads every parameter in getParameters order, so indexes match the attribute order of the
    // settings element.
    Snapshot snapshotOf (KorvelVelmoraAudioProcessor& processor)
    {
        Snapshot s;

        for (auto* parameter : processor.getParameters())
            s.values.push_back (parameter->getValue());

        s.presetName = processor.currentPresetName;
        return s;
    }

    // Wraps the text in a block with the plug-in's own magic value unless another is given.
    std::vector<char> blockOf (const std::string& text, juce::uint32 magic = StateBlock::magicNumber)
    {
        return StateBlockBytes::of (text, magic);
    }

    // Writes the length little-endian into bytes 4 to 7: 165 becomes 165, 0, 0, 0, as in the
    // default block.
    void setLengthField (std::vector<char>& block, juce::uint32 length)
    {
        for (int i = 0; i < 4; ++i)
            block[(size_t) (4 + i)] = (char) ((length >> (8 * i)) & 0xff);
    }

    // All nine attributes in their stored order, each set to a fraction with an exact binary float
    // form, so restored values compare exactly.
    const std::string allNine = "Velmora=\"0.25\" Feedback=\"0.5\" Pump=\"0.75\" EnvelopeAttack=\"0.125\" "
                                "EnvelopeRelease=\"0.375\" EnvelopeAmount=\"0.625\" DSPBypass=\"1\" Wet=\"0.875\" Dry=\"0.0625\"";
}

class StateBlockTest : public ::testing::Test
{
protected:
    // Declared before processor, so it is constructed first and destroyed after the processor.
    TemporaryHome home;
    KorvelVelmoraAudioProcessor processor;

    void restore (const std::vector<char>& block)
    {
        processor.setStateInformation (block.data(), (int) block.size());
    }

    void restore (const std::string& text)
    {
        restore (blockOf (text));
    }

    // Index 0 is the Velmora sweep value, 7 Wet and 8 Dry, following the attribute order.
    float value (int index) { return processor.getParameters()[index]->getValue(); }
};

TEST_F (StateBlockTest, TheDefaultBlockIsByteForByteTheKnownOne)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    // The expected bytes are read from a file stored beside this test.
    const auto golden = TestDataFolder::nextTo (__FILE__).getChildFile ("DefaultState.bin");
    juce::MemoryBlock expected;
    ASSERT_TRUE (golden.loadFileAsData (expected)) << golden.getFullPathName();

    // 174 bytes: an 8-byte header, 165 bytes of text and one closing zero byte.
    ASSERT_EQ (block.getSize(), 174u);
    EXPECT_EQ (block, expected);

    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (std::string ((const char*) bytes, 4), "VC2!");
    // The length field holds 165, the text alone, without the closing zero.
    EXPECT_EQ (bytes[4], 165);
    EXPECT_EQ (bytes[5] | bytes[6] | bytes[7], 0);
    EXPECT_EQ (bytes[173], 0);
    EXPECT_EQ (std::string ((const char*) bytes + 8, 165),
               "<Velmora_SETTINGS Velmora=\"0.5\" Feedback=\"0\" Pump=\"0\" EnvelopeAttack=\"0\" EnvelopeRelease=\"0.5\" "
               "EnvelopeAmount=\"0\" DSPBypass=\"0\" Wet=\"1\" Dry=\"1\" Preset=\"01 Default\"/>");
}

TEST_F (StateBlockTest, TheBlockReplacesWhateverTheHostsMemoryHeld)
{
    // The host's buffer is larger and filled with other bytes; the written block must replace it
    // entirely, not be written into it.
    juce::MemoryBlock block (1000, true);
    block.fillWith (0x55);
    processor.getStateInformation (block);

    EXPECT_EQ (block.getSize(), 174u);
    EXPECT_EQ (std::string (static_cast<const char*> (block.getData()), 4), "VC2!");
}

TEST_F (StateBlockTest, ARestoredBlockBringsBackEveryValueExactlyAndTheName)
{
    // Values with long decimal forms, very small values and values outside 0 to 1; whatever
    // getValue reports after setValue must come back identical.
    const float values[] = { 0.3f, 1.0e-4f, 0.123456789f, 1.0f / 3.0f, 0.999999f, 2.0f, -0.25f, 1.0e-30f, 0.7f };
    // A name with markup characters, a quote, a two-byte character, a line break and a tab, all of
    // which must be escaped in the text.
    const juce::String name (juce::CharPointer_UTF8 ("Tom's <Sweep> & \"Co\" Caf\xc3\xa9\nsecond line\ttab"));

    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (values[i]);

    processor.currentPresetName = name;

    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const auto text = StateBlock::readText (block.getData(), (int) block.getSize());
    EXPECT_FALSE (text.containsAnyOf ("\r\n")) << "the element stays on one line";
    // Values are written with enough digits to restore the float exactly: 0.3f becomes
    // 0.30000001192092895508.
    EXPECT_TRUE (text.contains ("Velmora=\"0.30000001192092895508\" Feedback=\"9.9999997473787516356e-05\""));
    // The markup characters become named entities, and é, the line break and the tab become
    // numeric references, so the element stays on one line.
    EXPECT_TRUE (text.contains ("Preset=\"Tom's &lt;Sweep&gt; &amp; &quot;Co&quot; Caf&#233;&#10;second line&#9;tab\"/>"));

    // Declared before restored, so the second processor is built while this home is in place.
    TemporaryHome otherHome;
    KorvelVelmoraAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (snapshotOf (restored), snapshotOf (processor));
}

TEST_F (StateBlockTest, BlocksThatFailTheReadersTestsChangeNothing)
{
    processor.sweepParam->setValue (0.2f);
    processor.currentPresetName = "Kept";
    const auto before = snapshotOf (processor);

    const std::string good = "<Velmora_SETTINGS " + allNine + " Preset=\"New\"/>";

    // The same valid text under a different magic value.
    auto otherMagic = blockOf (good, 0x21334356);
    auto zeroLength = blockOf (good);
    setLengthField (zeroLength, 0);
    auto negativeLength = blockOf (good);
    // A length field with the top bit set, which does not fit a signed int.
    setLengthField (negativeLength, 0x80000000u);
    auto headerOnly = blockOf (good);
    headerOnly.resize (8);
    auto cutShort = blockOf (good);
    // The block ends halfway through the text, with no closing zero.
    cutShort.resize (8 + good.size() / 2);
    auto shortLength = blockOf (good);
    // The length field ends three bytes before the element's closing characters.
    setLengthField (shortLength, (juce::uint32) good.size() - 3);

    const struct { const char* label; std::vector<char> block; } cases[] = {
        { "8-byte block", headerOnly },
        { "other magic number", otherMagic },
        { "length field 0", zeroLength },
        { "length field above the int range", negativeLength },
        { "text cut off by the block's end", cutShort },
        { "length field cutting the element", shortLength },
        { "other tag", blockOf ("<Other_SETTINGS " + allNine + "/>") },
        { "not XML", blockOf ("hello") },
        { "document type", blockOf ("<!DOCTYPE x [<!ENTITY e \"0.9\">]><Velmora_SETTINGS Velmora=\"&e;\"/>") },
        { "deep nesting", blockOf ("<Velmora_SETTINGS>" + juce::String::repeatedString ("<a>", 100000).toStdString()) },
    };

    for (const auto& c : cases)
    {
        restore (c.block);
        EXPECT_EQ (snapshotOf (processor), before) << c.label;
    }

    // A null pointer or a size of zero or below must change nothing, even with a large size beside
    // a null pointer.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (nullptr, 1000);
    processor.setStateInformation (good.data(), 0);
    processor.setStateInformation (good.data(), -5);
    EXPECT_EQ (snapshotOf (processor), before) << "null, empty and negative sizes";
}

TEST_F (StateBlockTest, AStateCutShortBeforeItsElementEndsIsRefusedWhole)
{
    // A block the plug-in wrote, with values that all differ from the processor's and a name
    // that holds references.
    const float saved[] = { 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 1.0f, 0.45f, 0.55f };

    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (saved[i]);

    processor.currentPresetName = "Drums & \"Bass\"";
    const auto wanted = snapshotOf (processor);

    juce::MemoryBlock written;
    processor.getStateInformation (written);
    const std::vector<char> whole (static_cast<const char*> (written.getData()),
                                   static_cast<const char*> (written.getData()) + written.getSize());
    // Drops the 8-byte header and the closing zero byte, leaving only the element text.
    const std::string text (whole.data() + 8, whole.size() - 9);
    const auto lastClose = text.rfind ('>');
    // The text must end with the element's closing '>', so every shorter length below cuts the
    // element.
    ASSERT_EQ (lastClose, text.size() - 1);

    // Every value is moved away from the saved ones, so any partial restore would show in the
    // snapshot.
    for (auto* parameter : processor.getParameters())
        parameter->setValue (0.9f);

    processor.currentPresetName = "Kept";
    const auto before = snapshotOf (processor);

    // Every cut, inside the tag name, an attribute's name, after its '=', inside and after
    // its quotes, inside a reference and inside the closing "/>": by the length field, and by
    // the end of the block.
    for (size_t length = 1; length <= lastClose; ++length)
    {
        auto byLength = whole;
        setLengthField (byLength, (juce::uint32) length);
        // The same cut made by the end of the block instead of by the length field.
        const std::vector<char> byBlock (whole.begin(), whole.begin() + (std::ptrdiff_t) (8 + length));
        // Up to the last 24 characters before the cut, for the failure message.
        const auto tail = "cut after \"" + text.substr (0, length).substr (length - std::min<size_t> (length, 24)) + "\"";

        restore (byLength);
        EXPECT_EQ (snapshotOf (processor), before) << "length field: " << tail;
        restore (byBlock);
        EXPECT_EQ (snapshotOf (processor), before) << "block's end: " << tail;
    }

    // The whole text is read, without its closing zero byte too.
    const std::vector<char> wholes[] = { whole, std::vector<char> (whole.begin(), whole.end() - 1) };

    for (const auto& block : wholes)
    {
        // Values are reset before each restore, so the second block cannot pass on the first one's
        // result.
        for (int i = 0; i < 9; ++i)
            processor.getParameters()[i]->setValue (before.values[(size_t) i]);

        restore (block);
        EXPECT_EQ (snapshotOf (processor), wanted) << block.size() << " bytes";
    }
}

TEST_F (StateBlockTest, ABlockLargerThanAnyOfOursIsRefusedWholeAndOneOfTheLargestSizeIsRead)
{
    // Blank space after the element is read as nothing, so only the size tells these apart.
    const std::string element = "<Velmora_SETTINGS " + allNine + " Preset=\"New\"/>";
    // The 9 bytes taken off are the 8-byte header and the closing zero byte, so the padded block
    // totals exactly size bytes.
    const auto blockOfSize = [&] (size_t size) { return blockOf (element + std::string (size - 9 - element.size(), ' ')); };

    auto beyondTheText = blockOf (element);
    // The length field still covers only the element, but the block itself grows one byte past the
    // maximum.
    beyondTheText.resize ((size_t) SettingsElement::maximumStoredBytes + 1, ' ');

    const struct { const char* label; std::vector<char> block; } refused[] = {
        { "one byte over",                 blockOfSize ((size_t) SettingsElement::maximumStoredBytes + 1) },
        { "the excess beyond the length",  beyondTheText },
        { "four megabytes",                blockOfSize (4 << 20) },
    };

    for (const auto& c : refused)
    {
        // Guards that each case really exceeds the maximum, so a refusal here tests the size
        // limit.
        ASSERT_GT (c.block.size(), (size_t) SettingsElement::maximumStoredBytes) << c.label;

        KorvelVelmoraAudioProcessor fresh;
        fresh.sweepParam->setValue (0.2f);
        fresh.currentPresetName = "Kept";
        const auto before = snapshotOf (fresh);

        fresh.setStateInformation (c.block.data(), (int) c.block.size());
        EXPECT_EQ (snapshotOf (fresh), before) << c.label;
    }

    // At exactly the maximum the block is read and its values and name apply.
    restore (blockOfSize ((size_t) SettingsElement::maximumStoredBytes));
    EXPECT_EQ (value (0), 0.25f) << "a block of exactly the largest size is read";
    EXPECT_EQ (processor.currentPresetName, "New");
}

TEST_F (StateBlockTest, TheLargestBlocksThePluginWritesComeBackWhole)
{
    // Preset names of the most bytes, each character written as a reference where possible:
    // the most references, the most '=' signs and the longest text a block of ours can hold.
    const auto bytes = PresetName::maximumNameBytes();
    // One character of four UTF-8 bytes.
    const juce::String smile (juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80"));

    const struct { const char* label; juce::String name; } cases[] = {
        { "quotes",           juce::String::repeatedString ("\"", bytes) },
        { "ampersands",       juce::String::repeatedString ("&", bytes) },
        { "line breaks",      juce::String::repeatedString ("\n", bytes) },
        { "equals signs",     juce::String::repeatedString ("=", bytes) },
        { "four-byte characters", juce::String::repeatedString (smile, bytes / 4) + juce::String::repeatedString ("<", bytes % 4) },
    };

    // 1.0e-38f lies below the smallest normal float, so a subnormal value must also survive the
    // text.
    const float values[] = { 0.3f, 1.0e-4f, 0.123456789f, 1.0f / 3.0f, 0.999999f, 1.0e-38f, 0.7f, 1.0e-30f, 0.2f };

    for (int i = 0; i < 9; ++i)
        processor.getParameters()[i]->setValue (values[i]);

    for (const auto& c : cases)
    {
        // Each name must be exactly the largest number of bytes a preset name may hold.
        ASSERT_EQ ((int) c.name.getNumBytesAsUTF8(), bytes) << c.label;
        processor.currentPresetName = c.name;

        juce::MemoryBlock block;
        processor.getStateInformation (block);

        TemporaryHome otherHome;
        KorvelVelmoraAudioProcessor restored;
        restored.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (snapshotOf (restored), snapshotOf (processor)) << c.label << ", a block of " << block.getSize() << " bytes";
    }
}

TEST_F (StateBlockTest, TheLengthFieldLimitsTheTextAndTheBlockLimitsTheLength)
{
    const std::string element = "<Velmora_SETTINGS Velmora=\"0.25\"/>";

    auto trailing = blockOf (element + "<garbage");
    // The length field stops just after the element, so the trailing "<garbage" is never read.
    setLengthField (trailing, (juce::uint32) element.size());
    restore (trailing);
    EXPECT_EQ (value (0), 0.25f) << "bytes beyond the length are not read";

    auto tooLong = blockOf ("<Velmora_SETTINGS Velmora=\"0.75\"/>");
    // A length of 100000 beyond a short block: the block's end bounds the text instead.
    setLengthField (tooLong, 100000);
    restore (tooLong);
    EXPECT_EQ (value (0), 0.75f) << "a length beyond the block reads to the block's end";
}

TEST_F (StateBlockTest, TheTagIsMatchedWithoutRegardToCase)
{
    restore ("<velmora_settings Velmora=\"0.25\"/>");
    EXPECT_EQ (value (0), 0.25f);

    restore ("<VELMORA_SETTINGS Velmora=\"0.75\"/>");
    EXPECT_EQ (value (0), 0.75f);
}

TEST_F (StateBlockTest, AttributesMatchByPositionAndNameWithCase)
{
    // The first attribute's name differs only in case, so it does not match Velmora, while the
    // other two match their positions and apply.
    restore ("<Velmora_SETTINGS velmora=\"0.9\" Feedback=\"0.4\" Pump=\"0.3\"/>");

    EXPECT_EQ (value (0), 0.5f) << "a lower-case first attribute is not Velmora";
    EXPECT_EQ (value (1), 0.4f);
    EXPECT_EQ (value (2), 0.3f);
}

TEST_F (StateBlockTest, AllNineValuesComeFromTheirAttributes)
{
    restore ("<Velmora_SETTINGS " + allNine + " Preset=\"All\"/>");

    const float expected[] = { 0.25f, 0.5f, 0.75f, 0.125f, 0.375f, 0.625f, 1.0f, 0.875f, 0.0625f };

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (value (i), expected[i]) << i;

    EXPECT_TRUE (processor.isBypassed());
    EXPECT_EQ (processor.currentPresetName, "All");
}

TEST_F (StateBlockTest, ValuesAreLimitedToTheParameterRange)
{
    // Text without a number reads as 0, and -0.5 and 2 are clamped into the 0 to 1 range.
    restore ("<Velmora_SETTINGS Velmora=\"abc\" Feedback=\"-0.5\" Pump=\"0\" EnvelopeAttack=\"0\" EnvelopeRelease=\"0.5\" "
             "EnvelopeAmount=\"0\" DSPBypass=\"0\" Wet=\"2\" Dry=\"1\"/>");

    EXPECT_EQ (value (0), 0.0f) << "text without a number gives 0";
    EXPECT_EQ (value (1), 0.0f);
    EXPECT_EQ (value (7), 1.0f);
}

TEST_F (StateBlockTest, ThePresetNameIsFoundByNameWhereverItStands)
{
    // Putting Preset first shifts each value attribute one place later, so none sits at its own
    // position and each value keeps its default.
    restore ("<Velmora_SETTINGS Preset=\"First\" " + allNine + "/>");

    EXPECT_EQ (processor.currentPresetName, "First");
    EXPECT_EQ (value (0), 0.5f) << "every attribute stands one place late, so none applies";
    EXPECT_EQ (value (8), 1.0f);
}

TEST_F (StateBlockTest, ABlockWithoutAPresetNameEmptiesIt)
{
    restore ("<Velmora_SETTINGS " + allNine + "/>");

    // With no Preset attribute the name becomes empty rather than staying as it was.
    EXPECT_EQ (processor.currentPresetName, juce::String());
    EXPECT_EQ (value (0), 0.25f);
}

TEST_F (StateBlockTest, AnUnsafePresetNameIsKeptAsTextOnly)
{
    restore ("<Velmora_SETTINGS Preset=\"../../../../etc/passwd\"/>");

    // The name is stored exactly as read, path separators and all.
    EXPECT_EQ (processor.currentPresetName, "../../../../etc/passwd");
}

TEST_F (StateBlockTest, APresetNameLongerThanAnyPresetFileIsCutAndWrittenBackCut)
{
    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9"));

    // A name is cut to at most 251 bytes on whole characters: 300 two-byte characters keep 125,
    // 250 bytes, since 126 would need 252.
    const struct { const char* label; juce::String name; juce::String kept; } cases[] = {
        { "longest file name",   juce::String::repeatedString ("n", 251),     juce::String::repeatedString ("n", 251) },
        { "one byte too long",   juce::String::repeatedString ("n", 252),     juce::String::repeatedString ("n", 251) },
        { "two-byte characters", juce::String::repeatedString (eAcute, 300),  juce::String::repeatedString (eAcute, 125) },
        { "half a megabyte",     juce::String::repeatedString ("x", 500000),  juce::String::repeatedString ("x", 251) },
        { "nearly the largest block", juce::String::repeatedString ("y", SettingsElement::maximumStoredBytes - 1024),
                                      juce::String::repeatedString ("y", 251) },
    };

    for (const auto& c : cases)
    {
        restore ("<Velmora_SETTINGS " + allNine + " Preset=\"" + c.name.toStdString() + "\"/>");

        EXPECT_EQ (processor.currentPresetName, c.kept) << c.label;
        EXPECT_EQ (value (0), 0.25f) << c.label << ": the values apply as ever";

        // Writing the cut name out and restoring it elsewhere must give the same cut name.
        juce::MemoryBlock written;
        processor.getStateInformation (written);
        KorvelVelmoraAudioProcessor other;
        other.setStateInformation (written.getData(), (int) written.getSize());
        EXPECT_EQ (other.currentPresetName, c.kept) << c.label;
    }
}

TEST_F (StateBlockTest, ACutOffMultiByteCharacterAtTheBlocksEndIsReadSafely)
{
    // No zero byte at the end: the block ends inside a four-byte sequence.
    std::string text = "<Velmora_SETTINGS Velmora=\"0.25\" Preset=\"x\xf0";
    auto block = blockOf (text);
    // Removing the closing zero leaves the block ending in the lead byte of a four-byte sequence.
    block.pop_back();
    // The length field reaches far past the block, so only the block's end stops the read.
    setLengthField (block, 0x7fffffff);

    std::vector<char> exact (block.begin(), block.end());
    processor.setStateInformation (exact.data(), (int) exact.size());

    // The element is never closed, so nothing applies and the sweep keeps its default of 0.5.
    EXPECT_EQ (value (0), 0.5f) << "the element is unfinished";
}

TEST_F (StateBlockTest, BrokenUtf8IsReadAsWindows1252)
{
    // A lone 0xe9 byte is not valid UTF-8; the name is read with the Windows-1252 code page
    // instead, giving é.
    restore ("<Velmora_SETTINGS Velmora=\"0.25\" Preset=\"Caf\xe9\"/>");

    EXPECT_EQ (value (0), 0.25f);
    EXPECT_EQ (processor.currentPresetName, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
}

TEST_F (StateBlockTest, RestoringWaitsForTheBlockInProgress)
{
    const auto block = blockOf ("<Velmora_SETTINGS " + allNine + "/>");
    std::atomic<bool> done { false };

    std::unique_ptr<std::thread> host;

    {
        // Holding the callback lock stands in for an audio block being processed.
        const juce::ScopedLock audioBlock (processor.getCallbackLock());

        host = std::make_unique<std::thread> ([&]
        {
            processor.setStateInformation (block.data(), (int) block.size());
            done = true;
        });

        // The other thread has 200 ms to finish; it must still be waiting on the lock.
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        EXPECT_FALSE (done.load());
        EXPECT_EQ (value (0), 0.5f) << "nothing is applied while a block is processed";
    }

    // Once the lock is released the restore runs and the new value applies.
    host->join();
    EXPECT_EQ (value (0), 0.25f);
}

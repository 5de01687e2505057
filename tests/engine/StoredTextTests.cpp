/*
 * Checks StoredText::decode against a table of raw byte inputs, each paired with the text it must
 * yield. The cases cover UTF-8 with and without a byte-order mark, UTF-16 in both byte orders, the
 * fallback for bytes that are not UTF-8, and cut-off, empty and zero-terminated input. Every
 * result must also pass Utf8Validator, so the decoder's output stays well-formed whatever the
 * input.
 */
#include "engine/StoredText.h"
#include "engine/Utf8Validator.h"

#include <gtest/gtest.h>

#include <string>

TEST (StoredText, BytesBecomeWellFormedText)
{
    // Inputs holding zero bytes are built with an explicit length, since a plain literal would end
    // at the first zero. Expected non-ASCII text goes through CharPointer_UTF8 so that its bytes
    // are read as UTF-8.
    const struct { const char* label; std::string bytes; juce::String text; } cases[] = {
        { "ASCII", "<a/>", "<a/>" },
        { "UTF-8", "Caf\xc3\xa9", juce::CharPointer_UTF8 ("Caf\xc3\xa9") },
        { "UTF-8 byte-order mark", "\xef\xbb\xbf<a/>", "<a/>" },
        { "broken UTF-8 is read as Windows-1252", "Caf\xe9 \x80", juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac") },
        { "cut-off sequence", "x\xf0", juce::CharPointer_UTF8 ("x\xc3\xb0") },
        { "invalid lead bytes", "\xd2\xff\xfe", juce::CharPointer_UTF8 ("\xc3\x92\xc3\xbf\xc3\xbe") },
        { "text ends at a zero byte", std::string ("<a/>\0\xff\xff", 7), "<a/>" },
        { "UTF-16 little-endian", std::string ("\xff\xfe<\0a\0/\0>\0", 10), "<a/>" },
        { "UTF-16 big-endian", std::string ("\xfe\xff\0<\0a\0/\0>", 10), "<a/>" },
        { "UTF-16 surrogate pair", std::string ("\xff\xfe\x3d\xd8\x00\xde", 6), juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80") },
        { "UTF-16 lone surrogate and odd byte", std::string ("\xff\xfe\x00\xd8" "a\0" "b", 7), juce::CharPointer_UTF8 ("\xef\xbf\xbd" "a") },
        { "UTF-16 ends at a zero unit", std::string ("\xff\xfe" "a\0\0\0" "b\0", 8), "a" },
        { "nothing", "", "" },
        { "only a UTF-8 byte-order mark", "\xef\xbb\xbf", "" },
        { "only a UTF-16 byte-order mark", "\xff\xfe", "" },
        { "UTF-8 byte-order mark, then broken UTF-8 that starts like UTF-16", "\xef\xbb\xbf\xff\xfe" "a", juce::CharPointer_UTF8 ("\xc3\xbf\xc3\xbe" "a") },
        { "a single byte", "\xe9", juce::CharPointer_UTF8 ("\xc3\xa9") },
        { "an overlong form is not UTF-8", "/\xc0\xaf", juce::CharPointer_UTF8 ("/\xc3\x80\xc2\xaf") },
        { "an encoded surrogate is not UTF-8", "\xed\xa0\x80", juce::CharPointer_UTF8 ("\xc3\xad\xc2\xa0\xe2\x82\xac") },
        { "a code beyond U+10FFFF is not UTF-8", "\xf4\x90\x80\x80", juce::CharPointer_UTF8 ("\xc3\xb4\x07\xe2\x82\xac\xe2\x82\xac") },
    };

    for (const auto& c : cases)
    {
        const auto text = StoredText::decode (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (text, c.text) << c.label;
        // This check needs no expected value, so it catches ill-formed output even where a table
        // entry is itself wrong.
        EXPECT_TRUE (Utf8Validator::isValid (text.toRawUTF8(), text.getNumBytesAsUTF8())) << c.label;
    }
}

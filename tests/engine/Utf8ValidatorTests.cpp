/*
 * Tests Utf8Validator::isValid in two ways: a table of hand-picked sequences at each edge between
 * allowed and forbidden forms, and a brute-force comparison against a second, independent check.
 * That check, isCharacters, decodes whatever bits a sequence carries using the lead byte's
 * announced length, then re-encodes the code with encode and demands the same bytes back. Overlong
 * forms, surrogates and codes past U+10FFFF therefore fail without being listed. The brute-force
 * test walks every code point and every two- and three-byte sequence that starts above ASCII.
 */
#include "engine/Utf8Validator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    /** The shortest UTF-8 form of a code point, as the standard writes it. */
    std::string encode (char32_t code)
    {
        std::string bytes;

        if (code < 0x80)
        {
            bytes += (char) code;
        }
        else if (code < 0x800)
        {
            // For U+00E9, 0xe9 >> 6 is 3, giving the lead 0xc3, and 0xe9 & 0x3f is 0x29, giving
            // 0xa9.
            bytes += (char) (0xc0 | (code >> 6));
            bytes += (char) (0x80 | (code & 0x3f));
        }
        else if (code < 0x10000)
        {
            bytes += (char) (0xe0 | (code >> 12));
            bytes += (char) (0x80 | ((code >> 6) & 0x3f));
            bytes += (char) (0x80 | (code & 0x3f));
        }
        else
        {
            // Callers pass only codes up to 0x10FFFF, so code >> 18 is at most 4 and the lead
            // stays within 0xf0..0xf4.
            bytes += (char) (0xf0 | (code >> 18));
            bytes += (char) (0x80 | ((code >> 12) & 0x3f));
            bytes += (char) (0x80 | ((code >> 6) & 0x3f));
            bytes += (char) (0x80 | (code & 0x3f));
        }

        return bytes;
    }

    bool isScalarValue (char32_t code)
    {
        // Surrogates are excluded because UTF-8 must not carry them, even though encode still
        // gives them a three-byte shape.
        return code <= 0x10ffff && ! (code >= 0xd800 && code <= 0xdfff);
    }

    /** The length a lead byte announces; 0 for a byte that cannot start a character. */
    size_t announcedLength (unsigned char lead)
    {
        // Bytes 0x80..0xbf and 0xf8..0xff start nothing; 0xf5..0xf7 still announce four bytes and
        // are refused later because their code is too large.
        return lead < 0x80 ? 1 : lead < 0xc0 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 0;
    }

    /** Whether the bytes are characters, each in its shortest form, found the other way
        round from the validator: decode each one's bits whatever they say, then encode the
        code again and compare. */
    bool isCharacters (const std::string& bytes)
    {
        for (size_t start = 0; start < bytes.size();)
        {
            const auto lead = (unsigned char) bytes[start];
            const auto length = announcedLength (lead);

            // A length that runs past the end marks a cut-off sequence.
            if (length == 0 || start + length > bytes.size())
                return false;

            // The mask keeps the lead's payload bits: 0x7f >> 2 is 0x1f for two bytes, 0x0f for
            // three and 0x07 for four.
            char32_t code = length == 1 ? lead : (char32_t) (lead & (0x7f >> length));

            for (size_t i = start + 1; i < start + length; ++i)
            {
                if (((unsigned char) bytes[i] & 0xc0) != 0x80)
                    return false;

                code = (code << 6) | ((unsigned char) bytes[i] & 0x3f);
            }

            // Re-encoding catches overlong forms: for c0 af the bits give 0x2f, which encode
            // writes as one byte, so the bytes differ and the sequence is refused.
            if (! isScalarValue (code) || encode (code) != bytes.substr (start, length))
                return false;

            start += length;
        }

        return true;
    }

    bool isValid (const std::string& bytes)
    {
        return Utf8Validator::isValid (bytes.data(), bytes.size());
    }
}

TEST (Utf8Validator, EachForbiddenShapeBesideItsValidNeighbours)
{
    const struct { const char* label; std::string bytes; bool valid; } cases[] = {
        { "ASCII and nothing",                        "", true },
        { "ASCII",                                    "<a b=\"c\"/>", true },
        { "a zero byte",                              std::string ("a\0b", 3), true },
        { "U+0080, the first two-byte character",     "\xc2\x80", true },
        { "U+07FF, the last two-byte character",      "\xdf\xbf", true },
        { "overlong 'a'",                             "\xc1\xa1", false },
        { "overlong '\"'",                            "\xc0\xa2", false },
        { "overlong '/' in two bytes",                "\xc0\xaf", false },
        { "U+0800, the first three-byte character",   "\xe0\xa0\x80", true },
        { "overlong '/' in three bytes",              "\xe0\x80\xaf", false },
        { "overlong U+07FF in three bytes",           "\xe0\x9f\xbf", false },
        { "U+D7FF, just below the surrogates",        "\xed\x9f\xbf", true },
        { "U+D800, the first surrogate",              "\xed\xa0\x80", false },
        { "U+DFFF, the last surrogate",               "\xed\xbf\xbf", false },
        { "U+E000, just above the surrogates",        "\xee\x80\x80", true },
        { "U+FFFF",                                   "\xef\xbf\xbf", true },
        { "U+10000, the first four-byte character",   "\xf0\x90\x80\x80", true },
        { "overlong U+FFFF in four bytes",            "\xf0\x8f\xbf\xbf", false },
        { "U+10FFFF, the last character",             "\xf4\x8f\xbf\xbf", true },
        { "U+110000, beyond the last",                "\xf4\x90\x80\x80", false },
        { "a lead byte for U+140000 and above",       "\xf5\x80\x80\x80", false },
        { "U+1FFFFF",                                 "\xf7\xbf\xbf\xbf", false },
        { "a five-byte form",                         "\xf8\x88\x80\x80\x80", false },
        { "a lone continuation byte",                 "a\x80", false },
        { "a sequence cut short",                     "\xe2\x82", false },
        { "a sequence cut short by ASCII",            "\xe2\x82" "a", false },
        { "FE and FF",                                "\xfe\xff", false },
        { "the euro sign among ASCII",                "1 \xe2\x82\xac", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isValid (c.bytes), c.valid) << c.label;
}

TEST (Utf8Validator, AcceptsEveryCharacterInItsShortestFormAndNothingElse)
{
    // Each code from 0 to 0x10FFFF in its shortest form must be valid exactly when it is a scalar
    // value, so the encoded surrogates must be refused.
    for (char32_t code = 0; code <= 0x10ffff; ++code)
        ASSERT_EQ (isValid (encode (code)), isScalarValue (code)) << "U+" << std::hex << (unsigned) code;

    // Every sequence of two and three bytes that starts beyond ASCII, and every such
    // four-byte one whose last two bytes stand at or beside a continuation byte's limits.
    std::string bytes;

    // About 8.4 million three-byte sequences are tried, so ASSERT stops at the first mismatch
    // rather than reporting thousands.
    for (unsigned first = 0x80; first <= 0xff; ++first)
    {
        for (unsigned second = 0; second <= 0xff; ++second)
        {
            bytes = { (char) first, (char) second };
            ASSERT_EQ (isValid (bytes), isCharacters (bytes)) << std::hex << first << ' ' << second;

            for (unsigned third = 0; third <= 0xff; ++third)
            {
                bytes = { (char) first, (char) second, (char) third };
                ASSERT_EQ (isValid (bytes), isCharacters (bytes)) << std::hex << first << ' ' << second << ' ' << third;
            }

            // 0x7f and 0xc0 sit just outside the continuation range 0x80..0xbf and the other two
            // are its ends, so four-byte forms are probed at each boundary without walking every
            // last pair.
            for (const unsigned rest : { 0x7fu, 0x80u, 0xbfu, 0xc0u })
            {
                bytes = { (char) first, (char) second, (char) rest, (char) rest };
                ASSERT_EQ (isValid (bytes), isCharacters (bytes)) << std::hex << first << ' ' << second << ' ' << rest;
            }
        }
    }
}

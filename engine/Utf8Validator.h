#pragma once

#include <cstddef>

/**
    Tells UTF-8 from bytes that only look like it, by the rules of the UTF-8 standard
    (RFC 3629): every character in its shortest form, no UTF-16 surrogate (U+D800..U+DFFF)
    and nothing beyond U+10FFFF.

    The framework's own check lets through overlong forms ("C1 A1" for 'a', "C0 AF" for '/'),
    encoded surrogates and codes up to U+1FFFFF, and its strings then read them as the
    characters they stand for: an overlong quote ends an attribute value early, and an
    attribute name with an overlong letter compares equal to ours in the framework's
    process-wide pool of names, which then hands those bytes to every later save. Text that
    fails this check is therefore never read as UTF-8.
*/
class Utf8Validator
{
public:
    /** True when the numBytes bytes are well-formed UTF-8 as the standard defines it. A zero
        byte is a character like any other here; callers cut the text where they need to. */
    static bool isValid (const char* bytes, size_t numBytes) noexcept;
};

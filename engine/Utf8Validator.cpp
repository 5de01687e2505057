#include "engine/Utf8Validator.h"

bool Utf8Validator::isValid (const char* bytes, size_t numBytes) noexcept
{
    if (bytes == nullptr)
        return numBytes == 0;

    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    const auto* end = p + numBytes;

    while (p < end)
    {
        const auto lead = *p++;

        if (lead < 0x80)
            continue;

        // The number of continuation bytes, and the range the first of them must fall in:
        // the narrower ranges after E0, ED, F0 and F4 are what exclude overlong forms,
        // surrogates and codes beyond U+10FFFF.
        int continuations = 0;
        unsigned char firstLow = 0x80, firstHigh = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)       { continuations = 1; }
        else if (lead == 0xe0)                  { continuations = 2; firstLow = 0xa0; }
        else if (lead == 0xed)                  { continuations = 2; firstHigh = 0x9f; }
        else if (lead >= 0xe1 && lead <= 0xef)  { continuations = 2; }
        else if (lead == 0xf0)                  { continuations = 3; firstLow = 0x90; }
        else if (lead >= 0xf1 && lead <= 0xf3)  { continuations = 3; }
        else if (lead == 0xf4)                  { continuations = 3; firstHigh = 0x8f; }
        else                                    { return false; }

        if (end - p < continuations || *p < firstLow || *p > firstHigh)
            return false;

        for (int i = 1; i < continuations; ++i)
            if (p[i] < 0x80 || p[i] > 0xbf)
                return false;

        p += continuations;
    }

    return true;
}

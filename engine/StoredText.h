#pragma once

#include <juce_core/juce_core.h>

/**
    The text of a stored document's bytes: a host's state block, a preset file, a bank file.

    Such bytes come from anywhere: files written by other programs, damaged copies, crafted
    projects. Whatever they hold, the text made of them is well-formed, because the
    framework's parsers read past the end of a string holding broken UTF-8, and read an
    overlong form or an encoded surrogate as a character of its own: an overlong quote ends
    a value early, and a name holding an overlong letter compares equal to one of ours in
    the framework's process-wide pool of names, which then hands its bytes to every later
    save in the process.
*/
class StoredText
{
public:
    /** UTF-16 when a byte-order mark says so (a lone surrogate read as U+FFFD); otherwise up
        to the first zero byte, as UTF-8 (a UTF-8 byte-order mark skipped) when the bytes are
        UTF-8 as the standard defines it (see Utf8Validator), else as Windows-1252, so that
        every byte stands for one character. */
    static juce::String decode (const void* data, size_t size);
};

#include "engine/RootElementScanner.h"

#include <cstring>

namespace
{
    using Pointer = juce::String::CharPointerType;

    /** The characters the parser takes into tag and attribute names. */
    bool isNameCharacter (juce::juce_wchar c) noexcept
    {
        if (c >= 128 && c < 160)
            return false;

        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
    }

    bool startsWith (Pointer p, const char* ascii) noexcept
    {
        return p.compareUpTo (juce::CharPointer_ASCII (ascii), (int) std::strlen (ascii)) == 0;
    }

    /** Moves p past the next occurrence of the ASCII text; false when there is none. */
    bool skipPast (Pointer& p, const char* ascii)
    {
        const auto index = p.indexOf (juce::CharPointer_ASCII (ascii));

        if (index < 0)
            return false;

        p += index + (int) std::strlen (ascii);
        return true;
    }

    /** Moves p over white space, comments and processing instructions, as the parser does
        between the parts of a document and of a tag; false when one of them is not finished. */
    bool skipSpaceAndComments (Pointer& p)
    {
        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (startsWith (p, "<!--"))
            {
                p += 4;

                if (! skipPast (p, "-->"))
                    return false;
            }
            else if (startsWith (p, "<?"))
            {
                p += 2;

                if (! skipPast (p, "?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    /** Moves p over a name; false when none starts there. */
    bool skipName (Pointer& p) noexcept
    {
        const auto start = p;

        while (isNameCharacter (*p))
            ++p;

        return p != start;
    }

    /** The characters of a reference's name: the name characters of ASCII, and every
        character beyond it, none of which is markup. Unlike a tag's name, which the parser
        reads up to the first character that its locale says is no letter or digit, it reads
        a reference's name up to its ';' whatever it holds, so this judges it the same under
        every locale. */
    bool isReferenceNameCharacter (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == '.' || c == ':' || c >= 128;
    }

    /** True for the code of a character that a text can hold: not 0, which the parser
        drops, not a UTF-16 surrogate and nothing beyond U+10FFFF, which it turns into bytes
        that are not UTF-8. */
    bool isCharacterCode (juce::int64 code) noexcept
    {
        return code > 0 && code <= 0x10ffff && ! (code >= 0xd800 && code <= 0xdfff);
    }

    /** The bytes of a character as UTF-8. */
    int utf8BytesOf (juce::int64 code) noexcept
    {
        return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    }

    /** True for the names that the parser replaces by one character: the five that XML
        predefines, in any case. */
    bool isPredefinedEntity (Pointer name, int length) noexcept
    {
        for (auto* predefined : { "amp", "quot", "apos", "lt", "gt" })
            if ((int) std::strlen (predefined) == length
                && name.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (predefined), length) == 0)
                return true;

        return false;
    }

    /** Moves p from a '&' past its reference when the parser reads that reference as it is
        written, and takes exactly the characters the parser takes: a name (the five that
        XML predefines among them) or the number of a character, in at most twelve decimal
        or eight hexadecimal digits, closed by ';' within
        RootElementScanner::maximumReferenceLength characters. Sets appendedBytes to the
        bytes, as UTF-8, of what the parser puts in its place: the character, or a name
        that XML does not predefine as it stands.

        False for anything else, where the parser would read something other than what was
        written: a name that is no name, which it takes up to the next ';' whatever lies
        between (a closing quote and the attributes after it, or markup that it parses again
        on its own); a '&' that no ';' closes, after which it stops without an error once it
        has looked for one to the end of the text; and a number that is no character, or
        whose digits run on past what it reads. */
    bool skipReference (Pointer& p, juce::int64& appendedBytes)
    {
        ++p;

        if (*p == '#')
        {
            ++p;
            const auto hexadecimal = *p == 'x' || *p == 'X';

            if (hexadecimal)
                ++p;

            const auto maximumDigits = hexadecimal ? 8 : 12;
            const auto base = hexadecimal ? 16 : 10;
            juce::int64 code = 0;
            int digits = 0;

            for (; *p != ';'; ++p)
            {
                const auto digit = hexadecimal ? juce::CharacterFunctions::getHexDigitValue (*p)
                                               : (*p >= '0' && *p <= '9' ? (int) (*p - '0') : -1);

                if (digit < 0 || ++digits > maximumDigits)
                    return false;

                code = code * base + digit;
            }

            if (digits == 0 || ! isCharacterCode (code))
                return false;

            appendedBytes = utf8BytesOf (code);
        }
        else
        {
            // The name, between the '&' and the ';'.
            const auto maximumNameLength = RootElementScanner::maximumReferenceLength - 2;
            const auto name = p;
            int nameLength = 0;

            for (; *p != ';'; ++p)
                if (! isReferenceNameCharacter (*p) || ++nameLength > maximumNameLength)
                    return false;

            if (nameLength == 0)
                return false;

            appendedBytes = isPredefinedEntity (name, nameLength) ? 1 : (juce::int64) (p.getAddress() - name.getAddress());
        }

        ++p;
        return true;
    }

    /** Moves p over characters and references up to the next stop character, which is left
        for the caller; false when the text ends first. */
    bool skipCharactersUpTo (Pointer& p, juce::juce_wchar stop)
    {
        for (;;)
        {
            const auto c = *p;

            if (c == 0)
                return false;

            if (c == stop)
                return true;

            if (c == '&')
            {
                juce::int64 appendedBytes = 0;

                if (! skipReference (p, appendedBytes))
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    /** Moves p from an opening quote past the closing one, adding to bytesCopied what the
        parser copies as it builds the value (see RootElementScanner::Result). It appends each
        reference, and each run of text between two references or the quotes, to the value
        read so far, in one piece. */
    bool skipQuotedValue (Pointer& p, juce::int64& bytesCopied)
    {
        const auto quote = p.getAndAdvance();
        juce::int64 length = 0;
        bool afterReference = false;
        auto run = p;

        for (;;)
        {
            const auto c = *p;

            if (c == 0)
                return false;

            if (c != quote && c != '&')
            {
                ++p;
                continue;
            }

            if (const auto runBytes = (juce::int64) (p.getAddress() - run.getAddress()); runBytes > 0)
            {
                length += runBytes;

                if (afterReference)
                    bytesCopied += length;
            }

            if (c == quote)
            {
                ++p;
                return true;
            }

            juce::int64 appendedBytes = 0;

            if (! skipReference (p, appendedBytes))
                return false;

            length += appendedBytes;
            bytesCopied += length;
            afterReference = true;
            run = p;
        }
    }

    enum class StartTag { selfClosed, opened, broken };

    /** Moves p from a '<' over a start tag: its name and attributes, up to "/>" or ">". */
    StartTag skipStartTag (Pointer& p, juce::int64& bytesCopied)
    {
        ++p;

        // The parser allows white space between '<' and the name.
        if (! skipName (p) && ! (skipSpaceAndComments (p) && skipName (p)))
            return StartTag::broken;

        for (;;)
        {
            if (! skipSpaceAndComments (p))
                return StartTag::broken;

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                return StartTag::selfClosed;
            }

            if (*p == '>')
            {
                ++p;
                return StartTag::opened;
            }

            if (! skipName (p) || ! skipSpaceAndComments (p) || *p != '=')
                return StartTag::broken;

            ++p;

            if (! skipSpaceAndComments (p) || (*p != '"' && *p != '\'') || ! skipQuotedValue (p, bytesCopied))
                return StartTag::broken;
        }
    }
}

RootElementScanner::Result RootElementScanner::scan (const juce::String& text)
{
    Result result;
    auto p = text.getCharPointer();

    if (! skipSpaceAndComments (p) || *p != '<')
        return result;

    // The open elements, the root among them; every element's content is read in turn,
    // without recursion, so that no nesting can exhaust the stack.
    int depth = 0;

    for (;;)
    {
        // p stands at the '<' of a start tag.
        const auto tag = skipStartTag (p, result.valueBytesCopied);

        if (tag == StartTag::broken)
            return result;

        if (tag == StartTag::opened)
            ++depth;
        else if (depth == 0)
        {
            result.rootElementClosed = true;
            return result;
        }

        // The content of the innermost open element, up to the next start tag.
        for (;;)
        {
            if (! skipSpaceAndComments (p) || p.isEmpty())
                return result;

            // Character data runs up to the next '<'; a comment there is skipped above.
            if (*p != '<')
            {
                if (! skipCharactersUpTo (p, '<'))
                    return result;

                continue;
            }

            if (p[1] == '/')
            {
                // The parser takes "</" up to the next '>' as the end tag of the open element.
                if (! skipPast (p, ">"))
                    return result;

                if (--depth == 0)
                {
                    result.rootElementClosed = true;
                    return result;
                }

                continue;
            }

            if (startsWith (p, "<![CDATA["))
            {
                p += 9;

                if (! skipPast (p, "]]>"))
                    return result;

                continue;
            }

            break;
        }
    }
}

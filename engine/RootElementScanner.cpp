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

    /** Moves p from a '&' over the reference, taking exactly the characters the parser takes,
        so that what comes after it is read where the parser reads it: a number reference
        ends at its ';' or after a bounded count of characters, and the parser then steps
        over one more character, whatever it is. False when the reference runs into the end
        of the text or has no ';' (the parser would stop there without an error). */
    bool skipReference (Pointer& p)
    {
        ++p;

        for (const auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = (int) std::strlen (named);

            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (named), length) == 0)
            {
                p += length;
                return true;
            }
        }

        if (*p == '#')
        {
            ++p;

            if (*p == 'x' || *p == 'X')
            {
                ++p;

                for (int digits = 0; *p != ';'; ++p)
                    if (juce::CharacterFunctions::getHexDigitValue (*p) < 0 || ++digits > 8)
                        break;
            }
            else if (*p >= '0' && *p <= '9')
            {
                for (int digits = 0; *p != ';' && ! p.isEmpty(); ++p)
                    if (++digits > 12)
                        break;
            }
            else
            {
                // Not a number: the parser keeps the '&' and goes on after the '#'.
                return true;
            }

            if (p.isEmpty())
                return false;

            ++p;
            return true;
        }

        return skipPast (p, ";");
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
                if (! skipReference (p))
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    /** Moves p from an opening quote past the closing one. */
    bool skipQuotedValue (Pointer& p)
    {
        const auto quote = p.getAndAdvance();

        if (! skipCharactersUpTo (p, quote))
            return false;

        ++p;
        return true;
    }

    enum class StartTag { selfClosed, opened, broken };

    /** Moves p from a '<' over a start tag: its name and attributes, up to "/>" or ">". */
    StartTag skipStartTag (Pointer& p)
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

            if (! skipSpaceAndComments (p) || (*p != '"' && *p != '\'') || ! skipQuotedValue (p))
                return StartTag::broken;
        }
    }
}

bool RootElementScanner::isRootElementClosed (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (! skipSpaceAndComments (p) || *p != '<')
        return false;

    // The open elements, the root among them; every element's content is read in turn,
    // without recursion, so that no nesting can exhaust the stack.
    int depth = 0;

    for (;;)
    {
        // p stands at the '<' of a start tag.
        const auto tag = skipStartTag (p);

        if (tag == StartTag::broken)
            return false;

        if (tag == StartTag::opened)
            ++depth;
        else if (depth == 0)
            return true;

        // The content of the innermost open element, up to the next start tag.
        for (;;)
        {
            if (! skipSpaceAndComments (p) || p.isEmpty())
                return false;

            // Character data runs up to the next '<'; a comment there is skipped above.
            if (*p != '<')
            {
                if (! skipCharactersUpTo (p, '<'))
                    return false;

                continue;
            }

            if (p[1] == '/')
            {
                // The parser takes "</" up to the next '>' as the end tag of the open element.
                if (! skipPast (p, ">"))
                    return false;

                if (--depth == 0)
                    return true;

                continue;
            }

            if (startsWith (p, "<![CDATA["))
            {
                p += 9;

                if (! skipPast (p, "]]>"))
                    return false;

                continue;
            }

            break;
        }
    }
}

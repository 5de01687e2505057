/*
 * Walks JSON text as JUCE's JSON parser reads it, but without recursing, to learn before parsing
 * how deep the parser would nest, whether it would succeed, where a '-' lacks a digit and which
 * numbers would overflow. Scan::run drives a state machine whose Step says what the parser expects
 * next, while a stack of open brackets stands in for the parser's recursion. Each reader method
 * consumes text from the shared pointer p and either moves the step on or returns false, which
 * ends the run. Findings gather in one Reading that finish() moves out, so a Scan serves one run.
 */
#include "presets/BankJsonScanner.h"

#include "engine/DecimalReader.h"

#include <cstring>
#include <vector>

namespace
{
    using Pointer = juce::String::CharPointerType;

    bool isDecimalDigit (juce::juce_wchar c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    // 2^63 - 1, the largest whole number the parser's 64-bit reading holds.
    constexpr const char* largestWholeNumber = "9223372036854775807";

    // Leading zeros are dropped first, so a run of only zeros has length 0 and never overflows. A
    // longer run overflows and a shorter one cannot. At equal length, comparing the digits as text
    // orders them numerically: 9223372036854775808 compares greater, while 0009223372036854775807
    // strips to the limit itself and does not.
    bool exceedsSigned64 (const char* digits, size_t length) noexcept
    {
        while (length > 0 && *digits == '0')
        {
            ++digits;
            --length;
        }

        const auto limitLength = std::strlen (largestWholeNumber);

        if (length != limitLength)
            return length > limitLength;

        return std::strncmp (digits, largestWholeNumber, length) > 0;
    }

    /** One pass over the text, step for step with JUCE's JSONParser. Where the parser would
        throw, the scan stops with parses = false. */
    class Scan
    {
    public:
        explicit Scan (const juce::String& text) : start (text.getCharPointer()), p (start) {}

        BankJsonScanner::Reading run()
        {
            // parseObjectOrArray(): only an object or an array is read; a text of blanks is
            // an empty success, anything else an error.
            skipWhitespace();

            if (matchIf ('{'))
                enter ('{');
            else if (matchIf ('['))
                enter ('[');
            else
                return finish (*p == 0);

            // The loop ends only through finish(): on a syntax failure, or once the root's close
            // sets the step to done, so text after the root is never looked at.
            for (;;)
            {
                switch (step)
                {
                    case Step::memberOrClose:
                        if (! readMemberStart())
                            return finish (false);
                        break;

                    case Step::elementOrClose:
                        skipWhitespace();

                        // After a ',' this step accepts a close as readily as a value, so a
                        // trailing comma as in [1,] is accepted.
                        if (matchIf (']'))
                        {
                            leave();
                        }
                        else if (*p == 0)
                        {
                            return finish (false);
                        }
                        else if (! readValue())
                        {
                            return finish (false);
                        }
                        break;

                    case Step::afterValue:
                        skipWhitespace();

                        if (matchIf (','))
                            step = open.back() == '{' ? Step::memberOrClose : Step::elementOrClose;
                        else if (matchIf (open.back() == '{' ? '}' : ']'))
                            leave();
                        else
                            return finish (false);
                        break;

                    case Step::done:
                        return finish (true);
                }
            }
        }

    private:
        enum class Step { memberOrClose, elementOrClose, afterValue, done };

        void skipWhitespace()   { p = p.findEndOfWhitespace(); }
        bool matchIf (char c)   { if (*p == (juce::juce_wchar) c) { ++p; return true; } return false; }

        bool matchString (const char* t)
        {
            while (*t != 0)
                if (! matchIf (*t++))
                    return false;

            return true;
        }

        int offsetOf (Pointer q) const noexcept
        {
            return (int) (q.getAddress() - start.getAddress());
        }

        // The stack grows by one per opened bracket and deepest keeps its maximum, so [[],[]]
        // records 2.
        void enter (char bracket)
        {
            open.push_back (bracket);
            reading.deepest = juce::jmax (reading.deepest, (int) open.size());
            step = bracket == '{' ? Step::memberOrClose : Step::elementOrClose;
        }

        void leave()
        {
            open.pop_back();
            step = open.empty() ? Step::done : Step::afterValue;
        }

        BankJsonScanner::Reading finish (bool parses)
        {
            reading.parses = parses;
            return std::move (reading);
        }

        // The start of parseObject()'s loop: a close, or a member name and its colon, then
        // the value.
        bool readMemberStart()
        {
            skipWhitespace();
            const auto c = p.getAndAdvance();

            if (c == '}')
            {
                leave();
                return true;
            }

            if (c != '"')
                return false;

            // Kept to measure the name once skipString has passed its closing quote: an empty name
            // leaves p exactly one byte further on.
            const auto nameStart = p;

            if (! skipString ('"'))
                return false;

            // An empty name is an invalid identifier.
            if (offsetOf (p) == offsetOf (nameStart) + 1)
                return false;

            skipWhitespace();

            if (p.getAndAdvance() != ':')
                return false;

            return readValue();
        }

        // parseAny().
        bool readValue()
        {
            skipWhitespace();
            const auto valueStart = p;
            const auto c = p.getAndAdvance();

            switch (c)
            {
                case '{':   enter ('{'); return true;
                case '[':   enter ('['); return true;

                case '"':
                case '\'':
                    return skipString (c) && scalarRead();

                case '-':
                    // Blanks between '-' and the digits are skipped as the parser skips them, so
                    // '- 5' is still a number, and valueStart keeps pointing at the '-'.
                    skipWhitespace();
                    return readNumber (true, valueStart);

                case 't':   return matchString ("rue") && scalarRead();
                case 'f':   return matchString ("alse") && scalarRead();
                case 'n':   return matchString ("ull") && scalarRead();

                default:
                    if (isDecimalDigit (c))
                    {
                        p = valueStart;
                        return readNumber (false, valueStart);
                    }

                    return false;
            }
        }

        bool scalarRead()
        {
            step = Step::afterValue;
            return true;
        }

        // parseString(): the opening quote is already read.
        bool skipString (juce::juce_wchar quote)
        {
            for (;;)
            {
                auto c = p.getAndAdvance();

                if (c == quote)
                    return true;

                if (c == '\\')
                {
                    c = p.getAndAdvance();

                    if (c == 'u')
                    {
                        c = 0;

                        for (int i = 0; i < 4; ++i)
                        {
                            const auto digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());

                            if (digit < 0)
                                return false;

                            c = (juce::juce_wchar) ((c << 4) + (juce::juce_wchar) digit);
                        }
                    }
                }

                // The end of the text, an escaped end of text, or \u0000.
                if (c == 0)
                    return false;
            }
        }

        // parseNumber(): p is at the first digit, or for a negative number past the '-' at
        // valueStart and the blanks after it.
        bool readNumber (bool negative, Pointer valueStart)
        {
            const auto digitsStart = p;
            const auto first = p.getAndAdvance();

            // Only the first such '-' is kept, as parse() reports one position. The check comes
            // before the end-of-text test, so a text ending in '-' records both findings.
            if (negative && ! isDecimalDigit (first) && reading.minusWithoutDigit < 0)
                reading.minusWithoutDigit = offsetOf (valueStart);

            if (first == 0)
            {
                // The parser goes on reading beyond the terminating zero; there is nothing
                // more to follow.
                reading.readsPastEnd = true;
                return false;
            }

            for (;;)
            {
                const auto lastPos = p;
                const auto c = p.getAndAdvance();

                if (isDecimalDigit (c))
                    continue;

                using Kind = BankJsonScanner::OverflowingNumber::Kind;
                // Overflow is judged only when the run starts with a digit; after '-' and another
                // character the gathered text is not a number's digits. The span stops before c,
                // so 99999999999999999999 overflows.
                const auto overflows = isDecimalDigit (first)
                                    && exceedsSigned64 (digitsStart.getAddress(), (size_t) (lastPos.getAddress() - digitsStart.getAddress()));

                if (c == 'e' || c == 'E' || c == '.')
                {
                    // The parser hands the whole number to JUCE's decimal reader, from the
                    // character after the '-'.
                    p = digitsStart;
                    (void) DecimalReader::read (p);

                    if (overflows || DecimalReader::hasOverlongExponent (digitsStart))
                        noteOverflow (digitsStart, p, Kind::decimal);

                    return scalarRead();
                }

                const auto endsCleanly = juce::CharacterFunctions::isWhitespace (c)
                                      || c == ',' || c == '}' || c == ']' || c == 0;

                // An overflowing number followed by a stray character, as in
                // 99999999999999999999x, is still noted, as cutShort, before the scan fails on it.
                if (overflows)
                    noteOverflow (digitsStart, lastPos, endsCleanly ? Kind::whole : Kind::cutShort);

                if (! endsCleanly)
                    return false;

                // Steps back so the terminator, such as ',' or ']', is read by the afterValue step
                // instead of being swallowed here.
                p = lastPos;
                return scalarRead();
            }
        }

        void noteOverflow (Pointer numberStart, Pointer numberEnd, BankJsonScanner::OverflowingNumber::Kind kind)
        {
            reading.overflowingNumbers.add ({ offsetOf (numberStart), offsetOf (numberEnd), kind });
        }

        const Pointer start;
        Pointer p;
        // Brackets currently open, innermost last; its size is the current nesting depth.
        std::vector<char> open;
        Step step = Step::done;
        BankJsonScanner::Reading reading;
    };
}

BankJsonScanner::Reading BankJsonScanner::scan (const juce::String& text)
{
    return Scan (text).run();
}

juce::String BankJsonScanner::describePosition (const juce::String& text, int byteOffset)
{
    // Counted as the parser counts for its own errors.
    int line = 1, column = 1;
    const auto start = text.getCharPointer();
    const auto end = start.getAddress() + byteOffset;

    for (auto i = start; i.getAddress() < end && ! i.isEmpty(); ++i)
    {
        ++column;

        if (*i == '\n')
        {
            column = 1;
            ++line;
        }
    }

    return juce::String (line) + ":" + juce::String (column);
}

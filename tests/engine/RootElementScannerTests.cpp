#include "engine/RootElementScanner.h"

#include <gtest/gtest.h>

TEST (RootElementScanner, FindsTheEndOfTheRootElementWhereTheParserDoes)
{
    const struct { const char* text; bool closed; } cases[] = {
        // Closed: the forms a settings text takes, and content the parser reads past.
        { "<a/>", true },
        { "<a x=\"1\" y='2'/>", true },
        { "  <?xml version=\"1.0\"?>\r\n<!-- c --><a x = \"1\"\n   y=\"2\"/>\r\n", true },
        { "< a/>", true },
        { "<a x=\"/>\" y=\"'\" z='\"'/>", true },
        { "<a x=\"&amp;&QUOT;&#65;&#x41;&unknown;\"/>", true },
        { "<a></a>", true },
        { "<a x=\"1\">text &amp; more<b/><c y=\"2\">t</c><![CDATA[ </a> & ]]><!-- </a> & --></a>", true },
        { "<a/>trailing text that is never read <", true },
        { "<a><b><c></c></b></a  >", true },

        // References where the parser reads them, in values and in text: names, and numbers
        // of characters within the digits it reads, each closed by ';'. Elsewhere a '&' is
        // text that the parser steps over.
        { "<a x=\"&a.b-c_d:9;&lt;&LT;&#x0010FFFF;&#1114111;&#000000000065;&#x9;\">&abcdefghijklm;</a>", true },
        { "<!-- bass & drums --><a <!-- & --> x=\"1\"><!-- & --><![CDATA[&]]></a><!-- & -->", true },
        { "<a x=\"&#xe9;&caf\xc3\xa9;\"/>", true },

        // Not closed: cut anywhere before the end.
        { "", false },
        { "  \r\n", false },
        { "<?xml version=\"1.0\"?>", false },
        { "<?xml version=\"1.0\"", false },
        { "<!-- c --><", false },
        { "<a", false },
        { "<a ", false },
        { "<a x", false },
        { "<a x=", false },
        { "<a x=\"", false },
        { "<a x=\"1", false },
        { "<a x=\"1\"", false },
        { "<a x=\"1\" ", false },
        { "<a x=\"1\"/", false },
        { "<a x=\"&amp", false },
        { "<a x=\"&#x41", false },
        { "<a>", false },
        { "<a>text", false },
        { "<a></a", false },
        { "<a><b/>", false },
        { "<a><b></b>", false },
        { "<a><b>", false },

        // Not closed: where the parser would stop without an error.
        { "<a x=1/>", false },
        { "<a x=\"&amp\"/>", false },
        { "<a x=\"&#12\"/>", false },
        { "<a x=\"&#123456789\"/>", false },
        { "<a x;\"1\"/>", false },
        { "<a x=\"1\" <!-- />", false },
        { "<a><!-- </a>", false },
        { "<a><![CDATA[ </a>", false },
        { "<a>&b</a>", false },
        { "<a x=\"1\" %/>", false },
        { "<a x=\"1\"y/>", false },

        // Not read as written: a reference that is no name or no character, or whose ';'
        // does not stand where the parser reads it.
        { "<a x=\"1& y=\"&amp;\"/>", false },
        { "<a>&<b/>;</a>", false },
        { "<a>&<b>&#x;</a>", false },
        { "<a x=\"&a b;\"/>", false },
        { "<a x=\"&;\"/>", false },
        { "<a x=\"&abcdefghijklmn;\"/>", false },
        { "<a x=\"&#;\"/>", false },
        { "<a x=\"&#x;\"/>", false },
        { "<a x=\"&#1a;\"/>", false },
        { "<a x=\"&#xG;\"/>", false },
        { "<a x=\"&#0000000000065;\"/>", false },
        { "<a x=\"&#x000000041;\"/>", false },
        { "<a x=\"&#x4\"/>\"/>", false },
        { "<a x=\"&#1\"/>aaaaaaaaa\"/>", false },
        { "<a x=\"&#xFFFFFFFF;\"/>", false },
        { "<a x=\"&#x110000;\"/>", false },
        { "<a x=\"&#1114112;\"/>", false },
        { "<a x=\"&#999999999999;\"/>", false },
        { "<a x=\"&#xD800;\"/>", false },
        { "<a x=\"&#57343;\"/>", false },
        { "<a x=\"&#0;\"/>", false },
        { "<a x=\"&#x00000000;\"/>", false },
        { "<a>bass & drums</a>", false },
    };

    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (RootElementScanner::scan (text).rootElementClosed, c.closed) << c.text;

        // What is found closed, the framework's parser reads without an error.
        if (c.closed)
        {
            EXPECT_NE (juce::parseXML (text), nullptr) << c.text;
        }
    }
}

TEST (RootElementScanner, CountsWhatTheParserCopiesToBuildValuesAroundReferences)
{
    // After each reference, and each run of text after one, the whole value read so far.
    const struct { const char* text; juce::int64 bytesCopied; } cases[] = {
        { "<a x=\"plain text, copied once\" y=''/>", 0 },
        { "<a x=\"ab&amp;\"/>", 3 },
        { "<a x=\"&amp;ab\"/>", 1 + 3 },
        { "<a x=\"ab&amp;cd\"/>", 3 + 5 },
        { "<a x=\"&amp;&AMP;&lt;&Gt;&quot;&apos;\"/>", 1 + 2 + 3 + 4 + 5 + 6 },
        { "<a x='&#65;&#xe9;&#x263A;&#1114111;'/>", 1 + 3 + 6 + 10 },
        { "<a x=\"&abcdefghijklm;y\"/>", 13 + 14 },
        { "<a x=\"&ampx;&caf\xc3\xa9;\"/>", 4 + 9 },
        { "<a x=\"\xc3\xa9&amp;\xc3\xa9\"/>", 3 + 5 },
        { "<a x=\"&amp;\" y=\"ab&lt;\"/>", 1 + 3 },
        { "<a x=\"1\"><b y=\"&amp;\"/>&amp;&amp;<![CDATA[&amp;]]><!-- &amp; --></a>", 1 },
    };

    for (const auto& c : cases)
    {
        const auto scan = RootElementScanner::scan (juce::String::fromUTF8 (c.text));
        EXPECT_TRUE (scan.rootElementClosed) << c.text;
        EXPECT_EQ (scan.valueBytesCopied, c.bytesCopied) << c.text;
    }
}

TEST (RootElementScanner, DeepNestingIsFollowedWithoutRecursion)
{
    const auto depth = 100000;
    const auto open = "<a>" + juce::String::repeatedString ("<b>", depth);

    EXPECT_TRUE (RootElementScanner::scan (open + juce::String::repeatedString ("</b>", depth) + "</a>").rootElementClosed);
    EXPECT_FALSE (RootElementScanner::scan (open + juce::String::repeatedString ("</b>", depth)).rootElementClosed);
}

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
        { "<a x=\"&amp;&QUOT;&#65;&#x41;&unknown;&#;\"/>", true },
        { "<a></a>", true },
        { "<a x=\"1\">text &amp; more<b/><c y=\"2\">t</c><![CDATA[ </a> ]]><!-- </a> -->&<d/>;</a>", true },
        { "<a/>trailing text that is never read <", true },
        { "<a><b><c></c></b></a  >", true },
        // A number reference takes one character after its digits (at most eight hexadecimal
        // or twelve decimal ones), whatever it is, so quotes can belong to the value.
        { "<a x=\"&#x4\"/>\"/>", true },
        { "<a x=\"&#1\"/>aaaaaaaaa\"/>", true },
        { "<a x=\"&#x123456789\"/>", true },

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
        { "<a x=\"&#x4\"/>", false },
        { "<a x=\"&#12\"/>", false },
        { "<a x=\"&#123456789\"/>", false },
        { "<a x;\"1\"/>", false },
        { "<a x=\"1\" <!-- />", false },
        { "<a><!-- </a>", false },
        { "<a><![CDATA[ </a>", false },
        { "<a>&b</a>", false },
        { "<a x=\"1\" %/>", false },
        { "<a x=\"1\"y/>", false },
    };

    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (RootElementScanner::isRootElementClosed (text), c.closed) << c.text;

        // What is found closed, the framework's parser reads without an error.
        if (c.closed)
        {
            EXPECT_NE (juce::parseXML (text), nullptr) << c.text;
        }
    }
}

TEST (RootElementScanner, DeepNestingIsFollowedWithoutRecursion)
{
    const auto depth = 100000;
    const auto open = "<a>" + juce::String::repeatedString ("<b>", depth);

    EXPECT_TRUE (RootElementScanner::isRootElementClosed (open + juce::String::repeatedString ("</b>", depth) + "</a>"));
    EXPECT_FALSE (RootElementScanner::isRootElementClosed (open + juce::String::repeatedString ("</b>", depth)));
}

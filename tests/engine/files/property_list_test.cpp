#include "engine/files/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/LogCount.h"

using engine::LogCapture;
using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using testing_support::warningLines;

namespace {

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

Value everyScalar() {
    return Value(ValueMap{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"zero", Value(0)},
        {"negative", Value(-17)},
        {"maxInt", Value(2147483647)},
        {"minInt", Value(-2147483647 - 1)},
        {"tenth", Value(0.1)},
        {"huge", Value(1e300)},
        {"tiny", Value(5e-324)},
        {"negativeReal", Value(-2.5)},
        {"text", Value("burger")},
        {"empty", Value("")},
        {"spaces", Value("  padded  ")},
        {"onlySpaces", Value("   ")},
        {"markup", Value("<b>&amp; \"quoted\" 'single'</b>")},
        {"unicode", Value("caf\xc3\xa9 \xe2\x98\x85")},
        {"newline", Value("line one\nline two")},
        {"point", Value("{12.5,-3}")},
        {"key with spaces & <marks>", Value(1)},
    });
}

TEST(PropertyListRoundTrip, NestedMapsAndVectorsWithEveryScalar) {
    const Value scalars = everyScalar();
    const std::vector<std::pair<const char*, Value>> cases = {
        {"flat map", scalars},
        {"vector of scalars", Value(ValueVector(scalars.asValueMap().size(), Value("x")))},
        {"map of map of vector",
         Value(ValueMap{{"dectype", Value(ValueMap{{"burger", Value(ValueVector{scalars, scalars})}})},
                        {"color", Value(ValueVector{Value("255,128,0,255")})},
                        {"price", Value(ValueVector{Value(1), Value(5)})}})},
        {"vector of vectors", Value(ValueVector{Value(ValueVector{Value("{0,0}"), Value("{1,2}")}),
                                                Value(ValueVector{}), Value(ValueVector{scalars})})},
        {"empty map", Value(ValueMap{})},
        {"empty vector", Value(ValueVector{})},
        {"map holding empty containers", Value(ValueMap{{"m", Value(ValueMap{})}, {"v", Value(ValueVector{})}})},
    };
    for (const auto& [name, value] : cases) {
        LogCapture log;
        const std::string xml = PropertyList::serialize(value);
        EXPECT_EQ(PropertyList::parse(xml, name), value) << name << "\n" << xml;
        EXPECT_EQ(warningLines(log), 0u) << name;
    }
}

TEST(PropertyListRoundTrip, FloatsComeBackAsDoublesOfTheSameFloat) {
    for (float f : {0.1f, 2.5f, -1e-7f, 3.4028235e38f, 16777217.f}) {
        Value back = PropertyList::parse(PropertyList::serialize(Value(ValueVector{Value(f)})), "floats");
        ASSERT_EQ(back.asValueVector().size(), 1u);
        EXPECT_EQ(back.asValueVector()[0].getType(), Value::Type::Double);
        EXPECT_EQ(back.asValueVector()[0].asFloat(), f);
    }
}

TEST(PropertyListWrite, KeysSortedAndNullsLeftOutWithAWarning) {
    Value map(ValueMap{{"b", Value(2)}, {"a", Value(1)}, {"gone", Value()}});
    std::string xml;
    {
        LogCapture log;
        xml = PropertyList::serialize(map);
        EXPECT_EQ(log.count("null"), 1u);
    }
    EXPECT_LT(xml.find("<key>a</key>"), xml.find("<key>b</key>"));
    EXPECT_EQ(xml.find("gone"), std::string::npos);
    EXPECT_EQ(PropertyList::serialize(map), xml);
    EXPECT_EQ(PropertyList::parse(xml, "sorted"), Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}}));

    Value vector(ValueVector{Value(1), Value(), Value(3)});
    EXPECT_EQ(PropertyList::parse(PropertyList::serialize(vector), "vector"), Value(ValueVector{Value(1), Value(3)}));
}

struct ReadCase {
    const char* name;
    std::string xml;
    Value expected;
};

TEST(PropertyListRead, FormsWrittenByOtherTools) {
    const std::vector<ReadCase> cases = {
        {"date and data as strings",
         wrap("<dict><key>when</key><date>2024-05-01T10:00:00Z</date>"
              "<key>blob</key><data>\n\tAAEC\n\tAwQ=\n</data></dict>"),
         Value(ValueMap{{"when", Value("2024-05-01T10:00:00Z")}, {"blob", Value("AAECAwQ=")}})},
        {"numbers with surrounding space and signs",
         wrap("<array><integer> 42\n</integer><integer>+5</integer><real>1e3</real><real> -0.5 </real>"
              "<real>7</real></array>"),
         Value(ValueVector{Value(42), Value(5), Value(1000.0), Value(-0.5), Value(7.0)})},
        {"self-closing and spaced booleans", wrap("<array><true/><false></false><true> </true></array>"),
         Value(ValueVector{Value(true), Value(false), Value(true)})},
        {"empty string forms", wrap("<array><string/><string></string></array>"),
         Value(ValueVector{Value(""), Value("")})},
        {"cdata, entities and comments",
         wrap("<dict><!-- note --><key>a&amp;b</key><string><![CDATA[<raw>]]> &lt;ok&gt;</string></dict>"),
         Value(ValueMap{{"a&b", Value("<raw> <ok>")}})},
        {"doctype without entities",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"plist.dtd\">\n<plist version=\"1.0\"><dict/></plist>",
         Value(ValueMap{})},
        {"bare dict root", "<dict><key>k</key><integer>1</integer></dict>", Value(ValueMap{{"k", Value(1)}})},
        {"repeated key keeps the later value",
         wrap("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>"),
         Value(ValueMap{{"k", Value(2)}})},
        {"point strings stay strings", wrap("<array><string>{1,2}</string></array>"),
         Value(ValueVector{Value("{1,2}")})},
        {"scalar root", wrap("<string>alone</string>"), Value("alone")},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(PropertyList::parse(c.xml, c.name), c.expected) << c.name;
        EXPECT_EQ(warningLines(log), 0u) << c.name;
    }
}

std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return wrap(open + close);
}

std::string billionLaughs() {
    std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY lol \"lol\">\n";
    std::string previous = "lol";
    for (int i = 1; i <= 9; ++i) {
        std::string name = "lol" + std::to_string(i);
        std::string body;
        for (int k = 0; k < 10; ++k)
            body += "&" + previous + ";";
        doctype += "<!ENTITY " + name + " \"" + body + "\">\n";
        previous = name;
    }
    return doctype + "]>\n<plist><dict><key>k</key><string>&lol9;</string></dict></plist>";
}

struct MalformedCase {
    const char* name;
    std::string xml;
    const char* reason; // part of the log line
};

std::vector<MalformedCase> malformedCases() {
    return {
        {"empty", "", "No document element"},
        {"only whitespace", "  \n\t", "No document element"},
        {"not xml", "hello, this is not a property list", "No document element"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "XML"},
        {"truncated", wrap("<dict><key>a</key><string>b</string></dict>").substr(0, 75), "XML"},
        {"key without value", wrap("<dict><key>a</key></dict>"), "key 'a' has no value"},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><true/></dict>"), "key 'a' has no value"},
        {"dict in place of a key", wrap("<dict><dict/><string>v</string></dict>"), "where a <key> was expected"},
        {"value in place of a key", wrap("<dict><string>v</string></dict>"), "where a <key> was expected"},
        {"unknown element", wrap("<dict><key>a</key><number>1</number></dict>"), "unknown element <number>"},
        {"text inside dict", wrap("<dict>loose<key>a</key><true/></dict>"), "text inside <dict>"},
        {"text inside array", wrap("<array><true/>loose</array>"), "text inside <array>"},
        {"element inside string", wrap("<array><string>a<b/>c</string></array>"), "<b> inside <string>"},
        {"element inside key", wrap("<dict><key><dict/></key><true/></dict>"), "<dict> inside <key>"},
        {"integer with letters", wrap("<array><integer>12abc</integer></array>"), "bad <integer>"},
        {"integer out of range", wrap("<array><integer>99999999999</integer></array>"), "bad <integer>"},
        {"real in an integer", wrap("<array><integer>1.5</integer></array>"), "bad <integer>"},
        {"empty integer", wrap("<array><integer/></array>"), "bad <integer>"},
        {"real not a number", wrap("<array><real>half</real></array>"), "bad <real>"},
        {"true with content", wrap("<array><true>yes</true></array>"), "<true> with content"},
        {"two root values", wrap("<dict/><dict/>"), "exactly one value"},
        {"empty plist", wrap(""), "empty <plist>"},
        {"text in plist", wrap("words"), "exactly one value"},
        {"nesting too deep", nested(PropertyList::kMaxDepth + 1), "nesting deeper than 64"},
        {"very deep nesting", nested(100000), "nesting deeper than 64"},
        {"billion laughs", billionLaughs(), "entity"},
        {"huge", std::string(PropertyList::kMaxBytes + 1, ' '), "larger than"},
    };
}

TEST(PropertyListMalformed, GivesNothingAndOneLogLineNamingTheSource) {
    for (const auto& c : malformedCases()) {
        LogCapture log;
        EXPECT_TRUE(PropertyList::parse(c.xml, c.name).isNull()) << c.name;
        ASSERT_EQ(warningLines(log), 1u) << c.name;
        const std::string& line = log.lines().back().message;
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << c.name << ": " << line;
    }
}

TEST(PropertyListMalformed, EveryTruncationOfAValidDocumentFailsCleanly) {
    const std::string xml = PropertyList::serialize(Value(ValueMap{
        {"dectype", Value(ValueMap{{"burger", Value(ValueVector{Value(ValueMap{{"TypeName", Value("bun")}})})}})},
        {"price", Value(ValueVector{Value(3), Value(2.5)})},
        {"flag", Value(true)}}));
    const size_t complete = xml.rfind('>') + 1;
    for (size_t length = 0; length < complete; ++length) {
        LogCapture log;
        EXPECT_TRUE(PropertyList::parseMap(std::string_view(xml).substr(0, length), "cut").empty()) << length;
        EXPECT_EQ(warningLines(log), 1u) << "cut at " << length;
    }
    EXPECT_EQ(PropertyList::parseMap(std::string_view(xml).substr(0, complete), "whole").size(), 3u);
}

TEST(PropertyListMalformed, NestingUpToTheLimitIsRead) {
    LogCapture log;
    Value v = PropertyList::parse(nested(PropertyList::kMaxDepth), "deep");
    int depth = 0;
    for (const Value* p = &v; p->getType() == Value::Type::Vector; ++depth) {
        if (p->asValueVector().empty()) {
            ++depth;
            break;
        }
        p = &p->asValueVector()[0];
    }
    EXPECT_EQ(depth, PropertyList::kMaxDepth);
    EXPECT_EQ(warningLines(log), 0u);
}

TEST(PropertyListRootType, MapAndVectorReadersRequireTheirRoot) {
    const std::string dict = wrap("<dict><key>k</key><integer>1</integer></dict>");
    const std::string array = wrap("<array><integer>1</integer></array>");
    {
        LogCapture log;
        EXPECT_EQ(PropertyList::parseMap(dict, "d.plist").size(), 1u);
        EXPECT_EQ(PropertyList::parseVector(array, "a.plist").size(), 1u);
        EXPECT_EQ(warningLines(log), 0u);
    }
    const std::vector<std::pair<std::string, bool>> wrongRoots = {
        {array, true}, {wrap("<string>x</string>"), true}, {dict, false}, {wrap("<true/>"), false}};
    for (const auto& [xml, asMap] : wrongRoots) {
        LogCapture log;
        if (asMap) {
            EXPECT_TRUE(PropertyList::parseMap(xml, "wrong.plist").empty()) << xml;
        } else {
            EXPECT_TRUE(PropertyList::parseVector(xml, "wrong.plist").empty()) << xml;
        }
        ASSERT_EQ(warningLines(log), 1u) << xml;
        EXPECT_TRUE(log.contains("wrong.plist")) << xml;
        EXPECT_TRUE(log.contains("root is")) << xml;
    }
    LogCapture log;
    EXPECT_TRUE(PropertyList::parseMap("<dict><key>a</key></dict>", "broken.plist").empty());
    EXPECT_EQ(warningLines(log), 1u);
}

} // namespace

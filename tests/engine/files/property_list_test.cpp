/*
 * Checks that values survive being written as a property list and read back, and that bad input on
 * either side costs as little as it should, with one warning. Three levels of damage are kept
 * apart: a broken document yields a null value, an unreadable value inside a container is left out
 * while its neighbours stay, and text that XML cannot carry is left out on writing. Most tests run
 * a table of cases through serialize, parse, parseMap or parseVector under a LogCapture, then
 * compare the result and the number of warnings. Python's plistlib serves as an independent reader
 * and writer.
 */
#include "engine/files/PropertyList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/LogCount.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

using engine::LogCapture;
using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using testing_support::readFile;
using testing_support::warningLines;
using testing_support::writeFile;
using namespace std::chrono_literals;

namespace {

// The declaration and the opening plist tag take 60 characters before the body begins, which
// matters to the case that cuts a wrapped document at a fixed length.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// Takes the calendar day in UTC and adds the time as seconds since midnight. Nothing here checks
// the day, so callers must pass one that exists.
Value date(int y, unsigned m, unsigned d, std::chrono::seconds time) {
    using namespace std::chrono;
    return Value::fromDate(sys_days(year_month_day{year{y}, month{m}, day{d}}) + time);
}

// One map holding the scalars that are easy to lose: limits of the number types, blank strings,
// markup, line ends, characters outside ASCII, bytes and dates. Both the round trip and the
// plistlib test build on it, and the latter's script checks some of these entries by key, so a
// changed value has to be changed there as well.
Value everyScalar() {
    // minInt is written as a subtraction because 2147483648 does not fit an int, and its negation
    // would be a wider type. beyond32Bits is 2^32 + 1, which would come back as 1 if cut to 32
    // bits. The carriage entry needs character references in the file, since an XML parser turns a
    // raw carriage return into a line feed.
    return Value(ValueMap{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"zero", Value(0)},
        {"negative", Value(-17)},
        {"maxInt", Value(2147483647)},
        {"minInt", Value(-2147483647 - 1)},
        {"beyond32Bits", Value(4294967297LL)},
        {"max64", Value(INT64_MAX)},
        {"min64", Value(INT64_MIN)},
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
        {"carriage", Value("one\rtwo\r\n")},
        {"tab", Value("a\tb")},
        {"astral", Value("\xf0\x9f\x8d\x94")},
        {"bytes", Value::fromData({0, 1, 2, 0xfe, 0xff})},
        {"noBytes", Value::fromData({})},
        {"when", date(2024, 5, 1, 10h + 0min + 7s)},
        {"firstDay", date(1, 1, 1, 0s)},
        {"lastSecond", date(9999, 12, 31, 23h + 59min + 59s)},
        {"point", Value("{12.5,-3}")},
        {"key with spaces & <marks>", Value(1)},
    });
}

TEST(PropertyListRoundTrip, NestedMapsAndVectorsWithEveryScalar) {
    const Value scalars = everyScalar();
    // The "vector of scalars" row holds 30 strings "x", as many as the map has entries; the
    // scalars themselves stand inside vectors in the rows below it. Empty containers are tested
    // both as the root and as members, where they must not vanish or turn into null.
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
        // Writing and reading share one capture, so a warning from either step fails the case.
        const std::string xml = PropertyList::serialize(value);
        EXPECT_EQ(PropertyList::parse(xml, name), value) << name << "\n" << xml;
        EXPECT_EQ(warningLines(log), 0u) << name;
    }
}

// A property list has one element for reals, so a float returns as a Double. It must be written
// with enough digits that narrowing it again gives the very same float, hence the exact
// comparison. The literal 16777217.f is already rounded to 16777216 when the loop starts.
TEST(PropertyListRoundTrip, FloatsComeBackAsDoublesOfTheSameFloat) {
    for (float f : {0.1f, 2.5f, -1e-7f, 3.4028235e38f, 16777217.f}) {
        Value back = PropertyList::parse(PropertyList::serialize(Value(ValueVector{Value(f)})), "floats");
        // Guards the indexing below, which would run past the end if the value had been dropped.
        ASSERT_EQ(back.asValueVector().size(), 1u);
        EXPECT_EQ(back.asValueVector()[0].getType(), Value::Type::Double);
        EXPECT_EQ(back.asValueVector()[0].asFloat(), f);
    }
}

// Property lists have no null, so a null entry goes together with its key. Keys are written in
// sorted order, which makes equal maps give equal text; b is inserted first here so that insertion
// order would fail.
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

    // A null in a vector leaves no gap: the 3 moves from index 2 to index 1. Positions are
    // therefore not kept across a write when a vector holds nulls.
    Value vector(ValueVector{Value(1), Value(), Value(3)});
    EXPECT_EQ(PropertyList::parse(PropertyList::serialize(vector), "vector"), Value(ValueVector{Value(1), Value(3)}));
}

struct ReadCase {
    const char* name;
    std::string xml;
    Value expected;
};

// Valid input in shapes that may differ from the writer's own output. All of it must be read
// without a warning.
TEST(PropertyListRead, FormsWrittenByOtherTools) {
    // The data row splits its base64 over two lines: AAEC gives 0, 1, 2 and AwQ= gives 3, 4, so
    // whitespace has to be skipped first. A real written as 7 stays a real, and CDATA followed by
    // plain text joins into the one string "<raw> <ok>". A doctype is accepted as long as it
    // declares no entities.
    const std::vector<ReadCase> cases = {
        {"date and data as what they are",
         wrap("<dict><key>when</key><date>2024-05-01T10:00:00Z</date>"
              "<key>blob</key><data>\n\tAAEC\n\tAwQ=\n</data><key>none</key><data></data></dict>"),
         Value(ValueMap{{"when", date(2024, 5, 1, 10h)},
                        {"blob", Value::fromData({0, 1, 2, 3, 4})},
                        {"none", Value::fromData({})}})},
        {"64-bit integers",
         wrap("<array><integer>4294967297</integer><integer>9223372036854775807</integer>"
              "<integer>-9223372036854775808</integer></array>"),
         Value(ValueVector{Value(4294967297LL), Value(INT64_MAX), Value(INT64_MIN)})},
        {"carriage return as a reference", wrap("<array><string>a&#13;b</string></array>"),
         Value(ValueVector{Value("a\rb")})},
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

// Builds that many arrays inside each other, the innermost one empty. The plist element is not
// part of the count.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return wrap(open + close);
}

// Entities that multiply: lol1 is ten times "lol", or 30 characters, and each level takes ten of
// the one before, so lol9 would unfold to three billion characters from a document of a few
// hundred bytes. The reader must refuse it without expanding it.
std::string billionLaughs() {
    std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY lol \"lol\">\n";
    std::string previous = "lol";
    for (int i = 1; i <= 9; ++i) {
        std::string name = "lol" + std::to_string(i);
        std::string body;
        for (int k = 0; k < 10; ++k)
            body += "&" + previous + ";";
        doctype += "<!ENTITY " + name + " \"" + body + "\">\n";
        // The next level refers to the entity just declared, which is what makes the growth
        // tenfold per step.
        previous = name;
    }
    return doctype + "]>\n<plist><dict><key>k</key><string>&lol9;</string></dict></plist>";
}

struct MalformedCase {
    const char* name;
    std::string xml;
    // Matched as a substring, so it needs only the words that set this cause apart from the
    // others.
    const char* reason; // part of the log line
};

// Documents that are refused as a whole. A bad integer belongs here only when it is the root,
// since nothing else is left to return then; inside a container it would cost just itself.
std::vector<MalformedCase> malformedCases() {
    // The binary row gives its length, 11, because the zero bytes would otherwise end the string
    // early. The truncated row stops inside the closing key tag: 60 characters of header, 12 up to
    // the letter a, then three more. The huge row is nothing but spaces, yet expects a different
    // reason than the whitespace row, which shows that size is checked before parsing. At 100000
    // levels the depth check must also stop the descent before the stack runs out.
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
        {"root value unreadable", wrap("<integer>12abc</integer>"), "cannot read the root: bad <integer>"},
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
        // A null value is the sign of failure, distinct from the empty map that a valid empty dict
        // gives.
        EXPECT_TRUE(PropertyList::parse(c.xml, c.name).isNull()) << c.name;
        // Stops this test when there is no line, because the reference taken next would have
        // nothing to refer to.
        ASSERT_EQ(warningLines(log), 1u) << c.name;
        const std::string& line = log.lines().back().message;
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << c.name << ": " << line;
    }
}

// Cuts one valid document at every length and expects a clean failure with a single warning,
// wherever the cut falls: in a tag, in a text or between elements.
TEST(PropertyListMalformed, EveryTruncationOfAValidDocumentFailsCleanly) {
    const std::string xml = PropertyList::serialize(Value(ValueMap{
        {"dectype", Value(ValueMap{{"burger", Value(ValueVector{Value(ValueMap{{"TypeName", Value("bun")}})})}})},
        {"price", Value(ValueVector{Value(3), Value(2.5)})},
        {"flag", Value(true)}}));
    // One past the last closing bracket, so that whitespace after it is not counted. A cut there
    // would leave a complete document and should not fail.
    const size_t complete = xml.rfind('>') + 1;
    for (size_t length = 0; length < complete; ++length) {
        LogCapture log;
        // The view ends early, but the rest of the document still follows in memory. A reader that
        // looked for a terminating zero instead of using the length would see the whole text and
        // succeed.
        EXPECT_TRUE(PropertyList::parseMap(std::string_view(xml).substr(0, length), "cut").empty()) << length;
        EXPECT_EQ(warningLines(log), 1u) << "cut at " << length;
    }
    EXPECT_EQ(PropertyList::parseMap(std::string_view(xml).substr(0, complete), "whole").size(), 3u);
}

// The other side of the depth limit: exactly kMaxDepth arrays are still read, while the malformed
// cases use one more.
TEST(PropertyListMalformed, NestingUpToTheLimitIsRead) {
    LogCapture log;
    Value v = PropertyList::parse(nested(PropertyList::kMaxDepth), "deep");
    int depth = 0;
    // Walks down through the first elements. The break skips the loop's own increment, so the
    // innermost array is counted by hand: with two levels, the outer one makes depth 1 through the
    // loop and the empty inner one makes it 2. A failed parse gives a null and leaves depth at 0.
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

// A value that cannot be read costs that value; the rest of the document is read.
TEST(PropertyListValues, AValueThatCannotBeReadIsLeftOutAndTheRestKept) {
    struct Case {
        const char* name;
        std::string element;
        const char* reason;
    };
    // The two integer rows beyond 64 bits are one step outside the range, 2^63 and -2^63 - 1. 2023
    // is no leap year, so its 29 February has the right form but names no day. The control
    // character row splits its literal because the letter b would otherwise be taken as another
    // hex digit of the escape.
    const std::vector<Case> cases = {
        {"integer with letters", "<integer>12abc</integer>", "bad <integer> '12abc'"},
        {"integer beyond 64 bits", "<integer>9223372036854775808</integer>", "bad <integer>"},
        {"integer below 64 bits", "<integer>-9223372036854775809</integer>", "bad <integer>"},
        {"real in an integer", "<integer>1.5</integer>", "bad <integer>"},
        {"empty integer", "<integer/>", "bad <integer>"},
        {"real not a number", "<real>half</real>", "bad <real>"},
        {"true with content", "<true>yes</true>", "<true> with content"},
        {"data not base64", "<data>AA*=</data>", "not base64"},
        {"date without its zone", "<date>2024-05-01T10:00:00</date>", "bad <date>"},
        {"date that does not exist", "<date>2023-02-29T10:00:00Z</date>", "bad <date>"},
        {"date at hour 24", "<date>2024-05-01T24:00:00Z</date>", "bad <date>"},
        // Read only what the writer can write back: a flushed store would lose it otherwise.
        {"string with a control character", "<string>a\x12" "b</string>", "U+0012"},
        {"string of invalid UTF-8", "<string>\xff</string>", "invalid UTF-8"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // The bad element sits between 3 and 5, with other keys before and after the array, so
        // that losing anything but the element itself shows up in the comparison.
        const std::string xml = wrap("<dict><key>sound</key><false/><key>level</key><array><integer>3</integer>" +
                                     c.element + "<integer>5</integer></array><key>rated</key><true/></dict>");
        EXPECT_EQ(PropertyList::parse(xml, c.name), Value(ValueMap{{"sound", Value(false)},
                                                                   {"level", Value(ValueVector{Value(3), Value(5)})},
                                                                   {"rated", Value(true)}}))
            << c.name;
        ASSERT_EQ(warningLines(log), 1u) << c.name;
        const std::string& line = log.lines().back().message;
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        // The path names the position in the document, counted from zero. It is not the position
        // in the result, where the 5 has moved up to index 1.
        EXPECT_NE(line.find("'level/[1]'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }

    LogCapture log;
    const std::string many = wrap("<dict><key>a</key><integer>x</integer><key>b</key><real>y</real>"
                                  "<key>c</key><string>kept</string></dict>");
    EXPECT_EQ(PropertyList::parse(many, "many"), Value(ValueMap{{"c", Value("kept")}}));
    // Warnings are gathered per document: two values are lost here, and the one line gives the
    // count and the place of the first. A file full of bad values cannot flood the log.
    ASSERT_EQ(warningLines(log), 1u) << "one line for the document";
    EXPECT_TRUE(log.contains("left out 2 value(s)"));
    EXPECT_TRUE(log.contains("the first at 'a'"));

    LogCapture keyLog;
    const std::string badKey = wrap("<dict><key>price.\x12Record</key><string>1;2.5</string>"
                                    "<key>c</key><string>kept</string></dict>");
    // A key that cannot be kept takes its value along, although the string beside it is readable.
    // The pairing with the next key must stay intact.
    EXPECT_EQ(PropertyList::parse(badKey, "bad key"), Value(ValueMap{{"c", Value("kept")}}));
    EXPECT_TRUE(keyLog.contains("a <key> holding the character U+0012"));
}

// The text is a std::string because one case holds a zero byte, which a character pointer could
// not carry.
struct UnwritableCase {
    const char* name;
    std::string text;
    const char* reason;
};

// Byte offsets count from zero and point at the start of the bad sequence: in the cut star the
// five bytes "star " come first, so byte 5 is reported and not the end. The last two rows are
// well-shaped sequences for forbidden numbers, U+D800 and U+110000. U+FFFE is valid UTF-8 but not
// a character XML 1.0 allows.
std::vector<UnwritableCase> unwritableTexts() {
    return {
        {"NUL in the middle", std::string("before\0after", 12), "NUL character at byte 6"},
        {"control character", "bell\x07", "U+0007"},
        {"escape character", "\x1b[31mred", "U+001B"},
        {"U+FFFE", "x\xef\xbf\xbe", "U+FFFE"},
        {"lone continuation byte", "caf\xa9", "invalid UTF-8 at byte 3"},
        {"Latin-1 byte", "caf\xe9", "invalid UTF-8 at byte 3"},
        {"cut sequence at the end", "star \xe2\x98", "invalid UTF-8 at byte 5"},
        {"overlong slash", "\xc0\xaf", "invalid UTF-8 at byte 0"},
        {"overlong three bytes", "\xe0\x80\xaf", "invalid UTF-8 at byte 0"},
        {"encoded surrogate", "\xed\xa0\x80", "invalid UTF-8 at byte 0"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "invalid UTF-8 at byte 0"},
    };
}

// What cannot stand in an XML 1.0 document is left out with an error line, never cut or
// written raw; everything else in the document is written.
TEST(PropertyListWrite, TextXmlCannotCarryIsLeftOutWithALogLine) {
    for (const auto& c : unwritableTexts()) {
        // The same text is tried as a value, a key and an array element, since each is dropped
        // differently: the first two lose the whole entry, the third leaves its array standing.
        const std::vector<std::pair<const char*, Value>> placements = {
            {"as a value", Value(ValueMap{{"kept", Value(1)}, {"bad", Value(c.text)}})},
            {"as a key", Value(ValueMap{{"kept", Value(1)}, {c.text, Value("v")}})},
            {"in an array", Value(ValueMap{{"kept", Value(1)}, {"list", Value(ValueVector{Value(c.text)})}})},
        };
        for (const auto& [where, value] : placements) {
            SCOPED_TRACE(std::string(c.name) + " " + where);
            LogCapture log;
            const std::string xml = PropertyList::serialize(value);
            ASSERT_EQ(warningLines(log), 1u);
            EXPECT_TRUE(log.contains("left out 1 value(s)"));
            EXPECT_TRUE(log.contains(c.reason)) << log.lines().back().message;
            EXPECT_EQ(xml.find(c.text), std::string::npos) << "written raw";
            // The search for the whole text misses a partial write. Had the writer stopped at the
            // zero byte, "before" would stand in the document, and only this check would notice.
            if (c.text.find('\0') != std::string::npos)
                EXPECT_EQ(xml.find("before"), std::string::npos) << "cut at the NUL";
            ValueMap back = PropertyList::parseMap(xml, where);
            EXPECT_EQ(back.at("kept"), Value(1));
            // In the array case two keys remain, because "list" is still written, now empty. The
            // view is there to compare the letters; two plain character pointers would be compared
            // by address.
            EXPECT_EQ(back.size(), std::string_view(where) == "in an array" ? 2u : 1u);
        }
    }
}

// A null root and a root string that XML cannot carry both end as an empty dict, so that serialize
// still returns a document that can be read.
TEST(PropertyListWrite, ARootWithNoFormIsAnEmptyDictTheReaderAccepts) {
    for (const Value& root : {Value(), Value(std::string("a\0b", 3))}) {
        LogCapture log;
        const std::string xml = PropertyList::serialize(root);
        EXPECT_EQ(warningLines(log), 1u);
        // A separate capture, so the warning expected from writing does not count against the
        // reading.
        LogCapture readLog;
        EXPECT_EQ(PropertyList::parse(xml, "empty root"), Value(ValueMap{}));
        EXPECT_EQ(warningLines(readLog), 0u) << xml;
    }
}

// Another tool's strict reader: Python's plistlib reads what we write (failing on anything that
// is not a well-formed property list), checks the values XML handles specially and writes the
// document back in its own form, which we read.
TEST(PropertyListInterchange, AStrictReaderReadsOurFilesAndWeReadItsOwn) {
    // Checked first so that a machine without Python fails with a clear message instead of looking
    // like a refused file.
    ASSERT_EQ(std::system("python3 -c 'import plistlib' 2>/dev/null"), 0) << "python3 with plistlib is needed";
    testing_support::TempDir tmp;
    ValueMap scalars = everyScalar().asValueMap();
    // A control character, which the writer leaves out with a warning. The script then asserts
    // that the key is absent.
    scalars.insert_or_assign("skipped", Value("\x01"));
    const std::vector<std::pair<std::string, Value>> documents = {
        {"scalars", Value(scalars)},
        {"nested", Value(ValueMap{{"dectype", Value(ValueMap{{"burger", Value(ValueVector{Value(scalars)})}})},
                                  {"empty", Value(ValueVector{})}})},
        {"array root", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{})})},
        {"null root", Value()},
    };
    // The string is raw, so escapes such as \r and \x00 reach Python as written and are resolved
    // there. The detailed checks run for the document with "carriage" at its top level, which is
    // the first one; the others are only loaded and dumped again. A failed assertion or load gives
    // a non-zero exit status, which is how the test learns of it.
    const char* script = R"(
import datetime, plistlib, sys
for path in sys.argv[1:]:
    with open(path, 'rb') as f:
        value = plistlib.load(f)
    if isinstance(value, dict) and 'carriage' in value:
        assert value['carriage'] == 'one\rtwo\r\n', repr(value['carriage'])
        assert value['bytes'] == b'\x00\x01\x02\xfe\xff', repr(value['bytes'])
        assert value['when'] == datetime.datetime(2024, 5, 1, 10, 0, 7), repr(value['when'])
        assert value['max64'] == 2**63 - 1 and value['min64'] == -2**63
        assert 'skipped' not in value
    with open(path + '.back', 'wb') as f:
        plistlib.dump(value, f)
)";
    writeFile(tmp.file("check.py"), script);
    std::string command = "python3 " + tmp.file("check.py");
    for (const auto& [name, value] : documents) {
        // Takes in the warnings that the left-out value and the null root cause. They are counted
        // in other tests and not here.
        LogCapture log;
        writeFile(tmp.file(name + ".plist"), PropertyList::serialize(value));
        // Quoted because two of the document names contain a space.
        command += " '" + tmp.file(name + ".plist") + "'";
    }
    // One run handles all the documents, and it must succeed before the .back files it leaves are
    // read below.
    ASSERT_EQ(std::system(command.c_str()), 0) << "plistlib refused a file we wrote";

    // What comes back: without the value we refused, and plistlib writes a carriage return as a
    // line feed.
    ValueMap scalarsBack = scalars;
    scalarsBack.erase("skipped");
    // The lone carriage return becomes a line feed and the pair after "two" becomes a single one,
    // so "one\rtwo\r\n" shrinks by a character.
    scalarsBack.insert_or_assign("carriage", Value("one\ntwo\n"));
    // Matched to documents by index, so the order and number of entries in the two lists must
    // agree. The null root returns as an empty map, the form in which it was written.
    const std::vector<Value> expectedBack = {
        Value(scalarsBack),
        Value(ValueMap{{"dectype", Value(ValueMap{{"burger", Value(ValueVector{Value(scalarsBack)})}})},
                       {"empty", Value(ValueVector{})}}),
        documents[2].second,
        Value(ValueMap{}),
    };
    for (size_t i = 0; i < documents.size(); ++i) {
        const std::string& name = documents[i].first;
        SCOPED_TRACE(name);
        const Value& expected = expectedBack[i];
        LogCapture log;
        EXPECT_EQ(PropertyList::parse(readFile(tmp.file(name + ".plist.back")), name), expected);
        EXPECT_EQ(warningLines(log), 0u);
    }
}

// parseMap and parseVector accept one kind of root each. A document that parses but has another
// root gives an empty container and a warning with the source name.
TEST(PropertyListRootType, MapAndVectorReadersRequireTheirRoot) {
    const std::string dict = wrap("<dict><key>k</key><integer>1</integer></dict>");
    const std::string array = wrap("<array><integer>1</integer></array>");
    {
        LogCapture log;
        EXPECT_EQ(PropertyList::parseMap(dict, "d.plist").size(), 1u);
        EXPECT_EQ(PropertyList::parseVector(array, "a.plist").size(), 1u);
        EXPECT_EQ(warningLines(log), 0u);
    }
    // The flag says which reader gets the document: true sends it to parseMap. An array, a string
    // and a boolean are all wrong for the reader they are given to.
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
    // The parse failure is already logged, so the null it leaves must not lead to a second line
    // about the wrong root.
    EXPECT_TRUE(PropertyList::parseMap("<dict><key>a</key></dict>", "broken.plist").empty());
    EXPECT_EQ(warningLines(log), 1u);
}

} // namespace

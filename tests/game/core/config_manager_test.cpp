/*
 * Checks how ConfigManager turns a property list into decorate pages, category settings, colours
 * and prices, and how StringHelp::split cuts text. Most tests write a small list to a file, load
 * it through the shared ConfigManager and read the values back, so loadFile has to come before the
 * getters. One manager serves all calls within a test, which lets a second load show what is added
 * and what is kept. One test reads the packed configuration instead, and the split cases need no
 * fixture.
 */
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/StringHelp.h"
#include "engine/base/Log.h"
#include "tests/game/core/GameFixture.h"

using engine::Color4B;

namespace {

// The body is pasted unescaped between the outer dict tags, so it has to be a run of key and value
// pairs in valid XML.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// Sound entries stand beside wrong-shaped ones: a string among the categories, strings where a
// list or dictionary belongs, a key that differs only in case, short and out-of-range colours. The
// tests assert exact positions and sizes, so a colour or burger category added here changes what
// they expect.
const std::string kConfig = plist(R"(
<key>dectype</key><dict>
  <key>burger</key><array>
    <dict><key>TypeName</key><string>cheese</string><key>IconImageName</key><string>icon_cheese</string>
          <key>path</key><string>content/category/cheese</string></dict>
    <dict><key>TypeName</key><string>sauce</string><key>IconImageName</key><string>icon_sauce</string></dict>
    <string>not a category</string>
    <dict><key>TypeName</key><string>onion</string><key>path</key><string></string></dict>
  </array>
  <key>broken</key><string>not a list</string>
</dict>
<key>decoration</key><dict>
  <key>cheese</key><dict>
    <key>totalcount</key><integer>6</integer><key>beginIndex</key><integer>1</integer>
    <key>rotatable</key><false/><key>zoomable</key><false/><key>eatable</key><false/>
    <key>single</key><false/><key>small</key><true/><key>typename</key><string>topping</string>
  </dict>
  <key>box</key><dict>
    <key>Totalcount</key><integer>9</integer><key>typename</key><string></string>
  </dict>
  <key>odd</key><string>not a dictionary</string>
</dict>
<key>color</key><array>
  <string>255,128,0,255</string>
  <string>256,-3,12.9,255</string>
  <string>10,20</string>
  <string></string>
  <integer>5</integer>
</array>
<key>price</key><array><integer>3</integer><integer>8</integer></array>
)");

class Config : public GameFixture {
protected:
    ConfigManager* config() { return SingleTon<ConfigManager>::getInstance(); }
};

TEST_F(Config, PagesGiveTheirCategoriesInBarOrder) {
    // Capturing starts before the load, so the message is caught whether it is written while
    // loading or while reading the page.
    engine::LogCapture log;
    config()->loadFile(writeFile("config.plist", kConfig));
    std::vector<DecorateTypeConfigData> page = config()->getDecorateType("burger");
    ASSERT_EQ(page.size(), 3u); // the entry that is not a dictionary is skipped
    EXPECT_TRUE(log.contains("an entry is not a category"));
    EXPECT_EQ(page[0].decTypeName, "cheese");
    EXPECT_EQ(page[0].decIconName, "icon_cheese");
    EXPECT_EQ(page[0].decPath, "content/category/cheese");
    EXPECT_EQ(page[1].decPath, "sauce"); // no path: the type name
    EXPECT_EQ(page[2].decPath, "onion"); // empty path: likewise
    EXPECT_EQ(page[2].decIconName, "");

    // An absent page and one whose value is a string both give an empty list, so a caller can loop
    // over the result without testing the name first.
    EXPECT_TRUE(config()->getDecorateType("pizza").empty());
    EXPECT_TRUE(config()->getDecorateType("broken").empty());
}

TEST_F(Config, CategoriesGiveTheirSettingsOrDefaults) {
    config()->loadFile(writeFile("config.plist", kConfig));
    DecorateConfigData cheese = config()->getDecorateFile("cheese");
    // Each value checked here differs from the default that the loop below expects, so a setting
    // that was ignored would show.
    EXPECT_EQ(cheese.totalCount, 6);
    EXPECT_EQ(cheese.beginIndex, 1);
    EXPECT_FALSE(cheese.rotatable);
    EXPECT_FALSE(cheese.zoomable);
    EXPECT_FALSE(cheese.eatable);
    EXPECT_FALSE(cheese.single);
    EXPECT_TRUE(cheese.small);
    EXPECT_EQ(cheese.typeName, "topping");
    EXPECT_EQ(cheese.name, "cheese");

    // Three ways of having no usable settings: no entry at all, an entry with a miscased count and
    // an empty typename, and an entry that is a string. They end in the same defaults, with the
    // asked name used for both name and typeName.
    for (const char* name : {"unknown", "box", "odd"}) {
        DecorateConfigData d = config()->getDecorateFile(name);
        EXPECT_FALSE(d.small) << name;
        EXPECT_TRUE(d.rotatable && d.zoomable && d.eatable && d.single) << name;
        EXPECT_EQ(d.beginIndex, 0) << name;
        EXPECT_EQ(d.totalCount, 0) << name; // "Totalcount" is not "totalcount"
        EXPECT_EQ(d.name, name);
        EXPECT_EQ(d.typeName, name);
    }

    DecorateConfigData copy = DecorateConfigData::copy(cheese);
    EXPECT_EQ(copy.totalCount, 6);
    EXPECT_EQ(copy.typeName, "topping");
}

TEST_F(Config, ColoursAreParsedOnEveryLoadAndShortOnesKeepTheirPlace) {
    engine::LogCapture log;
    std::string path = writeFile("config.plist", kConfig);
    config()->loadFile(path);
    std::vector<Color4B> colours = config()->getColor();
    // Even the empty string and the integer yield a colour, so a position in this list matches the
    // position in the file.
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], Color4B(255, 128, 0, 255));
    // 256 wraps to 0 in a byte, -3 gives 0 instead of wrapping to 253, and 12.9 loses its
    // fraction.
    EXPECT_EQ(colours[1], Color4B(0, 0, 12, 255));
    // Absent colour channels become 0 but absent alpha becomes 255, so a short entry stays opaque.
    EXPECT_EQ(colours[2], Color4B(10, 20, 0, 255));
    EXPECT_EQ(colours[3], Color4B(0, 0, 0, 255));
    EXPECT_EQ(colours[4], Color4B(5, 0, 0, 255)); // a number reads as its text
    // "10,20" has two parts, the empty string and the integer 5 have one each; the other two
    // entries have four and log nothing here.
    EXPECT_EQ(log.count("instead of 4"), 3u);

    // Loading the same path again appends its five colours to the earlier five, so index 5 repeats
    // index 0. Old indexes stay valid, but the list grows with each load.
    config()->loadFile(path);
    colours = config()->getColor();
    ASSERT_EQ(colours.size(), 10u);
    EXPECT_EQ(colours[5], Color4B(255, 128, 0, 255));
}

TEST_F(Config, EachChannelIsAWholeNumberAndAnythingElseIsLoggedAsZero) {
    struct Case {
        const char* channel;
        uint8_t value;
        bool logged;
    };
    // Numbers lose their fraction and wrap to eight bits: 511.7 becomes 511, then 255. Leading
    // space, a plus sign and an exponent are accepted, so 1e2 is 100. Hexadecimal, infinite,
    // not-a-number and overflowing texts give 0 with a log line, while abc gives 0 silently.
    const std::vector<Case> cases = {
        {"255", 255, false}, {"256", 0, false}, {"511.7", 255, false},  {"12.9", 12, false}, {"-3", 0, false},
        {" 7", 7, false},    {"+8", 8, false},  {"abc", 0, false},      {"1e2", 100, false}, {"0x1F", 0, true},
        {"-0X10", 0, true},  {"inf", 0, true},  {"-infinity", 0, true}, {"nan", 0, true},    {"1e999", 0, true},
    };
    std::string colours;
    // The tested text is the first channel; 1, 2 and 3 fill the rest, so each entry has four parts
    // and a shift between channels would show.
    for (const Case& c : cases)
        colours += std::string("<string>") + c.channel + ",1,2,3</string>";
    engine::LogCapture log;
    config()->loadFile(writeFile("colours.plist", plist("<key>color</key><array>" + colours + "</array>")));
    std::vector<Color4B> read = config()->getColor();
    // A size mismatch has to stop the test, because the loop below indexes read by positions in
    // cases.
    ASSERT_EQ(read.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].channel);
        EXPECT_EQ(read[i], Color4B(cases[i].value, 1, 2, 3));
        // The quotes are part of the searched text; with them, inf cannot match the line logged
        // for -infinity.
        EXPECT_EQ(log.count(std::string("channel \"") + cases[i].channel + "\""), cases[i].logged ? 1u : 0u);
    }
}

TEST_F(Config, ASecondFileOnlyAddsMissingKeys) {
    config()->loadFile(writeFile("a.plist", kConfig));
    config()->loadFile(writeFile("b.plist", plist(R"(
<key>dectype</key><dict><key>pizza</key><array><dict><key>TypeName</key><string>meat</string></dict></array></dict>
<key>extra</key><array><integer>1</integer></array>)")));
    EXPECT_EQ(config()->getDecorateType("burger").size(), 3u);
    // The merge works on top-level keys. dectype is already there from the first file, so the
    // second dectype is dropped whole, pizza with it, and pages are not merged one by one.
    EXPECT_TRUE(config()->getDecorateType("pizza").empty());
}

TEST_F(Config, PricesOutsideTheListGiveZero) {
    config()->loadFile(writeFile("config.plist", kConfig));
    EXPECT_EQ(config()->getPrice(0), 3);
    EXPECT_EQ(config()->getPrice(1), 8);
    // Capturing starts after the two valid reads; the count of 2 below stands for -1 and for 2,
    // the first index past the two prices.
    engine::LogCapture log;
    EXPECT_EQ(config()->getPrice(-1), 0);
    EXPECT_EQ(config()->getPrice(2), 0);
    EXPECT_EQ(log.count("index is out of the price array count"), 2u);
}

TEST_F(Config, MissingOrCorruptFilesGiveAnEmptyConfiguration) {
    config()->loadFile("config/no_such.plist");
    // The text ends with its tags still open, so it cannot be parsed, and the getters must answer
    // with empty lists and zeros.
    config()->loadFile(writeFile("corrupt.plist", "<plist><dict><key>dectype</key><dict>"));
    EXPECT_TRUE(config()->getDecorateType("burger").empty());
    EXPECT_TRUE(config()->getColor().empty());
    EXPECT_EQ(config()->getPrice(0), 0);
    EXPECT_EQ(config()->getDecorateFile("cheese").totalCount, 0);
}

TEST_F(Config, ThePackedFileHasTheDecoratePages) {
    config()->loadFile("config/config.plist");
    for (const char* page : {"burger", "pizza"}) {
        std::vector<DecorateTypeConfigData> categories = config()->getDecorateType(page);
        EXPECT_FALSE(categories.empty()) << page;
        for (const DecorateTypeConfigData& c : categories) {
            EXPECT_FALSE(c.decTypeName.empty()) << page;
            // Ties the two halves of the packed file together: a category listed on a page needs
            // its own settings. If it were renamed in one place only, the default count of 0 would
            // fail here.
            EXPECT_GT(config()->getDecorateFile(c.decTypeName).totalCount, 0) << c.decTypeName;
        }
    }
    EXPECT_GT(config()->getDecorateFile("box").totalCount, 0);
}

TEST(StringSplit, PiecesBetweenSeparators) {
    using V = std::vector<std::string>;
    // Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" has two commas and gives a,
    // an empty piece and b. Empty text still gives one empty piece, not an empty list.
    struct Case {
        const char* text;
        const char* separator;
        V pieces;
    } cases[] = {
        {"a,,b", ",", V{"a", "", "b"}}, {"a,b,", ",", V{"a", "b", ""}}, {",a", ",", V{"", "a"}}, {"", ",", V{""}},
        {"abc", ",", V{"abc"}},         {"1::2", "::", V{"1", "2"}},    {"1,2", "", V{"1,2"}}, // an empty separator
                                                                                               // splits nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringHelp::split(c.text, c.separator), c.pieces) << '"' << c.text << "\" by \"" << c.separator;
}

} // namespace

/*
 * Checks the JSON layout format in both directions: text is parsed into a tree of node data with
 * an optional timeline, and parsed data is written out and parsed again to compare equal. A failed
 * parse gives back only an empty result, so the tests take the reason from a log capture that must
 * be in place before the call. Most failure cases are small documents with a single mistake, while
 * the sample kLayout serves both the field checks and the round trip, so a change to its numbers
 * has to be matched in the first test.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutWriter.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A layout whose root holds a chain of `depth` nodes, each the only child of the one before.
std::string chainLayout(int depth) {
    // The two halves grow side by side because every opened object and array has to be closed
    // after the leaf. chainLayout(2) gives n0 as the root, n1 inside it and a nameless leaf inside
    // n1, so the depth counts the steps from the root to the leaf.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"type": "node", "name": "n)" + std::to_string(i) + R"(", "children": [)";
        close += "]}";
    }
    // The leaf has no children array, so it adds one level of JSON where each node above it adds
    // two.
    return R"({"format": "tovanu-layout", "version": 1, "root": )" + open + R"({"type": "node"})" + close + "}";
}

// The entries differ on purpose in what they leave out: "onions" has no size and no anchor, "go"
// has no tag and no disabled picture. Scale appears both as one number and as a pair, and the two
// tracks cover a numeric and a boolean value.
const char* kLayout = R"({
  "format": "tovanu-layout", "version": 1,
  "root": { "type": "node", "name": "root", "percentSize": [1, 1], "children": [
    { "type": "sprite", "name": "onions", "tag": 3, "position": [120, 640], "scale": 0.5, "rotation": 30,
      "picture": "onions.png", "zOrder": -1 },
    { "type": "button", "name": "go", "picture": "n.png", "pressedPicture": "p.png", "scale": [2, 3],
      "anchor": [0, 1], "visible": false, "opacity": 128, "size": [40, 20] },
    { "type": "node", "name": "frame", "percentPosition": [0.5, 0.25], "children": [
      { "type": "text", "name": "label", "text": "hi", "font": "fonts/a.ttf", "fontSize": 30 },
      { "type": "image", "name": "k_temp", "picture": "k.png" } ] } ] },
  "timeline": { "frameRate": 30,
    "animations": [ { "name": "open", "start": 0, "end": 30 }, { "name": "close", "start": 31, "end": 60 } ],
    "tracks": [ { "node": "k_temp", "property": "rotation",
                  "keyframes": [ { "frame": 0, "value": 0 }, { "frame": 30, "value": 90, "tween": false } ] },
                { "node": "go", "property": "visible", "keyframes": [ { "frame": 5, "value": true } ] } ] }
})";

} // namespace

// A property left out of the file must come back as its default, and the default anchor depends on
// the type: (0, 0) for the plain node, (0.5, 0.5) for the sprite.
TEST(LayoutFormat, ReadsTreeWithTypeDefaults) {
    auto layout = LayoutReader::parse(kLayout, "test.csb");
    ASSERT_TRUE(layout);
    const LayoutNodeData& root = layout->root;
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.anchor, Vec2(0, 0));
    ASSERT_TRUE(root.percentSize);
    EXPECT_EQ(*root.percentSize, Size(1, 1));
    ASSERT_EQ(root.children.size(), 3u);

    const LayoutNodeData& onions = root.children[0];
    EXPECT_EQ(onions.type, LayoutNodeType::Sprite);
    EXPECT_EQ(onions.tag, 3);
    EXPECT_EQ(onions.position, Vec2(120, 640));
    EXPECT_EQ(onions.anchor, Vec2(0.5f, 0.5f));
    // A single number for scale fills both axes, while the pair [2, 3] on "go" sets them one by
    // one.
    EXPECT_EQ(onions.scaleX, 0.5f);
    EXPECT_EQ(onions.scaleY, 0.5f);
    EXPECT_EQ(onions.rotation, 30.f);
    EXPECT_EQ(onions.zOrder, -1);
    // A size that the file does not give stays unset, which a reader of the data can tell apart
    // from a size of zero.
    EXPECT_FALSE(onions.size);

    const LayoutNodeData& go = root.children[1];
    EXPECT_EQ(go.type, LayoutNodeType::Button);
    EXPECT_EQ(go.tag, -1);
    EXPECT_EQ(go.pressedPicture, "p.png");
    EXPECT_EQ(go.disabledPicture, "");
    EXPECT_EQ(go.scaleX, 2.f);
    EXPECT_EQ(go.scaleY, 3.f);
    EXPECT_EQ(go.anchor, Vec2(0, 1));
    EXPECT_FALSE(go.visible);
    EXPECT_EQ(go.opacity, 128);
    EXPECT_EQ(*go.size, Size(40, 20));

    const LayoutNodeData& frame = root.children[2];
    EXPECT_EQ(*frame.percentPosition, Vec2(0.5f, 0.25f));
    ASSERT_EQ(frame.children.size(), 2u);
    // Children keep the order of the file, which is why the tests may index them.
    EXPECT_EQ(frame.children[0].type, LayoutNodeType::Text);
    EXPECT_EQ(frame.children[0].fontSize, 30.f);
    EXPECT_EQ(frame.children[1].type, LayoutNodeType::Image);

    ASSERT_TRUE(layout->timeline);
    const LayoutTimeline& timeline = *layout->timeline;
    EXPECT_EQ(timeline.frameRate, 30.f);
    ASSERT_TRUE(timeline.findAnimation("close"));
    // Both ends of an animation belong to it: "open" ends at frame 30 and "close" starts at 31.
    EXPECT_EQ(timeline.findAnimation("close")->startFrame, 31);
    EXPECT_FALSE(timeline.findAnimation("missing"));
    ASSERT_EQ(timeline.tracks.size(), 2u);
    EXPECT_EQ(timeline.tracks[0].property, LayoutProperty::Rotation);
    EXPECT_FALSE(timeline.tracks[0].keyframes[1].tween);
    // A property with a single number keeps it in x of the keyframe's value.
    EXPECT_EQ(timeline.tracks[0].keyframes[1].value.x, 90.f);
    // Visibility never tweens.
    EXPECT_FALSE(timeline.tracks[1].keyframes[0].tween);
    // A boolean keyframe goes through the same numeric value, with true stored as 1.
    EXPECT_EQ(timeline.tracks[1].keyframes[0].value.x, 1.f);
}

// Each text must be refused with exactly one error line that names the file and holds the expected
// fragment. For most cases that fragment is the path to the faulty value, such as
// root.children[1].children[0].
TEST(LayoutFormat, MalformedFilesGiveNothingAndSayWhere) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The extra text lands right behind the root value and inside the document object, so it has
    // to bring its own leading comma.
    auto withRoot = [](const std::string& root, const std::string& extra = "") {
        return R"({"format": "tovanu-layout", "version": 1, "root": )" + root + extra + "}";
    };
    // The big whole numbers are picked so that cutting them to 32 bits would hide the mistake:
    // 4294967297 is 2^32 + 1 and would pass as version 1, and 4294967296 would pass as opacity 0.
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. Two keyframes at
    // frame 4 fail because frames must strictly increase. A chain of 40 needs 1 + 2 * 40 + 1 = 82
    // levels of JSON, over the bound of 64.
    const std::vector<Case> cases = {
        {"not JSON", "{ \"format\": ", "not JSON"},
        {"empty", "", "not JSON"},
        {"array document", "[]", "expected an object"},
        {"other format", R"({"format": "x", "version": 1, "root": {"type": "node"}})", "format"},
        {"newer version", R"({"format": "tovanu-layout", "version": 2, "root": {"type": "node"}})", "version"},
        {"no root", R"({"format": "tovanu-layout", "version": 1})", "root: missing"},
        {"no type", withRoot(R"({"name": "a"})"), "root.type: missing"},
        {"unknown type", withRoot(R"({"type": "slider"})"), "unknown node type"},
        {"short position", withRoot(R"({"type": "node", "position": [1]})"), "root.position"},
        {"text position", withRoot(R"({"type": "node", "position": ["a", 1]})"), "root.position[0]"},
        {"fractional tag", withRoot(R"({"type": "node", "tag": 1.5})"), "root.tag"},
        {"opacity too big", withRoot(R"({"type": "node", "opacity": 300})"), "root.opacity"},
        {"negative size", withRoot(R"({"type": "node", "size": [-1, 2]})"), "root.size"},
        {"visible as number", withRoot(R"({"type": "node", "visible": 1})"), "root.visible"},
        {"children not array", withRoot(R"({"type": "node", "children": {}})"), "root.children"},
        {"bad grandchild",
         withRoot(R"({"type": "node", "children": [{"type": "node"}, {"type": "node", "children": [5]}]})"),
         "root.children[1].children[0]"},
        {"track on unknown node",
         withRoot(
             R"({"type": "node", "name": "a"})",
             R"(, "timeline": {"tracks": [{"node": "b", "property": "position", "keyframes": [{"frame": 0, "value": [0, 0]}]}]})"),
         "timeline.tracks[0].node"},
        {"unknown property",
         withRoot(
             R"({"type": "node", "name": "a"})",
             R"(, "timeline": {"tracks": [{"node": "a", "property": "colour", "keyframes": [{"frame": 0, "value": 1}]}]})"),
         "unknown property"},
        {"frames not increasing",
         withRoot(
             R"({"type": "node", "name": "a"})",
             R"(, "timeline": {"tracks": [{"node": "a", "property": "rotation", "keyframes": [{"frame": 4, "value": 1}, {"frame": 4, "value": 2}]}]})"),
         "keyframes[1].frame"},
        {"no keyframes",
         withRoot(R"({"type": "node", "name": "a"})",
                  R"(, "timeline": {"tracks": [{"node": "a", "property": "rotation", "keyframes": []}]})"),
         "needs a keyframe"},
        {"keyframe without value",
         withRoot(R"({"type": "node", "name": "a"})",
                  R"(, "timeline": {"tracks": [{"node": "a", "property": "rotation", "keyframes": [{"frame": 0}]}]})"),
         "keyframes[0].value"},
        {"animation ends before it starts",
         withRoot(R"({"type": "node"})", R"(, "timeline": {"animations": [{"name": "a", "start": 5, "end": 4}]})"),
         "animations[0]"},
        {"duplicate animation",
         withRoot(
             R"({"type": "node"})",
             R"(, "timeline": {"animations": [{"name": "a", "start": 0, "end": 4}, {"name": "a", "start": 0, "end": 1}]})"),
         "duplicate animation"},
        {"zero frame rate", withRoot(R"({"type": "node"})", R"(, "timeline": {"frameRate": 0})"), "frameRate"},
        {"version beyond 32 bits", R"({"format": "tovanu-layout", "version": 4294967297, "root": {"type": "node"}})",
         "version: outside the range of an int"},
        {"negative version beyond 32 bits",
         R"({"format": "tovanu-layout", "version": -4294967295, "root": {"type": "node"}})",
         "version: outside the range of an int"},
        {"tag just beyond int", withRoot(R"({"type": "node", "tag": 2147483648})"), "root.tag: outside the range"},
        {"tag as a huge whole float", withRoot(R"({"type": "node", "tag": 1e30})"), "root.tag: outside the range"},
        {"z order as a huge negative float", withRoot(R"({"type": "node", "zOrder": -1e300})"),
         "root.zOrder: outside the range"},
        {"frame beyond int",
         withRoot(
             R"({"type": "node", "name": "a"})",
             R"(, "timeline": {"tracks": [{"node": "a", "property": "rotation", "keyframes": [{"frame": 18446744073709551615, "value": 1}]}]})"),
         "keyframes[0].frame: outside the range"},
        {"opacity beyond 32 bits", withRoot(R"({"type": "node", "opacity": 4294967296})"), "root.opacity"},
        {"rotation beyond a float", withRoot(R"({"type": "node", "rotation": 1e300})"),
         "root.rotation: outside the range of a float"},
        {"scale beyond a float", withRoot(R"({"type": "node", "scale": [1, -1e39]})"), "root.scale[1]: outside"},
        {"uniform scale beyond a float", withRoot(R"({"type": "node", "scale": 1e39})"), "root.scale: outside"},
        {"nested too deep", chainLayout(40), "nested deeper than 64"},
        {"nested 20,000 deep", chainLayout(20000), "nested deeper than 64"},
        {"brackets nested deep in an array", withRoot(R"({"type": "node", "x": )" + std::string(100000, '[')),
         "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the count below covers the lines of this one parse.
        LogCapture log;
        EXPECT_FALSE(LayoutReader::parse(c.text, "res/Bad.csb"));
        // Every case is reported, not only the first that fails.
        if (log.lines().size() != 1u) {
            // Skipping the rest of the case also protects the checks below, which index the first
            // line and need it to exist.
            ADD_FAILURE() << log.lines().size() << " log lines";
            continue;
        }
        EXPECT_EQ(log.lines()[0].priority, LogPriority::Error);
        // The second argument of parse serves as the name in the message; nothing is read from
        // that path.
        EXPECT_NE(log.lines()[0].message.find("res/Bad.csb"), std::string::npos) << log.lines()[0].message;
        EXPECT_NE(log.lines()[0].message.find(c.reason), std::string::npos) << log.lines()[0].message;
    }
}

// The bound itself is allowed: a chain of 31 takes 1 for the document, 2 * 31 for the nodes with
// children and 1 for the leaf, exactly 64. One more node would make 66.
TEST(LayoutFormat, NestingUpToTheBoundIsReadAndBracketsInTextDoNotCount) {
    // Each node level takes two levels of JSON (the node and its children), under the document.
    auto layout = LayoutReader::parse(chainLayout(31), "deep.csb");
    ASSERT_TRUE(layout);
    int depth = 0;
    // Counts steps and not nodes, so the leaf that ends the loop is left out and the result equals
    // the argument of chainLayout.
    for (const LayoutNodeData* n = &layout->root; !n->children.empty(); n = &n->children[0])
        ++depth;
    EXPECT_EQ(depth, 31);

    // Far more than 64 brackets, all inside a JSON string. The escaped quote stands in the middle
    // because a depth count that took it for the end of the string would see the 201 braces behind
    // it as nesting.
    const std::string text = std::string(200, '[') + R"(\\\"{)" + std::string(200, '{');
    auto named = LayoutReader::parse(
        R"({"format": "tovanu-layout", "version": 1, "root": {"type": "text", "text": ")" + text + R"("}})", "t.csb");
    ASSERT_TRUE(named);
    // The escapes decode to a backslash and a quote.
    EXPECT_EQ(named->root.text, std::string(200, '[') + R"(\"{)" + std::string(200, '{'));
}

// Compares the data and not the text, so the writer is free in its spacing and key order as long
// as no value is lost or changed.
TEST(LayoutFormat, WriterOutputReadsBackTheSameData) {
    auto layout = LayoutReader::parse(kLayout, "test.csb");
    ASSERT_TRUE(layout);
    auto again = LayoutReader::parse(LayoutWriter::toJson(*layout), "written.csb");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *layout);

    testing_support::TempDir dir;
    ASSERT_TRUE(LayoutWriter::writeFile(*layout, dir.file("out.csb")));
    std::ifstream in(dir.file("out.csb"));
    std::stringstream text;
    // parse takes the text of a layout and not a path, so the file is read whole first.
    text << in.rdbuf();
    auto fromFile = LayoutReader::parse(text.str(), "out.csb");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, *layout);
}

// The writer does not create the folder; it returns false and leaves a log line with the path.
TEST(LayoutFormat, WriteToMissingFolderFailsWithLogLine) {
    LogCapture log;
    LayoutData layout;
    EXPECT_FALSE(LayoutWriter::writeFile(layout, "/nonexistent-folder/x.csb"));
    EXPECT_TRUE(log.contains("/nonexistent-folder/x.csb"));
}

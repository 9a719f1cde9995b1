/*
 * Turns a layout file on disk into live nodes and a playable timeline and checks the result
 * through the scene graph. The fixture writes one picture and one layout into a temporary folder
 * and adds a search path, so the tests load by bare file name. Nodes and timeline are created by
 * separate calls on the same file: percent positions are checked after doLayout, and the timeline
 * drives the nodes once it runs as an action on their root and frames are stepped.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/engine/layout/ArmatureFixture.h"

using namespace engine;

namespace {

// The numbers are chosen for easy checking: "frame" has a fixed size of 200 x 100 for its child's
// percents, and the timeline runs at 60 frames per second. "lost" names a picture that the fixture
// does not write.
const char* kLayout = R"({
  "format": "tovanu-layout", "version": 1,
  "root": { "type": "node", "name": "root", "percentSize": [1, 1], "children": [
    { "type": "node", "name": "onions", "tag": 0, "position": [120, 640] },
    { "type": "node", "name": "marker", "tag": 1, "percentPosition": [0.5, 0.25] },
    { "type": "node", "name": "frame", "percentPosition": [0.5, 0.5], "size": [200, 100], "scale": 0.5,
      "anchor": [0.5, 0.5], "children": [
      { "type": "node", "name": "k_temp", "percentPosition": [0.1, 0.2], "scale": [2, 3] } ] },
    { "type": "sprite", "name": "pic", "picture": "pic.png", "position": [10, 10], "rotation": 30, "zOrder": 2 },
    { "type": "button", "name": "go", "picture": "pic.png", "visible": false, "opacity": 100 },
    { "type": "text", "name": "label", "text": "hello", "fontSize": 30 },
    { "type": "image", "name": "img", "picture": "pic.png", "anchor": [0, 1] },
    { "type": "sprite", "name": "lost", "picture": "nowhere.png", "position": [5, 6] } ] },
  "timeline": { "frameRate": 60,
    "animations": [ { "name": "slide", "start": 0, "end": 30 }, { "name": "blink", "start": 40, "end": 50 } ],
    "tracks": [
      { "node": "onions", "property": "position", "keyframes": [ { "frame": 0, "value": [0, 0] }, { "frame": 30, "value": [300, 0] } ] },
      { "node": "pic", "property": "visible", "keyframes": [ { "frame": 40, "value": false }, { "frame": 45, "value": true } ] },
      { "node": "pic", "property": "opacity", "keyframes": [ { "frame": 0, "value": 0, "tween": false }, { "frame": 20, "value": 255 } ] } ] }
})";

class LayoutLoaderTest : public ArmatureFixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand.
        ArmatureFixture::SetUp();
        // 30 x 20 pixels of four bytes each. Nodes that show this picture and have no size in the
        // layout are expected to report 30 x 20.
        std::vector<uint8_t> pixels(30 * 20 * 4, 128);
        ASSERT_TRUE(Image::createFromRGBA(pixels.data(), 30, 20)->saveToFile(dir.file("pic.png")));
        FileUtils::getInstance()->createDirectory(dir.file("res"));
        writeText("res/Layer.csb", kLayout);
        FileUtils::getInstance()->addSearchPath("res/");
    }
};

} // namespace

// The same tree is laid out for two screen sizes in a row, so positions must come from the stored
// percents and not from the previous result. For "marker" the height 960 gives 0.25 * 960 = 240,
// and then 1136 gives 284.
TEST_F(LayoutLoaderTest, NamedChildPositionsAfterTheLayoutPass) {
    struct Case {
        Size visible;
        Vec2 marker;
        Vec2 frame;
    };
    const std::vector<Case> cases = {
        {{640, 960}, {320, 240}, {320, 480}},
        {{640, 1136}, {320, 284}, {320, 568}},
    };
    RefPtr<Node> root = LayoutLoader::createNode("Layer.csb");
    ASSERT_TRUE(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible.height);
        LayoutLoader::doLayout(root, c.visible);
        EXPECT_EQ(root->getContentSize(), c.visible);
        EXPECT_EQ(root->getChildByName("marker")->getPosition(), c.marker);
        EXPECT_EQ(root->getChildByTag(1), root->getChildByName("marker"));
        EXPECT_EQ(root->getChildByName("frame")->getPosition(), c.frame);
        // Absolute places stay; nested percents use the parent's own size.
        EXPECT_EQ(root->getChildByTag(0)->getPosition(), Vec2(120, 640));
        // The parent is 200 x 100, so (0.1, 0.2) becomes (20, 20) for both screens. The parent's
        // scale of 0.5 does not enter, since a child's position is in the parent's unscaled space.
        Node* dial = root->getChildByName("frame")->getChildByName("k_temp");
        ASSERT_TRUE(dial);
        EXPECT_EQ(dial->getPosition(), Vec2(20, 20));
    }
    // Without a size: the director's visible size.
    RefPtr<Node> again = LayoutLoader::createNode("Layer.csb");
    LayoutLoader::doLayout(again);
    EXPECT_EQ(again->getChildByName("marker")->getPosition(), Vec2(320, 240));
}

TEST_F(LayoutLoaderTest, NodeTypesAndProperties) {
    // Starts before the node is created, because the missing picture is reported while the tree is
    // being built.
    LogCapture log;
    RefPtr<Node> root = LayoutLoader::createNode("Layer.csb");
    ASSERT_TRUE(root);
    Node* frame = root->getChildByName("frame");
    EXPECT_EQ(frame->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(frame->getScale(), 0.5f);
    EXPECT_EQ(frame->getContentSize(), Size(200, 100));
    Node* dial = frame->getChildByName("k_temp");
    EXPECT_EQ(dial->getScaleX(), 2.f);
    EXPECT_EQ(dial->getScaleY(), 3.f);
    EXPECT_EQ(dial->getAnchorPoint(), Vec2(0, 0));

    // The lookup by name returns a plain node pointer, so the cast is what proves which class was
    // built.
    auto* pic = dynamic_cast<Sprite*>(root->getChildByName("pic"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->getContentSize(), Size(30, 20));
    EXPECT_EQ(pic->getRotation(), 30.f);
    EXPECT_EQ(pic->getLocalZOrder(), 2);
    auto* go = dynamic_cast<Button*>(root->getChildByName("go"));
    ASSERT_TRUE(go);
    EXPECT_FALSE(go->isVisible());
    EXPECT_EQ(go->getOpacity(), 100);
    EXPECT_EQ(go->getContentSize(), Size(30, 20));
    auto* label = dynamic_cast<Text*>(root->getChildByName("label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "hello");
    auto* img = dynamic_cast<ImageView*>(root->getChildByName("img"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(img->getContentSize(), Size(30, 20));

    // A missing picture keeps the node and its place.
    Node* lost = root->getChildByName("lost");
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(log.contains("nowhere.png"));
}

// Covers a file that does not exist, valid JSON with an unknown node type, and text that is no
// JSON. Both ways of loading must give null for each of them.
TEST_F(LayoutLoaderTest, MissingOrMalformedFilesGiveNull) {
    writeText("res/Broken.csb", R"({"format": "tovanu-layout", "version": 1, "root": {"type": "wheel"}})");
    writeText("res/Junk.csb", "\x01\x02 not json");
    struct Case {
        const char* file;
        const char* logged;
    };
    for (const Case c :
         {Case{"Missing.csb", "Missing.csb"}, Case{"Broken.csb", "unknown node type"}, Case{"Junk.csb", "not JSON"}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_FALSE(LayoutLoader::createNode(c.file));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(LayoutLoader::createTimeline(c.file));
    }
    // Nothing is checked afterwards: a null root passes if the call simply returns.
    LayoutLoader::doLayout(nullptr);
}

// One stepped frame moves the timeline by one frame here, so the expected values follow from the
// number of steps.
TEST_F(LayoutLoaderTest, TimelinePlaysNamedAnimations) {
    RefPtr<Node> root = LayoutLoader::createNode("Layer.csb");
    RefPtr<LayoutTimelineAction> timeline = LayoutLoader::createTimeline("Layer.csb");
    ASSERT_TRUE(root && timeline);
    scene->addChild(root);
    root->runAction(timeline.get());
    int lastFrames = 0;
    // The counter is captured by reference and runs on through both animations, so the later count
    // includes the end of "slide".
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    ASSERT_TRUE(timeline->play("slide", false));
    Node* onions = root->getChildByName("onions");
    Node* pic = root->getChildByName("pic");
    stepFrames(15);
    // Halfway between the keyframes at 0 and 30: 300 * 15 / 30 = 150.
    EXPECT_NEAR(onions->getPositionX(), 150.f, 0.5f);
    // A keyframe without tween holds its value up to the next one.
    EXPECT_EQ(pic->getOpacity(), 0);
    // Runs past the end at frame 30. Without looping the nodes must rest on the last values and
    // the end must be reported once.
    stepFrames(30);
    EXPECT_EQ(onions->getPosition(), Vec2(300, 0));
    EXPECT_EQ(pic->getOpacity(), 255);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(timeline->isPlaying());

    // Visibility holds from one keyframe to the next.
    ASSERT_TRUE(timeline->play("blink", true));
    // "blink" starts at frame 40, so three steps land short of the keyframe at 45 and three more
    // pass it.
    stepFrames(3);
    EXPECT_FALSE(pic->isVisible());
    stepFrames(3);
    EXPECT_TRUE(pic->isVisible());
    stepFrames(24);
    // 3 + 3 + 24 steps are three rounds of the ten frames from 40 to 50, each reporting its end,
    // on top of the one from "slide".
    EXPECT_EQ(lastFrames, 4);
    EXPECT_TRUE(timeline->isPlaying());

    // Frame 10 lies outside the animation that was playing, and the jump still applies the tracks
    // there: 300 * 10 / 30 = 100. The ten steps that follow must not move it.
    timeline->gotoFrameAndPause(10);
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_NEAR(onions->getPositionX(), 100.f, 0.5f);

    LogCapture log;
    EXPECT_FALSE(timeline->play("dance", false));
    EXPECT_TRUE(log.contains("dance"));
}

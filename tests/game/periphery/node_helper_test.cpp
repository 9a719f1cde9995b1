/*
 * Covers the helpers for text conversion, animations, sprites, node geometry, armature bones and
 * editor layouts, with much of the weight on bad input. The text cases need no scene; the others
 * use the periphery fixture, because world positions, actions and bones depend on nodes placed in
 * a scene and on frames having run. A pattern runs through the cases: a missing name, null pointer
 * or index out of range gives null, zero or an empty string, and the objects involved stay as they
 * were.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "framework/ArmatureHelper.h"
#include "framework/EditorSceneReader.h"
#include "framework/NodeHelper.h"

using namespace engine;

namespace {

TEST(NodeHelperTextTest, SplittingAndConversions) {
    // The old entry shows that the result vector is replaced rather than appended to. Empty pieces
    // are dropped, so "a,,b," gives two.
    std::vector<std::string> pieces{"old"};
    NodeHelper::splitString("a,,b,", pieces, ",");
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
    NodeHelper::splitString(",,", pieces, ",");
    EXPECT_TRUE(pieces.empty());
    // The delimiter string is a set of single characters, not one separator: here an opening
    // bracket, a comma, a space and a closing bracket all split.
    NodeHelper::splitString("(1, 2)", pieces, "(, )");
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "2"}));

    EXPECT_EQ(NodeHelper::pointToString(Vec2(3.75f, 8.5f)), "(3.75, 8.50)");
    EXPECT_EQ(NodeHelper::rectToString(Rect(1, 2.5f, 30, 40)), "(1.00, 2.50, 30.00, 40.00)");

    struct PointCase {
        const char* text;
        const char* delimiters;
        Vec2 point;
    };
    // Coordinates are read as whole numbers, so 3.75 becomes 3. A missing or unreadable part
    // counts as 0, and a number too large for an int stops at the largest one, 2147483647, which
    // as a float rounds to 2147483648.
    const PointCase points[] = {
        {"(3.75, 8.50)", "(, )", {3, 8}},
        {" -4 x7", "x", {-4, 7}},
        {"9", ",", {9, 0}},
        {"", ",", {0, 0}},
        {"abc,12", ",", {0, 12}},
        {"99999999999,1", ",", {2147483647.f, 1}},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NodeHelper::stringToPoint(c.text, c.delimiters), c.point);
    }
    // A missing fourth number is 0 and a fifth is ignored.
    EXPECT_EQ(NodeHelper::stringToRect("1,2,3", ","), Rect(1, 2, 3, 0));
    EXPECT_EQ(NodeHelper::stringToRect("1,2,3,4,5", ","), Rect(1, 2, 3, 4));
    EXPECT_EQ(NodeHelper::stringToColor3B("255 0", " "), (Color3B{255, 0, 0}));
    // Colour parts keep only their low eight bits instead of being clamped: 256 becomes 0, 300
    // becomes 300 - 256 = 44 and -1 becomes 255. The fraction of 12.7 is cut off first.
    EXPECT_EQ(NodeHelper::stringToColor3B("256,10,20", ","), (Color3B{0, 10, 20}));
    EXPECT_EQ(NodeHelper::stringToColor3B("300;-1;12.7", ";"), (Color3B{44, 255, 12}));
}

TEST(NodeHelperTextTest, MillisecondClockDifferences) {
    // For example, a reading of 2147483640 followed by -2147483626 is 30 ms apart once both are
    // taken as unsigned, while the signed subtraction would overflow. The lower limit of 25 allows
    // for coarse clocks and the upper one for a busy machine.
    int32_t before = NodeHelper::milliSecondNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int32_t after = NodeHelper::milliSecondNow();
    // The reading wraps; the difference of close readings is taken modulo 2^32.
    int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before));
    EXPECT_GE(elapsed, 25);
    EXPECT_LT(elapsed, 5000);
}

class NodeHelperTest : public PeripheryTest {
protected:
    // Frames named prefix + n + ".png" for the given numbers, from one small texture.
    void addFrames(const std::string& prefix, std::vector<int> numbers) {
        RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(writePicture("frames.png", 8, 8));
        ASSERT_TRUE(texture);
        // The frames all share the same texture; the tests look only at names and counts, not at
        // what is drawn.
        for (int n : numbers)
            SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture.get()).get(),
                                                            prefix + std::to_string(n) + ".png");
    }
};

TEST_F(NodeHelperTest, AnimationsFromFrameNamesOfAnyLength) {
    const std::string prefix = "content/make/a/rather/long/folder/name/for/the/frames/of/one/animation/step_";
    // Guards the purpose of the case: should the prefix be shortened, the test would no longer
    // cover long names.
    ASSERT_GT(prefix.size(), 50u);
    // Number 3 is left out, so asking for four frames gives an animation of three and a log line
    // for the gap. When no frame at all is found, no animation is made.
    addFrames(prefix, {1, 2, 4});
    LogCapture log;
    RefPtr<Animate> animate = NodeHelper::createAnimate(prefix, 4, 0.1f, 2);
    ASSERT_TRUE(animate);
    EXPECT_TRUE(log.contains(prefix + "3.png; skipped"));
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 3u);
    EXPECT_EQ(animate->getAnimation()->getLoops(), 2u);
    EXPECT_FALSE(NodeHelper::createAnimate("nothing_", 3, 0.1f, 1));

    // Indices count the frames actually found, not the numbers in their names: with three frames 2
    // is the last valid one, and it is the picture numbered 4.
    const std::pair<int, bool> indices[] = {{-1, false}, {0, true}, {2, true}, {3, false}, {1000, false}};
    for (const auto& [index, found] : indices) {
        SCOPED_TRACE(index);
        EXPECT_EQ(static_cast<bool>(NodeHelper::getSpriteFromAnimate(animate.get(), index)), found);
    }
    EXPECT_FALSE(NodeHelper::getSpriteFromAnimate(nullptr, 0));
}

TEST_F(NodeHelperTest, SpritesAndReparenting) {
    RefPtr<Node> parent = Node::create();
    EXPECT_EQ(NodeHelper::AddSpriteByFrame("no such frame.png", parent.get(), 1, 2), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    Sprite* cached = NodeHelper::AddSprite(writePicture("p.png", 10, 10), parent.get(), 3, 7);
    ASSERT_TRUE(cached);
    EXPECT_EQ(parent->getChildByTag(7), cached);
    EXPECT_EQ(cached->getLocalZOrder(), 3);

    // Counted after the cached sprite was added, so only the uncached one could change the number.
    size_t textures = TextureCache::getInstance()->getTextureCount();
    Sprite* own = NodeHelper::addSpriteNoCache(writePicture("own.png", 6, 6), parent.get(), 0, 8);
    ASSERT_TRUE(own);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), textures) << "not entered in the cache";
    // One reference means that the sprite alone holds the texture, so it goes when the sprite
    // does.
    EXPECT_EQ(own->getTexture()->referenceCount(), 1u);
    EXPECT_EQ(NodeHelper::addSpriteNoCache(dir.file("missing.png"), parent.get(), 0, 9), nullptr);

    RefPtr<Node> from = Node::create(), to = Node::create(), lone = Node::create();
    from->setPosition(50, 0);
    to->setPosition(0, 50);
    scene->addChild(from.get());
    scene->addChild(to.get());
    RefPtr<Node> moved = Node::create();
    moved->setPosition(100, 100);
    moved->setTag(4);
    from->addChild(moved.get(), 6);
    // A move by nothing lasts long enough to be still running after the change of parent and does
    // not disturb the positions checked below.
    moved->runAction(MoveBy::create(10.f, Vec2(0, 0)).get());
    frames(1);
    // The world position stays the same: 50 + 100 = 150 across and 0 + 100 = 100 up. Inside the
    // new parent at (0, 50) that is (150, 50).
    NodeHelper::convertToNewParent(moved.get(), to.get());
    EXPECT_EQ(moved->getParent(), to.get());
    EXPECT_EQ(moved->getPosition(), Vec2(150, 50));
    EXPECT_EQ(moved->convertToWorldSpace(Vec2::ZERO), Vec2(150, 100));
    EXPECT_EQ(moved->getLocalZOrder(), 6);
    EXPECT_EQ(moved->getTag(), 4);
    EXPECT_EQ(moved->getNumberOfRunningActions(), 1u) << "its actions survive the move";
    // A node without a parent is not adopted by the new one, and a null on either side changes
    // nothing.
    NodeHelper::convertToNewParent(lone.get(), to.get());
    EXPECT_EQ(lone->getParent(), nullptr);
    NodeHelper::convertToNewParent(nullptr, to.get());
    NodeHelper::convertToNewParent(moved.get(), nullptr);
    EXPECT_EQ(moved->getParent(), to.get());
}

TEST_F(NodeHelperTest, WorldRectangleIgnoresScale) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 200);
    scene->addChild(node.get());
    // With the anchor in the middle, the corner is 200 - 50 = 150 across and 200 - 25 = 175 up.
    EXPECT_EQ(NodeHelper::getNodeRectInWorld(node.get()), Rect(150, 175, 100, 50));
    node->setScale(2.f);
    // Doubling the scale moves the corner to (100, 150), but the size stays 100 × 50. The
    // rectangle therefore ends at (200, 200), so the node's own centre is now its far corner and
    // still counts as inside.
    Rect rect = NodeHelper::getNodeRectInWorld(node.get());
    EXPECT_EQ(rect.origin, Vec2(100, 150)) << "the scaled origin";
    EXPECT_EQ(rect.size, Size(100, 50)) << "the unscaled size";
    EXPECT_TRUE(NodeHelper::isPointInNode(node.get(), Vec2(200, 200)));
    EXPECT_TRUE(NodeHelper::isPointInNode(node.get(), Vec2(100, 150))) << "edges count";
    // The scaled node reaches (300, 250), so this point lies on the node but outside the rectangle
    // used for the test.
    EXPECT_FALSE(NodeHelper::isPointInNode(node.get(), Vec2(290, 240))) << "inside the scaled node only";
    EXPECT_FALSE(NodeHelper::isPointInNode(nullptr, Vec2(0, 0)));
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(node.get()), Vec2(50, 25));
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(nullptr), Vec2(0, 0));
}

TEST_F(NodeHelperTest, ArmatureBones) {
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "loading/loading0.png", "loading/loading0.plist", "loading/loading.ExportJson"));
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "loading/loading1.png", "loading/loading1.plist", "loading/loading.ExportJson"));
    RefPtr<Armature> armature = Armature::create("loading");
    ASSERT_TRUE(armature);
    armature->setPosition(100, 200);
    scene->addChild(armature.get());
    // One frame lets the armature update its bones before their positions are read.
    frames(1);

    Bone* spoon = ArmatureHelper::getBone(armature.get(), "spoon", "");
    ASSERT_EQ(spoon, armature->getBone("spoon"));
    EXPECT_EQ(ArmatureHelper::getBonePoint(armature.get(), "spoon"), spoon->getWorldInfo().position);
    // The armature is neither scaled nor turned, so a bone's world point is its position in the
    // armature plus (100, 200).
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(armature.get(), "spoon"),
              Vec2(100, 200) + spoon->getWorldInfo().position);
    EXPECT_EQ(ArmatureHelper::getBoneName(armature.get(), "body"), "pot_body.png");
    // The sprite is a separate copy without a parent, placed at the bone's world point, so the
    // caller decides where to add it.
    RefPtr<Sprite> sprite = ArmatureHelper::getBoneSprite(armature.get(), "spoon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getPosition(), ArmatureHelper::getBoneWorlPoint(armature.get(), "spoon"));
    EXPECT_EQ(sprite->getParent(), nullptr);

    // Unlike the other bone lookups, getBone() creates a bone when the name is unknown. It hangs
    // it under the named parent and takes over that parent's z-order; with an unknown parent the
    // bone is still made, but has none.
    Bone* extra = ArmatureHelper::getBone(armature.get(), "extra", "lid");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->getParentBone(), armature->getBone("lid"));
    EXPECT_EQ(extra->getLocalZOrder(), armature->getBone("lid")->getLocalZOrder());
    Bone* loose = ArmatureHelper::getBone(armature.get(), "loose", "no such parent");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->getParentBone(), nullptr);
    EXPECT_EQ(ArmatureHelper::getBoneName(armature.get(), "extra"), "") << "a new bone shows nothing";
    EXPECT_FALSE(ArmatureHelper::getBoneSprite(armature.get(), "extra"));

    // A missing bone or armature gives nothing and reads nothing.
    LogCapture log;
    EXPECT_EQ(ArmatureHelper::getBone(nullptr, "spoon", ""), nullptr);
    EXPECT_EQ(ArmatureHelper::getBonePoint(armature.get(), "missing"), Vec2(0, 0));
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(nullptr, "spoon"), Vec2(0, 0));
    EXPECT_EQ(ArmatureHelper::getBoneName(armature.get(), "missing"), "");
    EXPECT_FALSE(ArmatureHelper::getBoneSprite(armature.get(), "missing"));
    // The fallback bone data is neutral, with a scale of 1 rather than 0.
    EXPECT_EQ(ArmatureHelper::getBoneWorldInfo(nullptr, "spoon").scaleX, 1.f);
    EXPECT_TRUE(log.contains("no bone missing in the armature"));
}

TEST_F(NodeHelperTest, EditorSceneReaderPositions) {
    EditorSceneReader reader;
    LogCapture log;
    EXPECT_EQ(reader.getPosition("cart2"), Vec2(0, 0)) << "nothing loaded yet";
    EXPECT_TRUE(log.contains("no layout loaded"));
    ASSERT_TRUE(reader.loadScene("ChooseLayer.csb"));
    frames(1);
    EXPECT_EQ(reader.getPosition("cart2"), Vec2(372, 426)) << "the reader keeps its root alive";
    EXPECT_EQ(reader.getPosition("cart9"), Vec2(0, 0));
    // A failed load also drops the layout loaded before, so cart2, found a moment ago, now gives
    // (0, 0).
    EXPECT_FALSE(reader.loadScene("NoSuchLayout.csb"));
    EXPECT_EQ(reader.getPosition("cart2"), Vec2(0, 0));
}

} // namespace

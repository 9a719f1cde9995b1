/*
 * Checks how codes of the form "kind,item" become food sprites for the skewer and the barbecue.
 * Each test hands a list of codes to StickFoodHelp and compares the pictures by their path below
 * the asset root. Skewer pieces become children of the stick, tagged from 0 and laid out left to
 * right, while barbecue pieces come back as a loose list without a parent. A flag picks the raw or
 * the cooked picture, and codes that name no piece are dropped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "Unit/StickFoodHelp.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

using StickFoodTest = PeripheryTest;

// The picture a piece shows, relative to the asset root.
std::string pictureOf(const Sprite* sprite) {
    const std::string& path = sprite->getTexture()->getPath();
    const std::string root = TOVANU_ASSET_DIR "/";
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    // A path outside the asset root comes back whole.
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}

TEST_F(StickFoodTest, StickPiecesLineUpFromTheLeft) {
    RefPtr<Sprite> stick = StickFoodHelp::createStick({"0,2", "1,1", "3,4"}, false);
    ASSERT_TRUE(stick);
    EXPECT_EQ(pictureOf(stick.get()), "content/make/skewer/stick.png");
    ASSERT_EQ(stick->getChildrenCount(), 3u);
    const char* pictures[] = {"content/make/skewer/meat/meat2_1.png", "content/make/skewer/vegetable/vegetable1_1.png",
                              "content/make/skewer/other/other4_1.png"};
    // The expected left edge of the next piece: 150 for the first, then the right edge of the
    // piece before plus a gap of 8. The left-middle anchor makes a piece's position its left edge.
    float x = 150;
    for (int tag = 0; tag < 3; ++tag) {
        SCOPED_TRACE(tag);
        Node* piece = stick->getChildByTag(tag);
        ASSERT_TRUE(piece);
        EXPECT_EQ(pictureOf(static_cast<Sprite*>(piece)), pictures[tag]);
        EXPECT_EQ(piece->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(piece->getPositionX(), x);
        EXPECT_FLOAT_EQ(piece->getPositionY(), stick->getContentSize().height / 2);
        x = piece->getBoundingBox().getMaxX() + 8;
    }

    RefPtr<Sprite> cooked = StickFoodHelp::createStick({"2,3"}, true);
    ASSERT_EQ(cooked->getChildrenCount(), 1u);
    EXPECT_EQ(pictureOf(static_cast<Sprite*>(cooked->getChildByTag(0))), "content/make/skewer/seafood/seafood3_3.png");
    EXPECT_EQ(StickFoodHelp::createStick({}, true)->getChildrenCount(), 0u);
}

TEST_F(StickFoodTest, BarbecuePiecesBySuffixTable) {
    struct Case {
        const char* code;
        bool cooked;
        const char* picture;
    };
    // The suffix depends on the kind as well as the flag: marinade goes from 1 raw to 4 cooked,
    // sausage from 2 to 3.
    const Case cases[] = {
        {"0,4", false, "content/make/bbq/marinade/marinade4_1.png"},
        {"0,4", true, "content/make/bbq/marinade/marinade4_4.png"},
        {"1,4", false, "content/make/bbq/sausage/sausage4_2.png"},
        {"1,4", true, "content/make/bbq/sausage/sausage4_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        std::vector<RefPtr<Sprite>> pieces = StickFoodHelp::createBBQMeat({c.code}, c.cooked);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pictureOf(pieces[0].get()), c.picture);
        EXPECT_EQ(pieces[0]->getParent(), nullptr);
    }
    // The pieces keep the order of the codes, not of the kinds.
    std::vector<RefPtr<Sprite>> two = StickFoodHelp::createBBQMeat({"1,2", "0,1"}, false);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(pictureOf(two[0].get()), "content/make/bbq/sausage/sausage2_2.png");
    EXPECT_EQ(pictureOf(two[1].get()), "content/make/bbq/marinade/marinade1_1.png");
    EXPECT_TRUE(StickFoodHelp::createBBQMeat({}, false).empty());
}

TEST_F(StickFoodTest, CodesOutsideTheTablesAreSkipped) {
    LogCapture log;
    // A skipped code uses up no tag, so "0,1" gets tag 0 and "1,2" gets tag 1, though it stands
    // last of seven.
    RefPtr<Sprite> stick = StickFoodHelp::createStick({"4,1", "-1,2", "0,1", "x,1", "2", "", "1,2"}, false);
    ASSERT_EQ(stick->getChildrenCount(), 2u) << "only the two good codes make pieces";
    EXPECT_EQ(pictureOf(static_cast<Sprite*>(stick->getChildByTag(0))), "content/make/skewer/meat/meat1_1.png");
    EXPECT_EQ(pictureOf(static_cast<Sprite*>(stick->getChildByTag(1))),
              "content/make/skewer/vegetable/vegetable2_1.png");
    EXPECT_TRUE(log.contains("piece code \"4,1\": no kind 4; skipped"));
    EXPECT_TRUE(log.contains("piece code \"-1,2\": no kind -1; skipped"));
    EXPECT_TRUE(log.contains("piece code \"x,1\" is not two numbers; skipped"));

    // Kind 2 exists on the skewer, as seafood, but not on the barbecue, so only the sausage is
    // made.
    EXPECT_EQ(StickFoodHelp::createBBQMeat({"2,1", "1,1"}, true).size(), 1u);
    EXPECT_TRUE(log.contains("piece code \"2,1\": no kind 2; skipped"));
}

} // namespace

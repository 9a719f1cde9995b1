#include <gtest/gtest.h>

#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "hotdog/HotdogGrillSausageScene.h"
#include "hotdog/HotdogMixSauceScene.h"
#include "tests/game/hotdog/HotdogFixture.h"

using namespace engine;

namespace {

class GrillTest : public HotdogFixture {
protected:
    void SetUp() override {
        HotdogFixture::SetUp();
        grill = start<HotdogGrillSausageScene>();
        ASSERT_TRUE(grill);
        seconds(0.6f);
        for (DragNode* d : findAll<DragNode>(grill->contentLayer))
            sausage[d->getTag()] = d;
        for (DragNode* s : sausage)
            ASSERT_TRUE(s);
    }
    void intoPan(DragNode* s) {
        dragProp(s, grill->pan->getPosition(), 10);
        seconds(0.6f);
    }
    Vec2 place(int j) const { return grill->pan->convertToWorldSpace(Vec2(220, 280 + 100 * j)); }
    static bool grillSounds() { return AudioHelp::getInstance()->getLoopEffectId() != 0; }

    HotdogGrillSausageScene* grill = nullptr;
    DragNode* sausage[3] = {};
};

TEST_F(GrillTest, SausagesTakeTheLowestFreePlaceCookFortySecondsAndAreServed) {
    screenshot("grill_1_raw");
    intoPan(sausage[0]);
    intoPan(sausage[1]);
    EXPECT_EQ(sausage[0]->dragIndex, 0);
    EXPECT_EQ(sausage[1]->dragIndex, 1);
    EXPECT_TRUE(sausage[1]->getOrgPosition().distance(place(1)) < 0.01f);
    EXPECT_TRUE(grillSounds());
    EXPECT_FALSE(sausage[0]->getTouchEnabled()) << "not touchable while cooking";
    screenshot("grill_2_cooking");
    seconds(38.5f);
    EXPECT_EQ(sausage[0]->dragState, 0) << "still cooking before 40 s";
    seconds(1.5f);
    EXPECT_EQ(sausage[0]->dragState, 1);
    EXPECT_EQ(sausage[1]->dragState, 1);
    ASSERT_TRUE(grill->rightPlate);
    seconds(0.6f);
    screenshot("grill_3_cooked");

    // Served from place 0, then the third sausage takes place 0 again.
    dragProp(sausage[0], grill->rightPlate->getPosition(), 12);
    ASSERT_EQ(grill->served.size(), 1u);
    EXPECT_EQ(sausage[0]->getPosition(), at(500, 840));
    EXPECT_TRUE(grillSounds()) << "another sausage still lies in the pan";
    intoPan(sausage[2]);
    EXPECT_EQ(sausage[2]->dragIndex, 0);
    dragProp(sausage[1], grill->rightPlate->getPosition(), 12);
    EXPECT_EQ(sausage[1]->getPosition(), at(500, 790)) << "served in the order of serving";

    // A cooked sausage dropped beside the plate goes back to its place.
    seconds(40.f);
    ASSERT_EQ(sausage[2]->dragState, 1);
    dragProp(sausage[2], at(100, 600), 12);
    seconds(0.6f);
    EXPECT_LT(sausage[2]->getPosition().distance(place(0)), 15.f)
        << "home is its grill place (it jumps by up to 10, 10)";
    dragProp(sausage[2], grill->rightPlate->getPosition(), 12);
    EXPECT_EQ(grill->served.size(), 3u);
    EXPECT_FALSE(grillSounds()) << "the pan is empty";
    screenshot("grill_4_served");
    seconds(3.2f);
    EXPECT_TRUE(findOnStage<HotdogMixSauceScene>());
}

TEST_F(GrillTest, ARawSausageDroppedBesideThePanGoesBackToThePlate) {
    const Vec2 home = sausage[1]->getOrgPosition();
    dragProp(sausage[1], at(560, 560), 10);
    seconds(0.6f);
    EXPECT_EQ(sausage[1]->getPosition(), home);
    EXPECT_FLOAT_EQ(sausage[1]->getScale(), 0.7f);
    EXPECT_TRUE(grill->grilling.empty());
}

} // namespace

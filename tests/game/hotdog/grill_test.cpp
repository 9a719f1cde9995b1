/*
 * Plays the grill step: raw sausages are dragged into the pan, cook for 40 seconds in numbered
 * places, and are then served on the right plate. The tests follow `dragState` (0 raw or cooking,
 * 1 cooked), `dragIndex` (the place in the pan) and the looping grill sound, which lasts as long
 * as a sausage lies in the pan. They cover the full run to the sauce scene, the reuse of a freed
 * place and a drop that misses the pan.
 */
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
        // Tags serve as array indexes, so each drag node on the layer must carry 0, 1 or 2. The
        // loop after this one catches a tag that no node had.
        for (DragNode* d : findAll<DragNode>(grill->contentLayer))
            sausage[d->getTag()] = d;
        for (DragNode* s : sausage)
            ASSERT_TRUE(s);
    }
    void intoPan(DragNode* s) {
        dragProp(s, grill->pan->getPosition(), 10);
        seconds(0.6f);
    }
    // Places are given in the pan's own coordinates, at heights 280, 380 and 480, and turned into
    // world points.
    Vec2 place(int j) const { return grill->pan->convertToWorldSpace(Vec2(220, 280 + 100 * j)); }
    static bool grillSounds() { return AudioHelp::getInstance()->getLoopEffectId() != 0; }

    HotdogGrillSausageScene* grill = nullptr;
    DragNode* sausage[3] = {};
};

TEST_F(GrillTest, ThreeSausagesCookFortySecondsAndAreServedInTheOrderOfServing) {
    screenshot("grill_1_raw");
    for (int n : {2, 0, 1})
        intoPan(sausage[n]);
    // Places go by order of arrival, not by tag: (j + 2) % 3 gives sausages 2, 0 and 1 for places
    // 0, 1 and 2.
    for (int j = 0; j < 3; ++j)
        EXPECT_LT(sausage[(j + 2) % 3]->getOrgPosition().distance(place(j)), 0.01f) << "place " << j;
    EXPECT_EQ(sausage[2]->dragIndex, 0);
    EXPECT_TRUE(grillSounds());
    EXPECT_EQ(plays("vo_hotdog_notburn.mp3"), 1u) << "one warning, with the first sausage";
    EXPECT_FALSE(sausage[0]->getTouchEnabled()) << "not touchable while cooking";
    screenshot("grill_2_cooking");
    // Sausage 0 has already been in the pan through two waits of 0.6 s and another drag, so this
    // brings it close to 40 s without reaching it.
    seconds(38.5f);
    EXPECT_EQ(sausage[0]->dragState, 0) << "still cooking before 40 s";
    seconds(1.5f);
    for (DragNode* s : sausage)
        EXPECT_EQ(s->dragState, 1);
    ASSERT_TRUE(grill->rightPlate);
    seconds(0.6f);
    screenshot("grill_3_cooked");

    // A cooked sausage dropped beside the plate goes back to its place and jumps on.
    dragProp(sausage[1], at(100, 600), 12);
    seconds(0.6f);
    // The jump offset of (10, 10) is about 14.1 long, so a limit of 15 accepts any point of the
    // jump.
    EXPECT_LT(sausage[1]->getPosition().distance(place(2)), 15.f) << "home is its grill place (it jumps by 10, 10)";
    const Vec2 plate = grill->rightPlate->getPosition();
    dragProp(sausage[1], plate, 12);
    EXPECT_EQ(sausage[1]->getPosition(), at(500, 840)) << "the first served lies on top";
    EXPECT_TRUE(grillSounds()) << "two still lie in the pan";
    dragProp(sausage[0], plate, 12);
    // Heights on the plate follow the order of serving: 840 for the first, 790 for the second.
    EXPECT_EQ(sausage[0]->getPosition(), at(500, 790));
    dragProp(sausage[2], plate, 12);
    EXPECT_EQ(grill->served.size(), 3u);
    EXPECT_FALSE(grillSounds()) << "the pan is empty";
    screenshot("grill_4_served");
    seconds(3.2f);
    EXPECT_TRUE(findOnStage<HotdogMixSauceScene>());
}

TEST_F(GrillTest, AServedSausageFreesItsPlaceForTheNextOne) {
    intoPan(sausage[0]);
    intoPan(sausage[1]);
    EXPECT_EQ(sausage[0]->dragIndex, 0);
    EXPECT_EQ(sausage[1]->dragIndex, 1);
    seconds(40.f);
    ASSERT_TRUE(grill->rightPlate);
    dragProp(sausage[0], grill->rightPlate->getPosition(), 12);
    ASSERT_EQ(grill->served.size(), 1u);
    EXPECT_TRUE(grillSounds()) << "another sausage still lies in the pan";
    // Place 1 is still taken and place 0 has just been freed, so the newcomer must get 0 and not
    // 2.
    intoPan(sausage[2]);
    EXPECT_EQ(sausage[2]->dragIndex, 0) << "the lowest free place again";
    EXPECT_LT(sausage[2]->getOrgPosition().distance(place(0)), 0.01f);
}

TEST_F(GrillTest, ARawSausageDroppedBesideThePanGoesBackToThePlate) {
    const Vec2 home = sausage[1]->getOrgPosition();
    dragProp(sausage[1], at(560, 560), 10);
    seconds(0.6f);
    EXPECT_EQ(sausage[1]->getPosition(), home);
    // The sausage also has to be back at the scale it has on the plate, not just at the position.
    EXPECT_FLOAT_EQ(sausage[1]->getScale(), 0.7f);
    EXPECT_TRUE(grill->grilling.empty());
}

} // namespace

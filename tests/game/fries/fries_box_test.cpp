/*
 * Covers the two middle steps of the fries game: choosing a box while the fries fly into it, and
 * putting ketchup on them. The static layout and picture tables are checked first, without a view.
 * The scene tests then open one step alone, drive it with touches and timed frames, and read the
 * outcome from the scene's nodes and from GameDataManager, through which the chosen box and the
 * ketchup flags are shared between steps.
 */
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "decoration/ItemCell.h"
#include "decoration/ItemScrollView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "fries/FriesAddKetchupScene.h"
#include "fries/FriesBox.h"
#include "fries/FriesDecorateScene.h"
#include "fries/FriesEatScene.h"
#include "tests/game/fries/FriesFixture.h"

using namespace engine;

namespace {

// Tags of the bar buttons, as barButton looks them up.
constexpr int kNext = 7;
constexpr int kReset = 8;

GameDataManager* play() { return SingleTon<GameDataManager>::getInstance(); }

} // namespace

// The cases sit mostly at the row ends: fries 0 to 7 at height 100, 8 to 11 at 60, 12 to 14 at 40.
// The picture number repeats every four fries, m % 4 + 1, so fry 14 has picture 3 and fry 5
// picture 2. In the back row x fits -130 + 40m and the rotation -30 + 7m: fry 3 gives -10 and -9.
TEST(FriesBoxLayout, SlotsFollowTheThreeRows) {
    struct Case {
        int m, picture;
        float x, y, rotation;
    };
    const Case cases[] = {{0, 1, -130, 100, -30}, {3, 4, -10, 100, -9},  {7, 4, 150, 100, 19}, {8, 1, -100, 60, -25},
                          {11, 4, 110, 60, 5},    {12, 1, -60, 40, -20}, {14, 3, 80, 40, 4}};
    for (const Case& c : cases) {
        const FriesBox::Slot slot = FriesBox::slot(c.m);
        EXPECT_EQ(slot.picture, c.picture) << c.m;
        EXPECT_EQ(slot.position, Vec2(c.x, c.y)) << c.m;
        EXPECT_FLOAT_EQ(slot.rotation, c.rotation) << c.m;
    }
    EXPECT_EQ(FriesBox::plainFry(14), "french_fries3.png");
    EXPECT_EQ(FriesBox::ketchupFry(5), "french_fries2_1.png");
}

// Designs 9 and 10 stand on either side of the switch from the shared back to one of their own;
// the front picture is separate for each design listed.
TEST(FriesBoxLayout, DesignsUpToNineShareOneBack) {
    const std::pair<int, const char*> cases[] = {{1, "content/category/box/down/1_10.png"},
                                                 {7, "content/category/box/down/1_10.png"},
                                                 {9, "content/category/box/down/1_10.png"},
                                                 {10, "content/category/box/down/10.png"},
                                                 {12, "content/category/box/down/12.png"}};
    for (const auto& [box, back] : cases) {
        EXPECT_EQ(FriesBox::downPicture(box), back);
        EXPECT_EQ(FriesBox::onPicture(box), "content/category/box/on/" + std::to_string(box) + ".png");
    }
}

class FriesBoxStep : public FriesFixture {};

TEST_F(FriesBoxStep, FriesFlyIntoTheirSlotsAndTheStripComesAtFourSeconds) {
    // Any value but 7 will do: it shows that opening the scene sets the choice back to 7.
    play()->friesBoxIndex = 3;
    FriesDecorateScene* scene = runAlone<FriesDecorateScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(play()->friesBoxIndex, 7);
    EXPECT_TRUE(shows(scene->boxOn, "content/category/box/on/7.png"));
    // 3.9 s and then 4.1 s enclose the moment at four seconds when the strip is built, so a change
    // in that delay fails on one side or the other.
    seconds(3.9f);
    EXPECT_EQ(scene->boxStrip, nullptr);
    EXPECT_EQ(plays("vo_decorate_fries.mp3"), 1u);
    seconds(0.2f);
    ASSERT_NE(scene->boxStrip, nullptr);
    ASSERT_NE(barButton(scene, kNext), nullptr);
    EXPECT_TRUE(barButton(scene, kNext)->isVisible());
    EXPECT_TRUE(barButton(scene, kReset)->isVisible());
    seconds(1.0f);
    screenshot("fries_box_1_flying");
    seconds(4.2f); // the last fry settles 9.1 s after the build
    // The clip's children are read as being in slot order, so child m must end at slot m. By now
    // about 9.3 s have passed.
    const auto& fries = scene->friesClip->getChildren();
    ASSERT_EQ(fries.size(), 15u);
    for (int m = 0; m < 15; ++m) {
        const FriesBox::Slot slot = FriesBox::slot(m);
        EXPECT_TRUE(fries[m]->isVisible()) << m;
        EXPECT_NEAR(fries[m]->getPosition().x, slot.position.x, 0.5f) << m;
        EXPECT_NEAR(fries[m]->getPosition().y, slot.position.y, 0.5f) << m;
        EXPECT_NEAR(fries[m]->getRotation(), slot.rotation, 0.01f) << m;
    }
    EXPECT_EQ(scene->boxDown->getPosition(), Vec2(320, 330));
    screenshot("fries_box_2_settled");
}

TEST_F(FriesBoxStep, ATappedDesignIsShownAndKeptAndResetBringsBackBoxSeven) {
    FriesDecorateScene* scene = runAlone<FriesDecorateScene>();
    seconds(5.0f);
    ASSERT_NE(scene->boxStrip, nullptr);
    const auto& cells = scene->boxStrip->getCells();
    ASSERT_EQ(cells.size(), 12u);
    // Cells hold designs 1.. in order; tap the tenth and the ninth as drawn.
    for (const auto& [index, back] :
         {std::pair{9, "content/category/box/down/10.png"}, std::pair{8, "content/category/box/down/1_10.png"}}) {
        // Index 9 is design 10, with its own back. Index 8 is design 9, so the second round must
        // also bring the shared back in again.
        Node* icon = cells[index]->getIconButton();
        ASSERT_NE(icon, nullptr);
        // Bring the cell on screen first: the strip scrolls.
        for (int tries = 0; tries < 8 && middleOf(icon).x > 560; ++tries) {
            // Each drag pulls the strip 200 units to the left, and the pause lets it come to rest
            // before the icon's place is read again. Eight tries bound the loop; the assertion
            // after it stops the test if the icon is still too far right to tap.
            slowDrag(Vec2(500, middleOf(icon).y), Vec2(300, middleOf(icon).y), 10);
            seconds(1.5f);
        }
        ASSERT_LT(middleOf(icon).x, 600.f);
        tapNode(icon);
        frames(1);
        EXPECT_EQ(play()->friesBoxIndex, index + 1);
        EXPECT_TRUE(shows(scene->boxOn, "content/category/box/on/" + std::to_string(index + 1) + ".png"));
        EXPECT_TRUE(shows(scene->boxDown, back));
    }
    screenshot("fries_box_3_design9");
    tapNode(barButton(scene, kReset));
    frames(1);
    EXPECT_EQ(play()->friesBoxIndex, 7);
    EXPECT_TRUE(shows(scene->boxOn, "content/category/box/on/7.png"));
    EXPECT_TRUE(shows(scene->boxDown, "content/category/box/down/1_10.png"));
}

TEST_F(FriesBoxStep, TwoTapsOnNextInOneFramePushTheKetchupStepOnce) {
    FriesDecorateScene* scene = runAlone<FriesDecorateScene>();
    seconds(4.1f); // next as soon as it shows, while fries still fly
    const size_t before = stackSize();
    Button* next = barButton(scene, kNext);
    ASSERT_NE(next, nullptr);
    const Vec2 at = middleOf(next);
    // Two touch ids with no frame in between: the second tap arrives before a frame could carry
    // out the change of scene. Without a guard in the step, the stack would grow by two.
    touch(TouchPhase::Began, at, 1);
    touch(TouchPhase::Ended, at, 1);
    touch(TouchPhase::Began, at, 2);
    touch(TouchPhase::Ended, at, 2);
    seconds(1.2f);
    EXPECT_EQ(stackSize(), before + 1);
    FriesAddKetchupScene* ketchup = running<FriesAddKetchupScene>();
    ASSERT_NE(ketchup, nullptr);
    EXPECT_TRUE(shows(ketchup->boxOn, "content/category/box/on/7.png"));
}

class FriesKetchupStep : public FriesFixture {
protected:
    // Opens the ketchup step with the given box and waits 1.1 s, so that tests start after its
    // opening. The flags are left alone here, because clearing them is the scene's own task and is
    // tested as such.
    FriesAddKetchupScene* start(int box = 7) {
        play()->friesBoxIndex = box;
        FriesAddKetchupScene* scene = runAlone<FriesAddKetchupScene>();
        seconds(1.1f);
        return scene;
    }
    // Touches the bottle, then moves the finger so that its nozzle lands on each fry in turn,
    // one move event and one frame per fry.
    void sauce(FriesAddKetchupScene* scene, std::initializer_list<int> fries, bool lift = true) {
        DragNode* bottle = scene->ketchup;
        Vec2 finger = bottle->convertToWorldSpace(Vec2::ZERO);
        touch(TouchPhase::Began, finger);
        frames(1);
        for (int m : fries) {
            // The gap is measured anew for each fry from where the bottle is now. It relies on the
            // bottle following the finger one to one: shifting the finger by the distance between
            // the two action points puts the nozzle on the fry. The finger jumps there in one
            // event, so fries along the way get no move of their own.
            const Vec2 d = scene->fries[m]->getWorldSpaceActionPoint() - bottle->getWorldSpaceActionPoint();
            finger += d;
            touch(TouchPhase::Moved, finger);
            frames(1);
        }
        if (lift) {
            touch(TouchPhase::Ended, finger);
            frames(1);
        }
    }
};

TEST_F(FriesKetchupStep, FlagsStartClearedAndEachHitFryGetsItsDropThenItsKetchupPicture) {
    // All flags are set beforehand, otherwise the check that the scene clears them would pass
    // without it doing anything.
    play()->ketchupFlags.fill(true);
    FriesAddKetchupScene* scene = start(10);
    for (bool flag : play()->ketchupFlags)
        EXPECT_FALSE(flag);
    EXPECT_TRUE(shows(scene->boxDown, "content/category/box/down/10.png"));
    EXPECT_EQ(scene->boxDown->getPosition(), Vec2(320, 520));
    ASSERT_EQ(scene->fries.size(), 15u);
    screenshot("fries_ketchup_1_start");

    sauce(scene, {0, 5, 14, 9});
    for (int m = 0; m < 15; ++m) {
        const bool hit = m == 0 || m == 5 || m == 14 || m == 9;
        EXPECT_EQ(play()->ketchupFlags[m], hit) << m;
        EXPECT_EQ(scene->fries[m]->dragState, hit ? 1 : 0) << m;
    }
    // Entry 3 in the block of kRows entries for food 4, the food the fixture selects; the cutting
    // step ticks entry 0 of the same block.
    EXPECT_TRUE(MenuLayer::sIngredientVector[4 * MenuLayer::kRows + 3]);
    EXPECT_TRUE(barButton(scene, kReset)->isVisible());
    // Plain while the drop grows, dressed 0.8 s after the hit.
    EXPECT_TRUE(shows(scene->fries[9]->getDragSprite(), "content/make/fries/3/french_fries2.png"));
    // Past the 0.8 s after which a drop gives way to the ketchup picture. Fry 9 was hit last, so
    // the others are due as well.
    seconds(0.9f);
    EXPECT_TRUE(shows(scene->fries[9]->getDragSprite(), "content/make/fries/3/french_fries2_1.png"));
    EXPECT_TRUE(shows(scene->fries[14]->getDragSprite(), "content/make/fries/3/french_fries3_1.png"));
    EXPECT_TRUE(scene->drops.empty());
    screenshot("fries_ketchup_2_dressed");
}

TEST_F(FriesKetchupStep, OneMoveSaucesOnlyTheFirstFryUnderTheNozzle) {
    FriesAddKetchupScene* scene = start();
    // Fries 1 and 2 tops are 40 apart: a point between them lies in both squares.
    const Vec2 a = scene->fries[1]->getWorldSpaceActionPoint();
    const Vec2 b = scene->fries[2]->getWorldSpaceActionPoint();
    // Guards the premise of the test: tops further apart than this would leave no common point,
    // and the midpoint would hit neither or only one.
    ASSERT_LT(a.distance(b), 60.f);
    DragNode* bottle = scene->ketchup;
    Vec2 finger = bottle->convertToWorldSpace(Vec2::ZERO);
    touch(TouchPhase::Began, finger);
    frames(1);
    finger += (a + b) * 0.5f - bottle->getWorldSpaceActionPoint();
    touch(TouchPhase::Moved, finger);
    frames(1);
    EXPECT_TRUE(play()->ketchupFlags[1]);
    EXPECT_FALSE(play()->ketchupFlags[2]);
    // The finger is still down. A shift of one unit keeps the nozzle over both fries, but fry 1
    // already has its ketchup, so this move goes to fry 2.
    touch(TouchPhase::Moved, finger + Vec2(1, 0));
    frames(1);
    EXPECT_TRUE(play()->ketchupFlags[2]);
    // The drop picture follows the fry's shape.
    EXPECT_EQ(FriesAddKetchupScene::dropNumber(0), 4);
    // For fries 0 to 3 the drop number is 5 minus the picture number: fry 1 has picture 2 and so
    // drop 3.
    EXPECT_EQ(FriesAddKetchupScene::dropNumber(1), 3);
    EXPECT_EQ(FriesAddKetchupScene::dropNumber(2), 2);
    EXPECT_EQ(FriesAddKetchupScene::dropNumber(3), 1);
}

TEST_F(FriesKetchupStep, AQuickResetLeavesNoKetchupPictureBehind) {
    FriesAddKetchupScene* scene = start();
    sauce(scene, {3, 4});
    seconds(0.3f); // drops still growing
    ASSERT_EQ(scene->drops.size(), 2u);
    tapNode(barButton(scene, kReset));
    // Waits beyond the 0.8 s at which the drops would have changed the pictures. A change still
    // pending after the reset would show up in the loop below.
    seconds(1.0f);
    for (int m = 0; m < 15; ++m) {
        EXPECT_FALSE(play()->ketchupFlags[m]) << m;
        EXPECT_EQ(scene->fries[m]->dragState, 0) << m;
        EXPECT_TRUE(shows(scene->fries[m]->getDragSprite(), "content/make/fries/3/" + FriesBox::plainFry(m))) << m;
    }
    EXPECT_TRUE(scene->drops.empty());
    EXPECT_FALSE(MenuLayer::sIngredientVector[4 * MenuLayer::kRows + 3]);
    EXPECT_FALSE(barButton(scene, kReset)->isVisible());
    // The next hit brings reset back.
    sauce(scene, {6});
    EXPECT_TRUE(barButton(scene, kReset)->isVisible());
    EXPECT_TRUE(play()->ketchupFlags[6]);
}

TEST_F(FriesKetchupStep, NextIsTakenOnceAndTheEatSceneTakesTheStepsPlace) {
    FriesAddKetchupScene* scene = start();
    const size_t before = stackSize();
    Button* next = barButton(scene, kNext);
    ASSERT_NE(next, nullptr);
    const Vec2 at = middleOf(next);
    touch(TouchPhase::Began, at, 1);
    touch(TouchPhase::Ended, at, 1);
    touch(TouchPhase::Began, at, 2);
    touch(TouchPhase::Ended, at, 2);
    frames(1);
    // The button is off after the first tap, which is what keeps the second from starting another
    // change of scene.
    EXPECT_FALSE(next->isEnabled());
    seconds(1.2f);
    EXPECT_NE(running<FriesEatScene>(), nullptr);
    // The box step pushes its successor, but this one is replaced, so the depth stays the same.
    EXPECT_EQ(stackSize(), before) << "replaced, once";
}

/*
 * Plays the potato-cutting step by touch: a potato goes from the basin to the board, ten knife
 * strokes cut it, and the pile is dragged to the plate, three times over until the frying step
 * opens. The helpers wait on the scene's own state, such as touch being enabled, cutCount and
 * dragState, instead of fixed times, because each drag works only once the animation before it has
 * ended. A table test, a failed drop and the way in from the recipe page complete it.
 */
#include <gtest/gtest.h>

#include "core/GameUIEvent.h"
#include "core/MenuLayer.h"
#include "engine/render/Sprite.h"
#include "fries/FriesCutPotatoScene.h"
#include "fries/FriesFryPotatoScene.h"
#include "tests/game/fries/FriesFixture.h"

using namespace engine;

namespace {

const char* kFolder = "content/make/fries/1/";

} // namespace

TEST(FriesCutTable, KnifeLandsAndStripsFallAsDesigned) {
    // Two runs of cuts: the first four step by 45 from 50, so cut 3 is at 50 - 135 = -85, and the
    // other six step by 50 from 150 down to -100. Both tables hold ten entries and must grow with
    // kCuts.
    const float offsets[] = {50, 5, -40, -85, 150, 100, 50, 0, -50, -100};
    const int strips[] = {1, 1, 1, 1, 1, 2, 3, 3, 2, 6};
    for (int n = 0; n < FriesCutPotatoScene::kCuts; ++n) {
        EXPECT_FLOAT_EQ(FriesCutPotatoScene::knifeOffset(n), offsets[n]) << n;
        EXPECT_EQ(FriesCutPotatoScene::stripsOfCut(n), strips[n]) << n;
    }
}

class FriesCutStep : public FriesFixture {
protected:
    // Drags the knife towards the potato's middle until a stroke locks it, then waits for it.
    void cutOnce(FriesCutPotatoScene* scene) {
        DragNode* knife = scene->knife;
        // A stroke begun while the knife is locked or still moving would be lost. A failed
        // assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitFor([knife] { return knife->getTouchEnabled() && knife->getNumberOfRunningActions() == 0; }));
        const int before = scene->cutCount;
        slowDrag(knife->getPosition(), scene->boardPotato->getPosition() + Vec2(0, 10), 12);
        ASSERT_TRUE(waitFor([&] { return scene->cutCount == before + 1; }, 120)) << "cut " << before;
    }
    void cutPotato(FriesCutPotatoScene* scene, int potato) {
        DragNode* spud = scene->potatoes;
        // One node plays both parts: with dragState 0 it is the whole potato waiting in the basin,
        // with 1 the pile of cut fries on the board.
        ASSERT_TRUE(waitFor([spud] { return spud->getTouchEnabled() && spud->dragState == 0; }));
        // The waiting potato is hidden in the basin but takes the touch.
        slowDrag(spud->getPosition(), scene->board->getPosition(), 14);
        EXPECT_TRUE(shows(scene->boardPotato, std::string(kFolder) + "potatoes_1/2.png"));
        for (int n = 0; n < FriesCutPotatoScene::kCuts; ++n) {
            ASSERT_NO_FATAL_FAILURE(cutOnce(scene));
            if (n == 0) {
                EXPECT_TRUE(shows(scene->knife->getDragSprite(), std::string(kFolder) + "knife1.png"));
            }
            // After the fourth cut the strips are cleared away and the potato shows the pictures
            // for cutting the other way; the short wait covers that change.
            if (n == 3) {
                seconds(0.3f);
                EXPECT_EQ(scene->stripHolder->getChildrenCount(), 0u);
                EXPECT_TRUE(shows(scene->boardPotato, std::string(kFolder) + "potatoes_2/1.png"));
                if (potato == 0) screenshot("fries_cut_1_turned");
            }
            if (n == 8 && potato == 0) screenshot("fries_cut_2_across");
        }
        EXPECT_EQ(scene->potatoCount, potato + 1);
        ASSERT_TRUE(waitFor([spud] { return spud->getTouchEnabled() && spud->dragState == 1; }, 120));
        EXPECT_EQ(spud->getPosition(), scene->board->getPosition() + Vec2(-2, 30));
        if (potato == 0) screenshot("fries_cut_3_pile");
        // Released far from the plate, the fries still go onto it.
        slowDrag(spud->getPosition(), spud->getPosition() + Vec2(200, 300), 14);
        frames(1);
        // Ten fries per potato pile up on the plate: 10, 20, then 30.
        EXPECT_EQ(scene->leftPlate->getChildrenCount(), 10u * (potato + 1));
    }
};

TEST_F(FriesCutStep, ThreePotatoesCutAndPlatedLeadToTheFryingStep) {
    FriesCutPotatoScene* scene = runAlone<FriesCutPotatoScene>();
    ASSERT_NE(scene, nullptr);
    seconds(2.2f);
    EXPECT_EQ(plays("vo_cut_potato.mp3"), 1u);
    EXPECT_EQ(scene->basin->getPosition(), Vec2(500, 600));
    screenshot("fries_cut_0_start");
    for (int potato = 0; potato < FriesCutPotatoScene::kPotatoes; ++potato)
        ASSERT_NO_FATAL_FAILURE(cutPotato(scene, potato));
    seconds(1.1f);
    screenshot("fries_cut_4_plated");
    EXPECT_TRUE(MenuLayer::sIngredientVector[4 * MenuLayer::kRows + 0]);
    // Three potatoes at ten cuts each.
    EXPECT_EQ(plays("cut.mp3"), 30u);
    // About 2.6 s after the last release the cutting step must still be running; the next wait
    // goes to about 4.2 s, past the fade.
    seconds(1.5f); // 3 s after the last release the frying step fades in
    EXPECT_NE(running<FriesCutPotatoScene>(), nullptr);
    seconds(1.6f);
    EXPECT_NE(running<FriesFryPotatoScene>(), nullptr);
}

TEST_F(FriesCutStep, APotatoDroppedBesideTheBoardGoesBackToTheBasin) {
    FriesCutPotatoScene* scene = runAlone<FriesCutPotatoScene>();
    seconds(2.2f);
    DragNode* spud = scene->potatoes;
    ASSERT_TRUE(spud->getTouchEnabled());
    touch(TouchPhase::Began, spud->getPosition());
    frames(1);
    EXPECT_TRUE(shows(scene->basinPotatoes, std::string(kFolder) + "basin2.png"));
    touch(TouchPhase::Moved, spud->getPosition() + Vec2(0, 150));
    touch(TouchPhase::Ended, spud->getPosition() + Vec2(0, 150));
    seconds(0.6f);
    // Back in the basin the potato is hidden yet still takes touches, so it can be picked up
    // again.
    EXPECT_FALSE(spud->isVisible());
    EXPECT_TRUE(spud->getTouchEnabled());
    EXPECT_EQ(spud->getPosition(), Vec2(500, 600));
    EXPECT_TRUE(shows(scene->basinPotatoes, std::string(kFolder) + "basin1.png"));
    EXPECT_EQ(scene->boardPotato, nullptr);
    // Only touching the board's edge counts as on the board.
    const float reach = (scene->board->getContentSize().height + spud->getContentSize().height) / 2 - 2;
    // Half of both heights less 2 leaves the potato overlapping the board's upper edge by just 2
    // units, with its middle well outside, and that is enough.
    slowDrag(spud->getPosition(), Vec2(scene->board->getPositionX() + 150, scene->board->getPositionY() + reach), 14);
    EXPECT_NE(scene->boardPotato, nullptr);
}

TEST_F(FriesCutStep, NextOnTheFriesRecipePagePushesTheCutStep) {
    GameUIEvent* event = SingleTon<GameUIEvent>::getInstance();
    event->sceneNumber = 18;
    const size_t before = stackSize();
    event->onButtonCallback(7);
    seconds(1.2f);
    EXPECT_EQ(stackSize(), before + 1);
    EXPECT_NE(running<FriesCutPotatoScene>(), nullptr);
    // The event object is a singleton, so the page number would otherwise carry over into later
    // tests.
    event->sceneNumber = 0;
}

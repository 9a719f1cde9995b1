/*
 * Plays the greasing step: two spoons of oil go into the pan, then each of three sausages is
 * dropped in, rubbed until greased and laid on the left plate. `oil` has to run first, because the
 * tests look for the sausages after the second pour. `rub` can leave the finger down between
 * calls, so one touch may span several picture stages and go on after the sausage is done. The
 * first test runs the whole step to the grill scene; the second covers moves outside the pan,
 * lifting early and a second sausage.
 */
#include <string>

#include <gtest/gtest.h>

#include "Unit/TouchLayer.h"
#include "core/DragNode.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "hotdog/HotdogGreaseScene.h"
#include "hotdog/HotdogGrillSausageScene.h"
#include "tests/game/hotdog/HotdogFixture.h"

using namespace engine;

namespace {

class GreaseTest : public HotdogFixture {
protected:
    void SetUp() override {
        HotdogFixture::SetUp();
        grease = start<HotdogGreaseScene>();
        ASSERT_TRUE(grease);
    }

    void oil() {
        seconds(1.1f);
        for (int pour = 0; pour < 2; ++pour) {
            dragProp(grease->oilSpoon, grease->pan->getPosition(), 10);
            // The count rises after the pour has played, not at the drop: it is still 0 right
            // after the first drop and 1 right after the second.
            EXPECT_EQ(grease->spoonCount, pour);
            // The second wait is longer because the sausages have to be in place when the helper
            // returns.
            seconds(pour == 0 ? 3.4f : 4.0f);
        }
        ASSERT_EQ(grease->spoonCount, 2);
    }

    std::vector<DragNode*> sausages() {
        std::vector<DragNode*> out;
        // Searches the tree anew at each call, so the first test keeps one result and works
        // through it while the scene changes.
        for (DragNode* d : findAll<DragNode>(grease->contentLayer))
            if (d->getName() == "sausage") out.push_back(d);
        return out;
    }

    // Finger moves over the pan with one touch that began while the touch layer was on.
    void rub(int moves, bool release = true) {
        // Presses when no finger is down and otherwise carries on with the same touch. The press
        // itself is not counted, so `moves` is exactly what a call adds to the rub count.
        if (!down) press(at(320, 300));
        for (int i = 0; i < moves; ++i) {
            // Swings between x = 308 and x = 332, so each move really changes the position and
            // stays over the pan.
            touch(TouchPhase::Moved, at(320 + (i % 2 ? 12.f : -12.f), 300));
            // Draws a frame after every sixth move, so the scene's actions advance while the
            // rubbing goes on.
            if (i % 6 == 5) frames(1);
        }
        if (release) lift();
    }

    // The cache returns the same texture object for the same path, so comparing pointers tells
    // which picture a sprite shows.
    Texture2D* texture(const std::string& name) {
        return TextureCache::getInstance()->addImage(grease->localPath(name)).get();
    }

    int smallPlates() {
        int n = 0;
        for (Sprite* s : findAll<Sprite>(grease->contentLayer))
            if (s->getTexture() == texture("plate_small.png")) ++n;
        return n;
    }

    HotdogGreaseScene* grease = nullptr;
};

TEST_F(GreaseTest, ThreeSausagesRubbedThroughFourStagesThenTheGrillStep) {
    ASSERT_NO_FATAL_FAILURE(oil());
    std::vector<DragNode*> all = sausages();
    ASSERT_EQ(all.size(), 3u);
    screenshot("grease_1_sausages");
    for (int n = 0; n < 3; ++n) {
        DragNode* sausage = all[n];
        dragProp(sausage, grease->pan->getPosition(), 10);
        ASSERT_EQ(grease->sausageInPan, sausage) << n;
        EXPECT_FALSE(sausage->isVisible());
        // While the sausage is in the pan its prop is hidden, and a sprite of the same name under
        // the wave grid stands in for it and carries the changing picture.
        auto* rubbed = dynamic_cast<Sprite*>(grease->waveGrid->getChildByName("sausage"));
        ASSERT_TRUE(rubbed);
        // The picture changes exactly at 180, 360 and 540 counted moves.
        const struct {
            int moves;
            const char* picture;
        } stages[] = {{179, "sausage1.png"},
                      {1, "sausage2.png"},
                      {179, "sausage2.png"},
                      {1, "sausage3.png"},
                      {180, "sausage4.png"}};
        // The totals after the rows are 179, 180, 359, 360 and 540, so the first two changes are
        // checked one move before and exactly on the limit.
        for (const auto& s : stages) {
            rub(s.moves, false);
            EXPECT_EQ(rubbed->getTexture(), texture(s.picture)) << n << " " << s.picture;
        }
        EXPECT_TRUE(grease->waveGrid->getActionByTag(HotdogGreaseScene::kWobbleTag)) << "it wobbles while rubbed";
        if (n == 0) screenshot("grease_2_rubbing");
        // 540 + 180 = 720 moves: the prop comes back, can be touched again, and the count is
        // cleared for the next sausage.
        rub(180, false);
        EXPECT_TRUE(sausage->isVisible()) << "greased at 720";
        EXPECT_TRUE(sausage->getTouchEnabled());
        EXPECT_EQ(grease->rubCount, 0);
        // The finger keeps rubbing with the touch the layer took before it went off.
        rub(400);
        EXPECT_EQ(grease->rubCount, 0) << "moves after the greasing count nothing";
        EXPECT_EQ(smallPlates(), 2) << "one plate at each side";
        EXPECT_FALSE(grease->waveGrid->getActionByTag(HotdogGreaseScene::kWobbleTag));
        seconds(1.1f);
        dragProp(sausage, grease->leftPlate->getPosition(), 10);
        EXPECT_EQ(grease->greasedCount, n + 1);
        // The sausages are stacked downwards, 60 units apart: y = 850, 790 and 730.
        EXPECT_EQ(sausage->getPosition(), at(150, 850 - 60 * n));
        EXPECT_FALSE(grease->sausageInPan);
    }
    screenshot("grease_3_all_greased");
    EXPECT_EQ(plays("vo_hotdog_wrap_oil.mp3"), 1u) << "only before the first greasing";
    seconds(3.2f);
    EXPECT_TRUE(findOnStage<HotdogGrillSausageScene>());
}

TEST_F(GreaseTest, MovesOutsideThePanCountNothingAndLiftingLaysTheSausageFlat) {
    ASSERT_NO_FATAL_FAILURE(oil());
    dragProp(sausages()[0], grease->pan->getPosition(), 10);
    // The touch begins and stays at the upper right, away from the pan, so its moves must neither
    // count nor start the wobble.
    press(at(600, 900));
    for (int i = 0; i < 30; ++i)
        touch(TouchPhase::Moved, at(600 + (i % 2 ? 5.f : -5.f), 900));
    EXPECT_EQ(grease->rubCount, 0);
    EXPECT_FALSE(grease->waveGrid->getActionByTag(HotdogGreaseScene::kWobbleTag));
    lift();
    rub(30, false);
    EXPECT_EQ(grease->rubCount, 30);
    // The finger stays down during the wait, so the waves have time to bend the grid.
    seconds(0.5f);
    EXPECT_TRUE(grease->waveGrid->getGrid()) << "bent while rubbed";
    lift();
    // The engine's stopped waves keep their last bend: the scene drops the grid instead.
    EXPECT_FALSE(grease->waveGrid->getActionByTag(HotdogGreaseScene::kWobbleTag));
    EXPECT_FALSE(grease->waveGrid->getGrid());
    rub(1, false);
    EXPECT_TRUE(grease->waveGrid->getActionByTag(HotdogGreaseScene::kWobbleTag)) << "the next rub wobbles again";
    lift();
    // A second raw sausage is refused while one is in the pan.
    DragNode* other = sausages()[1];
    const Vec2 home = other->getOrgPosition();
    // The 31 moves so far are far below 720, so the first sausage still occupies the pan when this
    // one is dropped.
    dragProp(other, grease->pan->getPosition(), 10);
    seconds(0.6f);
    EXPECT_EQ(other->getPosition(), home);
}

} // namespace

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "burger/BurgerAddIngredientScene.h"
#include "burger/BurgerDisplayIngredientScene.h"
#include "burger/BurgerFryBeafScene.h"
#include "burger/BurgerMixScene.h"
#include "burger/BurgerRollBeafScene.h"
#include "burger/BurgerWearGloveScene.h"
#include "core/ChooseScene.h"
#include "core/DragNode.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/MenuLayer.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/game/playthrough/PlayThrough.h"

using namespace engine;

namespace {

// A phone's 9:16 frame at a third of the pixels: the same visible area, drawn faster.
constexpr float kFrameWidth = 360, kFrameHeight = 640;

Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Drags a prop from its origin until its origin stands at `to` (world).
void carry(PlayThrough& play, Node* prop, Vec2 to, bool lift = true) {
    const Vec2 from = worldOf(prop);
    play.drag(from, from + (to - prop->getPosition()), 8.f, 1, lift);
}

Button* cart(ChooseScene* choose, int food) {
    Button* found = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* b = dynamic_cast<Button*>(n); b && b->getTag() == food) found = b;
        for (const auto& c : n->getChildren())
            walk(c.get());
    };
    walk(choose->contentLayer);
    return found;
}

void addIngredients(PlayThrough& play, BurgerAddIngredientScene* step) {
    using S = BurgerAddIngredientScene;
    auto pour = [&](DragNode* prop, Sprite* source) {
        ASSERT_TRUE(prop);
        if (source) carry(play, prop, source->getPosition());
        carry(play, prop, step->bowl->getPosition());
    };
    play.seconds(5.2f);
    play.screenshot("burger-add-ingredients");
    pour(step->beefPlate, nullptr);
    pour(step->milkSpoon, step->milkSource);
    play.seconds(3.5f);
    pour(step->milkSpoon, step->milkSource);
    play.seconds(3.f);
    ASSERT_TRUE(
        play.waitFor([&] { return step->sauceSpoon && step->sauceSpoon->getTouchEnabled(); }, 8.f, "onions and sauce"));
    pour(step->onionBowl, nullptr);
    pour(step->sauceSpoon, step->sauceSource);
    ASSERT_TRUE(play.waitFor([&] { return step->garlicBowl && step->garlicBowl->getNumberOfRunningActions() == 0; },
                             8.f, "salt and garlic"));
    play.screenshot("burger-add-ingredients-half");
    pour(step->saltSpoon, step->saltSource);
    pour(step->garlicBowl, nullptr);
    ASSERT_TRUE(play.waitFor([&] { return step->egg && step->egg->getTouchEnabled(); }, 8.f, "pepper and egg"));
    pour(step->pepperSpoon, step->pepperSource);
    pour(step->egg, nullptr);
    ASSERT_TRUE(play.waitFor([&] { return step->addedCount == S::kIngredientCount; }, 6.f, "all eight in"));
    play.seconds(0.5f);
    play.screenshot("burger-add-ingredients-done");
    for (int i = 0; i < S::kIngredientCount; ++i)
        EXPECT_TRUE(MenuLayer::sIngredientVector[3 * MenuLayer::kRows + S::recipeRow(i)]) << i;
}

void wearGlove(PlayThrough& play, BurgerWearGloveScene* step) {
    play.seconds(2.1f);
    play.screenshot("burger-glove");
    // Onto the hand, wiggling there until the glove takes hold and the drag ends by itself.
    const Vec2 from = worldOf(step->gloveNode);
    const Vec2 onHand = worldOf(step->gloveHand) + Vec2(-120, 200);
    play.drag(from, onHand, 8.f, 1, false);
    for (int i = 0; i < 30 && step->gloveStage == 0 && step->gloveNode->getTouchEnabled(); ++i) {
        play.touch(TouchPhase::Moved, onHand + Vec2(i % 2 ? 3.f : -3.f, 0));
        play.frames(1);
    }
    play.touch(TouchPhase::Ended, onHand);
    play.frames(1);
    ASSERT_FALSE(step->gloveNode->getTouchEnabled()) << "the glove has taken hold";
    play.seconds(2.1f);
    for (int n = 0; n < 4; ++n) {
        const Vec2 target = worldOf(step->gloveStrokeTarget);
        play.drag(target + Vec2(0, 40), target);
        play.seconds(2.1f);
        if (n == 1) play.screenshot("burger-glove-pulling");
    }
    EXPECT_EQ(step->gloveStage, BurgerWearGloveScene::sGloveStageLimit);
    play.screenshot("burger-glove-on");
}

void mix(PlayThrough& play, BurgerMixScene* step) {
    play.seconds(2.1f);
    const Vec2 bowl = worldOf(step->mixBowl);
    play.touch(TouchPhase::Began, bowl);
    play.frames(1);
    for (int i = 0; i < 900 && step->mixStage < BurgerMixScene::kLastStage; ++i) {
        play.touch(TouchPhase::Moved, bowl + Vec2(i % 2 ? 40.f : -40.f, static_cast<float>(i % 7) * 4.f - 12.f));
        if (i % 4 == 3) play.frames(1);
        if (i == 400) play.screenshot("burger-mix");
    }
    play.touch(TouchPhase::Ended, bowl);
    play.frames(1);
    EXPECT_EQ(step->mixMoveCount, 800);
    play.seconds(2.6f);
    play.screenshot("burger-mix-done");
}

void roll(PlayThrough& play, BurgerRollBeafScene* step) {
    play.seconds(1.1f);
    play.screenshot("burger-roll");
    for (int n = 0; n < BurgerRollBeafScene::kPatties; ++n) {
        SCOPED_TRACE(n);
        carry(play, step->rollPatty, step->rollBoard->getPosition());
        ASSERT_EQ(step->rollPatty->dragState, 2);
        const Vec2 patty = worldOf(step->rollPatty);
        play.touch(TouchPhase::Began, patty);
        play.frames(1);
        for (int i = 0; i < 260 && step->rollStage < 3; ++i) {
            play.touch(TouchPhase::Moved, patty + Vec2(i % 2 ? 30.f : -30.f, static_cast<float>(i % 5) * 6.f - 12.f));
            if (i % 4 == 3) play.frames(1);
            if (n == 0 && i == 120) play.screenshot("burger-roll-rubbing");
        }
        play.touch(TouchPhase::Ended, patty);
        play.frames(1);
        for (int pat = 0; pat < 3; ++pat) {
            play.tap(patty);
            play.frames(10);
        }
        ASSERT_EQ(step->rollStage, 7);
        if (n == 0) play.screenshot("burger-roll-patted");
        carry(play, step->rollPatty, step->rollPatty->getPosition() + Vec2(-80, 0));
        play.frames(2);
        EXPECT_EQ(step->rollPattiesDone, n + 1);
    }
    play.seconds(0.5f);
    play.screenshot("burger-roll-done");
}

void fry(PlayThrough& play, BurgerFryBeafScene* step) {
    play.seconds(3.6f);
    play.screenshot("burger-fry");
    for (int pour = 0; pour < 2; ++pour) {
        carry(play, step->oilSpoon, step->oilBottle->getPosition());
        play.seconds(0.4f);
        carry(play, step->oilSpoon, step->stove->getPosition());
        if (pour == 0) {
            play.seconds(1.f);
            play.screenshot("burger-fry-oil");
        }
        play.seconds(pour == 0 ? 2.5f : 3.5f);
    }
    ASSERT_EQ(step->oilPourCount, 2);
    for (int n = 0; n < BurgerFryBeafScene::kPatties; ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(step->rawPatties.empty());
        carry(play, step->rawPatties.back(), step->pan->getPosition() + Vec2(60, 20));
        ASSERT_TRUE(step->fryingPatty);
        ASSERT_TRUE(
            play.waitFor([] { return Director::getInstance()->isAccelerometerEnabled(); }, 15.f, "the shake hint"));
        if (n == 0) {
            play.seconds(0.5f);
            play.screenshot("burger-fry-tilt");
        }
        Director::getInstance()->injectAcceleration({-1.0, 0.0, 0.0, 0.0});
        play.frames(1);
        EXPECT_EQ(step->flipCount, 1);
        if (n == 0) {
            play.seconds(0.5f);
            play.screenshot("burger-fry-flip");
        }
        ASSERT_TRUE(play.waitFor([&] { return step->shovel && step->shovel->getTouchEnabled(); }, 17.f, "the shovel"));
        DragNode* shovel = step->shovel;
        const Vec2 toPatty = step->pattyInPan->getPosition() - shovel->getWorldSpaceActionPoint();
        carry(play, shovel, shovel->getPosition() + toPatty, false);
        play.touch(TouchPhase::Ended, worldOf(shovel));
        play.frames(1);
        ASSERT_EQ(shovel->dragState, 1);
        play.seconds(1.05f);
        if (n == 0) play.screenshot("burger-fry-shovel");
        const Vec2 toPlate = step->leftPlate->getPosition() - shovel->getWorldSpaceActionPoint();
        carry(play, shovel, shovel->getPosition() + toPlate);
        EXPECT_EQ(step->platedCount, n + 1);
        play.seconds(1.1f);
    }
}

TEST(BurgerRoad, FromTheChoiceSceneThroughTheFryStep) {
    PlayThrough play(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(play.launch());
    HomeScene* home = play.waitForScene<HomeScene>(14.f);
    ASSERT_TRUE(home);
    play.waitFor(
        [&] {
            auto* start = dynamic_cast<Button*>(home->uiLayout->getButton(GameUILayoutLayer::kTagStart));
            return start && start->isEnabled();
        },
        6.f, "the start button");
    play.seconds(1.f);
    play.tapNode(home->uiLayout->getButton(GameUILayoutLayer::kTagStart));
    ChooseScene* choose = play.waitForScene<ChooseScene>(3.f);
    ASSERT_TRUE(choose);
    play.seconds(5.f);
    play.screenshot("choose");

    play.tapNode(cart(choose, 3));
    EXPECT_EQ(GameDataManager::getInstance()->currentFood, 3);
    auto* page = play.waitForScene<BurgerDisplayIngredientScene>(4.f);
    ASSERT_TRUE(page) << "the burger cart opens the burger's recipe page";
    play.seconds(12.f);
    play.screenshot("burger-recipe-page");

    auto* add = play.waitForScene<BurgerAddIngredientScene>(5.f);
    ASSERT_TRUE(add) << "the page's next pushes the first step";
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(addIngredients(play, add));

    auto* glove = play.waitForScene<BurgerWearGloveScene>(5.f);
    ASSERT_TRUE(glove);
    ASSERT_NO_FATAL_FAILURE(wearGlove(play, glove));

    auto* kneading = play.waitForScene<BurgerMixScene>(6.f);
    ASSERT_TRUE(kneading);
    ASSERT_NO_FATAL_FAILURE(mix(play, kneading));

    auto* rolling = play.waitForScene<BurgerRollBeafScene>(5.f);
    ASSERT_TRUE(rolling);
    ASSERT_NO_FATAL_FAILURE(roll(play, rolling));

    auto* frying = play.waitForScene<BurgerFryBeafScene>(5.f);
    ASSERT_TRUE(frying);
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(fry(play, frying));
    play.screenshot("burger-fry-done");
    play.seconds(2.2f);
    EXPECT_TRUE(log.contains("the decorate step comes next")) << "the fry step's end reaches its decorate switch";
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u) << "the recipe page and the step above it";
}

} // namespace

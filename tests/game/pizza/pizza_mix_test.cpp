/*
 * Plays the pizza's mixing step by touch, from scooping flour through five pours and the stirring
 * to the base step that follows. Each test starts on a PizzaMixScene of its own, kept in mix, and
 * judges progress by the scene's fields: the tools, bowlBack, mixContent and the move counter.
 * Order matters throughout: the cup is filled before it is poured, the tools appear as their
 * ingredients come up, and the whisk is waited for after the fifth pour. The ticks on the recipe
 * card are shared static state, so they are cleared before each scene starts.
 */
#include <string>

#include "core/DragNode.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "pizza/PizzaAddIngredientScene.h"
#include "pizza/PizzaMixScene.h"
#include "tests/game/pizza/PizzaFixture.h"

using namespace engine;

namespace {

// Compares texture pointers, not pixels, relying on the cache handing back one texture per path. A
// null node or one that is not a Sprite gives false.
bool shows(Node* node, const std::string& picture) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getTexture() == TextureCache::getInstance()->addImage(picture).get();
}

const std::string kFolder = "content/make/pizza/0/";

class PizzaMixTest : public PizzaFixture {
protected:
    void SetUp() override {
        PizzaFixture::SetUp();
        MenuLayer::reset();
        mix = start<PizzaMixScene>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use mix without
        // checking it again.
        ASSERT_TRUE(mix);
    }
    PizzaMixScene* mix = nullptr;
};

TEST_F(PizzaMixTest, NextOnThePizzaRecipePagePushesTheMixStepAndOtherNumbersPushNothing) {
    GameUIEvent* event = GameUIEvent::getInstance();
    event->sceneNumber = 0;
    event->onButtonCallback(GameUILayoutLayer::kTagNext);
    seconds(1.5f);
    EXPECT_EQ(onStage<PizzaMixScene>(), mix) << "scene number 0 goes nowhere";

    event->sceneNumber = 17;
    event->onButtonCallback(GameUILayoutLayer::kTagNext);
    seconds(1.5f);
    PizzaMixScene* pushed = onStage<PizzaMixScene>();
    ASSERT_TRUE(pushed);
    EXPECT_NE(pushed, mix) << "a new mix step on top";
    // SetUp's scene plus the pushed one make 2; a replacement would have left 1.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u) << "pushed over the page, not replacing it";
}

TEST_F(PizzaMixTest, WholeStepFromFlourToRisenDoughTicksTheCardAndGoesOnToTheBase) {
    seconds(2.5f);
    screenshot("mix_0_flour_arrives");
    // A fatal failure inside a helper returns from the helper alone; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(scoop(mix));
    EXPECT_TRUE(shows(mix->flourCup->getDragSprite(), kFolder + "measuring_cup1.png")) << "the cup is full";
    screenshot("mix_1_cup_full_over_bowl");

    // Addresses of the scene's fields, because the later spoons do not exist yet: each pointer is
    // read when its turn comes. This is the pouring order, not the card's: water is poured second
    // but sits in row 4 of the card.
    DragNode** tools[] = {&mix->flourCup, &mix->waterJug, &mix->yeastSpoon, &mix->saltSpoon, &mix->oilSpoon};
    for (int tag = 0; tag < 5; ++tag) {
        SCOPED_TRACE(tag);
        ASSERT_NO_FATAL_FAILURE(pour(mix, *tools[tag]));
        if (tag == 1) {
            seconds(0.2f);
            screenshot("mix_2_water_poured");
        }
    }
    // Flour 0, yeast 1, salt 2, oil 3, water 4 on the pizza's card.
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(MenuLayer::sIngredientVector[2 * MenuLayer::kRows + row]) << row;

    // Waits for the last action to finish too, so the whisk has come to rest before its action
    // point is read.
    ASSERT_TRUE(waitFor(
        [this] { return mix->whisk && mix->whisk->getTouchEnabled() && mix->whisk->getNumberOfRunningActions() == 0; },
        5));
    screenshot("mix_3_spoon_arrives");
    Steer stir = grab(mix->whisk);
    stir.to(mix->whisk->getWorldSpaceActionPoint() + Vec2(0, -12));
    ASSERT_TRUE(mix->mixStarted) << "the first move inside the bowl starts the stirring";
    EXPECT_EQ(mix->mixMoves, 0) << "and counts nothing";
    EXPECT_EQ(mix->whisk->getPosition(), mix->bowlBack->getPosition() + Vec2(100, 100));
    EXPECT_EQ(plays("stir.mp3"), 1u);

    // Read after stirring has begun, when the whisk stands at its place by the bowl; the moves
    // below swing around this point.
    const Vec2 inBowl = mix->whisk->getWorldSpaceActionPoint();
    const size_t poured = mix->mixContent->getChildrenCount();
    EXPECT_EQ(poured, 6u) << "flour, wet flour, water, yeast, salt, oil";
    for (int stage = 1; stage <= PizzaMixScene::kLastStage; ++stage) {
        SCOPED_TRACE(stage);
        // One move short of a stage, so the picture must still be the old one afterwards. Even
        // moves go 6 left and odd ones 6 right, so the point changes each time.
        for (int i = 0; i < PizzaMixScene::kMovesPerStage - 1; ++i)
            stir.to(inBowl + Vec2(i % 2 ? 6.f : -6.f, 0));
        // During stage 1 the six poured pieces are still separate; the stage's last move swaps
        // them for a single picture, so later stages start with 1.
        EXPECT_EQ(mix->mixContent->getChildrenCount(), stage == 1 ? poured : 1u)
            << "the picture changes only at the stage's last move";
        stir.to(inBowl);
        // Stage 1 ends on mix2.png, stage 2 on mix3.png, and so on.
        ASSERT_EQ(mix->mixContent->getChildrenCount(), 1u);
        EXPECT_TRUE(
            shows(mix->mixContent->getChildren().front().get(), kFolder + "mix" + std::to_string(stage + 1) + ".png"));
        if (stage == 2) screenshot("mix_4_stirring");
    }
    EXPECT_EQ(mix->mixMoves, 0) << "840 counted moves end the stirring";
    stir.lift();
    ASSERT_TRUE(waitFor([this] { return mix->cloth != nullptr; }, 3));
    seconds(2.5f);
    screenshot("mix_5_cloth_and_rising");
    EXPECT_TRUE(waitForScene<PizzaAddIngredientScene>(12.f)) << "the base step follows";
    EXPECT_EQ(plays("done.mp3"), 1u);
}

TEST_F(PizzaMixTest, EmptyCupDroppedOutsideTheBagStaysWhereItIsLetGo) {
    ASSERT_TRUE(waitFor([this] { return mix->flourCup && mix->flourCup->getTouchEnabled(); }, 5));
    frames(2);
    dragProp(mix->flourCup, Vec2(520, 300));
    seconds(1);
    EXPECT_EQ(mix->flourCup->dragState, 0);
    EXPECT_LT(worldOf(mix->flourCup).distance(Vec2(520, 300)), 12.f) << "no way home for the empty cup";
    // An empty cup let go away from the bag does not bring on the bowl.
    EXPECT_FALSE(mix->bowlBack);
}

// The drop rectangle is the bowl's box grown 100 wide and high from its own corner: only to the
// right and up.
TEST_F(PizzaMixTest, ToolsDroppedBesideTheGrownBowlRectangleGoHomeAndCanBeDraggedAgain) {
    ASSERT_NO_FATAL_FAILURE(scoop(mix));
    ASSERT_NO_FATAL_FAILURE(pour(mix, mix->flourCup));
    ASSERT_TRUE(waitFor([this] { return mix->waterJug != nullptr; }, 10));
    DragNode* jug = mix->waterJug;
    ASSERT_TRUE(waitForTouch(jug));
    // Taken once the jug accepts touches, so this is its resting place and not a point on its way
    // in.
    const Vec2 home = jug->getPosition();
    const Rect bowl = mix->bowlBack->getBoundingBox();
    EXPECT_FALSE(mix->saltSpoon || mix->yeastSpoon || mix->oilSpoon) << "only the current ingredient's tool";

    // The grown rectangle still starts at minX, so this drop misses it by 50. The later one, 50
    // beyond maxX and maxY, lies within the added 100.
    dragProp(jug, Vec2(bowl.getMinX() - 50, bowl.getMidY()));
    seconds(0.6f);
    EXPECT_EQ(jug->getPosition(), home) << "50 left of the bowl is outside";
    EXPECT_TRUE(jug->getTouchEnabled());
    // Just the flour counts; the missed drop adds nothing.
    EXPECT_EQ(mix->addedCount, 1);

    dragProp(jug, Vec2(bowl.getMaxX() + 50, bowl.getMaxY() + 50));
    frames(2);
    EXPECT_FALSE(jug->getTouchEnabled()) << "50 right of and above the bowl is inside: it pours";
    EXPECT_EQ(jug->getPosition(), mix->bowlBack->getPosition() + Vec2(120, 330));
}

} // namespace

namespace {

TEST_F(PizzaMixTest, LiftingTheSpoonStopsTheStirSoundAndTheFlipTouchingItAgainRestartsBoth) {
    ASSERT_NO_FATAL_FAILURE(scoop(mix));
    for (DragNode** slot : {&mix->flourCup, &mix->waterJug, &mix->yeastSpoon, &mix->saltSpoon, &mix->oilSpoon})
        ASSERT_NO_FATAL_FAILURE(pour(mix, *slot));
    ASSERT_TRUE(waitFor(
        [this] { return mix->whisk && mix->whisk->getTouchEnabled() && mix->whisk->getNumberOfRunningActions() == 0; },
        5));
    Steer spoon = grab(mix->whisk);
    spoon.to(mix->whisk->getWorldSpaceActionPoint() + Vec2(0, -12));
    ASSERT_TRUE(mix->mixStarted);
    spoon.to(mix->whisk->getWorldSpaceActionPoint() + Vec2(8, 0));
    EXPECT_EQ(mix->mixContent->getNumberOfRunningActions(), 1u) << "flipping";
    spoon.lift();
    EXPECT_EQ(mix->mixContent->getNumberOfRunningActions(), 0u) << "the flip stops";
    // Taken after the lift, possibly halfway through a flip. The same value a second later shows
    // the picture really stands still.
    const float scaleX = mix->mixContent->getScaleX();
    seconds(1.f);
    EXPECT_EQ(mix->mixContent->getScaleX(), scaleX) << "and stays as it was";

    // Counted relative to this moment, as the first stir has already played the sound.
    const size_t stirs = plays("stir.mp3");
    spoon = grab(mix->whisk);
    // The grab alone is enough; no move has been made since.
    EXPECT_EQ(plays("stir.mp3"), stirs + 1) << "touching the spoon again restarts the sound";
    EXPECT_EQ(mix->mixContent->getNumberOfRunningActions(), 1u) << "and the flip";
    spoon.lift();
}

} // namespace

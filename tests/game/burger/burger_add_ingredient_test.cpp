/*
 * Plays the ingredient step with synthetic touches and stepped frames, then reads the step's own
 * members, the recipe ticks held in MenuLayer and the recorded sounds. Each test starts once the
 * first pair can be picked up. Props and containers are looked up by ingredient number, and a pour
 * is one drag, or two when a spoon must be dipped first. The tests wait between pours because
 * ticks and counts follow the animations, not the touch.
 */
#include <gtest/gtest.h>

#include "burger/BurgerAddIngredientScene.h"
#include "burger/BurgerWearGloveScene.h"
#include "core/DragNode.h"
#include "core/MenuLayer.h"
#include "engine/render/Sprite.h"
#include "tests/game/burger/BurgerFixture.h"

using namespace engine;

namespace {

using Step = BurgerAddIngredientScene;

// The vector is flat, kRows entries to a block, and the burger owns block 3: row 2 is entry 3 *
// kRows + 2.
bool ticked(int row) { return MenuLayer::sIngredientVector[3 * MenuLayer::kRows + row]; }

class BurgerAddIngredientTest : public BurgerFixture {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        step = enter<Step>();
        ASSERT_TRUE(step);
        seconds(5.1f); // beef and milk have arrived
    }

    DragNode* prop(int ingredient) const {
        // Built again on each call, because the later pairs' members stay null until they arrive.
        // The order must match the step's ingredient numbers, which index it.
        DragNode* props[] = {step->beefPlate, step->milkSpoon,  step->onionBowl,   step->sauceSpoon,
                             step->saltSpoon, step->garlicBowl, step->pepperSpoon, step->egg};
        return props[ingredient];
    }
    // Null means the ingredient has no container, and pour() then goes straight to the bowl.
    Sprite* source(int ingredient) const {
        switch (ingredient) {
        case Step::kMilk:
            return step->milkSource;
        case Step::kSauce:
            return step->sauceSource;
        case Step::kSalt:
            return step->saltSource;
        case Step::kPepper:
            return step->pepperSource;
        default:
            return nullptr;
        }
    }
    // Carries the ingredient to the bowl, dipping a spoon into its container first.
    void pour(int ingredient) {
        // A fatal assertion returns from this helper only; the calling test still runs on.
        DragNode* p = prop(ingredient);
        ASSERT_TRUE(p) << ingredient;
        if (Sprite* s = source(ingredient)) dragNode(p, s->getPosition());
        dragNode(p, step->bowl->getPosition());
    }
    size_t inBowl() const { return step->bowlContent->getChildrenCount(); }

    Step* step = nullptr;
};

TEST_F(BurgerAddIngredientTest, EightIngredientsInPairsTickTheirRowsThenTheGloveStepFollows) {
    // The shadow goes at the first touch and stays gone.
    Node* shadow = step->beefPlate->getChildByName("shadow");
    ASSERT_TRUE(shadow);
    // The second of the first pair goes in first: the next pair still waits for both.
    pour(Step::kMilk);
    // Milk needs two spoonfuls, and the spoon must be home again before it can be dipped a second
    // time.
    seconds(3.4f);
    ASSERT_EQ(step->milkPourCount, 1);
    pour(Step::kMilk);
    seconds(3.f);
    // The row is ticked before the ingredient is counted, so the tick is checked at 3 s and
    // addedCount about a second later.
    EXPECT_TRUE(ticked(2));
    seconds(1.1f);
    EXPECT_EQ(step->addedCount, 1);
    EXPECT_FALSE(step->onionBowl) << "no new pair at an odd count";
    pour(Step::kBeef);
    EXPECT_FALSE(shadow->isVisible());
    seconds(0.6f);
    EXPECT_TRUE(ticked(1));
    seconds(1.1f);
    ASSERT_EQ(step->addedCount, 2);
    ASSERT_TRUE(step->onionBowl);
    EXPECT_FALSE(step->sauceSpoon) << "the pair's second comes 2 s later";
    seconds(3.1f);
    ASSERT_TRUE(step->sauceSpoon);

    // Each pair starts at an even number: onions are 2 and sauce 3, so the count reaches 4
    // afterwards. The last pair brings it to 8, and nothing more is waited for.
    for (int first : {Step::kOnions, Step::kSalt, Step::kPepper}) {
        SCOPED_TRACE(first);
        pour(first);
        pour(first + 1);
        seconds(4.5f); // the slowest pour (the egg) ends after 3.2 s, the count 1 s later
        EXPECT_EQ(step->addedCount, first + 2);
        if (first + 2 < Step::kIngredientCount) seconds(3.1f); // the next pair arrives
    }
    for (int i = 0; i < Step::kIngredientCount; ++i)
        EXPECT_TRUE(ticked(Step::recipeRow(i))) << i;
    EXPECT_FALSE(ticked(0)) << "the top bun's row belongs to the decorate step";
    EXPECT_EQ(inBowl(), 9u) << "two milk puddles and one picture of every other ingredient";
    EXPECT_EQ(plays("done.mp3"), 1u);
    screenshot("burger-add-ingredients-done");
    ASSERT_TRUE(waitFor<BurgerWearGloveScene>(3.5f));
    EXPECT_EQ(plays("done.mp3"), 1u) << "the step ends once";
}

TEST_F(BurgerAddIngredientTest, SpoonCarriedPastItsContainerPoursNothing) {
    DragNode* spoon = step->milkSpoon;
    const Vec2 home = spoon->getPosition();
    dragNode(spoon, step->bowl->getPosition());
    // Longer than a whole spoonful takes, so a pour started by mistake would show in the bowl by
    // now.
    seconds(3.5f);
    EXPECT_EQ(spoon->dragState, 0);
    EXPECT_TRUE(spoon->getTouchEnabled());
    EXPECT_EQ(inBowl(), 0u);
    EXPECT_EQ(plays("add_water.mp3"), 0u);
    EXPECT_NE(spoon->getPosition(), home) << "dropped where it was let go";
}

TEST_F(BurgerAddIngredientTest, FirstMilkSpoonfulLeavesHalfAPuddleAndSendsTheSpoonBackEmpty) {
    DragNode* spoon = step->milkSpoon;
    const Vec2 home = spoon->getPosition();
    pour(Step::kMilk);
    EXPECT_FALSE(spoon->getTouchEnabled()) << "untouchable while it pours";
    EXPECT_TRUE(spoon->getChildByName("stream"));
    seconds(2.9f);
    EXPECT_FALSE(spoon->getChildByName("stream"));
    ASSERT_EQ(inBowl(), 1u);
    // The first spoonful leaves one puddle at half scale; the second adds another child.
    EXPECT_NEAR(step->bowlContent->getChildren().front()->getScale(), 0.5f, 1e-3f);
    seconds(0.6f);
    EXPECT_EQ(spoon->getPosition(), home);
    EXPECT_EQ(spoon->dragState, 0) << "it must be dipped again";
    EXPECT_TRUE(shows(spoon->getDragSprite(), "milk_spoon.png")) << "and it looks empty, not dipped";
    EXPECT_TRUE(spoon->getTouchEnabled());
    EXPECT_FALSE(ticked(2));
    EXPECT_EQ(step->addedCount, 0);
}

} // namespace

#include "core/DragNode.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "pizza/PizzaAddIngredientScene.h"
#include "pizza/PizzaBakeScene.h"
#include "pizza/PizzaCutScene.h"
#include "pizza/PizzaEatScene.h"
#include "pizza/PizzaMixScene.h"
#include "tests/game/pizza/PizzaFixture.h"

using namespace engine;

namespace {

// All four steps in one run: a quarter-size frame keeps it well inside a test's time.
class PizzaStepsPlayThrough : public PizzaFixture {
protected:
    void SetUp() override {
        frame = Size(160, 240);
        PizzaFixture::SetUp();
    }
};

// The four steps one after the other as a child plays them, from "next" on the pizza's recipe
// page to the eat step: each step's saved pictures are what the next one shows.
TEST_F(PizzaStepsPlayThrough, FromTheRecipePagesNextToTheCutPizzaReadyToEat) {
    MenuLayer::reset();
    GameUIEvent::getInstance()->sceneNumber = 17;
    GameUIEvent::getInstance()->onButtonCallback(GameUILayoutLayer::kTagNext);
    PizzaMixScene* mix = waitForScene<PizzaMixScene>(3);
    ASSERT_TRUE(mix);
    ASSERT_NO_FATAL_FAILURE(scoop(mix));
    for (DragNode** slot : {&mix->flourCup, &mix->waterJug, &mix->yeastSpoon, &mix->saltSpoon, &mix->oilSpoon})
        ASSERT_NO_FATAL_FAILURE(pour(mix, *slot));
    ASSERT_NO_FATAL_FAILURE(stir(mix));
    screenshot("round_0_mixed");

    PizzaAddIngredientScene* base = waitForScene<PizzaAddIngredientScene>(12);
    ASSERT_TRUE(base);
    ASSERT_NO_FATAL_FAILURE(rollOut(base));
    ASSERT_TRUE(waitFor([base] { return base->oilBrush != nullptr; }, 9));
    ASSERT_NO_FATAL_FAILURE(paintLayer(base, base->oilBrush, base->oilPlate));
    ASSERT_NO_FATAL_FAILURE(paintLayer(base, base->sauceSpoon, base->saucePlate));
    ASSERT_NO_FATAL_FAILURE(grate(base));
    ASSERT_NO_FATAL_FAILURE(placeToppings(base, {Vec2(0, 0), Vec2(-110, 40), Vec2(90, 80), Vec2(60, -100)}));
    screenshot("round_1_topped");
    ASSERT_TRUE(waitFor(
        [base] {
            Node* next = base->uiLayout->getButton(GameUILayoutLayer::kTagNext);
            return next && next->isVisible();
        },
        3));
    tapNode(base->uiLayout->getButton(GameUILayoutLayer::kTagNext));

    PizzaBakeScene* bake = waitForScene<PizzaBakeScene>(4);
    ASSERT_TRUE(bake);
    for (const char* layer : {"pizza_cheese", "pizza_dec"})
        EXPECT_TRUE(bake->pizzaHolder->getChildByName(layer)) << "saved by the base step: " << layer;
    ASSERT_NO_FATAL_FAILURE(bakeInOven(bake));
    ASSERT_NO_FATAL_FAILURE(carryOut(bake));
    screenshot("round_2_baked");

    PizzaCutScene* cut = waitForScene<PizzaCutScene>(5);
    ASSERT_TRUE(cut);
    ASSERT_NO_FATAL_FAILURE(serve(cut));
    for (int n = 0; n < PizzaCutScene::kCuts; ++n)
        ASSERT_NO_FATAL_FAILURE(cutOnce(cut));
    screenshot("round_3_cut");

    ASSERT_TRUE(waitForScene<PizzaEatScene>(5));
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u) << "the steps replace each other over the page";
    seconds(1.2f);
    screenshot("round_4_eat");
}

} // namespace

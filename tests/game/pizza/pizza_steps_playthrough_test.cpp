/*
 * Plays the pizza's steps as one chain: mixing, topping, baking, cutting and eating.
 * cookToTheEatStep does the cooking both tests share; it waits for each scene, works it with the
 * fixture's helpers and hands over the eat scene, or null once a step fails. One test enters
 * through the next button's callback, the other through the choice scene, and the second also eats
 * the slice and returns. The slice is reached through the DecorateManager singleton, which
 * outlives a scene and is therefore reset around the tests.
 */
#include "core/ChooseScene.h"
#include "core/DragNode.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "core/RateUsManager.h"
#include "decoration/DecorateManager.h"
#include "decoration/MakeEatLayer.h"
#include "engine/files/UserDefault.h"
#include "engine/ui/Button.h"
#include "pizza/PizzaAddIngredientScene.h"
#include "pizza/PizzaBakeScene.h"
#include "pizza/PizzaCutScene.h"
#include "pizza/PizzaDisplayIngredientScene.h"
#include "pizza/PizzaEatScene.h"
#include "pizza/PizzaMixScene.h"
#include "tests/game/pizza/PizzaFixture.h"

using namespace engine;

namespace {

// All four steps in one run: a quarter-size frame keeps it well inside a test's time.
class PizzaStepsPlayThrough : public PizzaFixture {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so that it already finds the small frame.
        frame = Size(160, 240);
        PizzaFixture::SetUp();
    }
    void TearDown() override {
        // The singleton outlives the test, so its state is cleared here, before the base takes the
        // stage down.
        DecorateManager::getInstance()->reset();
        PizzaFixture::TearDown();
    }
    PizzaEatScene* cookToTheEatStep();
};

// The four steps one after the other as a child plays them, from the mixing step to the eat
// step's arrival: each step's saved pictures are what the next one shows.
PizzaEatScene* PizzaStepsPlayThrough::cookToTheEatStep() {
    PizzaMixScene* mix = waitForScene<PizzaMixScene>(10);
    // The ASSERT_ macros need a function returning void, so this one records the failure with
    // EXPECT_ and returns null itself.
    EXPECT_TRUE(mix);
    if (!mix) return nullptr;
    scoop(mix);
    for (DragNode** slot : {&mix->flourCup, &mix->waterJug, &mix->yeastSpoon, &mix->saltSpoon, &mix->oilSpoon})
        pour(mix, *slot);
    stir(mix);
    // The helpers above are called unwrapped; a fatal failure in one of them does not stop this
    // function, so it is looked up here before going on.
    if (testing::Test::HasFatalFailure()) return nullptr;
    screenshot("round_0_mixed");

    PizzaAddIngredientScene* base = waitForScene<PizzaAddIngredientScene>(12);
    EXPECT_TRUE(base);
    if (!base) return nullptr;
    rollOut(base);
    EXPECT_TRUE(waitFor([base] { return base->oilBrush != nullptr; }, 9));
    // EXPECT_TRUE does not stop on a timeout, so the brush is checked again before it is used.
    if (!base->oilBrush || testing::Test::HasFatalFailure()) return nullptr;
    paintLayer(base, base->oilBrush, base->oilPlate);
    // The sauce tools are read here, after the oil layer has been painted, and not together with
    // the oil's.
    paintLayer(base, base->sauceSpoon, base->saucePlate);
    grate(base);
    placeToppings(base, {Vec2(0, 0), Vec2(-110, 40), Vec2(90, 80), Vec2(60, -100)});
    if (testing::Test::HasFatalFailure()) return nullptr;
    screenshot("round_1_topped");
    // The next button can be missing or hidden for a while after the toppings, so the tap waits
    // until it is visible.
    EXPECT_TRUE(waitFor(
        [base] {
            Node* next = base->uiLayout->getButton(GameUILayoutLayer::kTagNext);
            return next && next->isVisible();
        },
        3));
    tapNode(base->uiLayout->getButton(GameUILayoutLayer::kTagNext));

    PizzaBakeScene* bake = waitForScene<PizzaBakeScene>(4);
    EXPECT_TRUE(bake);
    if (!bake) return nullptr;
    for (const char* layer : {"pizza_cheese", "pizza_dec"})
        EXPECT_TRUE(bake->pizzaHolder->getChildByName(layer)) << "saved by the base step: " << layer;
    bakeInOven(bake);
    carryOut(bake);
    if (testing::Test::HasFatalFailure()) return nullptr;
    screenshot("round_2_baked");

    PizzaCutScene* cut = waitForScene<PizzaCutScene>(5);
    EXPECT_TRUE(cut);
    if (!cut) return nullptr;
    serve(cut);
    // Stops at the first cut that fails fatally, so one failure does not set off a row of others.
    for (int n = 0; n < PizzaCutScene::kCuts && !testing::Test::HasFatalFailure(); ++n)
        cutOnce(cut);
    if (testing::Test::HasFatalFailure()) return nullptr;
    screenshot("round_3_cut");

    PizzaEatScene* eat = waitForScene<PizzaEatScene>(5);
    EXPECT_TRUE(eat);
    // The mixing step was pushed over one scene and each later step took its place, so the depth
    // stays at 2.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u) << "the steps replace each other over the page";
    seconds(1.2f);
    screenshot("round_4_eat");
    return eat;
}

TEST_F(PizzaStepsPlayThrough, FromTheRecipePagesNextToTheCutPizzaReadyToEat) {
    MenuLayer::reset();
    // 17 is the number for which the next button pushes the mixing step.
    GameUIEvent::getInstance()->sceneNumber = 17;
    GameUIEvent::getInstance()->onButtonCallback(GameUILayoutLayer::kTagNext);
    PizzaEatScene* eat = cookToTheEatStep();
    ASSERT_TRUE(eat);
    MakeEatLayer* food = DecorateManager::getInstance()->getEatLayer1();
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getParent(), eat->foodContainer);
    // The point works out at (150, 249). Alpha above 0 there means something was drawn into the
    // layer, not just that an empty one exists.
    EXPECT_GT(food->getRenderTexture()->getAlphaWithLocation(Vec2(150, 294 - 45)), 0.f) << "this round's slice";
}

// The whole pizza as a child plays it: the cart picked on the choice scene, its recipe page, the
// four steps, the slice eaten up and next back to the choice scene, the only scene left.
TEST_F(PizzaStepsPlayThrough, WholeRoundOfPizzaFromTheChoiceSceneBackToIt) {
    // Stored before the choice scene starts, so the flag is in place from its first frame.
    UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, true);
    UserDefault::getInstance()->flush();
    DecorateManager::getInstance()->reset();
    ChooseScene* choose = start<ChooseScene>();
    ASSERT_TRUE(choose);
    seconds(5.f);
    screenshot("whole_0_choose");
    Button* pizzaCart = nullptr;
    // A cart's tag is its food's number, and 2 is the pizza.
    for (Button* b : findAll<Button>(choose->contentLayer))
        if (b->getTag() == 2) pizzaCart = b;
    ASSERT_TRUE(pizzaCart);
    tapNode(pizzaCart);
    ASSERT_TRUE(waitForScene<PizzaDisplayIngredientScene>(4)) << "the pizza cart opens the pizza's recipe page";
    seconds(6.f);
    screenshot("whole_1_recipe_page");

    PizzaEatScene* eat = cookToTheEatStep();
    ASSERT_TRUE(eat);
    DecorateManager* tracker = DecorateManager::getInstance();
    MakeEatLayer* food = tracker->getEatLayer1();
    ASSERT_TRUE(food);
    // The layer's position is taken as its lower left corner, in world coordinates as the taps
    // need it.
    const Vec2 corner = food->getParent()->convertToWorldSpace(food->getPosition());
    const float w = static_cast<float>(food->getRenderTexture()->getPixelsWide());
    const float h = static_cast<float>(food->getRenderTexture()->getPixelsHigh());
    int bites = 0;
    // Taps a grid from the top row down, 20 in from the edge and 45 apart. A layer 300 wide gets 7
    // taps a row, at x offsets 20, 65 and so on to 290. Both loops check finishedEat, so tapping
    // stops with the bite that finishes the slice.
    for (float y = corner.y + h - 20; y > corner.y && !tracker->finishedEat(); y -= 45)
        for (float x = corner.x + 20; x < corner.x + w && !tracker->finishedEat(); x += 45, ++bites) {
            tap(Vec2(x, y));
            // The count starts at 0 and rises after the body, so this is the picture after the
            // fourth tap.
            if (bites == 3) screenshot("whole_5_bitten");
        }
    // The loops also end when the grid runs out, so this tells an eaten slice from one with food
    // left.
    ASSERT_TRUE(tracker->finishedEat());
    seconds(2.5f);
    screenshot("whole_6_eaten");
    tapNode(eat->uiLayout->getButton(GameUILayoutLayer::kTagPhoto));
    EXPECT_EQ(eat->shareMode, ShareBaseScene::kPhotoMode) << "the photo asks for the album";
    seconds(1.2f);
    tapNode(eat->uiLayout->getButton(GameUILayoutLayer::kTagNext));
    EXPECT_TRUE(waitForScene<ChooseScene>(3)) << "next leads back to the choice scene";
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u) << "only the choice scene is left";
    seconds(5.f);
    screenshot("whole_7_choose_again");
}

} // namespace

/*
 * Plays the base step from flour to toppings and checks the pictures it leaves for baking. The
 * long test goes through rolling, oiling, saucing, grating and placing toppings in that order,
 * because a stage's tools appear or unlock when the one before is done. Stroke and shred counters
 * are static and outlive a scene, so the test sets one and takes the difference of the other.
 * Further tests check the coverage arithmetic without a scene, the removal of an earlier pizza's
 * pictures, the edge of the topping circle, and a tap on the rolling pin.
 */
#include <algorithm>
#include <string>

#include "core/DragNode.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/ItemCell.h"
#include "decoration/ItemScrollView.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "pizza/PizzaAddIngredientScene.h"
#include "pizza/PizzaBakeScene.h"
#include "tests/game/pizza/PizzaFixture.h"
#include "tests/support/Pictures.h"
#include "v2.0/ScribbleNode.h"

using namespace engine;

namespace {

// The scene with its stages at hand, to start one without playing the ones before.
class StagedBase : public PizzaAddIngredientScene {
public:
    // Builds a scene round a StagedBase, which the topping test relies on when it casts the layer
    // it finds to that type. If init fails, the scene comes back without the layer rather than as
    // null.
    static RefPtr<Scene> scene() {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<StagedBase> layer(new StagedBase());
        if (layer->init()) scene->addChild(layer.get());
        return scene;
    }
    using PizzaAddIngredientScene::_finishDecorate;
    using PizzaAddIngredientScene::_showDecorations;
    using PizzaAddIngredientScene::_showPan;
};

// Reads the picture back from the writable folder, so the tests judge what was really written.
// Name and folder are joined without a separator, so the folder path has to end in one.
RefPtr<Image> saved(const std::string& name) {
    return Image::createFromFile(FileUtils::getInstance()->getWritablePath() + name);
}

using PizzaBaseTest = PizzaFixture;

TEST(PizzaCoverage, LayerCompletesAtNinetySixPercentOfItsPaintableAreaAndTheCoatFades) {
    struct Case {
        int coverage, reference;
        bool done;
        int coat;
    };
    // The expected coat values fit 225 less twice the covered percentage, cut to a whole number:
    // 68 of 70 is 97.14 %, which gives 30.7 and so 30, and 35 of 70 gives 125. 100 of 70 would go
    // negative and is held at 0. The 96 of 100 row shows that exactly 96 % already counts as done.
    const Case cases[] = {
        {68, 70, true, 30},                                            // 97.1 %
        {67, 70, false, 33},                                           // 95.7 %
        {35, 70, false, 125}, {96, 100, true, 33}, {100, 70, true, 0}, // never below 0
        {0, 0, true, 0},  // a target with no opaque pixel takes no paint: covered at once
        {0, -1, true, 0}, // nor does one that cannot be measured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coverage) + " of " + std::to_string(c.reference));
        EXPECT_EQ(PizzaAddIngredientScene::coverageDone(c.coverage, c.reference), c.done);
        EXPECT_EQ(PizzaAddIngredientScene::coatOpacity(c.coverage, c.reference), c.coat);
    }
}

TEST_F(PizzaBaseTest, WholeStepFromFlourToToppingsSavesThreeLayersAndGoesOnToBake) {
    PizzaAddIngredientScene* base = start<PizzaAddIngredientScene>();
    ASSERT_TRUE(base);
    seconds(2.5f);
    screenshot("base_0_flour_dusted");
    // The pin does not exist at first, so the pointer is tested before it is used. Waiting for its
    // actions to end as well means the grab below finds it at rest.
    ASSERT_TRUE(waitFor(
        [base] {
            return base->rollTool && base->rollTool->getTouchEnabled() &&
                   base->rollTool->getNumberOfRunningActions() == 0;
        },
        8));
    EXPECT_FALSE(base->batter) << "the batter is cleared once it has landed";
    EXPECT_TRUE(base->doughGrid->isVisible());
    screenshot("base_1_dough_and_pin");

    // Rolling: moves outside the 500 x 500 square round the dough count nothing.
    const Vec2 dough = worldOf(base->doughGrid);
    // 320 above the middle is beyond half the square's side, 250, so this move has to leave the
    // count at 0.
    Steer roll = grab(base->rollTool);
    roll.to(dough + Vec2(0, 320));
    roll.lift();
    EXPECT_EQ(base->rollMoves, 0) << "outside the square";
    // A fatal failure inside a helper returns from the helper alone; the wrapper is what stops
    // this test too.
    ASSERT_NO_FATAL_FAILURE(rollOut(base, [&] {
        if (base->rollMoves == 2 * PizzaAddIngredientScene::kRollStage) screenshot("base_2_rolling");
    }));
    EXPECT_EQ(base->flourLayer->getOpacity(), 135) << "one step less every 10 counted moves";
    ASSERT_TRUE(waitFor([base] { return base->oilBrush && base->oilBrush->getTouchEnabled(); }, 9));
    ASSERT_TRUE(base->pizzaBase);
    EXPECT_FALSE(base->doughGrid) << "the grid is gone and forgotten";
    EXPECT_EQ(base->oilCanvas->getPosition(), base->pizzaBase->getPosition()) << "the canvases lie on the base";
    EXPECT_EQ(base->sauceCanvas->getPosition(), base->pizzaBase->getPosition());
    // coverageDone takes a reference of 0 or less as covered at once, so these lower bounds make
    // sure there is something to paint.
    EXPECT_GT(base->oilReference, 50);
    EXPECT_GT(base->sauceReference, 40) << "the sauce leaves a rim";
    frames(5);
    screenshot("base_3_oil_and_sauce_tools");

    // The spoon cannot be dragged before the oil is done.
    const Vec2 spoonHome = base->sauceSpoon->getPosition();
    dragProp(base->sauceSpoon, spoonHome + Vec2(-100, -200));
    EXPECT_EQ(base->sauceSpoon->getPosition(), spoonHome);
    EXPECT_FALSE(base->sauceDipped);

    // A counter left part-way by an earlier pizza goes on counting: the first test comes at 5.
    PizzaAddIngredientScene::oilStrokes() = 15;
    // oilStrokes() returns a reference, so the assignment above changes the shared counter itself.
    // The dip on the plate is not counted: the four strokes bring it from 15 to 19, and the fifth
    // reaches 20, where coverage is tested.
    DragNode* brush = base->oilBrush;
    Steer oil = grab(brush);
    oil.to(worldOf(base->oilPlate));
    ASSERT_TRUE(base->oilDipped);
    EXPECT_EQ(base->oilCanvas->getCanvas()->getPercentageTransparent(), 100.f) << "the dip paints nothing";
    Node* coat = brush->getChildByName("brush_oil");
    ASSERT_TRUE(coat);
    seconds(0.6f);
    const Vec2 middle = worldOf(base->pizzaBase);
    for (int i = 0; i < 4; ++i)
        oil.to(middle + Vec2(-40.f + 20.f * i, 0));
    EXPECT_EQ(coat->getOpacity(), 255) << "no test before the counter reaches 20";
    oil.to(middle + Vec2(40, 0));
    // Even with nothing covered the coat formula gives no more than 225, so a value below 226
    // shows that the test ran, however little the strokes painted.
    EXPECT_LT(coat->getOpacity(), 226) << "tested at the 5th stroke of this pizza";
    oil.lift();
    ASSERT_NO_FATAL_FAILURE(paintLayer(base, brush, base->oilPlate));
    // The finished layer resets the shared counter and frees the spoon, which refused to move
    // earlier.
    EXPECT_EQ(PizzaAddIngredientScene::oilStrokes(), 0);
    EXPECT_TRUE(base->sauceSpoon->getMovable());
    seconds(0.3f);
    screenshot("base_4_oil_done");

    DragNode* spoon = base->sauceSpoon;
    ASSERT_NO_FATAL_FAILURE(paintLayer(base, spoon, base->saucePlate));
    EXPECT_TRUE(base->sauceDipped);
    seconds(0.3f);
    screenshot("base_5_sauce_done");

    // Cheese: before the grater is put down the cheese only goes home.
    ASSERT_TRUE(waitFor(
        [base] {
            return base->grater && base->grater->getTouchEnabled() && base->cheese && base->cheese->getTouchEnabled();
        },
        6));
    // One check for four pointers: it passes if all of them are null.
    EXPECT_FALSE(base->oilBrush || base->sauceSpoon || base->oilPlate || base->saucePlate) << "gone and forgotten";
    screenshot("base_6_cheese_and_grater");
    const Vec2 cheeseHome = base->cheese->getPosition();
    dragProp(base->cheese, Vec2(300, 500));
    seconds(0.6f);
    EXPECT_EQ(base->cheese->getPosition(), cheeseHome);
    EXPECT_EQ(base->sliceCount, 0);

    // The shred counter is static and may hold shreds from earlier scenes, so the number before
    // grating is taken off afterwards.
    const int shredsBefore = PizzaAddIngredientScene::shredCount();
    bool first = true;
    ASSERT_NO_FATAL_FAILURE(grate(base, [&] {
        if (first) {
            // Locked 150 right of the circle's centre, it circles at that radius.
            EXPECT_NEAR(base->grater->getPosition().distance(base->pan->getPosition() + Vec2(0, 80)), 150.f, 1.f);
            EXPECT_TRUE(base->gratingStarted);
            EXPECT_EQ(base->sliceCount, 0) << "the first overlap only starts the circling";
            first = false;
        }
        if (base->sliceCount == 90) screenshot("base_7_grating");
    }));
    EXPECT_EQ(base->sliceCount, PizzaAddIngredientScene::kGratingMoves);
    EXPECT_EQ(PizzaAddIngredientScene::shredCount() - shredsBefore, 540);
    EXPECT_NEAR(base->cheese->getScale(), 0.82f, 1e-4f);

    ASSERT_TRUE(waitFor(
        [base] {
            return base->uiLayout->getButton(GameUILayoutLayer::kTagNext) &&
                   base->uiLayout->getButton(GameUILayoutLayer::kTagNext)->isVisible();
        },
        6));
    seconds(0.6f);
    ASSERT_TRUE(saved("normal_cheese.png"));
    EXPECT_EQ(saved("normal_cheese.png")->getWidth(), 450);
    ASSERT_TRUE(base->itemStrip);
    EXPECT_EQ(base->categoryTypeName, "meat") << "the first category is chosen";
    screenshot("base_8_topping_bars");

    // A tap on the pizza before an item is chosen places nothing.
    const Vec2 pizzaMiddle = worldOf(base->pan) + Vec2(0, 10);
    tap(pizzaMiddle);
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 0u);
    // One topping goes to the very middle on purpose, since the saved pictures are later probed at
    // their middle pixel. Keep that point when changing the list.
    ASSERT_NO_FATAL_FAILURE(placeToppings(base, {Vec2(0, 0), Vec2(-90, 60), Vec2(100, -40), Vec2(40, 120)}));
    EXPECT_GE(base->selectedItem, 1);
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 4u);
    EXPECT_EQ(base->bakedToppingLayer->getChildrenCount(), 4u) << "one baked twin each";
    EXPECT_FALSE(base->bakedToppingLayer->getParent()) << "the twins are never shown";
    // 300 to the side is outside the circle whatever the topping's size, as the circle's radius
    // starts from 230 and shrinks with the picture.
    tap(pizzaMiddle + Vec2(300, 0));
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 4u) << "outside the pizza";
    seconds(0.5f);
    screenshot("base_9_toppings_placed");

    tapNode(base->uiLayout->getButton(GameUILayoutLayer::kTagNext));
    frames(2);
    for (const char* name : {"normal_dec.png", "normal_decripe.png"}) {
        RefPtr<Image> picture = saved(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->getWidth(), 450) << name;
        EXPECT_EQ(picture->getHeight(), 450) << name;
        // The layer's origin is the picture's middle: the topping tapped there is in it.
        const uint8_t* middlePixel = picture->getData() + (225 * 450 + 225) * 4;
        // The pointer stands at byte (225 * 450 + 225) * 4 = 405900, the start of pixel (225,
        // 225); index 3 is its alpha.
        EXPECT_GT(middlePixel[3], 0) << name;
    }
    screenshot("base_10_next");
    EXPECT_TRUE(waitForScene<PizzaBakeScene>(4)) << "the bake step follows";
}

TEST_F(PizzaBaseTest, AnEarlierPizzasLayersAreDroppedWhenANewBaseStarts) {
    std::string old = FileUtils::getInstance()->getWritablePath() + "normal_dec.png";
    ASSERT_TRUE(testing_support::savePicture(old, 8, 8, Color4B{255, 0, 0, 255}));
    // The old picture is put in the cache as well as on disk: with the file gone but the texture
    // still cached, a later scene could go on showing the earlier pizza's toppings.
    ASSERT_TRUE(TextureCache::getInstance()->addImage(old));
    ASSERT_TRUE(start<PizzaAddIngredientScene>());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(old));
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(old)) << "no stale picture in the cache";
}

TEST_F(PizzaBaseTest, ToppingsPlaceOnlyInsideThePizzaCircleAndOneWithoutPictureIsSkipped) {
    // The new layer is looked up after a frame has run, because a replaced scene is not on stage
    // until then.
    Director::getInstance()->replaceScene(StagedBase::scene());
    frames(1);
    auto* base = static_cast<StagedBase*>(onStage<PizzaAddIngredientScene>());
    ASSERT_TRUE(base);
    base->_showPan();
    seconds(1.1f);
    base->_showDecorations();
    seconds(0.6f);
    const Vec2 centre = worldOf(base->pan) + Vec2(0, 10);
    // Calls the layer's handler directly instead of sending a touch through the director, so no
    // other node can take the tap first.
    auto tapAt = [base](Vec2 at) {
        RefPtr<Touch> finger(new Touch());
        finger->begin(1, at);
        base->TouchEnded(finger.get(), nullptr);
    };
    DecorateConfigData meat;
    meat.typeName = "meat";
    base->categoryTypeName = "meat";

    // Item 99 has no picture. Choosing it still arms placing, so the tap gets as far as making the
    // topping and has to give up there.
    base->_onDecorationCallback(99, meat);
    ASSERT_TRUE(base->placingArmed);
    tapAt(centre);
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 0u) << "no picture, no topping, no crash";

    base->_onDecorationCallback(1, meat);
    RefPtr<Sprite> picture = Sprite::create("content/category/beforbake/meat/1.png");
    ASSERT_TRUE(picture);
    const Size size = picture->getContentSize();
    // A topping's middle must stay half its smaller side inside the 230 circle, cut to a whole
    // number: a 60 x 80 picture would give 200. The taps fall 1 outside and 1 inside, which keeps
    // them off the boundary itself.
    const float radius = static_cast<float>(static_cast<int>(230 - std::min(size.width, size.height) / 2));
    tapAt(centre + Vec2(radius + 1, 0));
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 0u) << "just outside the circle";
    tapAt(centre + Vec2(0, -(radius - 1)));
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 1u) << "just inside";

    // The item number is one that worked for meat, so the category is what disarms placing. The
    // count stays at 1 from the tap before.
    DecorateConfigData candy;
    candy.typeName = "candy";
    base->_onDecorationCallback(1, candy);
    EXPECT_FALSE(base->placingArmed) << "only meat, fruit and vegetable place toppings";
    tapAt(centre);
    EXPECT_EQ(base->rawToppingLayer->getChildrenCount(), 1u);
}

} // namespace

namespace {

TEST_F(PizzaBaseTest, ATapOnThePinStartsTheWavesUntilTheNextDragEnds) {
    PizzaAddIngredientScene* base = start<PizzaAddIngredientScene>();
    ASSERT_TRUE(base);
    ASSERT_TRUE(waitFor(
        [base] {
            return base->rollTool && base->rollTool->getTouchEnabled() &&
                   base->rollTool->getNumberOfRunningActions() == 0;
        },
        8));
    // A touch without movement starts the sound and the waves but counts no rolling; the short
    // drag afterwards is there for its end, which stops them.
    tap(worldOf(base->rollTool));
    EXPECT_EQ(plays("roll_dough.mp3"), 1u);
    seconds(1.f);
    EXPECT_EQ(base->doughGrid->getNumberOfRunningActions(), 1u) << "the waves go on after the tap";
    EXPECT_EQ(base->rollMoves, 0);
    dragProp(base->rollTool, worldOf(base->rollTool) + Vec2(0, -60));
    seconds(0.2f);
    EXPECT_EQ(base->doughGrid->getNumberOfRunningActions(), 0u) << "the drag's end flattens the dough";
}

} // namespace

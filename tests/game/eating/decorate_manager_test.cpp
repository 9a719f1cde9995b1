// The eat tracker: its snapshots, the finish rule, and a lifetime of its own.
#include <vector>

#include <gtest/gtest.h>

#include "core/GameApplication.h"
#include "decoration/DecorateManager.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

const Color4B kFood(230, 150, 40, 255);

// Drives the tracker directly, with no eat scene: a plain layer in the fixture's scene serves as
// the food container, and the tests fill the tracker's decoration slots by hand.
class DecorateManagerTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        tracker = DecorateManager::getInstance();
        RefPtr<Layer> made = Layer::create();
        scene->addChild(made);
        container = made.get();
    }
    // What an eat scene does: the snapshots, then its own picture (w × h at `at`) registered.
    MakeEatLayer* showFood(int w, int h, Color4B colour, Vec2 at = Vec2(200, 300)) {
        // This call adds the snapshots and sets getEatLayer2(); setEatableLayer below then makes
        // the scene's own picture getEatLayer1(). A doEat bites both, while the finish rule goes
        // by the own layer.
        tracker->showFinishedFood(container);
        RefPtr<MakeEatLayer> own = MakeEatLayer::create();
        own->setRenderTexture(filledTarget(w, h, colour));
        own->setPosition(at);
        container->addChild(own);
        tracker->setEatableLayer(own.get());
        return own.get();
    }
    // A decoration layer of the tracker holding one 4 × 4 opaque square at `at`.
    Layer* decorationLayer(Vec2 at) {
        RefPtr<Layer> layer = Layer::create();
        // The tracker holds the layer as its child, so the raw pointer returned is good until
        // reset() empties the tracker. The caller still has to put it in foodLayer or another slot
        // for a snapshot to show it.
        tracker->addChild(layer);
        RefPtr<LayerColor> square = LayerColor::create(Color4B(200, 30, 30, 255), 4, 4);
        square->setPosition(at);
        layer->addChild(square);
        return layer.get();
    }
    // Counts the pixels whose alpha is above 0, half transparent ones included. Starting at 3 and
    // stepping by 4 reads the alpha bytes alone, so one 4 × 4 square gives 16.
    static int opaquePixels(RenderTexture* target) {
        int count = 0;
        const std::vector<uint8_t> pixels = target->readPixels();
        for (size_t i = 3; i < pixels.size(); i += 4)
            count += pixels[i] != 0;
        return count;
    }

    DecorateManager* tracker = nullptr;
    Layer* container = nullptr;
};

// Two conditions make up the rule: at least five bites, and an own layer that is at least 96
// percent transparent. The share is measured at bites 5 and 10, so between them the flag rests on
// the value of bite 5.
TEST_F(DecorateManagerTest, AFoodIsFinishedFromTheFifthBiteOnExactlyWhenItsOwnLayerIsEatenUp) {
    struct Case {
        const char* name;
        int size; // of the scene's own square picture, bitten at its centre
    } cases[] = {{"one bite takes it all", 60}, {"too big to finish in ten bites", 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the container and the tracker still hold the previous row's layers; clearing them
        // lets each row start with new layers and no bites counted.
        container->removeAllChildren();
        tracker->reset();
        MakeEatLayer* own = showFood(c.size, c.size, kFood);
        ASSERT_TRUE(tracker->getEatLayer2()) << "the eatable-front snapshot";
        // The own layer's corner is at (200, 300), so the 60 picture is bitten at (230, 330) and
        // the 400 one at (400, 500).
        const Vec2 centre(200.f + c.size / 2.f, 300.f + c.size / 2.f);
        for (int bite = 1; bite <= 10; ++bite) {
            SCOPED_TRACE(bite);
            tracker->doEat(centre);
            if (bite < 5)
                EXPECT_FALSE(tracker->finishedEat());
            else
                EXPECT_EQ(tracker->finishedEat(), own->getPercent() >= 96);
        }
        // No decoration was given to the tracker after its reset, so this snapshot has nothing
        // drawn in it.
        EXPECT_EQ(tracker->getEatLayer2()->getPercent(), 100) << "an empty snapshot is all transparent";
    }
}

// The food is transparent from the start, so its share is 100 at the fifth bite and only the drink
// can hold the finish back. The bound is strict: 30 still holds it, 28 does not. A level above
// 100, such as 102, does not hold it either.
TEST_F(DecorateManagerTest, ADrinkHoldsTheFinishBackUntilItIsBelowThirtyPercent) {
    struct Case {
        int level;
        bool finished;
    } cases[] = {{100, false}, {30, false}, {28, true}, {0, true}, {102, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        container->removeAllChildren();
        tracker->reset();
        showFood(50, 50, Color4B(0, 0, 0, 0));
        // The level matters only when there is a cup: in the next test it stands at 100 with no
        // cup, and the food is finished at the fifth bite.
        tracker->drinkCupTexture = RenderTexture::create(4, 4);
        // Set after the reset, which would put the level back to 100.
        tracker->drinkLevel = c.level;
        for (int bite = 0; bite < 5; ++bite)
            tracker->doEat(Vec2(220, 320));
        EXPECT_EQ(tracker->finishedEat(), c.finished);
    }
}

TEST_F(DecorateManagerTest, ANewEatLayerClearsTheFinishAndABiteWithoutEatLayersTestsNothing) {
    showFood(50, 50, Color4B(0, 0, 0, 0));
    for (int bite = 0; bite < 5; ++bite)
        tracker->doEat(Vec2(220, 320));
    ASSERT_TRUE(tracker->finishedEat());
    RefPtr<MakeEatLayer> next = MakeEatLayer::create();
    // Registering a layer is enough to clear the flag; no bite is needed, so food shown anew does
    // not begin as finished.
    tracker->setEatableLayer(next.get());
    EXPECT_FALSE(tracker->finishedEat());

    tracker->reset();
    // After the reset there are no eat layers, so the flag is raised by hand. If doEat worked the
    // rule out anyway, it would come back false.
    tracker->finished = true;
    tracker->doEat(Vec2(220, 320));
    EXPECT_TRUE(tracker->finishedEat()) << "nothing to bite: the flag is left as it is";
}

TEST_F(DecorateManagerTest, DecorationsKeepTheirPlaceInTheEatableSnapshotUpTo1Point4VisibleWidths) {
    const float w = visibleSize.width;
    Layer* food = decorationLayer(Vec2(100, 200));
    tracker->foodLayer = food;
    RefPtr<LayerColor> beyond = LayerColor::create(Color4B(30, 30, 200, 255), 4, 4);
    // With a visible width of 640 the snapshot is 896 wide and this square starts at 906, wholly
    // outside it.
    beyond->setPosition(w * 1.4f + 10, 50);
    food->addChild(beyond);
    RefPtr<MakeEatLayer> snapshot = tracker->getEatableLayer();
    ASSERT_TRUE(snapshot);
    MyRenderTexture* main = snapshot->getRenderTexture();
    EXPECT_EQ(main->getPixelsWide(), static_cast<int>(w * 1.4f));
    EXPECT_EQ(main->getPixelsHigh(), static_cast<int>(visibleSize.height * 1.4f));
    // The square covers 100 to 103 across and 200 to 203 up, so (101, 201) lies inside it only if
    // the snapshot keeps the decoration's coordinates unshifted.
    EXPECT_EQ(alphaAt(main, 101, 201), 255);
    EXPECT_EQ(opaquePixels(main), 16) << "the square beyond 1.4 W is cut off";

    // The inner picture is the food tinted grey, cut to its outline.
    MyRenderTexture* inner = snapshot->getRenderTextureInner();
    ASSERT_TRUE(inner);
    // Again 16 pixels: a grey laid over the whole picture without regard to the food would give
    // far more.
    EXPECT_EQ(opaquePixels(inner), 16);
    const std::vector<uint8_t> pixels = inner->readPixels();
    const uint8_t* p = &pixels[(static_cast<size_t>(201) * inner->getPixelsWide() + 101) * 4];
    EXPECT_EQ(p[3], 255);
    // The square was drawn as (200, 30, 30). Green risen above 60 together with red fallen below
    // 200 shows a blend with grey, not a plain copy or a darker red.
    EXPECT_GT(p[1], 60) << "grey mixed into the red";
    EXPECT_LT(p[0], 200);
}

// Each expected centre is half the expected size, so the pictures all have their lower-left corner
// at the container's origin. For a 640 × 960 view that is (448, 480) for 896 × 960, and (448, 672)
// for the uneatable front's 896 × 1344.
TEST_F(DecorateManagerTest, EachSnapshotShowsItsLayersAtItsPlaceOfTheContainer) {
    const float w = visibleSize.width, h = visibleSize.height;
    tracker->foodBackLayer = decorationLayer(Vec2(10, 10));
    tracker->foodFrontLayer = decorationLayer(Vec2(20, 20));
    tracker->drinkFrontLayer = decorationLayer(Vec2(30, 30));
    tracker->uneatableFrontLayer = decorationLayer(Vec2(40, 40));
    struct Case {
        const char* name;
        RefPtr<Node> snapshot;
        Vec2 centre;
        Size size;
    } cases[] = {
        {"uneatable", tracker->getUneatableLayer(), Vec2(0.7f * w, 0.5f * h), Size(static_cast<int>(1.4f * w), h)},
        {"food front", tracker->getFoodFrontLayer(), Vec2(0.7f * w, 0.5f * h), Size(static_cast<int>(1.4f * w), h)},
        {"drink front", tracker->getDrinkFrontLayer(), Vec2(0.7f * w, 0.5f * h), Size(static_cast<int>(1.4f * w), h)},
        {"uneatable front", tracker->getUneatableFrontLayer(), Vec2(0.7f * w, 0.7f * h),
         Size(static_cast<int>(1.4f * w), static_cast<int>(1.4f * h))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.snapshot);
        ASSERT_EQ(c.snapshot->getChildren().size(), 1u);
        Node* picture = c.snapshot->getChildren()[0].get();
        EXPECT_EQ(picture->getPosition(), c.centre);
        Size shown = picture->getContentSize();
        // A render target is measured by its pixels, any other node by its content size.
        if (auto* target = dynamic_cast<RenderTexture*>(picture))
            shown = Size(static_cast<float>(target->getPixelsWide()), static_cast<float>(target->getPixelsHigh()));
        EXPECT_EQ(shown, c.size);
    }
}

TEST_F(DecorateManagerTest, ABagInFrontOfTheFoodGetsASnapshotOfItsOwnAtItsPlace) {
    Layer* front = decorationLayer(Vec2(20, 20));
    tracker->foodFrontLayer = front;
    RefPtr<LayerColor> bag = LayerColor::create(Color4B(30, 160, 30, 255), 40, 30);
    bag->setName("bag");
    // A colour layer is otherwise placed by its lower-left corner. With the anchor in use, (300,
    // 400) is the bag's centre and the scale grows it evenly about that point.
    bag->setIgnoreAnchorPointForPosition(false);
    bag->setAnchorPoint(Vec2(0.5f, 0.5f));
    bag->setPosition(300, 400);
    bag->setScale(2);
    front->addChild(bag);
    tracker->showFinishedFood(container);
    // The bag's snapshot is added to the container under the bag's own name, and that name is how
    // it is found here.
    auto* picture = dynamic_cast<Sprite*>(container->getChildByName("bag"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPosition(), Vec2(300, 400));
    EXPECT_EQ(picture->getContentSize(), Size(80, 60)) << "the bag's size times its scale";
    EXPECT_EQ(bag->getPosition(), Vec2(300, 400)) << "the bag is put back";
    EXPECT_TRUE(bag->isVisible()) << "hidden only while the front is drawn";
}

TEST_F(DecorateManagerTest, SnapshotsLeaveWhatLiesBelowThemAsItWasOutsideTheirPictures) {
    // A bag in front of the food, and a ground under the container as an eat scene's background
    // and plate lie under its food.
    Layer* front = decorationLayer(Vec2(20, 20));
    tracker->foodFrontLayer = front;
    RefPtr<LayerColor> bag = LayerColor::create(Color4B(30, 160, 30, 255), 40, 30);
    bag->setName("bag");
    bag->setIgnoreAnchorPointForPosition(false);
    bag->setAnchorPoint(Vec2(0.5f, 0.5f));
    // At its own size of 40 × 30 the bag covers 300 to 340 across and 400 to 430 up; the points
    // checked below are chosen around that.
    bag->setPosition(320, 415);
    front->addChild(bag);
    const Color4B ground(40, 90, 160, 255);
    RefPtr<Node> stage = Node::create();
    stage->addChild(LayerColor::create(ground, visibleSize.width, visibleSize.height));
    RefPtr<Layer> food = Layer::create();
    stage->addChild(food);
    tracker->showFinishedFood(food.get());

    // The whole stage is drawn into one target, so the pixels read are the ground with all
    // snapshots blended over it.
    RefPtr<MyRenderTexture> seen =
        MyRenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height));
    seen->beginWithClear(0, 0, 0, 0);
    seen->visit(stage.get());
    seen->end();
    const std::vector<uint8_t> pixels = seen->readPixels();
    const auto at = [&](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * seen->getPixelsWide() + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // All four points lie where the snapshots have nothing to show. (290, 395) is just off the
    // bag's lower-left corner and (320, 480) straight above it, so a bag picture with an opaque or
    // erasing margin would change the ground there.
    for (Vec2 beside : {Vec2(5, 5), Vec2(320, 480), Vec2(600, 900), Vec2(290, 395)}) {
        SCOPED_TRACE(beside.x);
        const Color4B c = at(static_cast<int>(beside.x), static_cast<int>(beside.y));
        EXPECT_EQ(c.r, ground.r);
        EXPECT_EQ(c.g, ground.g);
        EXPECT_EQ(c.b, ground.b);
    }
    // Green is 160 in the bag and 90 in the ground, and red is 200 in the decoration and 40 in the
    // ground, so one channel is enough to tell them apart.
    EXPECT_EQ(at(320, 415).g, 160) << "the bag";
    EXPECT_EQ(at(21, 21).r, 200) << "the front decoration";
}

TEST_F(DecorateManagerTest, TheTrackerOutlivesItsParentAndResetTwiceIsHarmless) {
    {
        // At the end of the block the parent is destroyed and lets go of its children. The tracker
        // survives because a reference other than the parent's holds it.
        RefPtr<Node> parent = Node::create();
        parent->addChild(tracker);
        tracker->foodLayer = decorationLayer(Vec2(1, 1));
    }
    EXPECT_FALSE(tracker->getParent()) << "the gone parent's link is cleared";
    EXPECT_GE(tracker->referenceCount(), 1u);
    EXPECT_EQ(DecorateManager::getInstance(), tracker);

    RefPtr<Node> parent = Node::create();
    parent->addChild(tracker);
    showFood(50, 50, kFood);
    tracker->drinkLevel = 40;
    tracker->finished = true;
    tracker->reset();
    // The second call meets a tracker with no parent, no children and null layers, and has to
    // leave the same state as the first.
    tracker->reset();
    EXPECT_FALSE(tracker->getParent());
    EXPECT_TRUE(tracker->getChildren().empty());
    EXPECT_FALSE(tracker->foodLayer);
    EXPECT_FALSE(tracker->getEatLayer1());
    EXPECT_FALSE(tracker->getEatLayer2());
    // The level goes back to 100, not to 0, so a cup given after a reset holds the finish back
    // until its level drops.
    EXPECT_EQ(tracker->drinkLevel, 100);
    EXPECT_FALSE(tracker->finishedEat());
    EXPECT_GE(tracker->referenceCount(), 1u);
}

// What counts is whether the scene has left the stack, not whether it is on screen: pushing covers
// it and keeps the layers, replacing removes it and clears them.
TEST_F(DecorateManagerTest, EatLayersOfASceneThatLeftAreForgottenThoseOfACoveredSceneKept) {
    showFood(60, 60, kFood);
    MakeEatLayer* own = tracker->getEatLayer1();
    ASSERT_TRUE(own && tracker->getEatLayer2());

    Director::getInstance()->pushScene(Scene::create());
    frames(1);
    EXPECT_EQ(tracker->getEatLayer1(), own) << "a scene pushed over the eat scene leaves it on the stack";
    Director::getInstance()->popScene();
    frames(1);
    EXPECT_EQ(tracker->getEatLayer1(), own);

    // This reference also keeps own valid, so its bite count can still be read after the scene is
    // replaced.
    RefPtr<Scene> left = scene; // kept alive: only its leaving can clear the layers
    Director::getInstance()->replaceScene(Scene::create());
    frames(1);
    EXPECT_FALSE(left->isRunning());
    EXPECT_FALSE(tracker->getEatLayer1());
    EXPECT_FALSE(tracker->getEatLayer2());
    tracker->doEat(Vec2(230, 330));
    EXPECT_EQ(own->getEatCount(), 0) << "the gone scene's food is not bitten";

    // Without their scene at all, destroyed layers are forgotten too.
    RefPtr<Layer> loose = Layer::create();
    container = loose.get();
    showFood(60, 60, kFood);
    ASSERT_TRUE(tracker->getEatLayer1());
    // The raw pointer is cleared before the last reference goes, so it does not dangle when the
    // layer and the eat layers inside it are destroyed.
    container = nullptr;
    loose = nullptr;
    EXPECT_FALSE(tracker->getEatLayer1());
    EXPECT_FALSE(tracker->getEatLayer2());
}

TEST_F(DecorateManagerTest, ASecondShowIntoTheEmptiedContainerGivesNewEatLayers) {
    showFood(60, 60, kFood);
    // Holding references keeps the old layers alive after the container is emptied. Their
    // addresses cannot be used again, so the inequality below means something, and their bite
    // counts stay readable.
    RefPtr<MakeEatLayer> oldFood = tracker->getEatLayer1();
    RefPtr<MakeEatLayer> oldFront = tracker->getEatLayer2();
    container->removeAllChildren();
    showFood(60, 60, kFood);
    EXPECT_NE(tracker->getEatLayer1(), oldFood.get());
    EXPECT_NE(tracker->getEatLayer2(), oldFront.get());
    // Had the first show's children stayed, there would be 14.
    EXPECT_EQ(container->getChildren().size(), 7u) << "six snapshots and the scene's own layer";
    tracker->doEat(Vec2(230, 330));
    EXPECT_EQ(oldFood->getEatCount(), 0);
    EXPECT_EQ(oldFront->getEatCount(), 0);
    EXPECT_EQ(tracker->getEatLayer1()->getEatCount(), 1);
}

} // namespace

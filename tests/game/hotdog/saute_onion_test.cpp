/*
 * Plays the sauté-onion step by touch gestures and timed frames, then checks the scene's own
 * fields, the pieces' textures and bodies, and pixels read from the screen. The fixture starts the
 * scene for each test, and oilAndOnions() brings it to the point where stir() has a spatula to
 * move. Gestures and waits form one sequence: a prop takes touches only once the animation before
 * it has ended, so shortening a wait makes a later drag miss. Stir counts run on from one stage to
 * the next, which fixes the number of moves the long test sends.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "hotdog/HotdogGreaseScene.h"
#include "hotdog/HotdogSauteOnionScene.h"
#include "tests/game/hotdog/HotdogFixture.h"

using namespace engine;

namespace {

// Indexes the shared ticks without a food offset, so it reads the first block of rows; the nachos
// fixture adds one block of kRows.
bool ticked(int row) { return MenuLayer::sIngredientVector[row]; }

class SauteOnionTest : public HotdogFixture {
protected:
    void SetUp() override {
        HotdogFixture::SetUp();
        saute = start<HotdogSauteOnionScene>();
        ASSERT_TRUE(saute);
    }

    // Both spoonfuls of oil, then the onions poured: the spatula is in place.
    void oilAndOnions() {
        seconds(3.6f);
        DragNode* spoon = saute->oilSpoon;
        ASSERT_TRUE(spoon);
        // The second wait is longer because the oil tick, the pan's body and the onion plate are
        // all checked after it.
        for (int pour = 0; pour < 2; ++pour) {
            dragProp(spoon, saute->oilBottle->getPosition(), 10, false);
            lift();
            EXPECT_EQ(spoon->dragState, 1) << "filled over the bottle";
            // Filling switches the spoon's touches off for a moment, so a drag begun at once would
            // not pick it up.
            seconds(0.4f);
            dragProp(spoon, saute->stove->getPosition(), 10);
            seconds(pour == 0 ? 3.5f : 4.f);
        }
        ASSERT_TRUE(ticked(1)) << "the oil row";
        ASSERT_TRUE(PhysicsBody::of(saute->pan)) << "the pan got its body";
        seconds(0.2f);
        ASSERT_TRUE(saute->onionPlate);
        ASSERT_TRUE(saute->onionPlate->getTouchEnabled());
        dragProp(saute->onionPlate, saute->pan->getPosition(), 12);
        // The plate does not stay under the finger: a drop on the pan moves it to a fixed spot 50
        // left of and 200 above the pan's position.
        EXPECT_EQ(saute->onionPlate->getPosition(), saute->pan->getPosition() + Vec2(-50, 200)) << "dropped on the pan";
        seconds(5.6f);
        ASSERT_TRUE(ticked(0)) << "the onion row after the oil row";
        seconds(1.2f);
        ASSERT_TRUE(saute->shovel);
        ASSERT_TRUE(saute->shovel->getTouchEnabled());
    }

    // Small circles with the spatula's blade over the pan: `moves` reported moves, a frame every four.
    void stir(int moves) {
        DragNode* s = saute->shovel;
        const Vec2 home = s->getPosition();
        press(home);
        for (int i = 0; i < moves; ++i) {
            // At 0.35 radians a move, about 18 moves make one circle of radius 40, so neighbouring
            // points lie about 14 units apart.
            const float a = static_cast<float>(i) * 0.35f;
            touch(TouchPhase::Moved, home + Vec2(std::cos(a), std::sin(a)) * 40.f);
            // The frames let the scene and its physics advance during the stir; 600 moves run 150
            // frames.
            if (i % 4 == 3) frames(1);
        }
        lift();
    }

    // Pieces with a body, and whether each lies inside the pan's inner area.
    int boxedPieces(int* outside = nullptr) const {
        int n = 0, out = 0;
        // Distances are taken in world space from the node's origin, so the turn that stirring
        // gives the node does not affect them.
        const Vec2 middle = saute->onionNode->convertToWorldSpace(Vec2::ZERO);
        for (const auto& piece : saute->onionNode->getChildren()) {
            // Pieces without a body count neither in the result nor in `outside`.
            if (!PhysicsBody::of(piece.get())) continue;
            ++n;
            const Vec2 w = piece->getParent()->convertToWorldSpace(piece->getPosition());
            if ((w - middle).length() > 118.f) ++out;
        }
        if (outside) *outside = out;
        return n;
    }

    HotdogSauteOnionScene* saute = nullptr;
};

TEST_F(SauteOnionTest, RecipePageNextPushesThisStepWithZeroGravity) {
    // The shared button handler goes by this number to decide what "next" opens.
    GameUIEvent::getInstance()->sceneNumber = 16;
    GameUIEvent::getInstance()->onButtonCallback(GameUILayoutLayer::kTagNext);
    frames(2);
    auto* pushed = findOnStage<HotdogSauteOnionScene>();
    ASSERT_TRUE(pushed);
    // The fixture already has a sauté scene running, so finding one proves nothing unless it is a
    // different object.
    EXPECT_NE(pushed, saute) << "a new sauté step over this one";
    PhysicsWorld* world = PhysicsWorld::forNode(pushed);
    ASSERT_TRUE(world) << "the step runs a physics world";
    EXPECT_EQ(world->getGravity(), Vec2::ZERO);
}

TEST_F(SauteOnionTest, OilSpoonFillsOnlyOverTheBottleAndPoursOnlyOverTheStove) {
    seconds(3.6f);
    DragNode* spoon = saute->oilSpoon;
    // Over the stove while empty: nothing.
    dragProp(spoon, saute->stove->getPosition(), 10);
    EXPECT_EQ(spoon->dragState, 0);
    EXPECT_EQ(saute->oilCount, 0);
    dragProp(spoon, saute->oilBottle->getPosition(), 10);
    EXPECT_EQ(spoon->dragState, 1);
    // The filled spoon is placed beside the bottle, whatever point the drag ended on.
    EXPECT_EQ(spoon->getPosition(), saute->oilBottle->getPosition() + Vec2(60, 20));
    EXPECT_FALSE(spoon->getTouchEnabled()) << "the fill ends the drag";
    seconds(0.35f);
    EXPECT_TRUE(spoon->getTouchEnabled());
}

TEST_F(SauteOnionTest, PlateDroppedBesideThePanGoesHome) {
    seconds(3.6f);
    saute->oilCount = 1; // as after the first spoonful
    // State 1 marks a filled spoon, so with the count at 1 the single drag below acts as the
    // second pour and brings the plate in.
    saute->oilSpoon->dragState = 1;
    dragProp(saute->oilSpoon, saute->stove->getPosition(), 10);
    seconds(4.2f);
    DragNode* plate = saute->onionPlate;
    ASSERT_TRUE(plate);
    const Vec2 home = plate->getOrgPosition();
    dragProp(plate, at(560, 600), 10);
    seconds(0.6f);
    EXPECT_EQ(plate->getPosition(), home);
    EXPECT_TRUE(plate->getTouchEnabled());
    EXPECT_EQ(saute->onionNode->getChildrenCount(), 0u) << "nothing poured";
}

TEST_F(SauteOnionTest, TheWholeStepFromOilToTheSecondScoop) {
    // A failed ASSERT returns only from the helper it stands in; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(oilAndOnions());
    EXPECT_EQ(saute->onionNode->getChildrenCount(), 200u);
    EXPECT_EQ(boxedPieces(), 50) << "every fourth piece";
    // Tags 0, 4 and 196 are multiples of four and have bodies. For the rows from tag 4 on, the
    // last digit of the picture is tag % 5 + 1: 196 gives 2 and 199 gives 5.
    const struct {
        int tag;
        const char* picture;
        bool body;
    } pieces[] = {{0, "onion/1.png", true},     {1, "onion/2.png", false},   {3, "onion/2.png", false},
                  {4, "onion/1_5.png", true},   {5, "onion/1_1.png", false}, {196, "onion/1_2.png", true},
                  {199, "onion/1_5.png", false}};
    for (const auto& p : pieces) {
        auto* piece = dynamic_cast<Sprite*>(saute->onionNode->getChildByTag(p.tag));
        ASSERT_TRUE(piece) << p.tag;
        // Textures are compared by address, which works because the cache hands back the same
        // texture for a path it has already loaded.
        EXPECT_EQ(piece->getTexture(), TextureCache::getInstance()->addImage(saute->localPath(p.picture)).get())
            << p.tag;
        EXPECT_EQ(PhysicsBody::of(piece) != nullptr, p.body) << p.tag;
    }
    screenshot("saute_1_onions_in");

    // Stirring carries the pieces round with the node; the boxes stay inside the pan.
    std::vector<Vec2> before;
    // World positions include the node's own rotation, which the pieces' local positions would
    // leave out.
    for (const auto& piece : saute->onionNode->getChildren())
        before.push_back(piece->getParent()->convertToWorldSpace(piece->getPosition()));
    stir(600);
    EXPECT_EQ(saute->stirCount, 600);
    // One stir turns the node by one degree, and the angle is not wrapped at 360.
    EXPECT_FLOAT_EQ(saute->onionNode->getRotation(), 600.f);
    seconds(2.f);
    int outside = -1;
    EXPECT_EQ(boxedPieces(&outside), 50);
    EXPECT_EQ(outside, 0) << "boxed pieces pushed out of the pan";
    int moved = 0;
    const auto& now = saute->onionNode->getChildren();
    // Pairs old and new positions by index, so it relies on the children keeping their order while
    // stirred.
    for (size_t i = 0; i < now.size(); ++i)
        if ((now[i]->getParent()->convertToWorldSpace(now[i]->getPosition()) - before[i]).length() > 5.f) ++moved;
    EXPECT_GT(moved, 150) << "the pieces turn with the stir";
    auto* first = dynamic_cast<Sprite*>(now.front().get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getTexture(), TextureCache::getInstance()->addImage(saute->localPath("onion/2_1.png")).get());
    screenshot("saute_2_stage1");

    stir(1200);
    // 600 + 1200 moves end exactly on 1800, where the spatula stops taking touches. The count
    // holds during sugar and garlic, so 51 + 549 more reach 2400.
    EXPECT_EQ(saute->stirCount, 1800);
    EXPECT_FALSE(saute->shovel->getTouchEnabled()) << "the spatula leaves for the sugar";
    boxedPieces(&outside);
    EXPECT_EQ(outside, 0);
    seconds(2.7f);
    ASSERT_TRUE(saute->sugarSpoon);
    dragProp(saute->sugarSpoon, saute->sugarBowl->getPosition(), 10);
    EXPECT_EQ(saute->sugarSpoon->dragState, 1);
    seconds(0.6f);
    dragProp(saute->sugarSpoon, saute->stove->getPosition(), 10);
    screenshot("saute_3_sugar");
    seconds(4.2f);
    EXPECT_TRUE(ticked(2));
    ASSERT_TRUE(saute->garlicBowl);
    dragProp(saute->garlicBowl, saute->pan->getPosition(), 12);
    seconds(3.8f);
    EXPECT_TRUE(ticked(7));
    EXPECT_TRUE(saute->shovel->getTouchEnabled()) << "the spatula is back";
    EXPECT_EQ(saute->stirCount, 1800);

    stir(51);
    EXPECT_EQ(saute->sugarLayer->getOpacity(), 0) << "51 stirs fade the sugar away";
    EXPECT_EQ(saute->garlicLayer->getOpacity(), 0);
    stir(549);
    EXPECT_EQ(saute->stirCount, 2400);
    EXPECT_TRUE(saute->shovel->suppressMovedCallback);
    seconds(2.6f);
    EXPECT_EQ(saute->shovel->dragState, 1);
    ASSERT_TRUE(saute->servingPlate);
    screenshot("saute_4_ready_to_scoop");

    // First scoop on the tenth stir past 2400, one more stir over the pan, then onto the plate.
    DragNode* s = saute->shovel;
    stir(10);
    EXPECT_EQ(s->dragState, 2);
    // A scoop takes 100 of the 200 pieces, so the second one empties the node.
    EXPECT_EQ(saute->onionNode->getChildrenCount(), 100u);
    const Vec2 home = s->getPosition();
    press(home);
    moveTo(home + Vec2(10, 0), 1);
    moveTo(saute->servingPlate->getPosition() + Vec2(0, 90), 20);
    lift();
    EXPECT_EQ(saute->scoopCount, 1);
    seconds(0.6f);
    EXPECT_TRUE(s->getTouchEnabled());

    press(s->getPosition());
    moveTo(at(320, 350), 20);
    // Moves made on the way across the pan may already count, so the loop stops as soon as the
    // spatula is loaded, after at most 12 tries. The finger goes 8 left, then 8 back, and so stays
    // over the pan.
    for (int i = 0; i < 12 && s->dragState != 2; ++i)
        moveTo(finger + Vec2(i % 2 ? 8.f : -8.f, 0), 1);
    EXPECT_EQ(s->dragState, 2);
    EXPECT_EQ(saute->onionNode->getChildrenCount(), 0u);
    moveTo(finger + Vec2(6, 0), 1);
    const Vec2 onPaper = saute->servingPlate->getPosition() + Vec2(-80, 40);
    // Sampled before the second scoop is dropped, as the reference for the two later samples of
    // the same point.
    const Color4B plain = screenPixel(onPaper);
    EXPECT_GT(plain.r + plain.g + plain.b, 700) << "the point lies on the white paper";
    moveTo(saute->servingPlate->getPosition() + Vec2(0, 90), 20);
    lift();
    EXPECT_EQ(saute->scoopCount, 2);
    seconds(0.5f);
    const Color4B fading = screenPixel(onPaper);
    screenshot("saute_5_served");
    seconds(0.6f);
    const Color4B oiled = screenPixel(onPaper);
    // Half-way through its fade the oiled paper lies between the plain paper and itself: the
    // opacity thins it, it never darkens it.
    const int was[3] = {plain.r, plain.g, plain.b}, after[3] = {oiled.r, oiled.g, oiled.b};
    const int half[3] = {fading.r, fading.g, fading.b};
    for (int c = 0; c < 3; ++c) {
        // Taking the smaller and larger value lets a channel change either way, with 3 levels for
        // rounding: from 250 to 210, the middle sample may lie between 207 and 253.
        EXPECT_GE(half[c], std::min(was[c], after[c]) - 3) << "channel " << c;
        EXPECT_LE(half[c], std::max(was[c], after[c]) + 3) << "channel " << c;
    }
    seconds(2.5f);
    EXPECT_TRUE(findOnStage<HotdogGreaseScene>()) << "the grease step follows";
}

} // namespace

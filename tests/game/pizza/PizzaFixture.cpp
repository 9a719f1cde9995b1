/*
 * Plays the pizza steps by touch, so that tests can reach any point of the game as a player would.
 * Each gesture waits for its prop within a time limit, moves a finger, then checks the scene's own
 * fields, so a step that goes wrong fails at its gesture. Longer gestures hold the finger through
 * a Steer, which remembers where it is between moves. Within a scene they follow the game's order,
 * since one step brings the prop for the next. A failed ASSERT leaves only the helper it is in, so
 * a caller that must stop has to check for fatal failures itself.
 */
#include "tests/game/pizza/PizzaFixture.h"

#include <algorithm>
#include <utility>

#include "Unit/OvenNode.h"
#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "decoration/ItemCell.h"
#include "decoration/ItemScrollView.h"
#include "engine/actions/ActionManager.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/KDVisibleRect.h"
#include "pizza/PizzaAddIngredientScene.h"
#include "pizza/PizzaBakeScene.h"
#include "pizza/PizzaCutScene.h"
#include "pizza/PizzaMixScene.h"

using namespace engine;

void PizzaFixture::SetUp() {
    // The view is opened before the visible rectangle is set up and its size read, and the
    // configuration is loaded before the first scene runs.
    ASSERT_NO_FATAL_FAILURE(openView(frame.width, frame.height));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    ConfigManager::getInstance()->loadFile("config/config.plist");
    ASSERT_NO_FATAL_FAILURE(runScene());
    touchRoad = TouchRoad::InputQueue;
    // Drops whatever was recorded during set-up, so a test counts only its own events.
    recorder().clear();
}

// Counts 60 frames to a second, so a limit of 2.5 allows 150. The condition is tested before each
// frame, so one that already holds costs none, and once more after the last.
bool PizzaFixture::waitFor(const std::function<bool()>& ready, float limit) {
    const int most = static_cast<int>(limit * 60);
    for (int i = 0; i < most; ++i) {
        if (ready()) return true;
        frames(1);
    }
    return ready();
}

Vec2 PizzaFixture::worldOf(Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Standing still matters because the finger goes down where the prop is now; a running action
// would carry it away from there.
bool PizzaFixture::waitForTouch(DragNode* prop, float limit) {
    return waitFor([prop] { return prop->getTouchEnabled() && prop->getNumberOfRunningActions() == 0; }, limit);
}

void PizzaFixture::dragProp(DragNode* prop, Vec2 to, bool lift, float step) {
    const Vec2 from = worldOf(prop);
    // For a distance of 100 and a step of 20 this gives 6 moves of about 17 each. The minimum of 2
    // still sends moves when the prop is already at its target.
    const int moves = std::max(2, static_cast<int>(from.distance(to) / step) + 1);
    drag(from, to, moves, lift);
}

// The place is read before the finger goes down. The result holds plain pointers, so the prop must
// outlive it.
PizzaFixture::Steer PizzaFixture::grab(DragNode* prop) {
    Steer steer{this, prop, worldOf(prop)};
    touch(TouchPhase::Began, steer.finger);
    return steer;
}

void PizzaFixture::Steer::to(Vec2 actionPoint) {
    // Moves the finger by the gap still left between the action point and its target: from (100,
    // 50) to (130, 50) it goes 30 right, wherever on the prop it is held. The gap is measured
    // afresh on each call, so errors do not add up.
    finger = finger + (actionPoint - prop->getWorldSpaceActionPoint());
    fixture->touch(TouchPhase::Moved, finger);
}

void PizzaFixture::Steer::lift() { fixture->touch(TouchPhase::Ended, finger); }

std::string PizzaFixture::screenshot(const std::string& name) {
    frames(1);
    return testing_support::saveScreen(PIZZA_SCREENSHOT_DIR, name);
}

void PizzaFixture::scoop(PizzaMixScene* mix) {
    ASSERT_TRUE(waitFor([mix] { return mix->flourCup && mix->flourCup->getTouchEnabled(); }, 5));
    frames(2);
    dragProp(mix->flourCup, Vec2(260, 430), true, 15);
    ASSERT_TRUE(waitFor([mix] { return mix->flourCup->dragState == 1 && mix->bowlBack; }, 6));
    // The cup is free and at rest again on return, so the next gesture can take it at once.
    ASSERT_TRUE(waitForTouch(mix->flourCup));
}

// The slot is taken by reference because the scene may fill it only later, while this waits; a
// copy would stay null.
void PizzaFixture::pour(PizzaMixScene* mix, DragNode*& slot) {
    ASSERT_TRUE(waitFor([&] { return slot != nullptr; }, 10));
    DragNode* tool = slot;
    ASSERT_TRUE(waitForTouch(tool));
    const int before = mix->addedCount;
    dragProp(tool, Vec2(340, 560));
    ASSERT_TRUE(waitFor([&] { return mix->addedCount == before + 1; }, 8));
}

void PizzaFixture::stir(PizzaMixScene* mix, const EachMove& each) {
    ASSERT_TRUE(waitFor(
        [mix] { return mix->whisk && mix->whisk->getTouchEnabled() && mix->whisk->getNumberOfRunningActions() == 0; },
        5));
    Steer spoon = grab(mix->whisk);
    // The first move, 12 down, must already start the mixing. The strokes then swing 6 to either
    // side of that point.
    spoon.to(mix->whisk->getWorldSpaceActionPoint() + Vec2(0, -12));
    ASSERT_TRUE(mix->mixStarted);
    const Vec2 inBowl = mix->whisk->getWorldSpaceActionPoint();
    // The cloth appearing is the sign that the dough is done. The cap keeps a dough that never
    // gets smooth from looping for ever.
    for (int i = 0; i < 1000 && !mix->cloth; ++i) {
        spoon.to(inBowl + Vec2(i % 2 ? 6.f : -6.f, 0));
        if (each) each();
    }
    spoon.lift();
    ASSERT_TRUE(mix->cloth) << "the dough is smooth and the cloth comes";
}

void PizzaFixture::rollOut(PizzaAddIngredientScene* base, const EachMove& each) {
    ASSERT_TRUE(waitFor(
        [base] {
            return base->rollTool && base->rollTool->getTouchEnabled() &&
                   base->rollTool->getNumberOfRunningActions() == 0;
        },
        8));
    const Vec2 dough = worldOf(base->doughGrid);
    Steer roll = grab(base->rollTool);
    const int last = 3 * PizzaAddIngredientScene::kRollStage;
    for (int i = 0; i < 1500 && base->rollMoves < last; ++i) {
        // Four moves visit the corners of a box around the dough: (-60, -30), (60, -30), (-60,
        // 30), (60, 30). Each move therefore changes the place.
        roll.to(dough + Vec2(i % 2 ? 60.f : -60.f, (i / 2) % 2 ? 30.f : -30.f));
        if (each) each();
    }
    roll.lift();
    ASSERT_EQ(base->rollMoves, last);
}

void PizzaFixture::paintLayer(PizzaAddIngredientScene* base, DragNode* tool, Node* plate) {
    ASSERT_TRUE(waitForTouch(tool, 4));
    Steer steer = grab(tool);
    // The tool is dipped first and held on the plate for a moment before the sweep begins.
    steer.to(worldOf(plate));
    seconds(0.6f);
    const Vec2 middle = worldOf(base->pizzaBase);
    // Covers 440 by 432 around the middle in 19 rows of 23 points. Odd rows run right to left, so
    // each row starts above the end of the last one without a jump across. The tool refusing
    // touches marks the finished layer, and every loop tests it so that no move follows.
    for (int pass = 0; pass < 3 && tool->getTouchEnabled(); ++pass)
        for (int row = 0; row <= 18 && tool->getTouchEnabled(); ++row)
            for (int col = 0; col <= 22 && tool->getTouchEnabled(); ++col)
                steer.to(middle + Vec2(row % 2 ? 220 - 20.f * col : -220 + 20.f * col, -216 + 24.f * row));
    steer.lift();
    ASSERT_FALSE(tool->getTouchEnabled()) << "the layer is complete";
}

void PizzaFixture::grate(PizzaAddIngredientScene* base, const EachMove& each) {
    ASSERT_TRUE(waitFor(
        [base] {
            return base->grater && base->grater->getTouchEnabled() && base->cheese && base->cheese->getTouchEnabled();
        },
        6));
    dragProp(base->grater, worldOf(base->grater) + Vec2(-30, -40));
    // The grater must be in place before the cheese is taken.
    ASSERT_EQ(base->grater->dragState, 1);
    Steer cheese = grab(base->cheese);
    for (int i = 0; i < 400 && base->cheese->isVisible(); ++i) {
        cheese.to(worldOf(base->grater));
        if (each) each();
    }
    cheese.lift();
    ASSERT_FALSE(base->cheese->isVisible()) << "the cheese is used up";
}

void PizzaFixture::placeToppings(PizzaAddIngredientScene* base, std::initializer_list<Vec2> offsets) {
    ASSERT_TRUE(waitFor([base] { return base->itemStrip && !base->itemStrip->getCells().empty(); }, 5));
    seconds(0.6f);
    tapNode(base->itemStrip->getCells().front().get());
    // Choosing the item arms the placing; the taps below depend on it.
    ASSERT_TRUE(base->placingArmed);
    for (Vec2 at : offsets)
        tap(worldOf(base->pan) + Vec2(0, 10) + at);
}

void PizzaFixture::bakeInOven(PizzaBakeScene* bake) {
    OvenNode* oven = bake->oven;
    ASSERT_TRUE(waitFor([bake] { return bake->pan->getNumberOfRunningActions() == 0; }, 3));
    // The pan takes touches only after the door is opened, and dropping it at the door's middle
    // makes it a child of the oven.
    tapNode(oven->getDoorClosedSprite());
    ASSERT_TRUE(waitFor([bake] { return bake->pan->getTouchEnabled(); }, 2.5f));
    const Rect door = oven->getDoorWorldRect();
    dragProp(bake->pan, Vec2(door.getMidX(), door.getMidY()));
    ASSERT_EQ(bake->pan->getParent(), oven);
    ASSERT_TRUE(waitFor([oven] { return oven->isDialMode(); }, 3));
    seconds(1.f);
    // Each dial is paired with the oven's own test for it, and is turned 10 to either side until
    // that test holds, for at most 200 moves.
    for (auto [dial, set] :
         {std::pair{oven->getTempDial(), &OvenNode::isTempSet}, std::pair{oven->getTimeDial(), &OvenNode::isTimeSet}}) {
        const Vec2 at = oven->getControlPanel()->convertToWorldSpace(dial->getPosition());
        touch(TouchPhase::Began, at);
        for (int i = 0; i < 200 && !(oven->*set)(); ++i)
            touch(TouchPhase::Moved, at + Vec2(i % 2 ? 10.f : -10.f, 0));
        touch(TouchPhase::Ended, at);
    }
    ASSERT_TRUE(oven->isTempSet() && oven->isTimeSet());
}

void PizzaFixture::carryOut(PizzaBakeScene* bake) {
    // The long limit leaves time for the baking to end, which is when the glove comes.
    ASSERT_TRUE(waitFor([bake] { return bake->glove && bake->glove->getTouchEnabled(); }, 20));
    DragNode* glove = bake->glove;
    Steer carry = grab(glove);
    carry.to(glove->getWorldSpaceActionPoint() + Vec2(-10, 10));
    ASSERT_EQ(glove->dragState, 1);
    // Rises 10 at a time until the glove is more than 20 above the release line. Letting go there
    // returns the pan to the content layer.
    for (int i = 0; i < 60 && glove->getPositionY() <= 860 - PizzaBakeScene::kReleaseDrop + 20; ++i)
        carry.to(glove->getWorldSpaceActionPoint() + Vec2(0, 10));
    carry.lift();
    ASSERT_EQ(bake->pan->getParent(), bake->contentLayer);
}

void PizzaFixture::serve(PizzaCutScene* cut) {
    ASSERT_TRUE(waitForTouch(cut->pizza, 3));
    dragProp(cut->pizza, Vec2(320, 420));
    // The whole pizza is gone after the drop and the slices show in its place, so its pointer must
    // not be used from here on.
    ASSERT_FALSE(cut->pizza);
    ASSERT_TRUE(cut->slicesNode->isVisible());
    ASSERT_TRUE(waitFor([cut] { return cut->knife && cut->knife->getTouchEnabled(); }, 2));
}

void PizzaFixture::cutOnce(PizzaCutScene* cut) {
    const int before = cut->cutCount;
    ASSERT_TRUE(waitForTouch(cut->knife, 4));
    const Vec2 at = worldOf(cut->knife);
    touch(TouchPhase::Began, at);
    // Sends exactly the moves one cut needs, swinging between 12 and 0 so that each one really
    // moves the knife.
    for (int i = 1; i <= PizzaCutScene::kMovesPerCut; ++i)
        touch(TouchPhase::Moved, at + Vec2(i % 2 ? 12.f : 0.f, 0));
    touch(TouchPhase::Ended, at);
    ASSERT_EQ(cut->cutCount, before + 1);
    EXPECT_FALSE(cut->knife->getTouchEnabled()) << "untouchable while the cut runs";
    // Lets the cut play out, so the next call finds the knife ready.
    seconds(3.f);
}

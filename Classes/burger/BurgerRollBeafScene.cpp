/*
 * Makes three patties with one reused DragNode, passing control between the drag callbacks and a
 * touch layer. A drop on the board hides the drag node, shows the patty in the grid and opens the
 * touch layer. TouchMove and TouchEnded then raise rollStage until _finishRoll closes the layer
 * and gives the drag node back. The next release leaves a finished picture beside the board, and
 * _finish resets the state or leads to BurgerFryBeafScene. The node's dragState is 0 in the bowl,
 * 1 on the way and 2 once on the board.
 */
#include "burger/BurgerRollBeafScene.h"

#include <string>

#include "Unit/GuideLayer.h"
#include "Unit/StepHelp.h"
#include "Unit/TouchLayer.h"
#include "burger/BurgerFryBeafScene.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/Touch.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/Waves.h"
#include "engine/scene/Scene.h"
#include "framework/SceneManager.h"

using namespace engine;

namespace {
// Rubbing covers stages 0 to 3 and patting stages 4 to 6. Stage n goes with picture n + 1, so
// stage 3 shows beef_patty4.png and the pat at stage 6 shows beef_patty7.png.
constexpr int kRolledStage = 3;
constexpr int kLastPat = 6;
} // namespace

// Three stages of rubbing take 3 * 80 = 240 counted moves.
const int BurgerRollBeafScene::sRollMovesPerStage = 80;

RefPtr<Scene> BurgerRollBeafScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerRollBeafScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerRollBeafScene> BurgerRollBeafScene::create() {
    RefPtr<BurgerRollBeafScene> step(new BurgerRollBeafScene());
    if (!step->init()) return nullptr;
    return step;
}

BurgerRollBeafScene::~BurgerRollBeafScene() = default;

void BurgerRollBeafScene::_initData() { setExPath("content/make/burger/3/"); }

void BurgerRollBeafScene::onEnter() { ExtensionScene::onEnter(); }

bool BurgerRollBeafScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if ((rollBackground = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_make1.jpg"))))
        rollBackground->setPosition(visibleSize.toVec2() * 0.5f);
    _showBowl();
    _showBoard();
    // guideLayer is made further down in init, so the callback reads it only when it fires, 1 s
    // later.
    runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] {
                                   if (guideLayer && rollPatty && rollBoard)
                                       guideLayer->showGuideMove(rollPatty->getPosition(),
                                                                 rollBoard->getPosition() + Vec2(100, 50), 0);
                                   AudioHelp::getInstance()->playEffect("vo_drag_meat.mp3");
                               })));
    if (RefPtr<TouchLayer> touches = TouchLayer::create()) {
        uiLayer->addChild(touches.get());
        rollTouchLayer = touches.get();
        rollTouchLayer->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
        rollTouchLayer->touchMovedCallback = [this](Touch* t, Event* e) { TouchMove(t, e); };
        rollTouchLayer->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        // Off until a ball lies on the board; otherwise dragging the ball out of the bowl would
        // pass _onPatty and count as rubbing.
        rollTouchLayer->setTouchLayerEnable(false);
    }
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get(), 10);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

void BurgerRollBeafScene::_showBowl() {
    const Vec2 rest(320, 810), shift(visibleSize.width, 0);
    if ((rollBowl = StepHelp::addSprite(contentLayer, localPath("bowl.png")))) StepHelp::slideIn(rollBowl, rest, shift);
    // asset-series: content/make/burger/3/bowl_beef%d.png 1-4
    if ((rollBowlMeat = StepHelp::addSprite(contentLayer, localPath("bowl_beef1.png"), 5)))
        StepHelp::slideIn(rollBowlMeat, rest, shift);
    if (RefPtr<DragNode> ball = _createDrageNode(localPath("beef_patty1.png"), true)) {
        contentLayer->addChild(ball.get());
        rollPatty = ball.get();
        rollPatty->setTouchEnabled(false);
        rollPatty->setName("beaf");
        // Dragging waits for the end of the slide, so the action and the finger do not both set
        // the position.
        StepHelp::slideIn(rollPatty, rest, shift, [this] { rollPatty->setTouchEnabled(true); });
    }
}

void BurgerRollBeafScene::_showBoard() {
    if ((rollBoard = StepHelp::addSprite(contentLayer, localPath("plate.png"))))
        StepHelp::slideIn(rollBoard, {320, 300}, {visibleSize.width, 0});
    // While a patty is being worked it is drawn by this grid and not by rollPatty, so that Waves
    // can ripple it. It stays hidden until a ball lands.
    RefPtr<NodeGrid> grid = NodeGrid::create();
    contentLayer->addChild(grid.get());
    grid->setVisible(false);
    rollPattyGrid = grid.get();
    // asset-series: content/make/burger/3/beef_patty%d.png 1-7
    rollPattyFlat = StepHelp::addSprite(rollPattyGrid, localPath("beef_patty1.png"));
}

void BurgerRollBeafScene::_showFlat(int picture) {
    if (rollPattyFlat) rollPattyFlat->setTexture(localPath("beef_patty" + std::to_string(picture) + ".png"));
}

void BurgerRollBeafScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    // Only a ball fresh from the bowl gets past here. Picking it up again after a missed drop
    // leaves the bowl's picture as it is.
    if (prop->getName() != "beaf" || prop->dragState != 0) return;
    // From the second patty on, the ball waits in the bowl hidden, so picking it up has to show
    // it.
    prop->setVisible(true);
    prop->dragState = 1;
    // The first pickup shows bowl_beef2.png and the third, with two patties done, bowl_beef4.png,
    // the last of the series.
    if (rollBowlMeat) rollBowlMeat->setTexture(localPath("bowl_beef" + std::to_string(rollPattiesDone + 2) + ".png"));
}

void BurgerRollBeafScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}

void BurgerRollBeafScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
    if (prop->getName() != "beaf" || !rollBoard) return;
    if (prop->dragState == 1) {
        // A miss leaves the ball where it was dropped, still in state 1, so it can be dragged
        // again. The box and the position are both in contentLayer's space and need no conversion.
        if (!rollBoard->getBoundingBox().containsPoint(prop->getPosition())) return;
        prop->setTouchEnabled(false);
        prop->dragState = 2;
        prop->setPosition(rollBoard->getPosition() + Vec2(100, 20));
        if (rollPattyGrid) {
            rollPattyGrid->setPosition(prop->getPosition());
            rollPattyGrid->setVisible(true);
        }
        prop->setVisible(false);
        // The move count starts again here for each patty; _finish resets only rollStage and
        // dragState.
        rollMoveCount = 0;
        if (guideLayer) guideLayer->showGuideMove(prop->getPosition(), prop->getPosition() + Vec2(0, -100), 0);
        if (rollTouchLayer) rollTouchLayer->setTouchLayerEnable(true);
    } else if (prop->dragState == 2) {
        // Touch was off from the landing until _finishRoll, so a release in state 2 means the
        // patty is fully rolled and patted.
        if (Sprite* done = StepHelp::addSprite(contentLayer, localPath("beef_patty7.png"))) {
            done->setScale(0.7f);
            // The row runs downwards: with 0, 1 and 2 patties done the offset is 60, 0 and -60.
            // _finish raises rollPattiesDone, so it has to come after this.
            done->setPosition(rollBoard->getPosition() + Vec2(-140, 60 - 60 * rollPattiesDone));
        }
        // The same node becomes the next ball: hidden, back at the bowl and with its first picture
        // again.
        prop->setVisible(false);
        if (rollBowl) prop->setPosition(rollBowl->getPosition());
        if (prop->getDragSprite()) prop->getDragSprite()->setTexture(localPath("beef_patty1.png"));
        _showFlat(1);
        _finish();
    }
}

void BurgerRollBeafScene::dragNodeClicked(DragNode*, const Vec2&) {}

// Works on the drag sprite's box even while rollPatty is hidden, because the node stays where the
// grid was placed. The box is in rollPatty's space, so rollPatty does the conversion.
bool BurgerRollBeafScene::_onPatty(const Vec2& worldPoint) const {
    if (!rollPatty || !rollPatty->getDragSprite()) return false;
    Rect box = rollPatty->getDragSprite()->getBoundingBox();
    box.origin = rollPatty->convertToWorldSpace(box.origin);
    return box.containsPoint(worldPoint);
}

// Starts the ripple in the rubbing stages only. It repeats until TouchEnded stops all actions on
// the grid, so any other action put there would end with it.
void BurgerRollBeafScene::TouchBegan(Touch* touch, Event*) {
    if (rollStage > kRolledStage || !rollPattyGrid || !_onPatty(touch->getLocation())) return;
    rollPattyGrid->runAction(
        RepeatForever::create(
            Sequence::create(Waves::create(1.f, 20, 20, 2, 5.f, true, true), DelayTime::create(0.1f)).get())
            .get());
}

void BurgerRollBeafScene::TouchMove(Touch* touch, Event*) {
    if (rollStage > kRolledStage || !_onPatty(touch->getLocation())) return;
    ++rollMoveCount;
    if (rollMoveCount % sRollMovesPerStage != 0) return;
    // Move 80 gives stage 1 and beef_patty2.png, move 240 stage 3 and beef_patty4.png. Move 320
    // would give 4 and is dropped, so rubbing on without lifting the finger does not lead into the
    // patting stages.
    const int stage = rollMoveCount / sRollMovesPerStage;
    if (stage > kRolledStage) return;
    rollStage = stage;
    _showFlat(stage + 1);
    if (stage == kRolledStage && guideLayer && rollPatty) guideLayer->showGuideTap(rollPatty->getPosition(), 0);
}

void BurgerRollBeafScene::TouchEnded(Touch*, Event*) {
    if (guideLayer) guideLayer->removeGuide();
    if (rollPattyGrid) rollPattyGrid->stopAllActions();
    // Pats count on release. Stages 4, 5 and 6 show pictures 5, 6 and 7, and the last also ends
    // the work on this patty. The increment to 7 then shuts out both rubbing and patting until
    // _finish resets the stage.
    if (rollStage > kRolledStage && rollStage <= kLastPat) {
        if (guideLayer && rollPatty) guideLayer->showGuideTap(rollPatty->getPosition(), 0);
        _showFlat(rollStage + 1);
        if (rollStage == kLastPat) _finishRoll();
        ++rollStage;
    }
    // The lift that ends the rubbing turns 3 into 4 and so only makes patting possible. If this
    // stood before the branch above, the same lift would also count as the first pat.
    if (rollStage == kRolledStage) rollStage = kRolledStage + 1;
}

// Swaps the grid for the drag node, now with the finished picture. dragState stays 2, which is how
// dragNodeTouchEnded tells the coming release from a drop out of the bowl.
void BurgerRollBeafScene::_finishRoll() {
    if (rollTouchLayer) rollTouchLayer->setTouchLayerEnable(false);
    if (rollPattyGrid) {
        rollPattyGrid->stopAllActions();
        rollPattyGrid->setVisible(false);
    }
    if (!rollPatty) return;
    if (rollPatty->getDragSprite()) rollPatty->getDragSprite()->setTexture(localPath("beef_patty7.png"));
    rollPatty->setVisible(true);
    rollPatty->setTouchEnabled(true);
    if (guideLayer && rollBoard)
        guideLayer->showGuideMove(rollPatty->getPosition(),
                                  rollBoard->getPosition() + Vec2(-60, 60 - 60 * rollPattiesDone), 0);
}

void BurgerRollBeafScene::_finish() {
    ++rollPattiesDone;
    if (rollPattiesDone < kPatties) {
        // rollStage must be 0 again for TouchMove to accept rubbing, and dragState for the next
        // pickup to show the ball and change the bowl.
        rollStage = 0;
        rollPatty->dragState = 0;
        rollPatty->setTouchEnabled(true);
        if (guideLayer && rollBoard)
            guideLayer->showGuideMove(rollPatty->getPosition(), rollBoard->getPosition() + Vec2(100, 20), 0);
        return;
    }
    // dragState is still 2 after the last patty. With touch left on, another release during the 2
    // s wait would add a fourth picture to the row.
    rollPatty->setTouchEnabled(false);
    StepHelp::playStepDone(this);
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<BurgerFryBeafScene>(true, -1); })));
}

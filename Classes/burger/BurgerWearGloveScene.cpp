/*
 * Pulls the glove onto the hand in timed stages, the first started by dragging the glove to the
 * hand and the later ones by strokes. The drag ends in _takeHold and _pullOn(false), after which
 * the drag node takes no more touches and the touch layer feeds strokes to _pullOn(true).
 * gloveStage selects the scales and the place for each pull and is raised 2 s after the pull
 * starts. A stroke closes the touch layer until its own stage is over, and reaching the stage
 * limit leads to BurgerMixScene.
 */
#include "burger/BurgerWearGloveScene.h"

#include "Unit/GuideLayer.h"
#include "Unit/StepHelp.h"
#include "Unit/TouchLayer.h"
#include "burger/BurgerMixScene.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"

using namespace engine;

namespace {
struct StageScales {
    float hand, glove;
};
// Applied by the stroke of each stage.
constexpr StageScales kStageScales[] = {{0.7f, 1.3f}, {0.76f, 1.3f}, {0.8f, 1.22f}, {0.98f, 1.17f}, {1.f, 1.f}};
// Number of drag moves with the glove over the hand before it takes hold.
constexpr int kHoldMoves = 10;

// The box with only its origin taken to world space through the node's parent.
Rect worldBox(Node* node) {
    Rect box = node->getBoundingBox();
    if (Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}
} // namespace

// Places of the glove relative to the hand. _takeHold uses entry 0 and stage n uses entry n + 1,
// hence six entries for five stages. The last is (0, 0), so the glove ends exactly on the hand's
// position.
const std::array<Vec2, 6> BurgerWearGloveScene::sGloveOffsets = {Vec2(-222, 243), Vec2(-200, 213), Vec2(-131, 123),
                                                                 Vec2(-68, 55),   Vec2(-15, 21),   Vec2(0, 0)};
// Tied to the tables: a higher limit needs another row in kStageScales and another entry in
// sGloveOffsets.
const int BurgerWearGloveScene::sGloveStageLimit = 5;

RefPtr<Scene> BurgerWearGloveScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerWearGloveScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerWearGloveScene> BurgerWearGloveScene::create() {
    RefPtr<BurgerWearGloveScene> step(new BurgerWearGloveScene());
    if (!step->init()) return nullptr;
    return step;
}

BurgerWearGloveScene::~BurgerWearGloveScene() = default;

void BurgerWearGloveScene::_initData() { setExPath("content/make/burger/2/"); }

void BurgerWearGloveScene::onEnter() { ExtensionScene::onEnter(); }

bool BurgerWearGloveScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if ((gloveBackground = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_make2.jpg"))))
        gloveBackground->setPosition(visibleSize.toVec2() * 0.5f);

    if ((gloveHand = StepHelp::addSprite(contentLayer, localPath("hand.png"), 5)))
        StepHelp::slideIn(gloveHand, {500, 180}, {visibleSize.width, 0}, {}, 1.f);

    if (RefPtr<DragNode> glove = _createDrageNode(localPath("gloves_small.png"), true)) {
        contentLayer->addChild(glove.get());
        gloveNode = glove.get();
        // The glove cannot be dragged until it has slid in; the callback then enables it and shows
        // the way to the hand.
        gloveNode->setTouchEnabled(false);
        StepHelp::slideIn(
            gloveNode, {200, 750}, {0, visibleSize.height},
            [this] {
                gloveNode->setTouchEnabled(true);
                if (guideLayer && gloveHand)
                    guideLayer->showGuideMove(gloveNode->getPosition(), gloveHand->getPosition(), 0);
            },
            1.f);
    }

    // Hidden, it serves as a hit box for strokes: _takeHold and _pullOn keep it at the glove's
    // place and scale, and TouchMove tests the finger against it.
    if ((gloveStrokeTarget = StepHelp::addSprite(contentLayer, localPath("hand_gloves_big_down.png"))))
        gloveStrokeTarget->setVisible(false);

    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get(), 10);
        guideLayer = guide.get();
    }
    if (RefPtr<TouchLayer> touches = TouchLayer::create()) {
        uiLayer->addChild(touches.get());
        gloveTouchLayer = touches.get();
        gloveTouchLayer->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
        gloveTouchLayer->touchMovedCallback = [this](Touch* t, Event* e) { TouchMove(t, e); };
        gloveTouchLayer->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        // Stays off until the first pull has moved the glove, so touches during the drag do not
        // count as strokes.
        gloveTouchLayer->setTouchLayerEnable(false);
    }
    uiLayout->showNormalLayout(true);
    return true;
}

void BurgerWearGloveScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    if (prop->dragState != 0) return;
    prop->dragState = 1;
    // Swapped on the first pickup only, as dragState then stays 1. If the picture cannot be made,
    // the small glove is kept.
    if (RefPtr<Sprite> on = Sprite::create(localPath("hand_gloves_big_on.png"))) prop->setDragSprite(on.get());
}

void BurgerWearGloveScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    if (prop->dragState != 1 || !gloveHand || !prop->getDragSprite()) return;
    if (!worldBox(gloveHand).intersectsRect(worldBox(prop->getDragSprite()))) return;
    // Overlapping moves add up, even over several drags, because the count is not reset on
    // release. The tenth one takes hold.
    if (++gloveMoveCount % kHoldMoves != 0) return;
    // Switched off first, so that the finger no longer moves the glove while the actions place it.
    prop->setTouchEnabled(false);
    _takeHold();
    _pullOn(false);
}

void BurgerWearGloveScene::dragNodeTouchEnded(DragNode*, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
}

void BurgerWearGloveScene::dragNodeClicked(DragNode*, const Vec2&) {}

// Puts the glove on the fingertips: the hand shrinks, the glove grows at its first place.
void BurgerWearGloveScene::_takeHold() {
    if (guideLayer) guideLayer->removeGuide();
    gloveHand->runAction(ScaleTo::create(0.3f, 0.7f));
    // With the hand at (500, 180), the first offset puts the glove at (278, 423).
    gloveNode->setPosition(gloveHand->getPosition() + sGloveOffsets[0]);
    if (gloveStrokeTarget) gloveStrokeTarget->setPosition(gloveNode->getPosition());
    gloveNode->runAction(ScaleTo::create(0.3f, 1.3f));
}

// The move and scale of the current stage, then 2 s later the next stage. Taking hold shows the
// stroke hint as soon as the glove has moved; a stroke shows it (or ends the step) with the stage change.
void BurgerWearGloveScene::_pullOn(bool stroke) {
    // Keeps the table lookups in range: stage 4 reads the last row of scales and the last offset.
    if (gloveStage < 0 || gloveStage >= sGloveStageLimit) return;
    const StageScales scales = kStageScales[gloveStage];
    // The 0.3 s wait lets the scaling started in _takeHold finish before another ScaleTo works on
    // the same node.
    gloveHand->runAction(Sequence::create(DelayTime::create(0.3f), ScaleTo::create(1.f, scales.hand)));
    const Vec2 place = gloveHand->getPosition() + sGloveOffsets[static_cast<size_t>(gloveStage) + 1];
    // Each call builds its own actions, so the glove and the hit box move alike without sharing an
    // action object. The references captured here are used only while _pullOn runs; the delayed
    // callback holds just this.
    auto pull = [&](Node* node, bool hintAfter) {
        FiniteTimeActionList steps{DelayTime::create(0.3f),
                                   Spawn::create(MoveTo::create(1.f, place), ScaleTo::create(1.f, scales.glove))};
        if (hintAfter)
            steps.push_back(CallFunc::create([this] {
                _showStrokeHint();
                if (gloveTouchLayer) gloveTouchLayer->setTouchLayerEnable(true);
            }));
        node->runAction(Sequence::create(std::move(steps)));
    };
    pull(gloveNode, !stroke);
    if (gloveStrokeTarget) pull(gloveStrokeTarget, false);
    // Timed on the scene, and 2 s is longer than the 1.3 s a pull takes, so the move is over when
    // the stage changes. A stroke at stage 4 brings both nodes to scale 1, then makes the stage 5
    // and ends the step.
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this, stroke] {
                                   ++gloveStage;
                                   // For the pull that follows the drag, the glove's own sequence
                                   // shows the hint and opens the touch layer, so only the stage
                                   // changes here.
                                   if (!stroke) return;
                                   if (gloveStage == sGloveStageLimit) {
                                       if (guideLayer) guideLayer->removeGuide();
                                       _finish();
                                       return;
                                   }
                                   _showStrokeHint();
                                   if (gloveTouchLayer) gloveTouchLayer->setTouchLayerEnable(true);
                               })));
}

void BurgerWearGloveScene::_showStrokeHint() {
    if (guideLayer && gloveHand)
        guideLayer->showGuideMove(gloveHand->getPosition() + Vec2(-100, 200), gloveHand->getPosition(), 0);
}

void BurgerWearGloveScene::TouchBegan(Touch*, Event*) {}

void BurgerWearGloveScene::TouchMove(Touch* touch, Event*) {
    if (!gloveTouchLayer || !gloveTouchLayer->getToucnEable() || !gloveStrokeTarget || !gloveHand) return;
    if (!worldBox(gloveStrokeTarget).containsPoint(touch->getLocation())) return;
    // One stroke sends many moves, so the layer is closed on the first that hits; otherwise each
    // would start another pull on top of the running one. _pullOn opens it again.
    gloveTouchLayer->setTouchLayerEnable(false);
    if (gloveStage == 0) _takeHold();
    _pullOn(true);
}

void BurgerWearGloveScene::TouchEnded(Touch*, Event*) {}

// The last stroke closed the touch layer and it is not opened again on this path, so no new pull
// starts during the 2 s wait.
void BurgerWearGloveScene::_finish() {
    StepHelp::playStepDone(this);
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<BurgerMixScene>(true, -1); })));
}

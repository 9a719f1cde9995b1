/*
 * Runs the kneading step from one input, the finger's moves over the bowl. After init has built
 * the pictures, the touch layer and the guide, TouchMove drives the step: it counts moves, starts
 * the looping animations and turns the count into stages. TouchEnded stops the animations but
 * leaves the count alone, so progress survives a lifted finger. The last stage closes the touch
 * layer and leads to _finish, which opens BurgerRollBeafScene.
 */
#include "burger/BurgerMixScene.h"

#include <string>

#include "Unit/GuideLayer.h"
#include "Unit/StepHelp.h"
#include "Unit/TouchLayer.h"
#include "burger/BurgerRollBeafScene.h"
#include "core/AnimationHelp.h"
#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/events/Touch.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/Waves.h"
#include "engine/scene/Scene.h"
#include "framework/SceneManager.h"

using namespace engine;

RefPtr<Scene> BurgerMixScene::scene() {
    // If create gives null, the scene is still returned, just without this layer in it.
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerMixScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerMixScene> BurgerMixScene::create() {
    RefPtr<BurgerMixScene> step(new BurgerMixScene());
    if (!step->init()) return nullptr;
    return step;
}

BurgerMixScene::~BurgerMixScene() = default;

// Has to run before the first localPath call, since that builds on this folder: bowl_1.png is
// looked up as content/make/burger/2/bowl_1.png.
void BurgerMixScene::_initData() { setExPath("content/make/burger/2/"); }

void BurgerMixScene::onEnter() { ExtensionScene::onEnter(); }

bool BurgerMixScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if ((mixBackground = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_make2.jpg"))))
        mixBackground->setPosition(visibleSize.toVec2() * 0.5f);
    _showBowl();
    _showHand();
    // Left on as it starts: rubbing counts from the start; the hand's arrival switches it on again.
    if (RefPtr<TouchLayer> touches = TouchLayer::create()) {
        uiLayer->addChild(touches.get());
        mixTouchLayer = touches.get();
        mixTouchLayer->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
        mixTouchLayer->touchMovedCallback = [this](Touch* t, Event* e) { TouchMove(t, e); };
        mixTouchLayer->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    }
    AudioHelp::getInstance()->playEffect("vo_hand_mix.mp3");
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get(), 10);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

void BurgerMixScene::_showBowl() {
    const Vec2 shift(visibleSize.width, 0);
    if ((mixBowl = StepHelp::addSprite(contentLayer, localPath("bowl.png"))))
        StepHelp::slideIn(mixBowl, {320, 430}, shift);
    // Waves is a grid effect, so it is run on a NodeGrid. The meat is the grid's child and gets
    // distorted with it, while the bowl, which is outside, stays still.
    RefPtr<NodeGrid> grid = NodeGrid::create();
    contentLayer->addChild(grid.get(), 5);
    mixMeatGrid = grid.get();
    StepHelp::slideIn(mixMeatGrid, {330, 420}, shift);
    // asset-series: content/make/burger/2/bowl_%d.png 1-6
    mixMeat = StepHelp::addSprite(mixMeatGrid, localPath("bowl_1.png"));
}

void BurgerMixScene::_showHand() {
    if (!(mixHand = StepHelp::addSprite(contentLayer, localPath("hand_make1.png"), 10))) return;
    mixHand->setTag(0);
    StepHelp::slideIn(
        mixHand, {460, 280}, {visibleSize.width, 0},
        [this] {
            // mixTouchLayer is still null when _showHand runs, because init makes it afterwards.
            // The pointer is therefore tested here, on arrival.
            if (mixTouchLayer) mixTouchLayer->setTouchLayerEnable(true);
        },
        1.f);
}

void BurgerMixScene::dragNodeTouchBegin(DragNode*, const Vec2&) {}
void BurgerMixScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}
void BurgerMixScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}
void BurgerMixScene::dragNodeClicked(DragNode*, const Vec2&) {}

void BurgerMixScene::TouchBegan(Touch*, Event*) {}

void BurgerMixScene::TouchMove(Touch* touch, Event*) {
    if (!mixTouchLayer || !mixTouchLayer->getToucnEable() || !mixBowl) return;
    Rect box = mixBowl->getBoundingBox();
    // The bounding box is in the parent's space and the touch in world space, so the origin is
    // converted before the two are compared.
    box.origin = mixBowl->getParent()->convertToWorldSpace(box.origin);
    if (!box.containsPoint(touch->getLocation())) return;
    ++mixMoveCount;
    // This runs for each move in the bowl, and the tag lookup keeps a second ripple from piling up
    // on the first. The hand can use the same tag because actions are looked up per node.
    if (mixMeatGrid && !mixMeatGrid->getActionByTag(mixRippleTag)) {
        RefPtr<RepeatForever> ripple = RepeatForever::create(
            Sequence::create(Waves::create(1.f, 10, 10, 2, 2.f, true, true), DelayTime::create(0.1f)).get());
        ripple->setTag(mixRippleTag);
        mixMeatGrid->runAction(ripple.get());
    }
    if (mixHand && !mixHand->getActionByTag(mixRippleTag)) {
        // asset-series: content/make/burger/2/hand_make%d.png 1-4
        if (RefPtr<Animate> knead = AnimationHelp::createAnimate(localPath("hand_make"), 1, 4, true, true, 0.5f, 1)) {
            RefPtr<RepeatForever> kneading = RepeatForever::create(knead.get());
            kneading->setTag(mixRippleTag);
            mixHand->runAction(kneading.get());
        }
    }
    // Only each 40th move gets past here: move 40 makes stage 1, move 160 stage 4 and move 800
    // stage 20.
    if (mixMoveCount % kMovesPerStage != 0) return;
    ++mixStage;
    if (mixStage == kLastStage) {
        // Closed before the closing animations start, so that further moves are not counted and do
        // not queue another _finish. The ripple goes on, as TouchEnded leaves it alone once the
        // layer is off.
        mixTouchLayer->setTouchLayerEnable(false);
        // The hand waits 1 s and takes 1 s to slide out. Without a hand the scene waits the same 2
        // s, so _finish comes at the same time.
        if (mixHand)
            mixHand->runAction(Sequence::create(DelayTime::create(1.f), MoveBy::create(1.f, {visibleSize.width, 0}),
                                                CallFunc::create([this] { _finish(); })));
        else
            runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { _finish(); })));
    }
    // Stage 4 shows bowl_2.png, stage 8 bowl_3.png and stage 20 bowl_6.png. The last one is why
    // the final-stage branch above must not return early.
    if (mixStage % 4 == 0 && mixMeat)
        mixMeat->setTexture(localPath("bowl_" + std::to_string(mixStage / 4 + 1) + ".png"));
}

void BurgerMixScene::TouchEnded(Touch*, Event*) {
    // Stopped whatever the layer's state, so the kneading does not outlast the finger while the
    // hand slides out.
    if (mixHand) mixHand->stopActionByTag(mixRippleTag);
    // Only the ripple: the grid may still be sliding in.
    if (mixTouchLayer && mixTouchLayer->getToucnEable() && mixMeatGrid) mixMeatGrid->stopActionByTag(mixRippleTag);
}

// Bowl and meat have to be moved separately, since both hang directly under contentLayer. Both
// moves take 0.5 s, then the step is marked as done and the next scene opens 2 s later.
void BurgerMixScene::_finish() {
    if (mixBowl) mixBowl->runAction(MoveTo::create(0.5f, visibleSize.toVec2() * 0.5f));
    auto rise = Sequence::create(MoveBy::create(0.5f, {0, 50}), CallFunc::create([this] {
                                     StepHelp::playStepDone(this);
                                     runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([] {
                                                                    SceneManager::replaceTheScene<BurgerRollBeafScene>(
                                                                        true, -1);
                                                                })));
                                 }));
    // The sequence also carries the change of scene, so it needs a node to run on even when there
    // is no grid.
    if (mixMeatGrid)
        mixMeatGrid->runAction(rise.get());
    else
        runAction(rise.get());
}

/*
 * Takes the player through two scoops of oil and then three sausages, each dropped into the pan,
 * rubbed with oil and moved to a second plate. Drag callbacks handle the spoon and the sausages,
 * while a separate touch layer, on just during rubbing, counts finger moves. sausageInPan links
 * the two: it is set by the drop, read while rubbing and cleared when the sausage is parked. The
 * third parked sausage ends the scene.
 */
#include "hotdog/HotdogGreaseScene.h"

#include <algorithm>
#include <string>

#include "Unit/GuideLayer.h"
#include "Unit/TouchLayer.h"
#include "core/AnimationHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/Touch.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/Waves.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "hotdog/HotdogGrillSausageScene.h"
#include "hotdog/HotdogStepHelp.h"

using namespace engine;

// Counted moves per stage, so with four stages a sausage takes 720 moves inside the pan.
int HotdogGreaseScene::sGreaseRubsPerStage = 180;
// Static, so the cycle through the three drop pictures carries on from one visit of the scene to
// the next.
int HotdogGreaseScene::sOilParticleCounter = 0;

namespace {

// Stages 1 to 4 show sausage2.png to sausage5.png; the last one must be the picture dropSausage
// gives the dragged sausage, or it would change its look when it reappears.
constexpr int kStages = 4;

AudioHelp* audio() { return SingleTon<AudioHelp>::getInstance(); }

// An unreadable file gives an empty sprite, so callers need no null check.
RefPtr<Sprite> picture(const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) sprite = Sprite::create();
    return sprite;
}

} // namespace

RefPtr<Scene> HotdogGreaseScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HotdogGreaseScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HotdogGreaseScene> HotdogGreaseScene::create() {
    RefPtr<HotdogGreaseScene> layer(new HotdogGreaseScene());
    if (!layer->init()) return nullptr;
    return layer;
}

void HotdogGreaseScene::onEnter() { ExtensionScene::onEnter(); }

void HotdogGreaseScene::_initData() { setExPath("content/make/hotdog/2/"); }

bool HotdogGreaseScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    RefPtr<Sprite> bg = picture(localRootPath("bg/bg_make2.jpg"));
    bg->setPosition(Vec2(visibleSize.width, visibleSize.height) * 0.5f);
    addChildToBGLayer(bg);
    background = bg;
    _showPan();
    _showOil();
    // The layer starts switched off; otherwise it would take part in touches meant for the spoon
    // and the sausages.
    if (RefPtr<TouchLayer> layer = TouchLayer::create()) {
        addChildToUILayer(layer);
        layer->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
        layer->touchMovedCallback = [this](Touch* t, Event* e) { TouchMove(t, e); };
        layer->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        layer->setTouchLayerEnable(false);
        touchLayer = layer;
    }
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guide->setLocalZOrder(10);
        guideLayer = guide;
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// The oil lies invisible in the pan until the first scoop. The grid is added after it at the same
// point, so the sausage being rubbed draws above the oil and the waves bend that sausage alone.
void HotdogGreaseScene::_showPan() {
    RefPtr<Sprite> p = picture(localPath("plate.png"));
    addChildToContentLayer(p);
    HotdogStepHelp::slideIn(p.get(), Vec2(320, 380), 1.f, -1.f);
    pan = p;
    RefPtr<Sprite> oil = picture(localPath("pan_oil.png"));
    KDVisibleRect::setPosition(oil.get(), 320, 380);
    oil->setOpacity(0);
    addChildToContentLayer(oil);
    panOil = oil;
    RefPtr<NodeGrid> grid = NodeGrid::create();
    grid->setPosition(oil->getPosition());
    addChildToContentLayer(grid);
    waveGrid = grid;
}

void HotdogGreaseScene::_showOil() {
    audio()->playEffect("vo_add_hotdog_oil.mp3");
    RefPtr<Sprite> bottle = picture(localPath("oil.png"));
    addChildToContentLayer(bottle);
    HotdogStepHelp::slideIn(bottle.get(), Vec2(240, 790));
    oilBottle = bottle;
    RefPtr<DragNode> spoon = _createDrageNode(localPath("oil_spoon_1.png"), true);
    if (!spoon) return;
    addChildToContentLayer(spoon);
    spoon->setName("oil_spoon");
    spoon->setTouchEnabled(false);
    HotdogStepHelp::slideIn(spoon.get(), Vec2(260, 770));
    oilSpoon = spoon;
}

// Grabbing the resting spoon fills it and sets dragState to 1; further grabs change nothing until
// the pour has finished.
void HotdogGreaseScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    if (prop->getName() != "oil_spoon" || prop->dragState != 0) return;
    prop->dragState = 1;
    if (RefPtr<Sprite> s = Sprite::create(localPath("oil_spoon1_1.png"))) prop->setDragSprite(s.get());
    auto* oil = dynamic_cast<Sprite*>(prop->getChildByName("oil"));
    if (!oil) {
        RefPtr<Sprite> made = picture(localPath("oil_spoon1_2.png"));
        made->setName("oil");
        prop->addChild(made);
        oil = made.get();
    }
    // The second scoop reuses the oil sprite, which the first pour left shifted, shrunk and faded
    // out, so all three are restored.
    oil->setPosition(Vec2::ZERO);
    oil->setScale(1.f);
    oil->setOpacity(255);
}

void HotdogGreaseScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    if (prop->getName() == "oil_spoon" && prop->dragState == 1 && pan &&
        pan->getBoundingBox().containsPoint(prop->getPosition()))
        pourOil(prop);
}

// The first scoop fades the oil in and grows it to 0.6 of its size, the second grows it to full
// size; both take two seconds. The spoon is held beside the pan meanwhile, out of the player's
// hands.
void HotdogGreaseScene::pourOil(DragNode* spoon) {
    spoon->setTouchEnabled(false);
    spoon->setPosition(panOil->getPosition() + Vec2(50, 200));
    audio()->playEffect("add_water.mp3");
    audio()->playEffect("add_water.mp3");
    if (spoonCount == 0) {
        panOil->setScale(0.2f);
        panOil->runAction(Sequence::create(FadeIn::create(1.f), ScaleTo::create(1.f, 0.6f)));
    } else {
        panOil->runAction(ScaleTo::create(2.f, 1.f));
    }
    RefPtr<Sprite> stream = picture(localPath("oil_spoon1_3.png"));
    stream->setName("stream");
    spoon->addChild(stream);
    // asset-series: content/make/hotdog/2/oil_spoon1_%d.png 3-4
    if (RefPtr<Animate> pour = AnimationHelp::createAnimate(localPath("oil_spoon1_"), 3, 4, false, true, 0.2f, 1))
        stream->runAction(pour.get());
    RefPtr<DragNode> keep(spoon);
    // Shared by both branches below. spoonCount goes up at the very end, so the test still sees 0
    // for the first scoop: that one sends the spoon back for refilling, the next one ends the oil
    // step.
    auto done = CallFunc::create([this, keep] {
        keep->removeChildByName("stream");
        if (spoonCount == 0) {
            const std::string empty = localPath("oil_spoon_1.png");
            keep->back(1, [keep, empty] {
                keep->dragState = 0;
                keep->setTouchEnabled(true);
                if (RefPtr<Sprite> s = Sprite::create(empty)) keep->setDragSprite(s.get());
            });
        } else {
            _finishAddOil();
        }
        ++spoonCount;
    });
    // Emptying the spoon takes 0.5 + 2 + 0.3 seconds; the branch without an oil sprite waits the
    // same 2.8, so the step keeps its pace.
    if (Node* oil = spoon->getChildByName("oil"))
        oil->runAction(Sequence::create(DelayTime::create(0.5f),
                                        Spawn::create(MoveBy::create(2.f, Vec2(-60, -20)), ScaleTo::create(2.f, 0.3f)),
                                        FadeOut::create(0.3f), done));
    else
        spoon->runAction(Sequence::create(DelayTime::create(2.8f), done));
}

void HotdogGreaseScene::_finishAddOil() {
    HotdogStepHelp::slideOut(oilSpoon);
    HotdogStepHelp::slideOut(oilBottle);
    _showPlateRight();
}

// The three sausages rest at heights 850, 790 and 730. The index is also stored as tag and z
// order, and the tag is passed to back when a drop is refused. The last sausage alone shows the
// guide, so it appears once.
void HotdogGreaseScene::_showPlateRight() {
    audio()->playEffect("vo_hotdog_sausage2pan.mp3");
    RefPtr<Sprite> plate = picture(localPath("plate_small.png"));
    addChildToContentLayer(plate);
    HotdogStepHelp::slideIn(plate.get(), Vec2(480, 770));
    rightPlate = plate;
    for (int i = 0; i < 3; ++i) {
        RefPtr<DragNode> sausage = _createDrageNode(localPath("sausage1.png"), true);
        if (!sausage) continue;
        addChildToContentLayer(sausage);
        sausage->setTouchEnabled(false);
        sausage->setName("sausage");
        sausage->setTag(i);
        sausage->setLocalZOrder(i);
        KDVisibleRect::setPosition(sausage.get(), visibleSize.width + 480, 850 - 60 * i);
        RefPtr<DragNode> keep(sausage);
        sausage->runAction(
            Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), CallFunc::create([this, keep, i] {
                                 keep->setOrgPositionDefault();
                                 keep->setTouchEnabled(true);
                                 if (i == 2 && guideLayer && rightPlate && pan)
                                     guideLayer->showGuideMove(rightPlate->getPosition(), pan->getPosition(), 0);
                             })));
    }
}

void HotdogGreaseScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
    if (prop->getName() == "sausage") dropSausage(prop);
}

// dragState 0 is a raw sausage, 1 one that has been in the pan. A raw one is accepted if the pan
// is free and the boxes touch; the one from the pan is accepted by the left plate. Any other drop
// sends the sausage back.
void HotdogGreaseScene::dropSausage(DragNode* sausage) {
    const Rect box = HotdogStepHelp::spriteWorldBox(sausage);
    if (!sausageInPan && sausage->dragState == 0) {
        if (!box.intersectsRect(HotdogStepHelp::worldBox(pan))) {
            sausage->back(sausage->getTag(), nullptr);
            return;
        }
        sausageInPan = sausage;
        // A separate sprite inside the wave grid is what the player rubs. The dragged node is
        // hidden and already given the finished picture, ready to be shown when the last stage is
        // reached.
        RefPtr<Sprite> rubbed = picture(localPath("sausage1.png"));
        rubbed->setName("sausage");
        waveGrid->addChild(rubbed);
        sausage->setTouchEnabled(false);
        sausage->setVisible(false);
        sausage->setOrgPositionDefault();
        sausage->dragState = 1;
        sausage->getDragSprite()->setTexture(localPath("sausage5.png"));
        sausage->setPosition(pan->getPosition());
        if (guideLayer) guideLayer->showGuideMove(pan->getPosition(), pan->getPosition() + Vec2(0, -100), 0);
        touchLayer->setTouchLayerEnable(true);
        // The left plate appears after the first sausage is done, so the flag also limits this
        // voice to the first one.
        if (!leftPlateShown_) audio()->playEffect("vo_hotdog_wrap_oil.mp3");
        rubCount = 0;
        return;
    }
    if (sausage->dragState == 0 || sausage != sausageInPan) {
        sausage->back(sausage->getTag(), nullptr);
        return;
    }
    if (leftPlate && box.intersectsRect(HotdogStepHelp::worldBox(leftPlate))) {
        sausage->setTouchEnabled(false);
        // Uses the count before it is raised, which stacks the sausages at 850, 790 and 730 like
        // the first plate.
        KDVisibleRect::setPosition(sausage, 150, 850 - 60 * greasedCount);
        ++greasedCount;
        // Frees the pan; until this is cleared every raw sausage is sent back.
        sausageInPan = nullptr;
        if (greasedCount == 3) _finishAll();
        return;
    }
    sausage->back(sausage->getTag(), nullptr);
}

void HotdogGreaseScene::dragNodeClicked(DragNode*, const Vec2&) {}

void HotdogGreaseScene::TouchBegan(Touch*, Event*) {}

// sausageInPan alone isn't enough: it stays set after the last stage until the sausage is parked,
// while the grid's sprite is already gone.
bool HotdogGreaseScene::rubbing() const {
    return sausageInPan && waveGrid && waveGrid->getChildByName("sausage") != nullptr;
}

void HotdogGreaseScene::TouchMove(Touch* touch, Event*) {
    // A touch that began while the layer was on keeps reporting after the sausage is greased:
    // those moves must not count toward the next sausage.
    if (!rubbing()) return;
    if (!HotdogStepHelp::worldBox(pan).containsPoint(touch->getLocation())) return;
    ++rubCount;
    // The tag lookup keeps a single wobble running however many moves arrive. Lifting the finger
    // stops it, and the next counted move starts a new one.
    if (!waveGrid->getActionByTag(kWobbleTag)) {
        RefPtr<Action> wobble = RepeatForever::create(
            Sequence::create(Waves::create(1.f, 5, 5, 2, 5.f, true, true), DelayTime::create(0.1f)).get());
        wobble->setTag(kWobbleTag);
        waveGrid->runAction(wobble.get());
    }
    if (rubCount % 10 == 0) showOilDrop();
    // Fires on exact multiples: 180 moves give stage 1, 360 stage 2, 720 stage 4. rubCount isn't
    // reset on lifting the finger, so a stage can be spread over several touches.
    if (rubCount % sGreaseRubsPerStage == 0) nextStage(rubCount / sGreaseRubsPerStage);
}

void HotdogGreaseScene::showOilDrop() {
    // asset-series: content/make/hotdog/2/oil_particle%d.png 1-3
    RefPtr<Sprite> drop = picture(localPath("oil_particle" + std::to_string(sOilParticleCounter % 3 + 1) + ".png"));
    ++sOilParticleCounter;
    const unsigned r1 = HotdogStepHelp::random();
    const unsigned r2 = HotdogStepHelp::random();
    // Each offset is one of ten steps from -50 to 40, so the drops scatter round the pan's middle.
    drop->setPosition(pan->getPosition() +
                      Vec2(static_cast<float>(r1 % 10) * 10.f - 50.f, static_cast<float>(r2 % 10) * 10.f - 50.f));
    addChildToContentLayer(drop);
    drop->runAction(
        Sequence::create(JumpBy::create(0.5f, Vec2::ZERO, 20, 1), FadeOut::create(0.5f), RemoveSelf::create()));
}

// Each stage changes the sausage's picture and thins the oil; the last one also ends the rubbing
// and gives the sausage back to dragging.
void HotdogGreaseScene::nextStage(int stage) {
    // asset-series: content/make/hotdog/2/sausage%d.png 2-5
    if (auto* rubbed = dynamic_cast<Sprite*>(waveGrid->getChildByName("sausage")))
        rubbed->setTexture(localPath("sausage" + std::to_string(stage + 1) + ".png"));
    // A quarter of the oil soaks into each sausage stage (never below a thin film).
    const int lowered = static_cast<int>(panOil->getOpacity() - 0.5f) - 20;
    // Each stage takes 21 off: 255 becomes 254 after the cast, then 234. The floor of 60 is
    // applied in int, so the value can't go negative and wrap in the cast. Twelve stages reach it
    // at the tenth, where 66 would fall to 45.
    panOil->setOpacity(static_cast<uint8_t>(std::max(60, lowered)));
    if (guideLayer) guideLayer->removeGuide();
    if (stage < kStages) return;
    touchLayer->setTouchLayerEnable(false);
    sausageInPan->setVisible(true);
    sausageInPan->setTouchEnabled(true);
    // The wave is stopped before its grid is dropped, so it can't go on bending it. Removing the
    // sprite makes rubbing return false, which ends the counting for a finger still on the screen.
    waveGrid->stopAllActions();
    waveGrid->removeAllChildren();
    waveGrid->setGrid(nullptr);
    rubCount = 0;
    if (!leftPlateShown_) _showPlateLeft();
    if (guideLayer) guideLayer->showGuideMove(pan->getPosition(), KDVisibleRect::getPosition(150, 770), 1.f);
}

void HotdogGreaseScene::TouchEnded(Touch*, Event*) {
    waveGrid->stopAllActions();
    // A stopped wave keeps its last bend: the sausage lies straight again until the next rub.
    waveGrid->setGrid(nullptr);
    if (guideLayer) guideLayer->removeGuide();
}

// The flag is set here once, so later sausages use the same plate.
void HotdogGreaseScene::_showPlateLeft() {
    leftPlateShown_ = true;
    RefPtr<Sprite> plate = picture(localPath("plate_small.png"));
    addChildToContentLayer(plate);
    HotdogStepHelp::slideIn(plate.get(), Vec2(150, 770), 1.f, -1.f);
    leftPlate = plate;
}

// The delay runs on the scene and leaves two seconds for the celebration before the grill scene
// replaces this one.
void HotdogGreaseScene::_finishAll() {
    HotdogStepHelp::celebrate(this);
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([] {
                                   SceneManager::replaceTheScene<HotdogGrillSausageScene>(true, -1);
                               })));
}

/*
 * Fries three sausages, several at once if the player likes, by passing each one along a chain of
 * touch callbacks and timed actions. A release over the pan claims a place and glides the sausage
 * there, _doFry runs the cooking, cooked makes it draggable again, and a release over the right
 * plate ends in _finishFry, which opens the sauce scene after the third. A sausage's dragState, 0
 * raw and 1 cooked, picks the branch in dragNodeTouchEnded. A place in grillPlaces and an entry in
 * grilling are taken together at the drop and given up together at serving.
 */
#include "hotdog/HotdogGrillSausageScene.h"

#include <string>

#include "Unit/GuideLayer.h"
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
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "hotdog/HotdogMixSauceScene.h"
#include "hotdog/HotdogStepHelp.h"

using namespace engine;

namespace {

constexpr float kPlateScale = 0.7f;

AudioHelp* audio() { return SingleTon<AudioHelp>::getInstance(); }

// Falls back to an empty sprite when the image cannot be loaded, so callers use the result without
// a null check.
RefPtr<Sprite> picture(const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) sprite = Sprite::create();
    return sprite;
}

} // namespace

RefPtr<Scene> HotdogGrillSausageScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HotdogGrillSausageScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HotdogGrillSausageScene> HotdogGrillSausageScene::create() {
    RefPtr<HotdogGrillSausageScene> layer(new HotdogGrillSausageScene());
    if (!layer->init()) return nullptr;
    return layer;
}

void HotdogGrillSausageScene::onEnter() { ExtensionScene::onEnter(); }

void HotdogGrillSausageScene::onExit() { ExtensionScene::onExit(); }

// init calls this before it loads a picture, because setExPath names the folder of this step.
void HotdogGrillSausageScene::_initData() {
    setExPath("content/make/hotdog/3/");
    grillPlaces.fill(false);
}

bool HotdogGrillSausageScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    RefPtr<Sprite> bg = picture(localRootPath("bg/bg_make3.jpg"));
    bg->setPosition(Vec2(visibleSize.width, visibleSize.height) * 0.5f);
    addChildToBGLayer(bg);
    background = bg;
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guide->setLocalZOrder(10);
        guideLayer = guide;
    }
    _showStove();
    _showPlate();
    // The first half second matches the slide in _showPlate, so the guide starts from a plate that
    // has arrived.
    runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([this] {
            audio()->playEffect("vo_hotdog_prepare_sausages.mp3");
            if (guideLayer && leftPlate && pan)
                guideLayer->showGuideMove(KDVisibleRect::getPosition(250, 780), pan->getPosition(), 0);
        }),
        DelayTime::create(3.f), CallFunc::create([] { audio()->playEffect("vo_hotdog_sausage2pan.mp3"); })));
    uiLayout->showNormalLayout(true);
    return true;
}

void HotdogGrillSausageScene::_showStove() {
    RefPtr<Sprite> s = picture("content/make/common/stove/stove.png");
    KDVisibleRect::setPosition(s.get(), 320, 300);
    addChildToContentLayer(s);
    stove = s;
    RefPtr<Sprite> f = picture("content/make/common/stove/stove_1.png");
    KDVisibleRect::setPosition(f.get(), 320, 300);
    addChildToContentLayer(f);
    flame = f;
    // asset-series: content/make/common/stove/stove_%d.png 1-2
    if (RefPtr<Animate> flicker =
            AnimationHelp::createAnimate("content/make/common/stove/stove_", 1, 2, true, true, 0.2f, 1))
        f->runAction(RepeatForever::create(flicker.get()));
}

// Everything starts one screen width left of its resting place and moves right by that same width.
// The sausages rest at heights 840, 790 and 740, and the tag given here is later the key in
// grilling.
void HotdogGrillSausageScene::_showPlate() {
    // One slide for every prop: half a second in from the left, then a prop takes it as home.
    auto slideFor = [](Node* node) {
        RefPtr<Node> keep(node);
        // Home is recorded only after the move; taken earlier it would lie off screen, and back()
        // would send the sausage there. The cast leaves out the plate, which is a plain sprite.
        return Sequence::create(MoveBy::create(0.5f, Vec2(visibleSize.width, 0)), CallFunc::create([keep] {
                                    if (auto* prop = dynamic_cast<DragNode*>(keep.get())) {
                                        prop->setOrgPositionDefault();
                                        prop->setTouchEnabled(true);
                                    }
                                }));
    };
    RefPtr<Sprite> plate = picture(localPath("plate.png"));
    KDVisibleRect::setPosition(plate.get(), 250 - visibleSize.width, 780);
    plate->setScale(kPlateScale);
    addChildToContentLayer(plate);
    plate->runAction(slideFor(plate.get()).get());
    leftPlate = plate;
    for (int i = 0; i < kSausages; ++i) {
        RefPtr<DragNode> sausage = _createDrageNode(localPath("1.png"), true);
        if (!sausage) continue;
        addChildToContentLayer(sausage);
        sausage->setTag(i);
        sausage->setLocalZOrder(i);
        sausage->dragState = 0;
        // Touch stays off until slideFor has finished, so a drag cannot mix with the slide.
        sausage->setTouchEnabled(false);
        KDVisibleRect::setPosition(sausage.get(), 250 - visibleSize.width, 840 - 50 * i);
        sausage->setScale(kPlateScale);
        sausage->runAction(slideFor(sausage.get()).get());
    }
    RefPtr<Sprite> p = picture(localPath("pan.png"));
    KDVisibleRect::setPosition(p.get(), 320, 230);
    addChildToContentLayer(p);
    pan = p;
    RefPtr<Sprite> oil = picture(localPath("pan_oil.png"));
    oil->setPosition(p->getPosition());
    addChildToContentLayer(oil);
    // One cycle takes 2.5 seconds: 1 up to full opacity, then 1.5 down to 160.
    oil->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1.f), FadeTo::create(1.5f, 160)).get()));
    panOil = oil;
}

void HotdogGrillSausageScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
    prop->setLocalZOrder(20);
    prop->getDragSprite()->stopAllActions();
    prop->setScale(1.f);
    // A cooked sausage is hopping in the loop from jump, which would pull against the finger.
    if (prop->dragState != 0) prop->stopAllActions();
}

void HotdogGrillSausageScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}

// A tap is handled as a release on the spot, so a tapped sausage goes through the same checks as a
// dropped one.
void HotdogGrillSausageScene::dragNodeClicked(DragNode* prop, const Vec2& point) { dragNodeTouchEnded(prop, point); }

// A raw sausage released off the pan, or with no place free, goes back and shrinks to plate size
// on arrival. A cooked one is either served or returned to its place in the pan.
void HotdogGrillSausageScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
    RefPtr<DragNode> keep(prop);
    if (prop->dragState == 0) {
        if (!HotdogStepHelp::spriteWorldBox(prop).intersectsRect(HotdogStepHelp::worldBox(pan))) {
            prop->back(prop->getTag(), [keep] { keep->setScale(kPlateScale); });
            return;
        }
        // Finds the lowest free place. With place 0 taken and 1 free, place becomes 1 and the
        // target is (220, 380) in the pan's own coordinates.
        int place = 0;
        while (place < kSausages && grillPlaces[place])
            ++place;
        if (place == kSausages) {
            prop->back(prop->getTag(), [keep] { keep->setScale(kPlateScale); });
            return;
        }
        // Claimed before the half-second glide, so another sausage dropped meanwhile gets a
        // different place. dragIndex keeps the number for _finishFry to release.
        grillPlaces[place] = true;
        prop->dragIndex = place;
        const Vec2 target = pan->convertToWorldSpace(Vec2(220, 280 + 100 * place));
        prop->setLocalZOrder(1);
        grilling[prop->getTag()] = prop;
        // The left plate is empty once three sausages are in the pan or served, for example two
        // grilling and one served.
        if (grilling.size() + served.size() > 2 && leftPlate) HotdogStepHelp::slideOut(leftPlate, -1.f);
        prop->setScale(1.f);
        prop->stopAllActions();
        // Touch must stay off until cooked turns it on: dragNodeTouchBegin stops the drag sprite's
        // actions, which would break off the cooking before it calls cooked.
        prop->setTouchEnabled(false);
        prop->runAction(Sequence::create(MoveTo::create(0.5f, prop->getParent()->convertToNodeSpace(target)),
                                         CallFunc::create([this, keep] {
                                             // The pan place becomes home: cooked puts the sausage
                                             // back on it, and a missed serving returns to it.
                                             keep->setOrgPositionDefault();
                                             _doFry(keep.get());
                                         })));
        return;
    }
    if (rightPlate && rightPlate->getBoundingBox().containsPoint(prop->getPosition())) {
        audio()->playEffect("fall.mp3");
        prop->setScale(kPlateScale);
        _finishFry(prop);
        return;
    }
    // Touch begin stopped the hop, so it is started again once the sausage is back.
    prop->back(0, [this, keep] { jump(keep.get()); });
}

// Cooking lasts 8 pictures of 5 seconds, 40 seconds in all. The pictures run on the drag sprite
// and the wobble on the node itself, so they do not disturb each other. If the animation cannot be
// made, a plain delay of the same length leads to cooked instead.
void HotdogGrillSausageScene::_doFry(DragNode* sausage) {
    audio()->playLoopEffect("grill.mp3");
    // The warning comes once, when the first sausage starts to cook.
    if (!warned_ && served.empty()) {
        warned_ = true;
        audio()->playEffect("vo_hotdog_notburn.mp3");
    }
    RefPtr<DragNode> keep(sausage);
    // asset-series: content/make/hotdog/3/%d.png 1-8
    if (RefPtr<Animate> cook =
            AnimationHelp::createAnimate(localPath(""), 1, kCookPictures, false, true, kSecondsPerPicture, 1))
        sausage->getDragSprite()->runAction(
            Sequence::create(cook, CallFunc::create([this, keep] { cooked(keep.get()); })).get());
    else
        sausage->runAction(Sequence::create(DelayTime::create(kSecondsPerPicture * kCookPictures),
                                            CallFunc::create([this, keep] { cooked(keep.get()); })));
    sausage->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 1)), MoveBy::create(0.1f, Vec2(-1, -1))).get()));
}

void HotdogGrillSausageScene::cooked(DragNode* sausage) {
    audio()->playEffect("fry_ok.mp3");
    sausage->stopAllActions();
    // The wobble can be stopped in the middle of a step, so the exact place is restored before the
    // hop starts from it.
    sausage->setPosition(sausage->getOrgPosition());
    jump(sausage);
    // From here on a release is judged against the right plate instead of the pan.
    sausage->dragState = 1;
    sausage->setTouchEnabled(true);
    _showPlateRight();
    RefPtr<DragNode> keep(sausage);
    // Leaves the right plate the half second it needs to slide in.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, keep] {
                                   if (guideLayer && rightPlate)
                                       guideLayer->showGuideMove(keep->getPosition(),
                                                                 KDVisibleRect::getPosition(500, 780), 0);
                               })));
    audio()->playEffect("fry_ok.mp3");
}

void HotdogGrillSausageScene::jump(DragNode* sausage) {
    sausage->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 10)), MoveBy::create(0.1f, Vec2(-10, -10))).get()));
}

// Runs for each cooked sausage, but only the first brings the plate in. It starts one screen width
// beyond x 500 and moves back by that width.
void HotdogGrillSausageScene::_showPlateRight() {
    if (rightPlate) return;
    RefPtr<Sprite> plate = picture(localPath("plate.png"));
    KDVisibleRect::setPosition(plate.get(), visibleSize.width + 500, 780);
    plate->setScale(kPlateScale);
    addChildToContentLayer(plate);
    plate->runAction(MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)));
    rightPlate = plate;
}

// n counts the sausages served before this one, so the heights are 840, 790 and 740 for n of 0, 1
// and 2, and the third sausage, with n at 2, starts the ending.
void HotdogGrillSausageScene::_finishFry(DragNode* sausage) {
    if (sausage->dragIndex >= 0 && sausage->dragIndex < kSausages) grillPlaces[sausage->dragIndex] = false;
    grilling.erase(sausage->getTag());
    const int n = static_cast<int>(served.size());
    sausage->setTouchEnabled(false);
    sausage->stopAllActions();
    KDVisibleRect::setPosition(sausage, 500, 840 - 50 * (n % 4));
    sausage->setScale(kPlateScale);
    served.push_back(sausage);
    if (n == 2) {
        HotdogStepHelp::celebrate(this);
        runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([] {
                                       SceneManager::replaceTheScene<HotdogMixSauceScene>(true, -1);
                                   })));
    }
    // grilling also holds cooked sausages still waiting in the pan, so the frying sound lasts
    // until the last one has left it.
    if (grilling.empty()) audio()->stopLoopEffect();
}

/*
 * Runs the burger's frying step as a chain of drags and tilts. The spoon is dipped in the bottle
 * and poured over the stove twice, then raw patties are dragged into the pan one at a time. Each
 * fries on one side, waits for a tilt of the device, fries on the other side and is carried by a
 * shovel to the left plate. The drag callbacks and the ends of actions move the step on, with
 * dragState, oilPourCount, flipCount and platedCount holding the progress. After the last patty
 * the decorating scene takes over.
 */
#include "burger/BurgerFryBeafScene.h"

#include <algorithm>
#include <cmath>

#include "Unit/GuideLayer.h"
#include "Unit/StepHelp.h"
#include "burger/BurgerDecorateScene.h"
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
#include "engine/base/Log.h"
#include "engine/base/Vec3.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"

using namespace engine;

namespace {
const char* const kTag = "BurgerFryBeaf";

// The box with only its origin taken to world space through the node's parent.
Rect worldBox(Node* node) {
    // getBoundingBox answers in the parent's space, while the shovel's touch point is in world
    // space, so the origin has to be converted before the two are compared.
    Rect box = node->getBoundingBox();
    if (Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

void setAccelerometer(bool on) { Director::getInstance()->setAccelerometerEnabled(on); }

void place(Node* node, const Vec2& design) {
    KDVisibleRect::setPosition(node, design, KDVisibleRect::Center, KDVisibleRect::Center);
}
} // namespace

RefPtr<Scene> BurgerFryBeafScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerFryBeafScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerFryBeafScene> BurgerFryBeafScene::create() {
    RefPtr<BurgerFryBeafScene> step(new BurgerFryBeafScene());
    if (!step->init()) return nullptr;
    return step;
}

BurgerFryBeafScene::~BurgerFryBeafScene() = default;

void BurgerFryBeafScene::_initData() { setExPath("content/make/burger/4/"); }

void BurgerFryBeafScene::onEnter() { ExtensionScene::onEnter(); }

void BurgerFryBeafScene::onExit() {
    // Left while waiting for a flip (home, back key): the sensor must not stay on for the next scene.
    setAccelerometer(false);
    ExtensionScene::onExit();
}

// Sideways tilt counts in both directions, forward or back only for positive y: x = -0.9 flips, y
// = -0.9 alone does not. x is narrowed to float first, so exactly 0.8 becomes about 0.80000001 and
// passes, whereas y = 0.4 does not.
bool BurgerFryBeafScene::isFlipTilt(double x, double y) {
    return static_cast<double>(std::fabs(static_cast<float>(x))) > 0.8 || y > 0.4;
}

// Only the stove is there at first. The voice plays after 0.5 s, and the pan and the oil come 2 s
// later, at 2.5 s.
bool BurgerFryBeafScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if ((background = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_make1.jpg"))))
        background->setPosition(visibleSize.toVec2() * 0.5f);
    _showStove();
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_fry_beaf.mp3"); }),
                               DelayTime::create(2.f), CallFunc::create([this] {
                                   _showPan();
                                   _showOil();
                               })));
    accelerationListener = EventListenerAcceleration::create(
        [this](Acceleration* sample, Event* event) { onAccelerationCallback(sample, event); });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(accelerationListener.get(),
                                                                                          this);
    // The listener stays registered for the whole step, but the sensor is off until _doFry has
    // finished the first side and waits for a flip.
    setAccelerometer(false);
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get(), 10);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// The one spot shared by the pouring spoon, the sizzle and the patty. The fallback repeats the
// design numbers that _showPan uses for the oil.
Vec2 BurgerFryBeafScene::_fryingSpot() const { return panOil ? panOil->getPosition() : Vec2(310, 330); }

// The flames alternate between two pictures for as long as the scene lives. If the first flame
// picture cannot be loaded, the stove stands without fire.
void BurgerFryBeafScene::_showStove() {
    if ((stove = StepHelp::addSprite(contentLayer, "content/make/common/stove/stove.png"))) place(stove, {320, 300});
    if (!(stoveFire = StepHelp::addSprite(contentLayer, "content/make/common/stove/stove_1.png"))) return;
    place(stoveFire, {320, 300});
    // asset: content/make/common/stove/stove_2.png
    if (RefPtr<Animate> flames =
            AnimationHelp::createAnimate("content/make/common/stove/stove_", 1, 2, true, true, 0.2f, 1))
        stoveFire->runAction(RepeatForever::create(flames.get()).get());
}

// The oil is put at its final place at once but fully transparent, so it does not show while the
// pan is still sliding in; the first pour fades it in.
void BurgerFryBeafScene::_showPan() {
    if ((pan = StepHelp::addSprite(contentLayer, localPath("pan.png"))))
        StepHelp::slideIn(pan, {200, 300}, {-visibleSize.width, 0});
    if ((panOil = StepHelp::addSprite(contentLayer, localPath("pan_oil.png")))) {
        place(panOil, {310, 330});
        panOil->setOpacity(0);
    }
}

void BurgerFryBeafScene::_showOil() {
    AudioHelp::getInstance()->playEffect("vo_pour_oil.mp3");
    const Vec2 shift(visibleSize.width, 0);
    if ((oilBottle = StepHelp::addSprite(contentLayer, localPath("oilve oil.png"))))
        StepHelp::slideIn(oilBottle, {320, 820}, shift);
    RefPtr<DragNode> spoon = _createDrageNode(localPath("oil_spoon_1.png"), true);
    if (!spoon) return;
    contentLayer->addChild(spoon.get());
    oilSpoon = spoon.get();
    oilSpoon->setName("oil_spoon");
    oilSpoon->setTouchEnabled(false);
    // The home position is taken only when the slide has ended, since before that the spoon is
    // still off its place. Touch stays off until then for the same reason.
    StepHelp::slideIn(oilSpoon, {320, 800}, shift, [this] {
        oilSpoon->setOrgPositionDefault();
        oilSpoon->setTouchEnabled(true);
    });
}

void BurgerFryBeafScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    // dragState 0 is the empty spoon and 1 the filled one, so the dipped picture is made only for
    // a spoon that has yet to reach the bottle.
    if (prop == oilSpoon && prop->dragState == 0) {
        if (RefPtr<Sprite> dipped = Sprite::create(localPath("oil_spoon1_1.png"))) prop->setDragSprite(dipped.get());
    }
}

// Spoon and shovel act while they are being dragged, not when they are let go. Each uses its own
// dragState to make sure a stage is passed once, while raw patties are handled in
// dragNodeTouchEnded.
void BurgerFryBeafScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    if (prop == oilSpoon) {
        if (prop->dragState == 0) {
            if (!oilBottle || !oilBottle->getBoundingBox().containsPoint(prop->getPosition())) return;
            prop->dragState = 1;
            // The filled spoon is set beside the bottle and that becomes its home, then touch is
            // off for 0.3 s before it can be dragged on to the stove.
            prop->setPosition(oilBottle->getPosition() + Vec2(60, 20));
            prop->setOrgPositionDefault();
            prop->setTouchEnabled(false);
            runAction(
                Sequence::create(DelayTime::create(0.3f), CallFunc::create([prop] { prop->setTouchEnabled(true); })));
            // The oil in the spoon is made at the first dip and used again at the second. The
            // drain in _pourOil leaves it shifted, shrunk to 0.3 and faded out, so scale, opacity
            // and position are all put back here.
            Node* oil = prop->getChildByName("oil");
            if (!oil && (oil = StepHelp::addSprite(prop, localPath("oil_spoon1_2.png")))) oil->setName("oil");
            if (oil) {
                oil->setScale(1.f);
                oil->setOpacity(255);
                oil->setPosition(Vec2::ZERO);
            }
        } else if (stove && stove->getBoundingBox().containsPoint(prop->getPosition())) {
            // Anywhere over the stove is close enough, because _pourOil moves the spoon to the
            // frying spot itself.
            _pourOil();
        }
        return;
    }
    if (prop == shovel && pattyInPan) {
        if (prop->dragState == 0) {
            if (!worldBox(pattyInPan).containsPoint(point)) return;
            prop->dragState = 1;
            // The patty in the pan is hidden, not removed: pattyInPan also guards this branch and
            // must stay valid until the patty is plated. _putIntoPan removes it when the next one
            // goes in.
            pattyInPan->stopAllActions();
            pattyInPan->setVisible(false);
            if (Sprite* carried = StepHelp::addSprite(prop, localPath("beef_patty6.png"))) {
                carried->setName("beaf");
                carried->setPosition(prop->convertToNodeSpace(point));
            }
            // The left plate comes in with the first patty lifted and stays for the following
            // ones.
            if (platedCount == 0) _showPlateLeft();
            AudioHelp::getInstance()->stopFryEffect();
        } else if (prop->dragState == 1 && leftPlate && worldBox(leftPlate).containsPoint(point)) {
            // State 2 matches neither branch, so further moves of this shovel cannot plate the
            // patty again.
            prop->dragState = 2;
            prop->setTouchEnabled(false);
            prop->removeChildByName("beaf");
            if (Sprite* plated = StepHelp::addSprite(contentLayer, localPath("beef_patty6.png"), 5)) {
                plated->setScale(0.8f);
                // The count is still the number already plated: the first patty lies 60 right of
                // the plate's centre, the second 60 - 40 = 20.
                plated->setPosition(leftPlate->getPosition() + Vec2(60.f - 40.f * static_cast<float>(platedCount), 0));
            }
            ++platedCount;
            _removeShovel();
            // Brings back the raw patties that _putIntoPan sent away. Clearing fryingPatty
            // afterwards lets dragNodeTouchEnded accept the next one.
            _showBeafPlate();
            fryingPatty = nullptr;
            if (platedCount >= kPatties) _finishAll();
        }
    }
}

void BurgerFryBeafScene::_pourOil() {
    oilSpoon->setTouchEnabled(false);
    oilSpoon->setPosition(_fryingSpot() + Vec2(50, 200));
    AudioHelp::getInstance()->playEffect("add_water.mp3");
    if (panOil) {
        if (oilPourCount == 0) {
            panOil->setScale(0.2f);
            panOil->runAction(Sequence::create(FadeIn::create(1.f), ScaleTo::create(1.f, 0.6f)));
        } else if (oilPourCount == 1) {
            panOil->runAction(ScaleTo::create(2.f, 1.f));
        }
    }
    if (Sprite* stream = StepHelp::addSprite(oilSpoon, localPath("oil_spoon1_3.png"))) {
        stream->setName("stream");
        // asset: content/make/burger/4/oil_spoon1_4.png
        if (RefPtr<Animate> frames = AnimationHelp::createAnimate(localPath("oil_spoon1_"), 3, 4, false, true, 0.2f, 1))
            stream->runAction(frames.get());
    }
    DragNode* spoon = oilSpoon;
    // The oil in the spoon waits 0.5 s, shrinks for 2 s and fades for 0.3 s, so the closing call
    // comes after 2.8 s.
    auto drain = Sequence::create(DelayTime::create(0.5f),
                                  Spawn::create(MoveBy::create(2.f, {-60, -20}), ScaleTo::create(2.f, 0.3f)),
                                  FadeOut::create(0.3f), CallFunc::create([this, spoon] {
                                      spoon->removeChildByName("stream");
                                      if (oilPourCount == 0) {
                                          // Back to state 0, the spoon must be dipped in the
                                          // bottle again before it can pour. Touch returns only
                                          // once it is home.
                                          spoon->back(1, [spoon] {
                                              spoon->dragState = 0;
                                              spoon->setTouchEnabled(true);
                                          });
                                      } else {
                                          _finishAddOil();
                                      }
                                      // Raised last, so the growth of the oil and the choice above
                                      // both see the number of pours finished before this one.
                                      ++oilPourCount;
                                  }));
    if (Node* oil = spoon->getChildByName("oil"))
        oil->runAction(drain.get());
    else
        runAction(drain.get());
}

// Spoon and bottle slide out to the right but stay children of the layer, and the raw patties come
// in at the same time.
void BurgerFryBeafScene::_finishAddOil() {
    const Vec2 away(visibleSize.width, 0);
    if (oilSpoon) {
        oilSpoon->setTouchEnabled(false);
        oilSpoon->runAction(MoveBy::create(1.f, away));
    }
    if (oilBottle) oilBottle->runAction(MoveBy::create(1.f, away));
    _showBeaf();
    if (RefPtr<ParticleSystem> sizzle = ParticleSystem::create("particle/fry_oil.plist")) {
        sizzle->setPosition(_fryingSpot());
        contentLayer->addChild(sizzle.get());
    }
}

void BurgerFryBeafScene::_showBeaf() {
    AudioHelp::getInstance()->playEffect("vo_drag_dry_patty.mp3");
    const Vec2 shift(visibleSize.width, 0);
    if ((rightPlate = StepHelp::addSprite(contentLayer, localPath("plate.png"))))
        StepHelp::slideIn(rightPlate, {450, 770}, shift);
    for (int i = 0; i < kPatties; ++i) {
        RefPtr<DragNode> patty = _createDrageNode(localPath("beef_patty.png"), true);
        if (!patty) continue;
        // Tag and z order are the same number, so a patty that is sent back can pass its tag to
        // back().
        patty->setTag(i);
        patty->setName("beaf");
        contentLayer->addChild(patty.get(), i);
        DragNode* p = patty.get();
        p->setTouchEnabled(false);
        // The patties overlap in a row going left, the first at x 520 and the second at 520 - 45 =
        // 475, each drawn over the one before. As with the spoon, home and touch are set when the
        // slide ends.
        StepHelp::slideIn(p, {520.f - 45.f * static_cast<float>(i), 770}, shift, [p] {
            p->setOrgPositionDefault();
            p->setTouchEnabled(true);
        });
        rawPatties.push_back(p);
    }
}

// Only raw patties react to being let go; they are told apart by name. A patty goes home when it
// misses the pan or when another one is still on its way from pan to plate.
void BurgerFryBeafScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (prop->getName() != "beaf") return;
    if (fryingPatty || !pan || !pan->getBoundingBox().containsPoint(prop->getPosition())) {
        prop->back(prop->getTag(), nullptr);
        return;
    }
    _putIntoPan(prop);
}

// Swaps the dragged patty for a separate picture that can be animated, and starts its first side.
// The drag node itself stays in the layer, hidden, and fryingPatty points to it to keep the pan
// taken.
void BurgerFryBeafScene::_putIntoPan(DragNode* patty) {
    patty->setTouchEnabled(false);
    fryingPatty = patty;
    // Must come before _hideBeafPlate, which slides away everything left in rawPatties.
    rawPatties.erase(std::remove(rawPatties.begin(), rawPatties.end(), patty), rawPatties.end());
    if (pattyInPan) pattyInPan->removeFromParent();
    // asset-series: content/make/burger/4/beef_patty%d.png 0-6
    if ((pattyInPan = StepHelp::addSprite(contentLayer, localPath("beef_patty0.png"))))
        pattyInPan->setPosition(_fryingSpot());
    patty->setVisible(false);
    patty->setPosition(_fryingSpot());
    patty->setOrgPositionDefault();
    _jiggle();
    flipCount = 0;
    _hideBeafPlate();
    AudioHelp::getInstance()->playEffect("vo_notburn.mp3");
    _doFry();
}

// The two steps of one unit cancel out, so the patty trembles every 0.2 s without drifting from
// its spot.
void BurgerFryBeafScene::_jiggle() {
    if (pattyInPan)
        pattyInPan->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(0.1f, {1, 1}), MoveBy::create(0.1f, {-1, -1})).get())
                .get());
}

// Clears the raw patties and their plate to the right while one is frying. _showBeafPlate moves
// them back by the same visible width, so the home positions taken earlier stay right; the two
// distances must be kept equal.
void BurgerFryBeafScene::_hideBeafPlate() {
    const Vec2 away(visibleSize.width, 0);
    for (DragNode* patty : rawPatties) {
        patty->setTouchEnabled(false);
        patty->runAction(MoveBy::create(1.f, away));
    }
    if (rightPlate) rightPlate->runAction(MoveBy::create(1.f, away));
}

void BurgerFryBeafScene::_showBeafPlate() {
    // After the last patty the empty plate stays off the screen.
    if (rawPatties.empty()) return;
    const Vec2 back(-visibleSize.width, 0);
    for (DragNode* patty : rawPatties)
        patty->runAction(
            Sequence::create(MoveBy::create(1.f, back), CallFunc::create([patty] { patty->setTouchEnabled(true); })));
    if (rightPlate) rightPlate->runAction(MoveBy::create(1.f, back));
}

// Fries one side, and is called twice for a patty: by _putIntoPan with flipCount 0 and after the
// flip with flipCount 1. The first run ends by asking for a tilt, the second by bringing the
// shovel.
void BurgerFryBeafScene::_doFry() {
    AudioHelp::getInstance()->playFryEffect();
    if (!pattyInPan) return;
    FiniteTimeActionList steps;
    // Seven pictures, 0 to 6, at 2 s each take 14 s, and the plain delay keeps the same time if
    // the animation cannot be made.
    if (RefPtr<Animate> side = AnimationHelp::createAnimate(localPath("beef_patty"), 0, 6, false, true, 2.f, 1))
        steps.push_back(side);
    else
        steps.push_back(DelayTime::create(14.f));
    steps.push_back(CallFunc::create([this] {
        if (flipCount > 0) {
            _finishFry();
            return;
        }
        if (guideLayer) guideLayer->showGuideShake(pattyInPan->getPosition() + Vec2(0, 100), 0);
        // Switched on only now, so tilting the device while the side is still frying does nothing.
        setAccelerometer(true);
    }));
    pattyInPan->runAction(Sequence::create(std::move(steps)));
}

void BurgerFryBeafScene::onAccelerationCallback(Acceleration* sample, Event*) {
    if (!sample || !isFlipTilt(sample->x, sample->y) || !pattyInPan) return;
    // Off at the first sample that passes, so one tilt makes one flip instead of one for every
    // sample while the device is held tilted.
    setAccelerometer(false);
    ELOGI(kTag, "====x,y,z %f,%f,%f", sample->x, sample->y, sample->z);
    if (guideLayer) guideLayer->removeGuide();
    ++flipCount;
    // Ends the trembling, which would otherwise run on beneath the jump; _jiggle starts it again
    // after landing.
    pattyInPan->stopAllActions();
    // The picture is changed after the first 90 degrees, when the patty is edge-on and the swap
    // does not show. The two half turns of 0.5 s fill the 1 s jump exactly.
    auto turn = Sequence::create(RotateBy::create(0.5f, Vec3(90, 0, 0)), CallFunc::create([this] {
                                     if (flipCount <= 1) pattyInPan->setTexture(localPath("beef_patty0.png"));
                                 }),
                                 RotateBy::create(0.5f, Vec3(90, 0, 0)));
    pattyInPan->runAction(
        Sequence::create(Spawn::create(JumpBy::create(1.f, Vec2::ZERO, 100, 1), turn), CallFunc::create([this] {
                             // The trembling may have been stopped halfway through a step, so the
                             // patty is put exactly on its spot before it starts again.
                             pattyInPan->setPosition(_fryingSpot());
                             _jiggle();
                             if (flipCount >= 2)
                                 _finishFry();
                             else
                                 _doFry();
                         })));
}

// The count goes back to 0 for the next patty, and the shovel is the only way on from here.
void BurgerFryBeafScene::_finishFry() {
    flipCount = 0;
    _showShovel();
}

// A new shovel is made for every patty, so its dragState starts afresh. Like the other tools it
// can be dragged only after sliding in.
void BurgerFryBeafScene::_showShovel() {
    RefPtr<DragNode> tool = _createDrageNode(localPath("shovel.png"), true);
    if (!tool) return;
    contentLayer->addChild(tool.get(), 20);
    shovel = tool.get();
    shovel->setActionPoint({82, 82});
    shovel->setName("shovel");
    shovel->setTouchEnabled(false);
    DragNode* s = shovel;
    StepHelp::slideIn(s, {500, 350}, {visibleSize.width, 0}, [s] {
        s->setOrgPositionDefault();
        s->setTouchEnabled(true);
    });
}

void BurgerFryBeafScene::_showPlateLeft() {
    if ((leftPlate = StepHelp::addSprite(contentLayer, localPath("plate.png"))))
        StepHelp::slideIn(leftPlate, {190, 770}, {-visibleSize.width, 0});
}

void BurgerFryBeafScene::_removeShovel() {
    if (!shovel) return;
    shovel->setTouchEnabled(false);
    shovel->runAction(Sequence::create(MoveBy::create(1.f, {visibleSize.width, 0}), RemoveSelf::create()));
    // The next patty gets a new shovel; this one is gone after its slide.
    shovel = nullptr;
}

// The 2 s wait leaves the finished step on the screen for a moment before the scene is replaced.
void BurgerFryBeafScene::_finishAll() {
    StepHelp::playStepDone(this);
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { _openDecorateStep(); })));
}

void BurgerFryBeafScene::_openDecorateStep() { SceneManager::replaceTheScene<BurgerDecorateScene>(true, -1); }

// A tap on a spoon, patty or shovel has no effect in this step; they respond to dragging.
void BurgerFryBeafScene::dragNodeClicked(DragNode*, const Vec2&) {}

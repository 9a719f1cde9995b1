/*
 * Runs the frying step as a chain of timed actions and drag callbacks. The thermometer shows the
 * oil heating, then basket and plate slide in; a plate dropped on the oil pours its fries into the
 * basket as physics bodies. Lowering the basket starts a hidden progress bar whose stages recolour
 * the fries and open and close the time for lifting them. A lift in time leads on to the
 * decorating scene, while the last stage clears the fries and brings a new plate. The basket's
 * dragState decides what its next release means: 0 lowers it, 1 lifts it.
 */
#include "fries/FriesFryPotatoScene.h"

#include <algorithm>

#include "Unit/GuideLayer.h"
#include "Unit/PolygonHelp.h"
#include "Unit/ProgressBarNew.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "fries/FriesDecorateScene.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::RefPtr;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kTag = "FriesFryPotatoScene";
constexpr int kFood = 4;
constexpr int kRowOil = 1;
constexpr int kRowSalt = 2;
// The fill width to which the zone limits 70 and 104 belong; it also stands in when the bar has no
// fill sprite.
constexpr float kDesignFill = 180;
// The burnt zone must leave stage 8 at least a second after stage 7: (W - burnt) / 2 of the
// fill at W × 0.0006 a frame.
constexpr float kMinFill = 120;
const Vec2 kOil(320, 335);
// Design coordinates, adapted to the visible screen before use. The retry place is 50 lower than
// the first one.
const Vec2 kBasket(320, 256);
const Vec2 kBasketRetry(320, 206);

// Never negative, so a remainder taken from it is not negative either.
int randomNumber() { return engine::Random::shared().nextInt(0, 0x7fffffff); }

std::string number(int n) { return std::to_string(n); }

// The layer's own physics scene, also while a transition still holds that scene.
engine::PhysicsWorld* worldOf(const engine::Node* layer) {
    // scene() adds the layer directly to the physics scene, so the parent is enough here; under
    // any other parent the lookup by node decides.
    if (auto* scene = dynamic_cast<engine::PhysicsScene*>(layer->getParent())) return scene->getPhysicsWorld();
    return engine::PhysicsWorld::forNode(layer);
}

} // namespace

// Limits on the progress fill for ready and burnt. From a width of 120 upwards they stay at 70 and
// 104; below that they shrink in proportion, so a fill of 90 gives a factor of 0.5 and the limits
// 35 and 52.
FriesFryPotatoScene::TimerZones FriesFryPotatoScene::timerZones(float fillWidth) {
    if (fillWidth >= kMinFill) return {70, 104};
    const float k = fillWidth / kDesignFill;
    return {70 * k, 104 * k};
}

RefPtr<engine::Scene> FriesFryPotatoScene::scene() {
    RefPtr<engine::PhysicsScene> scene = engine::PhysicsScene::create();
    if (RefPtr<FriesFryPotatoScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<FriesFryPotatoScene> FriesFryPotatoScene::create() {
    RefPtr<FriesFryPotatoScene> scene(new FriesFryPotatoScene());
    if (!scene->init()) return nullptr;
    return scene;
}

FriesFryPotatoScene::~FriesFryPotatoScene() = default;

void FriesFryPotatoScene::_initData() { setExPath("content/make/fries/2/"); }

bool FriesFryPotatoScene::init() {
    if (!ExtensionScene::init()) return false;
    // Has to come before the first localPath() below, which looks in the folder set here.
    _initData();
    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/bg.jpg"))) {
        bg->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToBGLayer(bg);
        background = bg.get();
    }
    if (RefPtr<Sprite> worktop = Sprite::create(localRootPath("bg/bg_make1.png"))) {
        KDVisibleRect::setPositionAdapted(worktop, 320, 500);
        addChildToBGLayer(worktop);
    }
    RefPtr<Sprite> pan = Sprite::create(localPath("oil.png"));
    // An empty sprite takes the place of a picture that fails to load, because the bubbles, the
    // pouring, the salting and the retry place themselves by the pan without testing it.
    if (!pan) pan = Sprite::create();
    addChildToContentLayer(pan);
    KDVisibleRect::setPositionAdapted(pan, kOil);
    oil = pan.get();
    if (RefPtr<engine::ParticleSystem> bubbles = engine::ParticleSystem::create("particle/fry_oil.plist")) {
        bubbles->setPosVar(Vec2(160, 70));
        bubbles->setPosition(oil->getPosition());
        addChildToContentLayer(bubbles);
    }
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    // Measured from init, the thermometer starts at 0.5 s, the second voice follows at 2.5 s, and
    // basket and plate come at 17.5 s, just as the thermometer begins to leave.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, audio] {
                                   audio->playEffect("vo_fry_fries0.mp3");
                                   _showThermomter();
                               }),
                               DelayTime::create(2.0f),
                               CallFunc::create([audio] { audio->playEffect("vo_fry_fries1.mp3"); }),
                               DelayTime::create(15.0f), CallFunc::create([this] {
                                   showBasket();
                                   _showPotatoPlate();
                               }))
                  .get());
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

void FriesFryPotatoScene::onEnter() {
    ExtensionScene::onEnter();
    if (engine::PhysicsWorld* world = worldOf(this)) world->setGravity(Vec2(0, -980));
    // The world keeps its own stepping for these two seconds. No fry has a body yet, since the
    // plate comes much later.
    scheduleOnce([this](float dt) { updateStart(dt); }, 2.0f, "updateStart");
}

void FriesFryPotatoScene::updateStart(float) {
    // Automatic stepping goes off before update() takes over; with both running the world would
    // advance twice a frame.
    if (engine::PhysicsWorld* world = worldOf(this)) world->setAutoStep(false);
    scheduleUpdate();
}

void FriesFryPotatoScene::update(float) {
    engine::PhysicsWorld* world = worldOf(this);
    // Without a world there is nothing to step, and the frame is skipped.
    if (!world) return;
    // Fixed steps: the fall looks the same at any frame rate.
    for (int i = 0; i < kStepsPerFrame; ++i) {
        ELOGD(kTag, "=======i %d", i);
        world->step(kStep);
    }
}

// Slides the thermometer in from the right, dips it, counts up and takes it out again. If its
// picture fails to load, the oil is not entered in the menu either, since that happens in the same
// callback.
void FriesFryPotatoScene::_showThermomter() {
    RefPtr<Sprite> thermometer = Sprite::create(localPath("thermometer_1.png"));
    if (!thermometer) return;
    addChildToContentLayer(thermometer);
    KDVisibleRect::setPositionAdapted(thermometer, visibleSize.width + 360, 520);
    Sprite* t = thermometer.get();
    auto count = CallFunc::create([this, t] {
        t->setTexture(localPath("thermometer_2.png"));
        RefPtr<engine::Label> label = engine::Label::createWithTTF("0", "fonts/Chewy.ttf", 30);
        if (label) {
            label->setTextColor(engine::Color4B(0, 0, 0, 255));
            label->setRotation(-68);
            // The tag doubles as the counter: each tick reads it, shows the next number and stores
            // it back.
            label->setTag(0);
            label->setPosition(85, 287);
            t->addChild(label);
            engine::Label* l = label.get();
            // 370 ticks of 0.03 s take about 11.1 s, which fits into the 13 s the thermometer
            // stays dipped. Changing the one means checking the other.
            label->runAction(engine::Repeat::create(Sequence::create(DelayTime::create(0.03f), CallFunc::create([l] {
                                                                         l->setString(number(l->getTag() + 1));
                                                                         l->setTag(l->getTag() + 1);
                                                                     }))
                                                        .get(),
                                                    370)
                                 .get());
        }
        MenuLayer::addIngredient(kFood, kRowOil, true);
        MenuLayer::showAddIngredientAnimation(uiLayout->getButton(GameUILayoutLayer::kTagMenu));
    });
    // The count starts 0.5 + 1.0 + 0.5 = 2.0 s into this sequence. The hold, the hop and a last
    // pause bring the departure to 17.0 s.
    t->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)),
                                  engine::JumpBy::create(0.5f, Vec2(0, -134), 20, 1), count, DelayTime::create(13.0f),
                                  engine::JumpBy::create(1.0f, Vec2(0, 0), 50, 2), DelayTime::create(1.0f),
                                  MoveBy::create(1.0f, Vec2(visibleSize.width, 0)))
                     .get());
}

// The basket is two separate nodes, a back sprite and a draggable front, so that fries can be
// drawn between them. Touch stays off until a plate has been poured.
void FriesFryPotatoScene::showBasket() {
    RefPtr<Sprite> back = Sprite::create(localPath("colander_down1.png"));
    if (!back) back = Sprite::create();
    addChildToContentLayer(back);
    KDVisibleRect::setPositionAdapted(back, visibleSize.width + kBasket.x, kBasket.y);
    basketBack = back.get();
    RefPtr<DragNode> front = _createDrageNode(localPath("colander_on3.png"), true);
    if (!front) return;
    addChildToContentLayer(front);
    // Above the back sprite. The fries later become children of this front with a negative order,
    // which puts them behind its picture but still in front of the back.
    front->setLocalZOrder(10);
    front->setPosition(basketBack->getPosition());
    front->setTouchEnabled(false);
    front->setOrgPositionDefault();
    front->dragState = 0;
    front->setName("colander");
    basket = front.get();
    basketBack->runAction(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)).get());
    // The home position is taken again on arrival, because the first one was off the screen.
    // Lowering and lifting both measure from it.
    basket->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)),
                                       CallFunc::create([this] { basket->setOrgPositionDefault(); }))
                          .get());
}

// asset-series: content/make/fries/2/fry/%d_%d.png 1-4 1-6,8,9
// asset-ignore: _1.png
void FriesFryPotatoScene::_showPotatoPlate() {
    // Called for the first batch and again after each burnt one, so it makes a new plate every
    // time and expects the fries list to be empty.
    RefPtr<DragNode> dish = _createDrageNode(localRootPath("1/plate.png"), true);
    if (!dish) return;
    addChildToContentLayer(dish);
    dish->setName("plate");
    KDVisibleRect::setPositionAdapted(dish, visibleSize.width + 500, 625);
    plate = dish.get();
    for (int i = 0; i < kFryCount; ++i) {
        RefPtr<Sprite> fry = Sprite::create(localPath("fry/" + number(i % 4 + 1) + "_1.png"));
        if (!fry) continue;
        // Ten fries to a row, 20 apart, with each further row shifted by 3; i / 10 is an integer
        // division. Fry 13 stands at 3 − 100 + 60 = −37.
        fry->setPosition(3.f * (i / 10) - 100.f + 20.f * (i % 10), 0);
        // One of four tilts: −10, −5, 0 or 5 degrees.
        fry->setRotation(5.f * static_cast<float>(randomNumber() % 4) - 10.f);
        // The tag sets both the fry's turn in the pouring and its shape in showDoneness().
        fry->setTag(i);
        plate->addChild(fry, 0);
        fries.push_back(fry.get());
    }
    plate->setTouchEnabled(false);
    // Home position and touch wait for the end of the slide, so a plate cannot be picked up while
    // it is moving.
    plate->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), CallFunc::create([this] {
                                          plate->setOrgPositionDefault();
                                          if (basket)
                                              guideLayer->showGuideMove(plate->getPosition(), basket->getPosition(), 0);
                                          plate->setTouchEnabled(true);
                                      }))
                         .get());
}

void FriesFryPotatoScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(10);
    if (prop != basket) return;
    // State 0 is the empty-handed start of a lowering, so only the front's picture changes. In the
    // other state the back is still in its sunken picture and has to change too.
    if (prop->dragState == 0) {
        if (RefPtr<Sprite> held = Sprite::create(localPath("colander_on1.png"))) prop->setDragSprite(held.get());
        return;
    }
    basketBack->setTexture(localPath("colander_down1.png"));
    if (RefPtr<Sprite> held = Sprite::create(localPath("colander_on1.png"))) prop->setDragSprite(held.get());
    // From here on the fries stop changing: a lift started in time always succeeds.
    if (progressBar) progressBar->pauseProgress();
}

void FriesFryPotatoScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    // Front and back are siblings in the content layer, so the position can be copied as it is;
    // without this the basket would come apart during a drag.
    if (prop == basket && basketBack) basketBack->setPosition(basket->getPosition());
}

// Any overlap of the prop's picture with the pan counts, not only a full cover. Just the origins
// are converted to world space while the sizes are taken over, so the result relies on the parents
// being neither scaled nor rotated.
bool FriesFryPotatoScene::onOil(DragNode* prop) const {
    Sprite* picture = prop->getDragSprite();
    if (!picture || !oil) return false;
    engine::Rect box = picture->getBoundingBox();
    box.origin = prop->convertToWorldSpace(box.origin);
    engine::Rect pan = oil->getBoundingBox();
    pan.origin = oil->getParent()->convertToWorldSpace(pan.origin);
    return box.intersectsRect(pan);
}

// Plate and salt act only when dropped on the oil. The basket acts wherever it is let go, because
// both of its outcomes place it by its home position.
void FriesFryPotatoScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (prop == plate) {
        if (onOil(prop)) pourPlate();
    } else if (prop == salt) {
        if (onOil(prop)) putSalt();
    } else if (prop == basket) {
        if (prop->dragState == 0) {
            // Touch stays off during the frying until stage 5 hands the basket back for the lift.
            prop->setTouchEnabled(false);
            prop->dragState = 1;
            // Sunk means 20 below home; the back is put at the same place so that the halves stay
            // together.
            prop->setPosition(prop->getOrgPosition() + Vec2(0, -20));
            basketBack->setPosition(prop->getPosition());
            basketBack->setTexture(localPath("colander_down2.png"));
            if (RefPtr<Sprite> sunk = Sprite::create(localPath("colander_on2.png"))) prop->setDragSprite(sunk.get());
            _doFry();
        } else {
            prop->setTouchEnabled(false);
            prop->setPosition(prop->getOrgPosition());
            basketBack->setPosition(prop->getPosition());
            basketBack->setTexture(localPath("colander_down1.png"));
            if (RefPtr<Sprite> idle = Sprite::create(localPath("colander_on3.png"))) prop->setDragSprite(idle.get());
            _finish();
        }
    }
    // Comes last for every prop. The guides that belong to the next step are shown by later
    // callbacks, so they are not removed here.
    guideLayer->removeGuide();
}

void FriesFryPotatoScene::dragNodeClicked(DragNode*, const Vec2&) {}

void FriesFryPotatoScene::pourPlate() {
    plate->setTouchEnabled(false);
    plate->setPosition(oil->getPosition() + Vec2(0, 300));
    RefPtr<engine::PhysicsBody> body = engine::PhysicsBody::create();
    // The basket's body is not dynamic: it holds the falling fries without falling itself.
    body->setDynamic(false);
    const engine::Size size = basketBack->getContentSize();
    SingleTon<PolygonHelp>::getInstance()->addShapesWithFile("colander", body.get(), -size.width / 2, -size.height / 2);
    if (engine::PhysicsShape* first = body->getFirstShape()) first->setMaterial(engine::PhysicsMaterial(0.8f, 0, 0.8f));
    body->attachTo(basketBack);
    // Tilting ends at 0.7 s and the basket opens for touch at 0.2 + 0.5 + 4.0 + 1.0 = 5.7 s. The 4
    // s pause has to outlast the last fry's delay in _pourPotato(), or the basket could be lowered
    // while fries are still dropping.
    plate->runAction(
        Sequence::create(
            DelayTime::create(0.2f), engine::RotateBy::create(0.5f, -50), CallFunc::create([this] {
                // Touch begin had raised the plate to the basket front's order; back at 0 it lies
                // behind the front while it pours.
                plate->setLocalZOrder(0);
                _pourPotato();
            }),
            DelayTime::create(4.0f), MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), CallFunc::create([this] {
                basket->setTouchEnabled(true);
                guideLayer->showGuideMove(basketBack->getPosition(), basketBack->getPosition() - Vec2(0, 100), 0);
            }))
            .get());
}

// Moves the fries from the plate to the basket at once, but gives them their bodies one after
// another. Until its turn a fry hangs where it was on the screen; fry 0 drops after 0.1 s, fry 12
// after 1.3 s.
void FriesFryPotatoScene::_pourPotato() {
    for (Sprite* fry : fries) {
        const float delay = 0.1f * static_cast<float>(fry->getTag()) + 0.1f;
        runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([fry] {
                                       fry->runAction(engine::RotateTo::create(0.5f, 0).get());
                                       const engine::Size size = fry->getContentSize();
                                       // The body is much smaller than the picture, half its width
                                       // and 0.3 of its height, so the fries can overlap in the
                                       // pile. A 40 × 200 picture gets a 20 × 60 box.
                                       RefPtr<engine::PhysicsBody> body = engine::PhysicsBody::createBox(
                                           engine::Size(size.width / 2, size.height * 0.3f),
                                           engine::PhysicsMaterial(1, 0.1f, 100.8f));
                                       if (body) body->attachTo(fry);
                                   }))
                      .get());
        // Into the basket, behind its front, where it was on the screen.
        RefPtr<Sprite> keep(fry);
        // World position and rotation are read while the fry still hangs on the plate; after the
        // removal there is no parent to convert from. The local reference keeps the fry alive
        // between the two parents.
        const Vec2 world = fry->getParent()->convertToWorldSpace(fry->getPosition());
        // The plate's tilt counts too, since the fry leaves the plate's rotation behind: a fry at
        // −10 on a plate at −50 becomes −60.
        const float rotation = fry->getRotation() + plate->getRotation();
        fry->removeFromParentAndCleanup(false);
        fry->setPosition(basket->convertToNodeSpace(world));
        fry->setRotation(rotation);
        basket->addChild(fry, -1);
    }
}

void FriesFryPotatoScene::_doFry() {
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    // The sound loops until either _finish() or retry() stops it.
    audio->playLoopEffect("fry.mp3");
    audio->playEffect("vo_fry_fries2.mp3");
    runAction(
        Sequence::create(DelayTime::create(3.0f), CallFunc::create([audio] { audio->playEffect("vo_fry_fries4.mp3"); }))
            .get());
    // Each jiggle goes one unit out and the same one back in 0.2 s, so the pair itself adds no
    // drift however long the frying lasts.
    for (Sprite* fry : fries)
        fry->runAction(engine::RepeatForever::create(
                           Sequence::create(MoveBy::create(0.1f, Vec2(1, 1)), MoveBy::create(0.1f, Vec2(-1, -1))).get())
                           .get());
    RefPtr<ProgressBarNew> bar =
        ProgressBarNew::create("content/common/progress/progress.png", "content/common/progress/progress_bar.png",
                               "content/common/progress/p_mask.png", 1);
    if (bar) {
        const float width = bar->getFill() ? bar->getFill()->getContentSize().width : kDesignFill;
        const TimerZones zones = timerZones(width);
        bar->setFlag(zones.ready, zones.burnt, 5, 2, 2);
        bar->setColorSegment(engine::Color3B{255, 180, 0}, engine::Color3B{50, 228, 71}, engine::Color3B{228, 71, 50});
        bar->onStageCallback = [this](ProgressBarNew* b, int stage) { _onProgressCallback(b, stage); };
        addChildToContentLayer(bar);
        // The bar serves as a clock only. The player judges the time by the colour of the fries,
        // the guide and the sounds.
        bar->setVisible(false);
        bar->beginProgress(50);
        progressBar = bar.get();
    }
    // Salt comes with every batch but is optional: neither the lift nor _finish() asks for it.
    _showSalt();
}

// asset-series: content/make/fries/2/fry/%d_%d.png 1-4 2-6,8,9
void FriesFryPotatoScene::showDoneness(int doneness) {
    // The first number of the picture is the fry's shape, the second its doneness: tag 6 at
    // doneness 8 gives fry/3_8.png.
    for (Sprite* fry : fries)
        fry->setTexture(localPath("fry/" + number(fry->getTag() % 4 + 1) + "_" + number(doneness) + ".png"));
}

// Turns the bar's stages into pictures and permissions. The picture number is one above the stage,
// from stage 1 with picture 2 to stage 8 with picture 9. Stage 6 changes nothing, so the ready
// look stays until stage 7.
void FriesFryPotatoScene::_onProgressCallback(ProgressBarNew* bar, int stage) {
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    switch (stage) {
    case 1:
    case 2:
    case 3:
    case 4:
        showDoneness(stage + 1);
        break;
    // The time for lifting opens here: the basket takes touches again, and state 1 makes its next
    // release a lift.
    case 5:
        showDoneness(6);
        basket->dragState = 1;
        basket->setTouchEnabled(true);
        guideLayer->showGuideMove(basketBack->getPosition() - Vec2(0, 100), basketBack->getPosition(), 0);
        audio->playEffect("fry_ok.mp3");
        break;
    // The time for lifting closes. With touch off the basket stays in the oil, and the way on
    // leads through stage 9 and retry().
    case 7:
        showDoneness(8);
        basket->dragState = 1;
        basket->setTouchEnabled(false);
        guideLayer->removeGuide();
        // The stop is scheduled only if the sound was actually started.
        if (audio->playFryBurnedEffect())
            runAction(
                Sequence::create(DelayTime::create(4.0f), CallFunc::create([audio] { audio->stopFryBurnedEffect(); }))
                    .get());
        saltLeaves();
        break;
    case 8:
        showDoneness(9);
        // Normally the salt has already gone at stage 7, and the null test in saltLeaves() makes
        // this second call do nothing.
        saltLeaves();
        break;
    case 9:
        // The bar takes itself away after this call.
        if (bar == progressBar) progressBar = nullptr;
        retry();
        break;
    default:
        break;
    }
}

void FriesFryPotatoScene::saltLeaves() {
    if (!salt) return;
    DragNode* leaving = salt;
    // Gone from the scene's view at once, so a second leave or the salting's own end does nothing.
    salt = nullptr;
    // Also breaks off a salting in progress. If its menu entry has not been made by then, this
    // batch gets none.
    leaving->stopAllActions();
    leaving->setTouchEnabled(false);
    leaving->runAction(
        Sequence::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), engine::RemoveSelf::create()).get());
}

// Sends a burnt batch away and returns to the state before a pour. Basket state 0 with touch off
// means that only the next pourPlate() opens the basket again.
void FriesFryPotatoScene::retry() {
    basketBack->setPosition(KDVisibleRect::getPositionAdapted(kBasketRetry));
    basket->setPosition(basketBack->getPosition());
    basket->dragState = 0;
    basket->setTouchEnabled(false);
    if (RefPtr<Sprite> idle = Sprite::create(localPath("colander_on3.png"))) basket->setDragSprite(idle.get());
    // The fade takes 0.5 s and the removal follows at 1.0 s, so the fries are out of sight before
    // they are taken out.
    for (Sprite* fry : fries)
        fry->runAction(engine::FadeOut::create(0.5f).get());
    if (RefPtr<engine::ParticleSystem> smoke = engine::ParticleSystem::create("particle/smoke2.plist")) {
        smoke->setPosition(oil->getPosition());
        smoke->setAutoRemoveOnFinish(true);
        contentLayer->addChild(smoke, 9);
    }
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                   if (RefPtr<engine::ParticleSystem> smoke =
                                           engine::ParticleSystem::create("particle/smoke.plist")) {
                                       smoke->setPosition(oil->getPosition() - Vec2(0, 30));
                                       smoke->setAutoRemoveOnFinish(true);
                                       contentLayer->addChild(smoke, 9);
                                   }
                                   for (Sprite* fry : fries)
                                       fry->removeFromParent();
                                   // Has to happen before the new plate, which appends to this
                                   // list; the old pointers would otherwise stay in it after their
                                   // sprites were removed.
                                   fries.clear();
                                   _showPotatoPlate();
                                   SingleTon<AudioHelp>::getInstance()->stopLoopEffect();
                               }))
                  .get());
}

void FriesFryPotatoScene::_showSalt() {
    RefPtr<DragNode> shaker = _createDrageNode(localRootPath("0/salt.png"), true);
    if (!shaker) return;
    addChildToContentLayer(shaker);
    shaker->setName("salt");
    KDVisibleRect::setPositionAdapted(shaker, visibleSize.width + 500, 660);
    // The point on the shaker from which putSalt() lets the grains fall.
    shaker->setActionPoint(Vec2(63, 178));
    shaker->setTouchEnabled(false);
    salt = shaker.get();
    DragNode* s = salt;
    // The callback holds its own pointer because the member can be cleared meanwhile. saltLeaves()
    // stops this sequence first, so a departing shaker is not made touchable again.
    s->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), CallFunc::create([this, s] {
                                      s->setOrgPositionDefault();
                                      if (basket) guideLayer->showGuideMove(s->getPosition(), basket->getPosition(), 0);
                                      s->setTouchEnabled(true);
                                  }))
                     .get());
}

// Tilts the shaker, lets the grains run for two seconds, enters the salt in the menu and moves the
// shaker off, 3.5 s in all. Touch goes off first so that one shaker salts once.
void FriesFryPotatoScene::putSalt() {
    DragNode* s = salt;
    s->setTouchEnabled(false);
    s->setPosition(oil->getPosition() + Vec2(100, 200));
    s->runAction(Sequence::create(
                     engine::RotateBy::create(0.5f, -60), CallFunc::create([this, s] {
                         RefPtr<engine::ParticleSystem> grains = engine::ParticleSystem::create("particle/salt.plist");
                         if (!grains) return;
                         grains->setScaleX(-1);
                         grains->setAutoRemoveOnFinish(true);
                         // Worked out after the tilt, so the grains start where the turned
                         // shaker's opening now is.
                         grains->setPosition(contentLayer->convertToNodeSpace(s->getWorldSpaceActionPoint()));
                         contentLayer->addChild(grains, 10);
                     }),
                     DelayTime::create(2.0f), CallFunc::create([this] {
                         MenuLayer::addIngredient(kFood, kRowSalt, true);
                         MenuLayer::showAddIngredientAnimation(uiLayout->getButton(GameUILayoutLayer::kTagMenu));
                     }),
                     MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), CallFunc::create([this, s] {
                         // Cleared before the node removes itself, so that a later saltLeaves()
                         // does not reach for a shaker that is gone. The comparison leaves a
                         // different shaker untouched.
                         if (salt == s) salt = nullptr;
                     }),
                     engine::RemoveSelf::create())
                     .get());
}

// Ends a successful lift. The bar was paused when the basket was grabbed and is not resumed here,
// so no further stage burns the fries during the two seconds before the scene changes.
void FriesFryPotatoScene::_finish() {
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    audio->stopLoopEffect();
    // Stops the endless jiggle, so the fries lie still in the raised basket.
    for (Sprite* fry : fries)
        fry->stopAllActions();
    audio->playEffect("done.mp3");
    audio->_playEffectNiceWork();
    if (RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create("particle/finish.plist")) {
        burst->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        burst->setAutoRemoveOnFinish(true);
        uiLayer->addChild(burst, 10);
    }
    runAction(Sequence::create(DelayTime::create(2.0f),
                               CallFunc::create([] { SceneManager::replaceTheScene<FriesDecorateScene>(true, -1); }))
                  .get());
}

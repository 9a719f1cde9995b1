/*
 * Runs the onion-frying step as a chain in which each finished action brings in the next prop: two
 * spoons of oil, the onion plate, the spatula, sugar, garlic, and two scoops onto a serving plate
 * before the next scene loads. Drag callbacks pick the prop by its name and, for the spoons and
 * the spatula, by its dragState. Stirring raises stirCount, which drives the piece pictures, the
 * arrival of the sugar and the scooping. The pieces live under onionNode, and a scheduled tick
 * keeps those with a physics body inside the pan.
 */
#include "hotdog/HotdogSauteOnionScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Unit/GuideLayer.h"
#include "Unit/PolygonHelp.h"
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
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "hotdog/HotdogGreaseScene.h"
#include "hotdog/HotdogStepHelp.h"

using namespace engine;

namespace {

const char* const kTag = "HotdogSauteOnion";
// Piece pictures of cooking stages 1 to 4.
constexpr int kOnionStageFrames[4] = {5, 10, 10, 9};
// The pieces bounce at full strength (second value 1) and the pan adds no bounce of its own (0).
// keepPiecesInPan relies on this pairing: it limits the speed that these values would let build
// up.
constexpr PhysicsMaterial kPanMaterial(1.f, 0.f, 0.01f);
constexpr PhysicsMaterial kPieceMaterial(0.1f, 1.f, 0.f);
constexpr PhysicsMaterial kShovelMaterial(1.f, 0.5f, 1.f);

AudioHelp* audio() { return SingleTon<AudioHelp>::getInstance(); }

// Callers use the result without a null check, so a failed load has to end in an empty sprite
// instead of null.
RefPtr<Sprite> picture(const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) sprite = Sprite::create(); // a missing picture shows nothing
    return sprite;
}

// A named child picture of a prop, made once, shown full size at the prop's middle.
Sprite* loadChild(Node* prop, const std::string& name, const std::string& path) {
    // Looking the child up by name first lets a spoon that is filled twice, or a spatula that is
    // loaded twice, reuse one sprite instead of stacking copies.
    auto* child = dynamic_cast<Sprite*>(prop->getChildByName(name));
    if (!child) {
        RefPtr<Sprite> made = picture(path);
        made->setName(name);
        prop->addChild(made);
        child = made.get();
    }
    // The last pour leaves the child changed: the oil ends at scale 0.3, opacity 0 and shifted by
    // (-60, -20). Without this reset the second load would be invisible.
    child->setScale(1.f);
    child->setOpacity(255);
    child->setPosition(Vec2::ZERO);
    return child;
}

} // namespace

// The layer needs a PhysicsScene above it, because onEnter and the piece bodies use its world. If
// the layer fails to initialise, the caller still gets a scene, but an empty one.
RefPtr<Scene> HotdogSauteOnionScene::scene() {
    RefPtr<PhysicsScene> scene = PhysicsScene::create();
    if (RefPtr<HotdogSauteOnionScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

// Returns null when init fails; the RefPtr then releases the half-built layer.
RefPtr<HotdogSauteOnionScene> HotdogSauteOnionScene::create() {
    RefPtr<HotdogSauteOnionScene> layer(new HotdogSauteOnionScene());
    if (!layer->init()) return nullptr;
    return layer;
}

HotdogSauteOnionScene::~HotdogSauteOnionScene() = default;

// The world is looked up here and not in init, because scene() adds the layer to its PhysicsScene
// after init has finished. The pan is seen from above, so gravity would drag the pieces towards
// its lower edge.
void HotdogSauteOnionScene::onEnter() {
    ExtensionScene::onEnter();
    if (PhysicsWorld* world = PhysicsWorld::forNode(this)) world->setGravity(Vec2::ZERO);
}

// Sets the folder that localPath puts in front of its names, so "pan.png" becomes
// "content/make/hotdog/1/pan.png". It must run before the first picture is loaded that way.
void HotdogSauteOnionScene::_initData() { setExPath("content/make/hotdog/1/"); }

bool HotdogSauteOnionScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    RefPtr<Sprite> bg = picture(localRootPath("bg/bg_make3.jpg"));
    bg->setPosition(Vec2(visibleSize.width, visibleSize.height) * 0.5f);
    addChildToBGLayer(bg);
    background = bg;
    _showStove();
    // The pan and the oil arrive 2.5 seconds after init (0.5 + 2), behind the spoken line. Until
    // then pan, panOil and onionNode are not set.
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { audio()->playEffect("vo_hotdog_fry_onion.mp3"); }),
                               DelayTime::create(2.f), CallFunc::create([this] {
                                   _showPan();
                                   _showOil();
                               })));
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guide->setLocalZOrder(10);
        guideLayer = guide;
    }
    uiLayout->showNormalLayout(true);
    // The tick starts with the scene, well before _showPan creates onionNode, so keepPiecesInPan
    // has to accept a null node.
    schedule([this](float dt) { keepPiecesInPan(dt); }, "onions_in_pan");
    return true;
}

void HotdogSauteOnionScene::_showStove() {
    RefPtr<Sprite> s = picture("content/make/common/stove/stove.png");
    KDVisibleRect::setPosition(s.get(), 320, 300);
    addChildToContentLayer(s);
    stove = s;
    RefPtr<Sprite> f = picture("content/make/common/stove/stove_1.png");
    KDVisibleRect::setPosition(f.get(), 320, 300);
    addChildToContentLayer(f);
    stoveFlame = f;
    // asset-series: content/make/common/stove/stove_%d.png 1-2
    if (RefPtr<Animate> flicker =
            AnimationHelp::createAnimate("content/make/common/stove/stove_", 1, 2, true, true, 0.2f, 1))
        f->runAction(RepeatForever::create(flicker.get()));
}

// Builds the pan, the still invisible oil film and the empty parent of the onion pieces. It has to
// run before _showOil, since moveOilSpoon uses panOil without a check.
void HotdogSauteOnionScene::_showPan() {
    RefPtr<Sprite> p = picture(localPath("pan.png"));
    addChildToContentLayer(p);
    HotdogStepHelp::slideIn(p.get(), Vec2(200, 300), 1.f, -1.f);
    pan = p;
    RefPtr<Sprite> oil = picture(localPath("pan_oil.png"));
    KDVisibleRect::setPosition(oil.get(), 300, 320);
    oil->setOpacity(0);
    addChildToContentLayer(oil);
    panOil = oil;
    // The node sits at the middle of the oil, so a piece's position is also its offset from the
    // pan's centre; keepPiecesInPan measures its reach from that. At order 5 the pieces lie below
    // the sugar and garlic layers (6) and the spatula (10).
    RefPtr<Node> node = Node::create();
    node->setPosition(oil->getPosition());
    addChildToContentLayer(node);
    node->setLocalZOrder(5);
    onionNode = node;
}

void HotdogSauteOnionScene::_showOil() {
    audio()->playEffect("vo_add_hotdog_oil.mp3");
    RefPtr<Sprite> bottle = picture(localPath("oil.png"));
    addChildToContentLayer(bottle);
    HotdogStepHelp::slideIn(bottle.get(), Vec2(240, 790));
    oilBottle = bottle;
    RefPtr<DragNode> spoon = _createDrageNode(localPath("oil_spoon.png"), true);
    if (!spoon) return;
    spoon->setName("oil_spoon");
    spoon->setTouchEnabled(false);
    // The spoon may move from 90 above the bottom edge to 10 below the top: on a screen 960 high
    // the area is 860 tall and ends at 950.
    spoon->setLimitRect(Rect(0, 90, visibleSize.width, visibleSize.height - 100));
    addChildToContentLayer(spoon);
    HotdogStepHelp::slideIn(spoon.get(), Vec2(490, 770));
    oilSpoon = spoon;
}

// Lifts the held prop above the spatula and the particles, which use order 10, and swaps in its
// in-hand picture. The spoons change theirs only while empty (dragState 0); the plate and the
// garlic bowl do so on each touch.
void HotdogSauteOnionScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    const std::string& name = prop->getName();
    if (name == "oil_spoon" && prop->dragState == 0) {
        if (RefPtr<Sprite> s = Sprite::create(localPath("oil_poon1_1.png"))) prop->setDragSprite(s.get());
    } else if (name == "onion_plate") {
        prop->getDragSprite()->setTexture(localPath("plate_onions1.png"));
    } else if (name == "sugar_spoon" && prop->dragState == 0) {
        if (RefPtr<Sprite> s = Sprite::create(localPath("suger_spoon1.png"))) prop->setDragSprite(s.get());
    } else if (name == "garlic_bowl") {
        prop->getDragSprite()->setTexture(localPath("garlic1.png"));
    }
}

// The spoons and the spatula act while they are being dragged, without waiting for release. The
// plate and the garlic bowl are handled in dragNodeTouchEnded instead.
void HotdogSauteOnionScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    const std::string& name = prop->getName();
    if (name == "oil_spoon")
        moveOilSpoon(prop);
    else if (name == "sugar_spoon")
        moveSugarSpoon(prop);
    else if (name == "shovel")
        stir(prop, point);
}

// Called on each move of the oil spoon. With dragState 0 it waits for the bottle and takes a load;
// with dragState 1 it waits for the stove and pours. Two rounds are needed: the first pour sends
// the spoon back empty, the second ends the oil step.
void HotdogSauteOnionScene::moveOilSpoon(DragNode* spoon) {
    if (spoon->dragState == 0 && oilBottle && oilBottle->getBoundingBox().containsPoint(spoon->getPosition())) {
        spoon->dragState = 1;
        // The spoon snaps to the bottle and ignores touches for 0.3 seconds, so the fill is seen
        // before the drag can go on.
        spoon->setPosition(oilBottle->getPosition() + Vec2(60, 20));
        spoon->setOrgPositionDefault();
        spoon->setTouchEnabled(false);
        RefPtr<DragNode> keep(spoon);
        spoon->runAction(
            Sequence::create(DelayTime::create(0.3f), CallFunc::create([keep] { keep->setTouchEnabled(true); })));
        loadChild(spoon, "oil", localPath("oil_poon1_2.png"));
        return;
    }
    // The test uses the stove's box and not the pan's, so the spoon starts to pour anywhere over
    // the stove and is then moved to a fixed spot above the oil film.
    if (spoon->dragState == 0 || !stove || !stove->getBoundingBox().containsPoint(spoon->getPosition())) return;
    spoon->setTouchEnabled(false);
    spoon->setPosition(panOil->getPosition() + Vec2(50, 200));
    audio()->playEffect("add_water.mp3");
    // The first spoonful makes a small film that fades in and grows from 0.2 to 0.6. The second
    // widens it to full size and starts the bubbles, which hang on panOil until showStage(4)
    // removes its children.
    if (oilCount == 0) {
        panOil->setScale(0.2f);
        panOil->runAction(Sequence::create(FadeIn::create(1.f), ScaleTo::create(1.f, 0.6f)));
    } else {
        panOil->runAction(ScaleTo::create(2.f, 1.f));
        if (RefPtr<ParticleSystem> bubbles = ParticleSystem::create("particle/fry_oil.plist")) {
            bubbles->setPosition(Vec2(panOil->getContentSize().width, panOil->getContentSize().height) * 0.5f);
            panOil->addChild(bubbles);
        }
    }
    RefPtr<Sprite> stream = picture(localPath("oil_poon1_2.png"));
    stream->setName("stream");
    spoon->addChild(stream);
    // asset-series: content/make/hotdog/1/oil_poon1_%d.png 3-4
    if (RefPtr<Animate> pour = AnimationHelp::createAnimate(localPath("oil_poon1_"), 3, 4, false, true, 0.2f, 1))
        stream->runAction(pour.get());
    Node* oil = spoon->getChildByName("oil");
    RefPtr<DragNode> keep(spoon);
    auto done = CallFunc::create([this, keep] {
        keep->removeChildByName("stream");
        // oilCount still holds the number of earlier pours, as it goes up at the end of this
        // callback. At 0 the spoon returns and becomes empty again for a second load; at 1 the
        // step is finished.
        if (oilCount == 0) {
            keep->back(1, [keep] {
                keep->dragState = 0;
                keep->setTouchEnabled(true);
            });
        } else {
            _finishAddOil();
        }
        ++oilCount;
    });
    // With a load picture the callback comes after 0.5 + 2 + 0.3 = 2.8 seconds. Without one the
    // spoon waits the same 2.8 seconds, so the step still moves on.
    if (oil)
        oil->runAction(Sequence::create(DelayTime::create(0.5f),
                                        Spawn::create(MoveBy::create(2.f, Vec2(-60, -20)), ScaleTo::create(2.f, 0.3f)),
                                        FadeOut::create(0.3f), done));
    else
        spoon->runAction(Sequence::create(DelayTime::create(2.8f), done));
}

// Runs once, after the second pour. The pan gets its physics outline here, before the onion plate
// can be emptied, so the rim is in place when the first piece gets a body.
void HotdogSauteOnionScene::_finishAddOil() {
    HotdogStepHelp::tickIngredient(this, 1);
    HotdogStepHelp::slideOut(oilSpoon);
    HotdogStepHelp::slideOut(oilBottle);
    _showOnion();
    // A non-dynamic body holds the pan still when pieces hit it. The shapes are shifted by half
    // the picture size to centre them: for a 400 by 300 picture the shift is (-200, -150).
    RefPtr<PhysicsBody> body = PhysicsBody::create();
    body->setDynamic(false);
    const Size size = pan->getContentSize();
    SingleTon<PolygonHelp>::getInstance()->addShapesWithFile("pan", body.get(), -size.width / 2, -size.height / 2);
    if (PhysicsShape* first = body->getFirstShape()) first->setMaterial(kPanMaterial);
    body->attachTo(pan);
}

void HotdogSauteOnionScene::_showOnion() {
    audio()->playEffect("vo_hotdog_pour_onion.mp3");
    RefPtr<DragNode> plate = _createDrageNode(localPath("plate_onions.png"), true);
    if (!plate) return;
    plate->setName("onion_plate");
    plate->setTouchEnabled(false);
    addChildToContentLayer(plate);
    HotdogStepHelp::slideIn(plate.get(), Vec2(240, 790));
    onionPlate = plate;
    RefPtr<Sprite> heap = picture(localPath("onions.png"));
    plate->addChild(heap);
    onionHeap = heap;
}

// Each release is passed to dropIntoPan with its own offset, heap movement, pour method and
// resting picture. Releasing a spoon or the spatula does nothing here.
void HotdogSauteOnionScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    const std::string& name = prop->getName();
    if (name == "onion_plate")
        dropIntoPan(prop, Vec2(-50, 200), onionHeap, Vec2(50, -30), &HotdogSauteOnionScene::_pourOnion,
                    "plate_onions.png");
    else if (name == "garlic_bowl")
        dropIntoPan(prop, Vec2(100, 200), garlicHeap, Vec2(-50, -30), &HotdogSauteOnionScene::_pourGarlic,
                    "garlic2.png");
}

// Shared release handling for the onion plate and the garlic bowl. Outside the pan the prop goes
// home, and there gets its resting picture and its touch back. Over the pan it snaps into place,
// tips for 0.5 seconds, then its heap shrinks away while the given pour method runs.
void HotdogSauteOnionScene::dropIntoPan(DragNode* prop, const Vec2& offset, Sprite* heap, const Vec2& heapMove,
                                        void (HotdogSauteOnionScene::*pour)(), const char* homePicture) {
    // Touch goes off before either branch, so the prop can't be grabbed again on its way home or
    // while it pours.
    prop->setTouchEnabled(false);
    RefPtr<DragNode> keep(prop);
    if (!pan || !pan->getBoundingBox().containsPoint(prop->getPosition())) {
        const std::string home = localPath(homePicture);
        prop->back(0, [keep, home] {
            keep->getDragSprite()->setTexture(home);
            keep->setTouchEnabled(true);
        });
        return;
    }
    prop->setPosition(pan->getPosition() + offset);
    // Order 1 puts the prop below onionNode (5), so the falling pieces are drawn over it.
    prop->setLocalZOrder(1);
    // The reference keeps the heap alive for the delayed callback, even if the member that points
    // to it is cleared in the meantime.
    RefPtr<Sprite> heapKeep(heap);
    const bool garlic = pour == &HotdogSauteOnionScene::_pourGarlic;
    prop->runAction(
        Sequence::create(RotateBy::create(0.5f, 10.f), CallFunc::create([this, heapKeep, heapMove, pour] {
                             if (heapKeep)
                                 heapKeep->runAction(Spawn::create(
                                     ScaleTo::create(1.f, 0.4f),
                                     Sequence::create(MoveBy::create(1.5f, heapMove), FadeOut::create(0.3f))));
                             (this->*pour)();
                         })));
    // The plate tips back and leaves to the left; the garlic bowl's pour sends it away itself.
    if (!garlic)
        prop->runAction(Sequence::create(DelayTime::create(2.f), RotateTo::create(0.5f, 1.f),
                                         MoveBy::create(1.f, Vec2(-visibleSize.width, 0))));
}

// Creates the pieces at the plate's edge and lets them fly to random places in the pan one after
// another. The spatula follows after a fixed wait.
void HotdogSauteOnionScene::_pourOnion() {
    audio()->playEffect("buter.mp3");
    const Vec2 start = onionNode->convertToNodeSpace(onionPlate->getPosition() + Vec2(50, -50));
    for (int i = 0; i < kPieces; ++i) {
        // asset-series: content/make/hotdog/1/onion/%d.png 1-2
        // asset-series: content/make/hotdog/1/onion/1_%d.png 1-5
        const std::string name =
            i <= 3 ? "onion/" + std::to_string(i % 2 + 1) + ".png" : "onion/1_" + std::to_string(i % 5 + 1) + ".png";
        RefPtr<Sprite> piece = picture(localPath(name));
        onionNode->addChild(piece);
        piece->setPosition(start);
        const unsigned r1 = HotdogStepHelp::random(), r2 = HotdogStepHelp::random(), r3 = HotdogStepHelp::random();
        piece->setRotation(static_cast<float>(r1 % 80) * 5.f);
        piece->setTag(i);
        piece->setOpacity(0);
        // Both coordinates fall on a grid with steps of 10: x from -90 to 80, y from 90 down to
        // -80. With r2 % 18 = 0 and r3 % 18 = 17 the target is (-90, -80).
        const Vec2 target(static_cast<float>(r2 % 18) * 10.f - 90.f, 90.f - static_cast<float>(r3 % 18) * 10.f);
        Sprite* raw = piece.get();
        // Piece i is done after 1.7 + 0.01 * i seconds, so piece 30 takes 2 seconds. The body is
        // attached after the flight, so that physics and MoveTo don't both steer the position.
        piece->runAction(
            Sequence::create(DelayTime::create(i * 0.01f + 0.1f), FadeIn::create(0.1f), MoveTo::create(1.f, target),
                             DelayTime::create(0.5f), CallFunc::create([raw, i] {
                                 // One piece in four (0, 4, 8 and so on) gets a body and can be
                                 // pushed by the spatula. The rest move just with the rotation of
                                 // onionNode, which keeps the number of colliding boxes low.
                                 if (i % 4 != 0) return;
                                 RefPtr<PhysicsBody> body = PhysicsBody::createBox(Size(40, 40), kPieceMaterial);
                                 if (body) body->attachTo(raw);
                                 raw->setLocalZOrder(2);
                                 const Size s = raw->getContentSize();
                                 ELOGD(kTag, "===========length %f=====", std::min(s.width, s.height) / 2);
                             })));
    }
    // This wait must stay longer than the last piece's 1.7 + 0.01 * i seconds, or the spatula
    // would arrive while onions are still flying.
    runAction(Sequence::create(DelayTime::create(5.f), CallFunc::create([this] { _finishPourOnion(); })));
}

void HotdogSauteOnionScene::_finishPourOnion() {
    HotdogStepHelp::tickIngredient(this, 0);
    _showShovel();
}

// Comes from showStage(3), once the spatula has left the pan. Sugar is taken and poured once, so
// unlike the oil spoon this one has no way back to the empty state.
void HotdogSauteOnionScene::_showBrownSugar() {
    audio()->playEffect("vo_add_hotdog_sugar.mp3");
    RefPtr<Sprite> bowl = picture(localPath("suger_bowl.png"));
    addChildToContentLayer(bowl);
    HotdogStepHelp::slideIn(bowl.get(), Vec2(300, 800));
    sugarBowl = bowl;
    RefPtr<DragNode> spoon = _createDrageNode(localPath("suger_spoon.png"), true);
    if (!spoon) return;
    spoon->setName("sugar_spoon");
    spoon->setTouchEnabled(false);
    spoon->setActionPoint(Vec2(18, 90));
    addChildToContentLayer(spoon);
    HotdogStepHelp::slideIn(spoon.get(), Vec2(490, 770));
    sugarSpoon = spoon;
}

// Works like moveOilSpoon: fill over the bowl, then pour over the stove. The spoon must be put in
// its pouring place before _pourBrownSugar, which reads the particle position from the spoon's
// action point.
void HotdogSauteOnionScene::moveSugarSpoon(DragNode* spoon) {
    if (spoon->dragState == 0 && sugarBowl && sugarBowl->getBoundingBox().containsPoint(spoon->getPosition())) {
        spoon->dragState = 1;
        spoon->setPosition(sugarBowl->getPosition() + Vec2(40, 30));
        spoon->setOrgPositionDefault();
        spoon->setTouchEnabled(false);
        RefPtr<DragNode> keep(spoon);
        spoon->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([keep] { keep->setTouchEnabled(true); })));
        loadChild(spoon, "sugar", localPath("suger_spoon2.png"));
        return;
    }
    if (spoon->dragState == 0 || !stove->getBoundingBox().containsPoint(spoon->getPosition())) return;
    spoon->setTouchEnabled(false);
    spoon->setPosition(panOil->getPosition() + Vec2(150, 120));
    _pourBrownSugar();
}

// Fades a sugar layer in over the onions. After 2 seconds the spoon and the bowl leave, and when
// the bowl is gone a second later the ingredient is ticked and the garlic appears.
void HotdogSauteOnionScene::_pourBrownSugar() {
    audio()->playPourPowderEffect();
    if (RefPtr<ParticleSystem> sugar = ParticleSystem::create("particle/brown_sugar.plist")) {
        sugar->setPosition(contentLayer->convertToNodeSpace(sugarSpoon->getWorldSpaceActionPoint()));
        addChildToContentLayer(sugar);
        sugar->setLocalZOrder(10);
    }
    if (Node* load = sugarSpoon->getChildByName("sugar")) load->runAction(FadeOut::create(1.5f));
    RefPtr<Sprite> layer = picture(localPath("onion/pan_sugar.png"));
    layer->setPosition(panOil->getPosition() + Vec2(50, 20));
    layer->setOpacity(0);
    addChildToContentLayer(layer);
    // One above onionNode, so the sugar covers the pieces; stir later fades this layer out.
    layer->setLocalZOrder(6);
    sugarLayer = layer;
    layer->runAction(FadeIn::create(1.f));
    layer->runAction(Sequence::create(
        FadeIn::create(1.f), DelayTime::create(1.f), CallFunc::create([this] {
            // The members are cleared before the props remove themselves, so that no field is left
            // pointing to a deleted node.
            DragNode* spoon = sugarSpoon;
            sugarSpoon = nullptr;
            spoon->runAction(Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)), RemoveSelf::create()));
            Sprite* bowl = sugarBowl;
            sugarBowl = nullptr;
            bowl->runAction(Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)), CallFunc::create([this] {
                                                 HotdogStepHelp::tickIngredient(this, 2);
                                                 _showGarlic();
                                             }),
                                             RemoveSelf::create()));
        })));
}

void HotdogSauteOnionScene::_showGarlic() {
    RefPtr<DragNode> bowl = _createDrageNode(localPath("garlic2.png"), true);
    if (!bowl) return;
    bowl->setName("garlic_bowl");
    bowl->setTouchEnabled(false);
    bowl->setActionPoint(Vec2(67, 71));
    addChildToContentLayer(bowl);
    HotdogStepHelp::slideIn(bowl.get(), Vec2(240, 790));
    garlicBowl = bowl;
    RefPtr<Sprite> heap = picture(localPath("garlic.png"));
    bowl->addChild(heap);
    garlicHeap = heap;
}

// Lets four kinds of garlic bits fall and fades in the garlic layer. After 2 seconds it sends the
// bowl away and brings the spatula back for the last cooking stage.
void HotdogSauteOnionScene::_pourGarlic() {
    audio()->playEffect("buter.mp3");
    const Vec2 at = contentLayer->convertToNodeSpace(garlicBowl->getWorldSpaceActionPoint());
    for (int k = 1; k <= 4; ++k) {
        RefPtr<ParticleSystem> bits = ParticleSystem::create("particle/garlic.plist");
        // A particle system that fails to load is skipped and the others still play; a missing
        // texture leaves the system with the one from its plist.
        if (!bits) continue;
        // asset-series: content/make/hotdog/1/garlic_particle%d.png 1-4
        if (RefPtr<Sprite> tex = Sprite::create(localPath("garlic_particle" + std::to_string(k) + ".png")))
            bits->setTexture(tex->getTexture());
        bits->setPosition(at);
        addChildToContentLayer(bits);
        bits->setLocalZOrder(10);
    }
    RefPtr<Sprite> layer = picture(localPath("onion/pan_garlic.png"));
    layer->setPosition(panOil->getPosition() + Vec2(-50, -10));
    layer->setOpacity(0);
    addChildToContentLayer(layer);
    layer->setLocalZOrder(6);
    garlicLayer = layer;
    layer->runAction(Sequence::create(
        FadeIn::create(1.f), DelayTime::create(1.f), CallFunc::create([this] {
            DragNode* bowl = garlicBowl;
            garlicBowl = nullptr;
            // The heap is a child of the bowl and goes with it, so both pointers are cleared
            // together.
            garlicHeap = nullptr;
            bowl->runAction(
                Sequence::create(MoveBy::create(1.f, Vec2(1.5f * visibleSize.width, 0)), RemoveSelf::create()));
            if (shovel) {
                shovel->setTouchEnabled(false);
                RefPtr<DragNode> keep(shovel);
                // Moves back exactly the 1.5 screen widths that showStage(3) moved the spatula
                // out. The two distances must stay equal, or it would not return to its old place.
                shovel->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-1.5f * visibleSize.width, 0)),
                                                   CallFunc::create([keep] { keep->setTouchEnabled(true); })));
            }
            HotdogStepHelp::tickIngredient(this, 7);
        })));
}

void HotdogSauteOnionScene::dragNodeClicked(DragNode*, const Vec2&) {}

// ---- the spatula: stirring, cooking stages, scooping ------------------------------------------

void HotdogSauteOnionScene::_showShovel() {
    RefPtr<DragNode> spatula = _createDrageNode(localPath("shovel.png"), true);
    if (!spatula) return;
    addChildToContentLayer(spatula);
    KDVisibleRect::setPositionAdapted(spatula.get(), visibleSize.width + 320, 350);
    spatula->setTouchEnabled(false);
    spatula->setName("shovel");
    spatula->setLocalZOrder(10);
    spatula->setActionPoint(Vec2(77, 80));
    shovel = spatula;
    RefPtr<DragNode> keep(spatula);
    // The spatula starts one screen width to the right of its resting place. Its home position,
    // touch and body are set after it has arrived, so the body doesn't sweep through the onions on
    // the way in.
    spatula->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), CallFunc::create([keep] {
                                            keep->setOrgPositionDefault();
                                            keep->setTouchEnabled(true);
                                            Sprite* blade = keep->getDragSprite();
                                            RefPtr<PhysicsBody> body = PhysicsBody::create();
                                            body->setDynamic(false);
                                            const Size size = blade->getContentSize();
                                            SingleTon<PolygonHelp>::getInstance()->addShapesWithFile(
                                                "sholve", body.get(), -size.width / 2, -size.height / 2);
                                            if (PhysicsShape* first = body->getFirstShape())
                                                first->setMaterial(kShovelMaterial);
                                            // The body sits on the blade picture and not on the
                                            // DragNode. As it is not dynamic, it pushes the pieces
                                            // without being pushed back.
                                            body->attachTo(blade);
                                        })));
}

// Called on each move of the spatula. The spatula's dragState is 0 while cooking, 1 when it is
// ready to scoop and 2 when it carries onions. Moves inside the pan are counted and turn the
// pieces by one degree; moves outside it can still fade the layers or deliver a load.
void HotdogSauteOnionScene::stir(DragNode* spatula, const Vec2& point) {
    bool counted = false;
    if (pan && HotdogStepHelp::worldBox(pan).containsPoint(point)) {
        ++stirCount;
        onionNode->setRotation(onionNode->getRotation() + 1.f);
        counted = true;
    }
    // Once the third stage is passed, sugar and garlic melt away by 5 per move: from full opacity
    // 255 that takes 51 moves. The clamp at 0 prevents the value from wrapping round in uint8_t.
    if (stirCount > 3 * kStirsPerStage) {
        for (Sprite* layer : {sugarLayer, garlicLayer})
            if (layer) layer->setOpacity(static_cast<uint8_t>(std::max(0, layer->getOpacity() - 5)));
    }
    // After a scoop stirCount is exactly at this limit, so one more counted move in the pan is
    // needed before a delivery can be recognised.
    if (stirCount > 4 * kStirsPerStage) {
        if (spatula->dragState == 1)
            scoop(spatula, point);
        else if (spatula->dragState == 2 && servingPlate && HotdogStepHelp::worldBox(servingPlate).containsPoint(point))
            deliver(spatula);
    }
    // The check of counted matters: a move outside the pan leaves stirCount unchanged, and at a
    // multiple of kStirsPerStage it would start the same stage again. The upper limit keeps the
    // stage number between 1 and 4.
    if (counted && spatula->dragState == 0 && stirCount % kStirsPerStage == 0 && stirCount <= 4 * kStirsPerStage)
        showStage(stirCount / kStirsPerStage);
}

// Changes the pieces to the pictures of a cooking stage, slightly staggered. Stage must be 1 to 4,
// as it indexes kOnionStageFrames. Stage 3 also swaps the spatula for the sugar, and stage 4
// starts the serving.
void HotdogSauteOnionScene::showStage(int stage) {
    const std::vector<RefPtr<Node>> pieces = onionNode->getChildren();
    // The file prefix is stage + 1 and the pictures repeat when there are more pieces than frames.
    // In stage 2, child 12 gets 12 % 10 + 1 = 3, which gives "onion/3_3.png".
    for (size_t k = 0; k < pieces.size(); ++k) {
        // asset-series: content/make/hotdog/1/onion/2_%d.png 1-5
        // asset-series: content/make/hotdog/1/onion/3_%d.png 1-10
        // asset-series: content/make/hotdog/1/onion/4_%d.png 1-10
        // asset-series: content/make/hotdog/1/onion/5_%d.png 1-9
        const std::string path =
            localPath("onion/" + std::to_string(stage + 1) + "_" +
                      std::to_string(static_cast<int>(k) % kOnionStageFrames[stage - 1] + 1) + ".png");
        RefPtr<Node> piece = pieces[k];
        piece->runAction(
            Sequence::create(DelayTime::create(static_cast<float>(k) * 0.005f + 0.1f), CallFunc::create([piece, path] {
                                 if (auto* sprite = dynamic_cast<Sprite*>(piece.get())) sprite->setTexture(path);
                             })));
        ELOGD(kTag, "============%s", path.c_str());
    }
    if (stage == 3) {
        shovel->setTouchEnabled(false);
        shovel->runAction(MoveBy::create(1.f, Vec2(1.5f * visibleSize.width, 0)));
        runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { _showBrownSugar(); })));
    } else if (stage == 4) {
        // Moves are held back until the serving plate is in and dragState is 1, which takes 2.5
        // seconds (1.5 + 1). The two must be set together, as scooping depends on dragState.
        shovel->suppressMovedCallback = true;
        // The film fades to a faint rest, then loses its children, among them the bubbles added
        // with the second spoonful.
        RefPtr<Sprite> oil(panOil);
        panOil->runAction(
            Sequence::create(FadeTo::create(0.5f, 50), CallFunc::create([oil] { oil->removeAllChildren(); })));
        audio()->playEffect("vo_smell_it.mp3");
        runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { _showPlate(); }),
                                   DelayTime::create(1.f), CallFunc::create([this] {
                                       shovel->dragState = 1;
                                       shovel->suppressMovedCallback = false;
                                       audio()->playEffect("vo_hotdog_onion2paper.mp3");
                                   })));
    }
}

// Loads the spatula when the moves counted since the end of cooking reach a multiple of ten. Moves
// made with a full spatula count too: if 7 were made before a delivery, the next load comes after
// 3 more.
void HotdogSauteOnionScene::scoop(DragNode* spatula, const Vec2& point) {
    if (!HotdogStepHelp::worldBox(pan).containsPoint(point) || (stirCount - 4 * kStirsPerStage) % 10 != 0) return;
    spatula->dragState = 2;
    stirCount = 4 * kStirsPerStage;
    Sprite* load = loadChild(spatula, "onion", localPath("onions_cooked_shovel.png"));
    load->setPosition(spatula->convertToNodeSpace(point));
    // The loop works on a local vector of references, so removing pieces from onionNode doesn't
    // disturb the indices.
    const std::vector<RefPtr<Node>> pieces = onionNode->getChildren();
    // The first scoop takes half, rounded down, and the second takes the rest: 15 pieces go as 7
    // and 8. scoopCount goes up in deliver, so it is still 0 during the first scoop.
    const size_t n = scoopCount == 0 ? pieces.size() / 2 : pieces.size();
    for (size_t i = 0; i < n; ++i)
        pieces[i]->removeFromParent();
}

// Puts the load on the serving plate. Setting dragState back to 1 allows another scoop; after the
// second delivery the spatula leaves and the scene ends.
void HotdogSauteOnionScene::deliver(DragNode* spatula) {
    spatula->dragState = 1;
    spatula->setTouchEnabled(false);
    ++scoopCount;
    spatula->setPosition(servingPlate->getPosition() + Vec2(120, 80));
    if (Node* load = spatula->getChildByName("onion")) load->runAction(FadeOut::create(0.5f));
    // A child of the plate is placed from the plate's lower-left corner, so the middle is half its
    // size. Onions go in at order 2, which keeps them above the oiled paper even though that is
    // added later.
    const Vec2 middle = Vec2(servingPlate->getContentSize().width, servingPlate->getContentSize().height) * 0.5f;
    if (scoopCount == 2) {
        // The oiled paper fades in over the plain one: the fade lowers its coverage, never its colour.
        RefPtr<Sprite> oiled = picture(localPath("paper_1.png"));
        oiled->setPosition(middle);
        oiled->setOpacity(0);
        servingPlate->addChild(oiled);
        oiled->runAction(FadeIn::create(1.f));
        RefPtr<Sprite> onions = picture(localPath("onions_cooked_shovel.png"));
        onions->setPosition(middle);
        servingPlate->addChild(onions, 2);
    } else {
        RefPtr<Sprite> onions = picture(localPath("onions_cooked.png"));
        onions->setPosition(middle);
        servingPlate->addChild(onions, 2);
    }
    RefPtr<DragNode> keep(spatula);
    // A copy of the count is captured, so the delayed callback decides by this delivery's number
    // and not by the member's later value.
    const int delivered = scoopCount;
    spatula->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, keep, delivered] {
                                            if (delivered == 1) {
                                                keep->setTouchEnabled(true);
                                                return;
                                            }
                                            keep->runAction(
                                                Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)),
                                                                 CallFunc::create([this] { _finishAll(); })));
                                        })));
}

// Called 1.5 seconds into stage 4. servingPlate has to exist before the spatula can deliver, and
// stir checks it for null.
void HotdogSauteOnionScene::_showPlate() {
    RefPtr<Sprite> plate = picture(localPath("onions_cooked_plate.png"));
    addChildToContentLayer(plate);
    HotdogStepHelp::slideIn(plate.get(), Vec2(360, 820));
    servingPlate = plate;
    RefPtr<Sprite> lining = picture(localPath("paper.png"));
    lining->setPosition(Vec2(plate->getContentSize().width, plate->getContentSize().height) * 0.5f);
    plate->addChild(lining);
    paper = lining;
}

// The celebration gets 2 seconds before the scene is replaced by HotdogGreaseScene.
void HotdogSauteOnionScene::_finishAll() {
    HotdogStepHelp::celebrate(this);
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<HotdogGreaseScene>(true, -1); })));
}

// Scheduled tick for the pieces that have a body: it limits their speed, puts strays back on the
// edge of the allowed circle and turns their outward motion inward. Pieces without a body are
// skipped.
void HotdogSauteOnionScene::keepPiecesInPan(float) {
    if (!onionNode) return;
    for (const RefPtr<Node>& piece : onionNode->getChildren()) {
        PhysicsBody* body = PhysicsBody::of(piece.get());
        if (!body) continue;
        // Nothing damps the boxes (no gravity, restitution 1): a quick stir would throw them
        // through the rim, so they slide at a cooking pace and are put back when out of reach.
        Vec2 v = body->getVelocity();
        const float speed = v.length();
        // Scaling the whole vector lowers the speed but keeps the direction: at twice the limit
        // both parts are halved.
        if (speed > kPieceTopSpeed) v = v * (kPieceTopSpeed / speed);
        const Vec2 at = piece->getPosition();
        const float reach = at.length();
        if (reach > kPanInnerReach) {
            const Vec2 out = at * (1.f / reach);
            piece->setPosition(out * kPanInnerReach);
            // Velocity is in world axes, while the piece's position is in onionNode's axes, which
            // stir keeps rotating. Subtracting the converted origin leaves the pure direction. It
            // must have length 1 for the reflection below, so onionNode and its parents have to
            // stay unscaled.
            const Vec2 worldOut = onionNode->convertToWorldSpace(out) - onionNode->convertToWorldSpace(Vec2::ZERO);
            const float along = v.x * worldOut.x + v.y * worldOut.y;
            // Mirrors the outward part and keeps the sideways part: with worldOut (1, 0) and v
            // (30, 10), along is 30 and v becomes (-30, 10). A piece already heading inward is
            // left alone, or it would be sent out again.
            if (along > 0) v = v - worldOut * (2.f * along);
        }
        body->setVelocity(v);
    }
}

/*
 * Fills a bowl with oil, mustard, chilli and paprika, has the mix stirred, then opens the
 * bread-cutting scene. Props are told apart by their node names and their progress is kept in
 * dragState, while dragNodeTouchMoved starts each pour as soon as a prop is over the bowl, without
 * waiting for a release. Each _add method runs timed actions that end in its _finishAdd method,
 * which clears the props away and brings in what comes next. Oil and mustard may come in either
 * order; chilli, paprika and the whisk then follow one by one. The sauce pictures gather under
 * sauceNode, which stirring turns.
 */
#include "hotdog/HotdogMixSauceScene.h"

#include <string>

#include "Unit/GuideLayer.h"
#include "core/AnimationHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "hotdog/HotdogCutBreadScene.h"
#include "hotdog/HotdogStepHelp.h"

using namespace engine;

namespace {

AudioHelp* audio() { return SingleTon<AudioHelp>::getInstance(); }

// Callers add children and run actions on the result at once, so a picture that fails to load is
// replaced by an empty sprite rather than null.
RefPtr<Sprite> picture(const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) sprite = Sprite::create();
    return sprite;
}

} // namespace

RefPtr<Scene> HotdogMixSauceScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HotdogMixSauceScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HotdogMixSauceScene> HotdogMixSauceScene::create() {
    RefPtr<HotdogMixSauceScene> layer(new HotdogMixSauceScene());
    if (!layer->init()) return nullptr;
    return layer;
}

HotdogMixSauceScene::~HotdogMixSauceScene() = default;

void HotdogMixSauceScene::onEnter() { ExtensionScene::onEnter(); }

void HotdogMixSauceScene::_initData() { setExPath("content/make/hotdog/4/"); }

bool HotdogMixSauceScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    RefPtr<Sprite> bg = picture(localRootPath("bg/bg_make3.jpg"));
    bg->setPosition(Vec2(visibleSize.width, visibleSize.height) * 0.5f);
    addChildToBGLayer(bg);
    background = bg;
    _showOil();
    _showMustard();
    _showBowl();
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guide->setLocalZOrder(10);
        guideLayer = guide;
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// The name must match the one tested in the touch callbacks, or the spoon can be dragged but does
// nothing. The returned plain pointer stays valid because the content layer now holds the spoon.
// Null means the prop could not be created.
DragNode* HotdogMixSauceScene::makeSpoon(const char* file, const char* name, const Vec2& rest) {
    RefPtr<DragNode> spoon = _createDrageNode(localPath(file), true);
    if (!spoon) return nullptr;
    spoon->setName(name);
    spoon->setTouchEnabled(false);
    addChildToContentLayer(spoon);
    HotdogStepHelp::slideIn(spoon.get(), rest);
    return spoon.get();
}

void HotdogMixSauceScene::_showOil() {
    RefPtr<Sprite> dish = picture(localPath("oil.png"));
    addChildToContentLayer(dish);
    HotdogStepHelp::slideIn(dish.get(), Vec2(240, 790));
    oilDish = dish;
    oilSpoon = makeSpoon("oil_spoon_1.png", "oil_spoon", Vec2(260, 770));
}

void HotdogMixSauceScene::_showMustard() {
    RefPtr<DragNode> plate = _createDrageNode(localPath("mustard_plate.png"), true);
    if (!plate) return;
    plate->setName("mustard");
    addChildToContentLayer(plate);
    // Touchable while it slides in.
    HotdogStepHelp::slideIn(plate.get(), Vec2(490, 790));
    mustardPlate = plate;
    RefPtr<Sprite> m = picture(localPath("mustard.png"));
    // As a child of the plate, the mustard follows the drag until _addMustard drops it.
    plate->addChild(m);
    mustard = m;
}

void HotdogMixSauceScene::_showBowl() {
    RefPtr<Sprite> b = picture(localPath("bowl.png"));
    addChildToContentLayer(b);
    HotdogStepHelp::slideIn(b.get(), Vec2(320, 330));
    bowl = b;
    // An empty node above the bowl that carries the sauce pictures, so that _mixBatter can turn or
    // replace them all together without touching the bowl.
    RefPtr<Node> node = Node::create();
    KDVisibleRect::setPosition(node.get(), 330, 330);
    addChildToContentLayer(node);
    node->setLocalZOrder(5);
    sauceNode = node;
}

// The box is in the coordinates of the bowl's parent, the content layer, and so can be compared
// with the position of a prop on that same layer. Before the bowl exists the box is empty.
Rect HotdogMixSauceScene::bowlBox() const { return bowl ? bowl->getBoundingBox() : Rect(); }

void HotdogMixSauceScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    const std::string& name = prop->getName();
    // The state check fills the spoon on the first grab only; later grabs would otherwise add
    // another oil child each time.
    if (name == "oil_spoon" && prop->dragState == 0) {
        prop->dragState = 1;
        prop->getDragSprite()->setTexture(localPath("oil_spoon1_1.png"));
        RefPtr<Sprite> oil = picture(localPath("oil_spoon1_2.png"));
        oil->setName("oil");
        prop->addChild(oil);
    } else if (name == "mustard") {
        prop->getDragSprite()->setTexture(localPath("mustard_plate1.png"));
    } else if (name == "chilli_spoon" && prop->dragState == 0) {
        // State 1 means taken up but still empty. The spoon has to pass over its dish, handled in
        // moveScoop, before it can pour.
        prop->dragState = 1;
        prop->getDragSprite()->setTexture(localPath("chilli_spoon1.png"));
    } else if (name == "paprika_spoon" && prop->dragState == 0) {
        prop->dragState = 1;
    } else if (name == "whrisk" && prop->dragState == 1) {
        // Letting go stops the loop sound, so a whisk that is already stirring starts it again
        // with each new grab.
        audio()->playLoopEffect("stir.mp3");
        prop->setLocalZOrder(5);
        const Rect b = bowlBox();
        // Replaces the limits set in _mixBatter. For a bowl box 600 wide, this range is 380 wide
        // and starts 200 from the left edge, where the first one is 240 wide and starts at 270.
        prop->setLimitRect(Rect(b.origin.x + 200, b.origin.y + 250, b.size.width - 220, b.size.height * 0.3f));
    }
}

void HotdogMixSauceScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    const std::string& name = prop->getName();
    const bool overBowl = bowlBox().containsPoint(prop->getPosition());
    if (name == "oil_spoon" && prop->dragState == 1 && overBowl) {
        // Touch goes off before the pour, so the finger no longer moves a spoon that has been set
        // in its pouring place above the bowl.
        prop->setTouchEnabled(false);
        prop->setPosition(bowl->getPosition() + Vec2(50, 200));
        _addOil();
    } else if (name == "mustard" && overBowl) {
        // The mustard has no dragState step, so turning touch off is what ends its part in the
        // drag once the drop begins.
        prop->setTouchEnabled(false);
        prop->setPosition(bowl->getPosition() + Vec2(50, 200));
        _addMustard();
    } else if (name == "chilli_spoon") {
        moveScoop(prop, chilliDish, "chilli", "chilli_spoon2.png", &HotdogMixSauceScene::_addChilli);
    } else if (name == "paprika_spoon") {
        moveScoop(prop, paprikaDish, "paprika", "smoked_paprika1.png", &HotdogMixSauceScene::_addPaprika);
    } else if (name == "whrisk" && HotdogStepHelp::worldBox(bowl).containsPoint(point)) {
        _mixBatter();
    }
}

// Serves both powder spoons in two steps: over the dish the spoon gets a load, over the bowl it
// pours through the given method. One move event does at most one of the two, so a spoon that goes
// straight to the bowl pours nothing.
void HotdogMixSauceScene::moveScoop(DragNode* spoon, Sprite* dish, const char* loadName, const char* loadPicture,
                                    void (HotdogMixSauceScene::*pour)()) {
    if (spoon->dragState == 1 && dish && dish->getBoundingBox().containsPoint(spoon->getPosition())) {
        spoon->dragState = 2;
        RefPtr<Sprite> load = picture(localPath(loadPicture));
        // The pour method looks the load up by this name to shrink and fade it, so both places
        // must use the same word.
        load->setName(loadName);
        spoon->addChild(load);
    } else if (spoon->dragState == 2 && bowlBox().containsPoint(spoon->getPosition())) {
        spoon->setTouchEnabled(false);
        spoon->setPosition(bowl->getPosition() + Vec2(50, 200));
        (this->*pour)();
    }
}

void HotdogMixSauceScene::dragNodeTouchEnded(DragNode*, const Vec2&) {
    // The stirring sound belongs to a held whisk, so each release ends it.
    audio()->stopLoopEffect();
    if (guideLayer) guideLayer->removeGuide();
}

void HotdogMixSauceScene::dragNodeClicked(DragNode*, const Vec2&) {}

// Adds one more sauce picture on top of those already in the bowl. It starts invisible at a fifth
// of its size, waits half a second like the load on the spoon, then is opaque after 1 more second
// and full size after 2.
void HotdogMixSauceScene::pourIntoBowl(const char* file) {
    RefPtr<Sprite> layer = picture(localPath(file));
    layer->setOpacity(0);
    layer->setScale(0.2f);
    sauceNode->addChild(layer);
    layer->runAction(
        Sequence::create(DelayTime::create(0.5f), Spawn::create(ScaleTo::create(2.f, 1.f), FadeIn::create(1.f))));
}

// Only decoration: if the effect cannot be loaded, the pour goes on without grains. A particles
// value of 0 keeps the count from the effect file, and a missing texture keeps the picture set
// there.
void HotdogMixSauceScene::emit(const std::string& texture, DragNode* spoon, int particles, bool flipped) {
    RefPtr<ParticleSystem> grains = ParticleSystem::create("particle/garlic.plist");
    if (!grains) return;
    if (RefPtr<Sprite> tex = Sprite::create(localPath(texture))) grains->setTexture(tex->getTexture());
    if (particles > 0) grains->setTotalParticles(particles);
    if (flipped) grains->setScaleX(-1.f);
    // The spoon gives its action point in world coordinates, while the grains need a position
    // inside the content layer.
    grains->setPosition(contentLayer->convertToNodeSpace(spoon->getWorldSpaceActionPoint()));
    addChildToContentLayer(grains);
    grains->setLocalZOrder(10);
}

void HotdogMixSauceScene::_addOil() {
    audio()->playEffect("add_water.mp3");
    RefPtr<Sprite> stream = picture(localPath("oil_spoon1_3.png"));
    stream->setName("stream");
    oilSpoon->addChild(stream);
    // asset-series: content/make/hotdog/4/oil_spoon1_%d.png 3-4
    if (RefPtr<Animate> pour = AnimationHelp::createAnimate(localPath("oil_spoon1_"), 3, 4, false, true, 0.2f, 1))
        stream->runAction(pour.get());
    pourIntoBowl("bowl_oil.png");
    DragNode* spoon = oilSpoon;
    auto done = CallFunc::create([this, spoon] {
        spoon->removeChildByName("stream");
        _finishAddOil();
    });
    // The oil waits 0.5 seconds, shrinks for 2 and fades for 0.3. If there is no oil child, the
    // spoon waits the same 2.8 seconds, so done runs either way and the step cannot stall here.
    if (Node* oil = spoon->getChildByName("oil"))
        oil->runAction(Sequence::create(DelayTime::create(0.5f),
                                        Spawn::create(MoveBy::create(2.f, Vec2(-60, -20)), ScaleTo::create(2.f, 0.3f)),
                                        FadeOut::create(0.3f), done));
    else
        spoon->runAction(Sequence::create(DelayTime::create(2.8f), done));
}

void HotdogMixSauceScene::_addMustard() {
    audio()->playEffect("buter.mp3");
    // The mustard falls for half a second and is hidden, and its bowl picture appears at once,
    // without the slow growth of pourIntoBowl.
    mustard->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0, -100)), Hide::create(), CallFunc::create([this] {
                                            RefPtr<Sprite> layer = picture(localPath("bowl_mustard.png"));
                                            sauceNode->addChild(layer);
                                            _finishAddMustard();
                                        })));
}

void HotdogMixSauceScene::_addChilli() {
    audio()->playPourPowderEffect();
    // asset-series: content/make/hotdog/4/chilli_granule%d.png 1-3
    for (int i = 1; i <= 3; ++i)
        emit("chilli_granule" + std::to_string(i) + ".png", chilliSpoon, 0, false);
    pourIntoBowl("bowl_chilli.png");
    auto done = CallFunc::create([this] { _finishAddChilli(); });
    // The load takes 0.5 + 1 + 0.3 seconds, which is the 1.8 of the plain delay below. Without a
    // load the scene itself runs that delay, so the paprika still follows.
    if (Node* load = chilliSpoon->getChildByName("chilli"))
        load->runAction(Sequence::create(DelayTime::create(0.5f),
                                         Spawn::create(MoveBy::create(1.f, Vec2(-60, 20)), ScaleTo::create(1.f, 0.3f)),
                                         FadeOut::create(0.3f), done));
    else
        runAction(Sequence::create(DelayTime::create(1.8f), done));
}

void HotdogMixSauceScene::_addPaprika() {
    audio()->playPourPowderEffect();
    // Tilts the spoon by 60 degrees as it pours; the chilli spoon keeps its angle.
    paprikaSpoon->runAction(RotateBy::create(0.3f, 60.f));
    paprikaSpoon->setLocalZOrder(5);
    // asset: "content/make/hotdog/4/smoked paprika_granule.png"
    emit("smoked paprika_granule.png", paprikaSpoon, 60, true);
    pourIntoBowl("bowl_smoked-paprika.png");
    auto done = CallFunc::create([this] { _finishAddPaprika(); });
    if (Node* load = paprikaSpoon->getChildByName("paprika"))
        load->runAction(Sequence::create(DelayTime::create(0.5f),
                                         Spawn::create(MoveBy::create(1.f, Vec2(20, 30)), ScaleTo::create(1.f, 0.3f)),
                                         FadeOut::create(0.3f), done));
    else
        runAction(Sequence::create(DelayTime::create(1.8f), done));
}

void HotdogMixSauceScene::_finishAddOil() {
    HotdogStepHelp::tickIngredient(this, 6);
    oilDish->setLocalZOrder(10);
    HotdogStepHelp::slideOut(oilDish);
    HotdogStepHelp::slideOut(oilSpoon);
    // Whichever of oil and mustard finishes second brings in the chilli. If mustard is dropped
    // while the oil still pours, it ends first and makes the count 1, and the oil then makes it 2.
    if (++addedCount == 2) _showChilli();
}

void HotdogMixSauceScene::_finishAddMustard() {
    HotdogStepHelp::tickIngredient(this, 3);
    HotdogStepHelp::slideOut(mustardPlate);
    if (++addedCount == 2) _showChilli();
}

void HotdogMixSauceScene::_finishAddChilli() {
    HotdogStepHelp::tickIngredient(this, 5);
    // Lifts the dish above sauceNode, which is at 5, while it leaves.
    chilliDish->setLocalZOrder(10);
    HotdogStepHelp::slideOut(chilliDish);
    HotdogStepHelp::slideOut(chilliSpoon);
    ++addedCount;
    _showPaprika();
}

void HotdogMixSauceScene::_finishAddPaprika() {
    HotdogStepHelp::tickIngredient(this, 4);
    paprikaDish->setLocalZOrder(10);
    HotdogStepHelp::slideOut(paprikaDish);
    HotdogStepHelp::slideOut(paprikaSpoon);
    ++addedCount;
    // Paprika is the last ingredient, so the whisk follows without a look at addedCount.
    _showWhisk();
}

void HotdogMixSauceScene::_showChilli() {
    RefPtr<Sprite> dish = picture(localPath("chilli.png"));
    addChildToContentLayer(dish);
    HotdogStepHelp::slideIn(dish.get(), Vec2(340, 760));
    // moveScoop ignores the chilli spoon's empty state until this pointer is set, as the dish is
    // where it gets its load.
    chilliDish = dish;
    chilliSpoon = makeSpoon("chilli_spoon.png", "chilli_spoon", Vec2(400, 770));
}

void HotdogMixSauceScene::_showPaprika() {
    RefPtr<Sprite> dish = picture(localPath("smoked_paprika.png"));
    addChildToContentLayer(dish);
    HotdogStepHelp::slideIn(dish.get(), Vec2(260, 790));
    paprikaDish = dish;
    paprikaSpoon = makeSpoon("smoked_paprika_spoon.png", "paprika_spoon", Vec2(260, 770));
}

void HotdogMixSauceScene::_showWhisk() {
    RefPtr<DragNode> w = _createDrageNode(localPath("spoon.png"), true);
    if (!w) return;
    w->setName("whrisk");
    w->setTouchEnabled(false);
    w->setActionPoint(Vec2(58, 40));
    addChildToContentLayer(w);
    w->setLocalZOrder(10);
    // Starts one screen width right of its resting place at x 320 and is moved back by that width
    // after a half-second wait.
    KDVisibleRect::setPosition(w.get(), 320 + visibleSize.width, 400);
    whisk = w;
    RefPtr<DragNode> keep(w);
    w->runAction(Sequence::create(DelayTime::create(0.5f),
                                  EaseBackOut::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)).get()),
                                  CallFunc::create([keep] {
                                      // The easing overshoots before it settles, so home is
                                      // recorded and touch allowed only when the move has ended.
                                      keep->setOrgPositionDefault();
                                      keep->setTouchEnabled(true);
                                  })));
}

// Called for each move event with the finger over the bowl, and each call turns the sauce by one
// degree. The first call only puts the whisk into stirring mode; counting starts with the next.
void HotdogMixSauceScene::_mixBatter() {
    sauceNode->setRotation(sauceNode->getRotation() + 1.f);
    if (whisk->dragState != 1) {
        whisk->dragState = 1;
        audio()->playLoopEffect("stir.mp3");
        whisk->getDragSprite()->setTexture(localPath("spoon1.png"));
        whisk->setLocalZOrder(5);
        whisk->setRotation(0);
        const Rect b = bowlBox();
        // Keeps the whisk inside the bowl from now on. The width taken off is 360, so the bowl
        // picture has to be wider than that to leave any room.
        whisk->setLimitRect(Rect(b.origin.x + 270, b.origin.y + 290, b.size.width - 360, b.size.height * 0.4f - 80));
        whisk->setPosition(bowl->getPosition() + Vec2(100, 100));
        return;
    }
    ++whiskCount;
    // Only each full kMovesPerStage moves changes the picture: that many moves give stage 1, twice
    // as many give stage 2, and so on.
    if (whiskCount % kMovesPerStage != 0) return;
    const int stage = whiskCount / kMovesPerStage;
    if (stage <= kStages) {
        // At stage 1 this removes the separate ingredient pictures, and afterwards the previous
        // stir picture, so one picture is left at a time.
        sauceNode->removeAllChildren();
        // asset-series: content/make/hotdog/4/stir%d.png 1-4
        sauceNode->addChild(picture(localPath("stir" + std::to_string(stage) + ".png")));
    }
    // The last stage both shows its picture above and ends the stirring here, in the same move.
    if (stage >= kStages) {
        whisk->getDragSprite()->setTexture(localPath("spoon.png"));
        _finishMix();
        whiskCount = 0;
        // Ends the sound at once, without waiting for the finger to lift.
        audio()->stopLoopEffect();
    }
}

// The whisk is gone after 1.5 seconds, half a second of waiting and one of moving, which fits into
// the 2 seconds before the scene changes. Touch goes off first so that no new grab disturbs the
// exit.
void HotdogMixSauceScene::_finishMix() {
    whisk->setTouchEnabled(false);
    whisk->runAction(Sequence::create(DelayTime::create(0.5f),
                                      EaseBackOut::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)).get())));
    HotdogStepHelp::celebrate(this);
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<HotdogCutBreadScene>(true, -1); })));
}

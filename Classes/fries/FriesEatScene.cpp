/*
 * Plays the eating of the fries. Each fry exists twice: a still sprite inside the box's clip node
 * and a hidden draggable copy over the same place, tied to it through the user data. A touch swaps
 * the still one for the copy, and the release either sends the copy home and swaps back or starts
 * the timed bites. The bites and the count run as tagged actions on the scene itself, so the reset
 * can cancel them together before it restores the fries. The finish appears once the count reaches
 * the size of the fries list.
 */
#include "fries/FriesEatScene.h"

#include "Unit/GuideLayer.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "fries/FriesBox.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::RefPtr;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// The bites and counts in flight, so that eat again can call them off.
constexpr int kEatingActionTag = 7107;
constexpr float kPropsReady = 1.0f;
// A fry is counted 1.0 s after its release, on its own timer. With three bites the last one falls
// at 0.5 × 2 + 0.1 = 1.1 s, just after the count; with two it falls at 0.6 s.
constexpr float kCountDelay = 1.0f;
constexpr float kBiteGap = 0.5f, kFirstBite = 0.1f;
// The box rectangle's inset from the back picture.
constexpr float kInsetSide = 60, kInsetBottom = 120;

} // namespace

// If the layer cannot be created the scene still comes back, only empty, so the caller gets no
// null from here.
RefPtr<engine::Scene> FriesEatScene::scene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    if (RefPtr<FriesEatScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<FriesEatScene> FriesEatScene::create() {
    RefPtr<FriesEatScene> scene(new FriesEatScene());
    if (!scene->init()) return nullptr;
    return scene;
}

FriesEatScene::~FriesEatScene() = default;

void FriesEatScene::onEnter() { ShareBaseScene::onEnter(); }

void FriesEatScene::_initData() { setExPath("content/make/fries/3/"); }

bool FriesEatScene::init() {
    if (!ShareBaseScene::init()) return false;
    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/bg.jpg"))) {
        bg->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToBGLayer(bg);
        background = bg.get();
    }
    if (RefPtr<Sprite> table = Sprite::create(localRootPath("bg/bg_decoration1.png"))) {
        KDVisibleRect::setPositionAdapted(table, 320, 480);
        addChildToBGLayer(table);
    }
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guideLayer = guide.get();
    }
    _showFries();
    uiLayout->hideBack();
    uiLayout->hideButton(GameUILayoutLayer::kTagNext);
    return true;
}

void FriesEatScene::_showFries() {
    GameDataManager* play = SingleTon<GameDataManager>::getInstance();
    const FriesBox box = FriesBox::build(this, play->friesBoxIndex, Vec2(kBoxX, kBoxY));
    boxDown = box.down;
    boxOn = box.on;
    friesClip = box.clip;
    // The position is read when the callback runs, not at build time, because the box is still
    // sliding in before that. For a box at (320, 520) the guide runs from y 720 down to 320.
    boxDown->runAction(Sequence::create(DelayTime::create(kPropsReady), CallFunc::create([this] {
                                            if (!guideLayer) return;
                                            const Vec2 at = boxDown->getPosition();
                                            guideLayer->showGuideMove(at + Vec2(0, 200), at - Vec2(0, 200), 0);
                                        }))
                           .get());
    for (int m = 0; m < FriesBox::kFryCount; ++m) {
        const std::string picture = localPath(play->ketchupFlags[m] ? FriesBox::ketchupFry(m) : FriesBox::plainFry(m));
        const FriesBox::Slot slot = FriesBox::slot(m);
        RefPtr<Sprite> inBox = Sprite::create(picture);
        // A fry whose picture fails to load is left out of the list, and the finish is measured
        // against the list's size, so fewer fries can still be finished.
        if (!inBox) continue;
        inBox->setPosition(slot.position);
        inBox->setRotation(slot.rotation);
        friesClip->addChild(inBox, m);

        RefPtr<DragNode> fry = _createDrageNode(picture, true);
        if (!fry) continue;
        fry->setRotation(slot.rotation);
        // Where the box fry stands once the box has slid in.
        const Vec2 arrived = contentLayer->convertToNodeSpace(friesClip->convertToWorldSpace(slot.position)) +
                             Vec2(visibleSize.width, 0);
        // The slot is given in the clip's own space, hence the way through world space into the
        // content layer. The added screen width makes up for the box still standing one width to
        // the left.
        fry->setPosition(arrived);
        // Known already, so that a reset in the first second finds it too.
        fry->setOrgPositionDefault();
        addChildToContentLayer(fry);
        // The copy stays out of sight until it is touched; until then the player sees the still
        // fry in the box.
        fry->setVisible(false);
        fry->setTouchEnabled(false);
        DragNode* prop = fry.get();
        fry->runAction(Sequence::create(DelayTime::create(kPropsReady), CallFunc::create([prop] {
                                            prop->setOrgPositionDefault();
                                            prop->setTouchEnabled(true);
                                        }))
                           .get());
        // A plain pointer without ownership: the clip node keeps the still fry alive, so it must
        // not be removed while its copy is in use.
        fry->setUserData(inBox.get());
        fry->setName("fries");
        // The tag is the fry's number, from which _eat() picks the bite count and the pictures.
        fry->setTag(m);
        fry->setActionPoint(Vec2(fry->getContentSize().width / 2, fry->getContentSize().height));
        fries.push_back(prop);
    }
}

// The name is checked before the cast because the user data is an untyped pointer; any other drag
// node gives null, and the callers then leave it alone.
Sprite* FriesEatScene::boxFryOf(DragNode* prop) {
    return prop->getName() == "fries" ? static_cast<Sprite*>(prop->getUserData()) : nullptr;
}

void FriesEatScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(kHeldZ);
    Sprite* inBox = boxFryOf(prop);
    if (!inBox) return;
    prop->setVisible(true);
    inBox->setVisible(false);
}

void FriesEatScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}

void FriesEatScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) { _release(prop); }

// Touch begin has already swapped the fry out of the box, so a mere tap needs the same decision as
// a drag.
void FriesEatScene::dragNodeClicked(DragNode* prop, const Vec2&) { _release(prop); }

engine::Rect FriesEatScene::boxRect() const {
    engine::Rect rect = boxDown->getBoundingBox();
    // Raising the bottom by 120 and cutting the height by the same 120 leaves the top edge where
    // it was. A 400 × 500 box at (100, 200) gives 280 × 380 at (160, 320).
    rect.origin += Vec2(kInsetSide, kInsetBottom);
    rect.size.width -= 2 * kInsetSide;
    rect.size.height -= kInsetBottom;
    return rect;
}

void FriesEatScene::_release(DragNode* prop) {
    if (guideLayer) guideLayer->removeGuide();
    Sprite* inBox = boxFryOf(prop);
    if (!inBox) return;
    // Off before either outcome, so the fry cannot be grabbed on its way home or between bites.
    // The way home turns touch on again; an eaten fry waits for _reset().
    prop->setTouchEnabled(false);
    if (boxRect().containsPoint(prop->getPosition())) {
        // The still fry reappears only on arrival, so the two copies are not seen side by side.
        prop->back(0, [prop, inBox] {
            inBox->setVisible(true);
            prop->setVisible(false);
            prop->setTouchEnabled(true);
        });
        return;
    }
    _eat(prop);
}

void FriesEatScene::_eat(DragNode* prop) {
    RefPtr<engine::Action> count =
        Sequence::create(DelayTime::create(kCountDelay), CallFunc::create([this] { _countEaten(); }));
    count->setTag(kEatingActionTag);
    runAction(count.get());
    AudioHelp::getInstance()->playEffect("basic/eat.mp3");
    const int m = prop->getTag();
    const int bites = biteCount(m);
    for (int i = 0; i < bites; ++i) {
        RefPtr<engine::Action> bite = Sequence::create(
            DelayTime::create(kBiteGap * static_cast<float>(i) + kFirstBite),
            CallFunc::create([this, prop, m, i, bites] {
                Sprite* picture = prop->getDragSprite();
                if (i < bites - 1) {
                    if (picture) picture->setTexture(localPath(bitePicture(m, i)));
                } else {
                    prop->setVisible(false);
                }
                // The crumbs go down the fry with the bites.
                if (!picture) return;
                const engine::Size size = picture->getContentSize();
                // Height of the crumbs as a share of the picture, the middle of the part being
                // bitten. Three bites give 2.5/3, 1.5/3 and 0.5/3, from top to bottom.
                const float share =
                    (static_cast<float>(bites) - 0.5f - static_cast<float>(i)) / static_cast<float>(bites);
                const Vec2 at = picture->convertToWorldSpace(Vec2(size.width / 2, size.height * share));
                showBurst(uiLayer, "particle/biting.plist", uiLayer->convertToNodeSpace(at), 0);
            }));
        bite->setTag(kEatingActionTag);
        runAction(bite.get());
    }
}

// asset-series: content/make/fries/3/french_fries%d_%d.png 1,3,4 2-3
// asset: content/make/fries/3/french_fries2_2.png
std::string FriesEatScene::bitePicture(int m, int bite) {
    // Four shapes take turns and the bite pictures start at 2: fry 5 after bite 0 gives
    // french_fries2_2.png.
    return "french_fries" + std::to_string(m % 4 + 1) + "_" + std::to_string(bite + 2) + ".png";
}

void FriesEatScene::_countEaten() {
    ++eatenCount;
    if (eatenCount >= static_cast<int>(fries.size())) showFinish(this);
}

void FriesEatScene::onButtonCallback(engine::Button* button) { ShareBaseScene::onButtonCallback(button); }

void FriesEatScene::_reset() {
    // A last bite still due would hide a fry that is back in the box.
    stopAllActionsByTag(kEatingActionTag);
    eatenCount = 0;
    for (DragNode* prop : fries) {
        Sprite* inBox = boxFryOf(prop);
        prop->setPosition(prop->getOrgPosition());
        // The drawing order of the build, so a touch finds the same fry as the first time.
        prop->setLocalZOrder(0);
        // The whole picture is copied back from the still fry, whose texture the bites never
        // change, so ketchup is kept as well.
        if (Sprite* picture = prop->getDragSprite(); picture && inBox) {
            picture->setTexture(inBox->getTexture());
            picture->setTextureRect(inBox->getTextureRect());
        }
        prop->setVisible(false);
        prop->setTouchEnabled(true);
        if (inBox) inBox->setVisible(true);
    }
}

/*
 * Runs the step in which the player drags a ketchup bottle over a box of fries. init loads the
 * pictures, places box, fries and bottle, and clears the ketchup flags in GameDataManager; the
 * bottle can be touched once it has slid in. Each move of the bottle is tested against the tops of
 * the fries, and a hit goes to pour, which sets the flag, grows a drop and then changes the fry's
 * picture. dragState is 1 on an opened bottle and on a fry that has its ketchup. Reset undoes the
 * pours, and next moves on to the eat scene.
 */
#include "fries/FriesAddKetchupScene.h"

#include <algorithm>

#include "Unit/GuideLayer.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Rect.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "fries/FriesBox.h"
#include "fries/FriesEatScene.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::RefPtr;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kTagNext = 7;
constexpr int kTagReset = 8;
// Passed together to MenuLayer::addIngredient by both pour and _resetKetchup; the two calls must
// name the same pair for a reset to undo a pour.
constexpr int kFood = 4;
constexpr int kRowKetchup = 3;

} // namespace

RefPtr<engine::Scene> FriesAddKetchupScene::scene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    // If the layer can't be made, the caller still gets a scene, but an empty one.
    if (RefPtr<FriesAddKetchupScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<FriesAddKetchupScene> FriesAddKetchupScene::create() {
    RefPtr<FriesAddKetchupScene> scene(new FriesAddKetchupScene());
    if (!scene->init()) return nullptr;
    return scene;
}

FriesAddKetchupScene::~FriesAddKetchupScene() = default;

void FriesAddKetchupScene::onEnter() { ExtensionScene::onEnter(); }

void FriesAddKetchupScene::_initData() { setExPath("content/make/fries/3/"); }

bool FriesAddKetchupScene::init() {
    if (!ExtensionScene::init()) return false;
    // Sets the folder for localPath, so that "ketchup1.png" is found in content/make/fries/3/. It
    // has to come before _showFries loads its pictures.
    _initData();
    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/bg.jpg"))) {
        bg->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToBGLayer(bg);
        background = bg.get();
    }
    if (RefPtr<Sprite> table = Sprite::create(localRootPath("bg/bg_decoration1.png"))) {
        KDVisibleRect::setPositionAdapted(table, 320, 480);
        addChildToBGLayer(table);
    }
    _showFries();
    uiLayout->showNormalLayout(true);
    // Made after the bottle's slide has been started, but that slide lasts a second, so the guide
    // is in place when its end callback asks for it.
    RefPtr<GuideLayer> guide = GuideLayer::create();
    if (guide) {
        addChildToUILayer(guide);
        guideLayer = guide.get();
    }
    // Drops the flags of an earlier visit, so that the eat scene sees only what is poured this
    // time.
    SingleTon<GameDataManager>::getInstance()->ketchupFlags.fill(false);
    return true;
}

void FriesAddKetchupScene::_showFries() {
    const int boxNumber = SingleTon<GameDataManager>::getInstance()->friesBoxIndex;
    const FriesBox box = FriesBox::build(this, boxNumber, Vec2(kBoxX, kBoxY));
    boxDown = box.down;
    boxOn = box.on;
    friesClip = box.clip;
    for (int m = 0; m < FriesBox::kFryCount; ++m) {
        RefPtr<DragNode> fry = _createDrageNode(localPath(FriesBox::plainFry(m)), true);
        // A fry whose picture can't be loaded is left out, so fries can hold fewer than kFryCount
        // entries.
        if (!fry) continue;
        const FriesBox::Slot slot = FriesBox::slot(m);
        fry->setRotation(slot.rotation);
        fry->setPosition(slot.position);
        friesClip->addChild(fry);
        fry->setTouchEnabled(false);
        DragNode* prop = fry.get();
        // Waits out the one-second slide, then records the resting position that _resetKetchup
        // puts the fry back to. The fry runs the action itself, so the captured pointer is not
        // used after the fry is gone.
        fry->runAction(
            Sequence::create(DelayTime::create(1.0f), CallFunc::create([prop] { prop->setOrgPositionDefault(); }))
                .get());
        fry->setName("fries");
        // The tag keeps the fry's number m, which pour uses for the flag and the drop picture.
        fry->setTag(m);
        // The middle of the top edge: a picture of 40 by 200 gives (20, 200). dragNodeTouchMoved
        // aims at this point.
        fry->setActionPoint(Vec2(fry->getContentSize().width / 2, fry->getContentSize().height));
        fries.push_back(prop);
    }
    RefPtr<DragNode> bottle = _createDrageNode(localPath("ketchup1.png"), true);
    if (!bottle) return;
    addChildToContentLayer(bottle);
    // Starts beyond the right edge and moves left by one visible width, ending at x = 550 before
    // adaptation. With a width of 640 it goes from 1190 to 550.
    KDVisibleRect::setPositionAdapted(bottle, visibleSize.width + 550, 370);
    bottle->setTouchEnabled(false);
    bottle->setName("ketchup");
    bottle->setActionPoint(Vec2(16, 207));
    ketchup = bottle.get();
    ketchup->runAction(
        Sequence::create(engine::MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), CallFunc::create([this] {
                             // Recorded only now, because back() would otherwise return the bottle
                             // to a place on its way in. Touch is enabled after that, so a drag
                             // can't compete with the slide.
                             ketchup->setOrgPositionDefault();
                             ketchup->setTouchEnabled(true);
                             if (guideLayer)
                                 guideLayer->showGuideMove(ketchup->getPosition(), boxDown->getPosition(), 0);
                             uiLayout->showNextLayout(true, true);
                         }))
            .get());
}

void FriesAddKetchupScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    if (prop != ketchup) return;
    // The open picture is put in on the first touch only. _resetKetchup leaves the bottle's
    // dragState alone, so the bottle stays open.
    if (prop->dragState == 0) {
        prop->dragState = 1;
        if (RefPtr<Sprite> open = Sprite::create(localPath("ketchup2.png"))) prop->setDragSprite(open.get());
    }
    // Tilted at each touch and set upright again in dragNodeTouchEnded.
    if (Sprite* picture = prop->getDragSprite()) picture->setRotation(-60);
}

void FriesAddKetchupScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    if (prop != ketchup || prop->dragState != 1) return;
    for (size_t i = 0; i < fries.size(); ++i) {
        DragNode* fry = fries[i];
        // Skips fries that already have ketchup, so holding the bottle over one doesn't pour
        // again.
        if (fry->dragState == 1) continue;
        const Vec2 top = fry->getWorldSpaceActionPoint();
        // With kHitHalf at 30, a top at (300, 600) gives a square from (270, 570) to (330, 630).
        const engine::Rect square(top.x - kHitHalf, top.y - kHitHalf, 2 * kHitHalf, 2 * kHitHalf);
        if (!square.containsPoint(point)) continue;
        pour(fry, static_cast<int>(i));
        // One move event covers at most one fry; where squares overlap, the next fry gets its turn
        // on a later move.
        break;
    }
}

void FriesAddKetchupScene::pour(DragNode* fry, int index) {
    // True for the first pour after entry or reset only, so the reset button and the menu
    // animation appear once, not for each fry.
    if (!ketchupAdded) {
        uiLayout->showResetLayout(true, true);
        MenuLayer::addIngredient(kFood, kRowKetchup, true);
        MenuLayer::showAddIngredientAnimation(uiLayout->getButton(GameUILayoutLayer::kTagMenu));
    }
    ketchupAdded = true;
    // Also picks the drop picture, counting down from 4: m = 0 gives ketchup2_4.png and m = 5
    // gives ketchup2_3.png.
    const int m = fry->getTag();
    if (m >= 0 && m < FriesBox::kFryCount) SingleTon<GameDataManager>::getInstance()->ketchupFlags[m] = true;
    // Set at once, not when the drop has grown, because further moves arrive during the animation
    // and would start a second drop.
    fry->dragState = 1;
    // asset-series: content/make/fries/3/ketchup2_%d.png 1-4
    RefPtr<Sprite> drop = Sprite::create(localPath("ketchup2_" + std::to_string(dropNumber(m)) + ".png"));
    if (guideLayer) guideLayer->removeGuide();
    const std::string dressed = localPath(FriesBox::ketchupFry(index));
    // Holds its own copy of the path, since it may run after pour has returned: at the end of the
    // animation, or right away if there is no drop picture.
    auto colour = [fry, dressed] {
        if (Sprite* picture = fry->getDragSprite()) picture->setTexture(dressed);
    };
    if (!drop) {
        colour();
        return;
    }
    drop->setScale(0.2f);
    drop->setOpacity(0);
    drop->setRotation(fry->getRotation());
    // Anchored at its top middle, so the drop grows downwards from the fry's tip while it scales
    // from 0.2 to 1.
    drop->setAnchorPoint(Vec2(0.5f, 1.0f));
    // The fry sits inside the clipping node but the drop goes into contentLayer, so the tip is
    // converted through world coordinates.
    drop->setPosition(contentLayer->convertToNodeSpace(fry->getWorldSpaceActionPoint()));
    contentLayer->addChild(drop, m);
    Sprite* growing = drop.get();
    drops.push_back(growing);
    // Fade and growth start together; the spawn lasts as long as the longer one, so the fry
    // changes its picture after 0.8 seconds.
    drop->runAction(
        Sequence::create(engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.8f, 1.0f)),
                         CallFunc::create([this, growing, colour] {
                             colour();
                             // Taken off the list first, so a later reset doesn't touch a removed
                             // sprite. removeFromParent comes last because it can free the drop
                             // along with the action that is running this code.
                             drops.erase(std::remove(drops.begin(), drops.end(), growing), drops.end());
                             growing->removeFromParent();
                         }))
            .get());
}

void FriesAddKetchupScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
    if (prop != ketchup) return;
    prop->back(0, nullptr);
    if (Sprite* picture = prop->getDragSprite()) picture->setRotation(0);
}

void FriesAddKetchupScene::dragNodeClicked(DragNode*, const Vec2&) {}

void FriesAddKetchupScene::onButtonCallback(engine::Button* button) {
    if (!button) return;
    const int tag = button->getTag();
    if (tag == kTagNext) {
        // Keeps a second tap from starting another scene change.
        button->setEnabled(false);
        _showEatScene();
    } else if (tag == kTagReset) {
        uiLayout->hideButton(kTagReset);
        _resetKetchup();
    }
    // Reached for every button except null, including next and reset after their own handling.
    ExtensionScene::onButtonCallback(button);
}

void FriesAddKetchupScene::_showEatScene() { SceneManager::replaceTheScene<FriesEatScene>(true, -1); }

void FriesAddKetchupScene::_resetKetchup() {
    // Makes the next pour show the reset button again, which onButtonCallback has just hidden.
    ketchupAdded = false;
    // A drop still growing would colour its fry after the reset while its flag says no ketchup.
    for (Sprite* drop : drops)
        drop->removeFromParent();
    // The entries are raw pointers to sprites just removed, so none may stay behind.
    drops.clear();
    for (size_t i = 0; i < fries.size(); ++i) {
        DragNode* fry = fries[i];
        // Lets dragNodeTouchMoved hit this fry again.
        fry->dragState = 0;
        if (Sprite* picture = fry->getDragSprite())
            picture->setTexture(localPath(FriesBox::plainFry(static_cast<int>(i))));
        fry->setPosition(fry->getOrgPosition());
    }
    SingleTon<GameDataManager>::getInstance()->ketchupFlags.fill(false);
    MenuLayer::addIngredient(kFood, kRowKetchup, false);
}

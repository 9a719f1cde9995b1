/*
 * Drops fifteen fries into a paper box, then lets the player pick the box design from a strip.
 * Each choice changes two things together, the pictures of the shown box and friesBoxIndex in
 * GameDataManager, and reset puts both back to the default. Next pushes the ketchup scene on top,
 * so this scene stays alive below and its onEnter runs again on return. The box nodes are kept as
 * three pointers and wrapped in a temporary FriesBox whenever the design changes.
 */
#include "fries/FriesDecorateScene.h"

#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/ItemScrollView.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "fries/FriesAddKetchupScene.h"
#include "fries/FriesBox.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::RefPtr;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// Tags of the layout's buttons, used both to find the next button and to tell in onButtonCallback
// which one was tapped.
constexpr int kTagNext = 7;
constexpr int kTagReset = 8;

} // namespace

RefPtr<engine::Scene> FriesDecorateScene::scene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    if (RefPtr<FriesDecorateScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<FriesDecorateScene> FriesDecorateScene::create() {
    RefPtr<FriesDecorateScene> scene(new FriesDecorateScene());
    if (!scene->init()) return nullptr;
    return scene;
}

FriesDecorateScene::~FriesDecorateScene() = default;

void FriesDecorateScene::onEnter() {
    ExtensionScene::onEnter();
    // Back on top after the ketchup step was popped: next works again.
    if (engine::Node* next = uiLayout->getButton(kTagNext))
        if (auto* button = dynamic_cast<engine::Button*>(next)) button->setEnabled(true);
}

void FriesDecorateScene::_initData() { setExPath("content/make/fries/3/"); }

bool FriesDecorateScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    const Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    for (const char* name : {"bg/bg.jpg", "bg/bg_decoration.png"}) {
        RefPtr<Sprite> picture = Sprite::create(localRootPath(name));
        if (!picture) continue;
        picture->setPosition(centre);
        addChildToBGLayer(picture);
        // Ends up as the last picture that loaded, normally bg_decoration.png, which is added over
        // bg.jpg.
        background = picture.get();
    }
    _showFries();
    // Stored at once, so the index agrees with the box on show even if the player goes on without
    // choosing.
    SingleTon<GameDataManager>::getInstance()->friesBoxIndex = kDefaultBox;
    // The strip and buttons come at 4 s, while fries are still moving: the last one, m = 14,
    // leaves at 3.8 s, hangs over the box at 4.8 s and settles at about 9.1 s. A choice made
    // meanwhile does not disturb them, as it only changes box pictures.
    runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([] {
                                   SingleTon<AudioHelp>::getInstance()->playEffect("vo_decorate_fries.mp3");
                               }),
                               DelayTime::create(1.0f), CallFunc::create([this] {
                                   _showBoxs();
                                   uiLayout->showNextLayout(true, true);
                                   uiLayout->showResetLayout(true, true);
                               }))
                  .get());
    uiLayout->showNormalLayout(true);
    return true;
}

// Each fry exists twice: a hidden one inside the clip and a flying copy in the content layer. The
// clip would hide a fry outside the box opening, so the copy does the flight from above the screen
// and hands over to the other one above the box. The first copy starts after 1 s, when the box has
// finished sliding in.
void FriesDecorateScene::_showFries() {
    const FriesBox box = FriesBox::build(this, kDefaultBox, Vec2(kBoxX, kBoxY));
    boxDown = box.down;
    boxOn = box.on;
    friesClip = box.clip;
    for (int m = 0; m < FriesBox::kFryCount; ++m) {
        const FriesBox::Slot slot = FriesBox::slot(m);
        RefPtr<Sprite> fry = Sprite::create(localPath(FriesBox::plainFry(m)));
        if (!fry) continue;
        fry->setVisible(false);
        friesClip->addChild(fry);
        RefPtr<Sprite> flying = Sprite::createWithTexture(fry->getTexture());
        flying->setPosition(visibleSize.width / 2, visibleSize.height + flying->getContentSize().height);
        addChildToContentLayer(flying);
        Sprite* inBox = fry.get();
        Sprite* copy = flying.get();
        // Five columns 35 apart, repeated for each group of five: m = 0 waits at x = 250, m = 7 at
        // 250 + 35 * 2 = 320.
        const Vec2 staging = KDVisibleRect::getPositionAdapted(Vec2(250 + 35 * static_cast<float>(m % 5), 430));
        flying->runAction(
            Sequence::create(
                DelayTime::create(1.0f + 0.2f * static_cast<float>(m)),
                engine::EaseBackOut::create(engine::MoveTo::create(1.0f, staging).get()),
                CallFunc::create([this, inBox, copy, slot, m] {
                    inBox->setVisible(true);
                    // Starting from the copy's place keeps the change of sprites from showing as a
                    // jump. The copy's position is used as a world position here, so the content
                    // layer has to stay unmoved and unscaled.
                    inBox->setPosition(friesClip->convertToNodeSpace(copy->getPosition()));
                    // The drop takes 0.1 s for m = 0 and 4.3 s for m = 14, while the turn takes
                    // 0.5 s for each fry.
                    inBox->runAction(
                        engine::Spawn::create(
                            engine::EaseBackOut::create(
                                engine::MoveTo::create(0.1f + 0.3f * static_cast<float>(m), slot.position).get()),
                            engine::RotateTo::create(0.5f, slot.rotation))
                            .get());
                    copy->removeFromParent();
                }))
                .get());
    }
}

// The strip begins one visible width to the right at scale 0, then grows in 0.2 s while it slides
// in for 0.5 s. If it cannot be created, the default box simply stays.
void FriesDecorateScene::_showBoxs() {
    const DecorateConfigData record = ConfigManager::getInstance()->getDecorateFile("box");
    RefPtr<ItemScrollView> strip = ItemScrollView::createWithSize(engine::Size(visibleSize.width, 230), false);
    if (!strip) return;
    addChildToUILayer(strip);
    boxStrip = strip.get();
    boxStrip->record = record;
    boxStrip->onItemSelected = [this](int n, DecorateConfigData chosen) { _onDecorationCallback(n, chosen); };
    boxStrip->setDirection(ItemScrollView::Horizontal);
    boxStrip->setMargin(30);
    boxStrip->setScale(0);
    KDVisibleRect::setPositionAdapted(boxStrip, Vec2(visibleSize.width, 600), KDVisibleRect::Left,
                                      KDVisibleRect::Center);
    boxStrip->runAction(engine::Spawn::create(engine::MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)),
                                              engine::ScaleTo::create(0.2f, 1.0f))
                            .get());
    boxStrip->iconPath = "content/category/box_icon/";
    boxStrip->cellSelectedPath = "content/category/icon/c.png";
    // Comes last, when the record, direction, margin and both picture paths are in place.
    boxStrip->reloadData(true);
}

// The item number alone selects the design; the record passed along is not needed. The temporary
// FriesBox only borrows the node pointers, so its end leaves the nodes untouched.
void FriesDecorateScene::_onDecorationCallback(int itemNumber, DecorateConfigData) {
    SingleTon<AudioHelp>::getInstance()->playSelectedEffect();
    FriesBox{boxDown, boxOn, friesClip}.show(itemNumber);
    SingleTon<GameDataManager>::getInstance()->friesBoxIndex = itemNumber;
}

void FriesDecorateScene::onButtonCallback(engine::Button* button) {
    if (!button) return;
    const int tag = button->getTag();
    // Off at once: two taps before the fade takes the input away would push two ketchup steps.
    if (tag == kTagNext) button->setEnabled(false);
    ExtensionScene::onButtonCallback(button);
    if (tag == kTagNext) {
        // Pushed, not replaced: the box and the strip are still here when the ketchup step is
        // popped.
        SceneManager::pushTheScene<FriesAddKetchupScene>(0);
    } else if (tag == kTagReset) {
        SingleTon<AudioHelp>::getInstance()->playResetEffect();
        FriesBox{boxDown, boxOn, friesClip}.show(kDefaultBox);
        SingleTon<GameDataManager>::getInstance()->friesBoxIndex = kDefaultBox;
    }
}

// Nothing is dragged in this scene, so the four drag handlers stay empty.
void FriesDecorateScene::dragNodeTouchBegin(DragNode*, const Vec2&) {}
void FriesDecorateScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}
void FriesDecorateScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}
void FriesDecorateScene::dragNodeClicked(DragNode*, const Vec2&) {}

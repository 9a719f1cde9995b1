/*
 * Runs the screen where a cup drink is decorated, then displayed and saved as a picture. The
 * placed pieces live in the shared DecorateManager, which _initDefaultDecorate attaches to
 * decorationLayer. Choosing a category fills the item strip through onTypeCallback, choosing an
 * item places it through onDecorationCallback, and a touch can drop further toppings. The Next
 * button takes decorateDone from 0 to 1 and, pressed again, leads to _displayFood, which ends in
 * _saveFood. toppingClip and cupFrontSprite belong to the cup now shown, so _reset empties the
 * manager and drops the clip before a new cup is built.
 */
#include "decoration/DecorateScene.h"

#include <chrono>

#include "Unit/GuideLayer.h"
#include "Unit/TouchLayer.h"
#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/Dialog.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/ShowDialog.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorationUtil.h"
#include "decoration/FillMaterialModel.h"
#include "decoration/ItemScrollView.h"
#include "decoration/ShareScene.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/NodeHelper.h"
#include "framework/SceneManager.h"
#include "framework/SingleTon.h"

using namespace engine;

namespace {
constexpr const char* kTag = "DecorateScene";
constexpr const char* kCupFolder = "content/make/cup/";
const Size kResetDialog(481, 537);
// Seconds during which the buttons of this screen ignore further presses after an accepted one.
constexpr float kButtonRest = 1.f;
constexpr int kCentre = KDVisibleRect::Center, kBottom = KDVisibleRect::Bottom, kLeft = KDVisibleRect::Left;

GameDataManager* data() { return SingleTon<GameDataManager>::getInstance(); }
AudioHelp* audio() { return AudioHelp::getInstance(); }
// Starts from 0, so the remainders taken below are not negative: randomNumber() % 10 gives 0 to 9.
int randomNumber() { return Random::shared().nextInt(0, 1 << 30); }

int64_t millisecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Null when the particle system cannot be created, so callers check before use. A finished burst
// removes itself from its parent, and nobody here has to keep track of it.
RefPtr<ParticleSystem> burstOf(const char* list) {
    RefPtr<ParticleSystem> burst = ParticleSystem::create(list);
    if (burst) burst->setAutoRemoveOnFinish(true);
    return burst;
}
} // namespace

// If the layer fails to initialise, the scene is still returned, but empty.
RefPtr<Scene> DecorateScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<DecorateScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<DecorateScene> DecorateScene::create() {
    RefPtr<DecorateScene> scene(new DecorateScene());
    if (!scene->init()) return nullptr;
    return scene;
}

DecorateScene::~DecorateScene() = default;

void DecorateScene::onEnter() { ExtensionScene::onEnter(); }

Vec2 DecorateScene::cupPlace() { return KDVisibleRect::getPositionAdapted(Vec2(320, 480), kCentre, kBottom); }

// Toppings go inside the cup's clip and can be dropped by touch; the other categories become free
// pieces handled by placeItem.
bool DecorateScene::isTopping(const std::string& category) {
    return category == "sprinkles" || category == "candy" || category == "fruit";
}

void DecorateScene::_initData() {
    // Counted from 0, while the picture files count from 1; _initDefaultDecorate adds the 1.
    cupNumber = data()->cupIndex;
    setExPath("content/make/");
    data()->currentFood = 0;
}

bool DecorateScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    data()->backgroundIndex = -1;

    RefPtr<Sprite> background = Sprite::create(localPath("bg/bg_2.png"));
    RefPtr<Sprite> table = Sprite::create(localPath("bg/bg_table2.png"));
    if (background) {
        background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToBGLayer(background);
        backgroundSprite = background.get();
    }
    if (table) {
        table->setPosition(KDVisibleRect::getPositionAdapted(Vec2(320, 380), kCentre, kBottom));
        bgLayer->addChild(table, 1);
        tableSprite = table.get();
    }

    RefPtr<Layer> layer = Layer::create();
    // Lifts the whole cup by 100. Anything placed in uiLayer to match a piece of the cup has to
    // add this offset, as placeTopping does for its burst.
    layer->setPosition(0, 100);
    contentLayer->addChild(layer, 5);
    decorationLayer = layer.get();

    RefPtr<DecTypeScrollView> bar = DecTypeScrollView::createWithSize(Size(640, 200));
    if (!bar) return false;
    addChildToUILayer(bar);
    typeScrollView = bar.get();
    bar->onTypeSelected = [this](int index, DecorateTypeConfigData record, bool flag) {
        onTypeCallback(index, std::move(record), flag);
    };
    bar->iconPath = "content/category/icon/";
    bar->setSingleAsset(true);
    bar->setMargin(30);
    bar->setDirection(DecTypeScrollView::Horizontal);
    // Starts one visible width to the right of its resting place; the MoveBy below brings it back
    // by the same width.
    bar->setPosition(
        KDVisibleRect::getPositionAdapted(Vec2((640 - bar->getContentSize().width) / 2, 130), kCentre, kBottom) +
        Vec2(visibleSize.width, 0));
    bar->setSelectedAnimate(true);

    // Needs decorationLayer as the manager's parent and typeScrollView for loading the categories,
    // so it runs after both are set.
    _initDefaultDecorate();

    // The callback holds its own reference, so the bar still exists when it fires 1.5 + 0.5 + 0.5
    // = 2.5 seconds from now and selects the first category.
    RefPtr<DecTypeScrollView> keepBar(bar);
    bar->runAction(Sequence::create(DelayTime::create(1.5f), MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)),
                                    DelayTime::create(0.5f), CallFunc::create([keepBar] {
                                        keepBar->selectBtn(0);
                                        keepBar->showSelectedAnimation();
                                    })));

    RefPtr<TouchLayer> touches = TouchLayer::create();
    addChildToUILayer(touches);
    touches->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
    touches->touchMovedCallback = [this](Touch* t, Event* e) { TouchMoved(t, e); };
    touches->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    touchLayer = touches.get();

    RefPtr<GuideLayer> guide = GuideLayer::create();
    uiLayer->addChild(guide, 20);
    guideLayer = guide.get();

    // The voice starts after 0.5 seconds and the Next and Reset buttons come at 1.5 seconds, just
    // as the category bar begins to slide in.
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { audio()->playEffect("vo_decorate.mp3"); }), DelayTime::create(1.f),
                               CallFunc::create([this] {
                                   uiLayout->showNextLayout(true, true);
                                   uiLayout->showResetLayout(true, true);
                               })));

    data()->decorateDone = 0;
    uiLayout->showNormalLayout(true);
    // The size _saveFood starts from; it adds 200 to the height, so the picture becomes 340 x 750.
    saveSize = Size(340, 550);
    sceneNumber = kSceneNumber;
    return true;
}

// Builds a bare cup in the manager and reloads the category bar. It serves both the first start
// and _reset, which must have emptied the manager and cleared toppingClip beforehand.
void DecorateScene::_initDefaultDecorate() {
    DecorateManager* manager = DecorateManager::getInstance();
    manager->initWithParent(decorationLayer, 1);
    const Vec2 at = cupPlace();
    // Adds one cup picture at the common place and returns it, or returns null and adds nothing
    // when the picture is missing. The empty name keeps the manager from replacing an earlier
    // piece, so several can share a layer.
    auto piece = [&](const std::string& name, int kind) -> RefPtr<Sprite> {
        RefPtr<Sprite> sprite = Sprite::create(kCupFolder + name);
        if (sprite) manager->addDecoration(sprite, kind, "", at, 0);
        return sprite;
    };
    piece("cup_shadow.png", kDrinkBackLayer);
    piece("cup_lio_down.png", kDrinkBackLayer);
    piece("cup_down.png", kDrinkBackLayer);
    // Kept because its size and anchor bound the toppings and its position centres the saved
    // picture. Without it placeTopping and _saveFood give up.
    cupFrontSprite = piece("cup_on.png", kDrinkFrontLayer);
    // asset-series: content/make/cup/pattern/%d.png 1-1
    piece("pattern/" + std::to_string(data()->cupPatternIndex + 1) + ".png", kDrinkFrontLayer);
    piece("cup_lio_on.png", kDrinkFrontLayer);
    manager->setDrinkMaskSprite(Sprite::create(std::string(kCupFolder) + "cup_mask.png"));
    // asset-series: content/make/cup/Food/%d.png 1-1
    piece("Food/" + std::to_string(cupNumber + 1) + ".png", kDrinkLayer);
    // An existing clip is reused together with the toppings in it, which is why _reset clears the
    // member first. The stencil is the cup's mask, so toppings show only inside the cup's shape.
    if (!toppingClip) {
        RefPtr<Sprite> stencil = Sprite::create(std::string(kCupFolder) + "cup_mask.png");
        toppingClip = ClippingNode::create(stencil.get());
    }
    toppingClip->setAlphaThreshold(0.5f);
    manager->addDecoration(toppingClip, kDrinkEatableLayer, "", at, 0);
    if (typeScrollView) typeScrollView->loadType(ConfigManager::getInstance()->getDecorateType(kPageName));
}

// Remembers the category and shows its items. The selected item is cleared before the flag is
// looked at, so touches drop nothing until an item of the new category is picked; with the flag
// false the strip itself is left as it was.
void DecorateScene::onTypeCallback(int, DecorateTypeConfigData record, bool flag) {
    categoryName = record.decTypeName;
    const DecorateConfigData category = ConfigManager::getInstance()->getDecorateFile(categoryName);
    categoryTypeName = category.typeName;
    audio()->playSelectedEffect();
    selectedItem = -1;
    if (!flag) return;
    // The strip is created once and then refilled for each category. After removeItemStrip or the
    // Back button has cleared the member, the next choice creates a new one.
    if (!itemScrollView) {
        itemScrollView = ItemScrollView::createWithSize(Size(590, 150), false);
        if (!itemScrollView) return;
        addChildToUILayer(itemScrollView);
        itemScrollView->record = category;
        itemScrollView->onItemSelected = [this](int n, DecorateConfigData r) { onDecorationCallback(n, std::move(r)); };
        itemScrollView->onOk = [this] { onDecorateOK(); };
    } else {
        itemScrollView->record = category;
    }
    itemScrollView->setLocalZOrder(1);
    itemScrollView->setDirection(ItemScrollView::Horizontal);
    itemScrollView->onItemSelected = [this](int n, DecorateConfigData r) { onDecorationCallback(n, std::move(r)); };
    // onDecorateOK may still be moving the strip by 450; left running, that move would carry it
    // away from the position set next.
    itemScrollView->stopAllActions();
    // Centres the strip in the 640-wide design: a width of 590 gives x = (640 - 590) / 2 = 25.
    itemScrollView->setPosition(KDVisibleRect::getPositionAdapted(
        Vec2((640 - itemScrollView->getContentSize().width) / 2, 80), kCentre, kBottom));
    itemScrollView->iconPath = "content/category/" + categoryName + "_icon/";
    itemScrollView->cellSelectedPath = "content/category/icon/c.png";
    itemScrollView->bgPath = "content/category/icon/frame.png";
    itemScrollView->cellBgPath = "content/category/icon/box2_1.png";
    itemScrollView->setMargin(10);
    // Comes last, once the record, paths and margin of the new category are in place.
    itemScrollView->reloadData(true);
}

// Places the chosen item at once. Item 3 of "candy" uses content/category/candy/3.png and, being a
// topping, goes into the clip. The burst is only created here; the placing method moves it to
// where the piece lands and accepts null if there is none.
void DecorateScene::onDecorationCallback(int itemNumber, DecorateConfigData record) {
    audio()->playSelectedEffect();
    selectedItem = itemNumber;
    const std::string picture = "content/category/" + categoryName + "/" + std::to_string(itemNumber) + ".png";
    RefPtr<ParticleSystem> burst = burstOf("particle/dec.plist");
    if (burst) uiLayer->addChild(burst);
    if (isTopping(categoryName))
        placeTopping(picture, burst.get());
    else
        placeItem(picture, record, burst.get());
    audio()->playEffect("decoration_texture.mp3");
}

void DecorateScene::placeTopping(const std::string& picture, Node* burst) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite || !toppingClip || !cupFrontSprite) return;
    RefPtr<DecorationUtil> frame = DecorationUtil::createDefault(sprite->getContentSize());
    if (!frame) return;
    frame->setIgnoreTip(true);
    frame->ignoreRotation(true);
    frame->addChild(sprite);
    const Vec2 a = cupFrontSprite->getAnchorPointInPoints();
    const Size cup = cupFrontSprite->getContentSize();
    // The rectangle is relative to the clip's origin, which lies on the cup front's anchor since
    // both are placed at cupPlace. For a 300 x 400 cup anchored at its centre, x runs from -120 to
    // 120 and y from -180 to 200: 30 free at each side, 20 at the bottom, none at the top.
    frame->setMoveLimitRect(Rect(30 - a.x, 20 - a.y, cup.width - 60, cup.height - 20));
    // Scatters toppings around the cup's centre in steps of 10: x from -50 to 40, y from -100 to
    // 90.
    const Vec2 offset(static_cast<float>((randomNumber() % 10) * 10 - 50),
                      static_cast<float>((randomNumber() % 20) * 10 - 100));
    frame->setPosition(offset);
    toppingClip->addChild(frame);
    // The burst is a child of uiLayer, so the clip's and the decoration layer's positions are
    // added to the offset.
    if (burst) burst->setPosition(toppingClip->getPosition() + decorationLayer->getPosition() + offset);
}

void DecorateScene::placeItem(const std::string& picture, const DecorateConfigData& record, Node* burst) {
    // Picks a random design point in steps of 10, x from 260 to 400 and y from 400 to 590, before
    // adapting it to the screen.
    const Vec2 at = KDVisibleRect::getPositionAdapted(Vec2(static_cast<float>((randomNumber() % 15) * 10 + 260),
                                                           static_cast<float>((randomNumber() % 20) * 10 + 400)),
                                                      kCentre, kCentre);
    RefPtr<Node> piece;
    // A piece that can be neither zoomed nor rotated gets a plain frame, 50 wider and higher than
    // its picture: 100 x 80 becomes 150 x 130. One that allows either becomes a FillMaterialModel,
    // which takes the picture's path itself.
    if (!record.zoomable && !record.rotatable) {
        RefPtr<Sprite> sprite = Sprite::create(picture);
        if (!sprite) return;
        RefPtr<DecorationUtil> frame = DecorationUtil::createDefault(
            Size(sprite->getContentSize().width + 50, sprite->getContentSize().height + 50));
        if (!frame) return;
        frame->addChild(sprite);
        frame->setIgnoreTip(true);
        // Leaves 90 free at the bottom and 210 at the top: with a visible height of 1136, y runs
        // from 90 to 926.
        frame->setMoveLimitRect(Rect(0, 90, visibleSize.width, visibleSize.height - 300));
        piece = frame;
    } else {
        RefPtr<FillMaterialModel> model = FillMaterialModel::create(picture, record.small);
        if (!model) return;
        const Vec2 corner = KDVisibleRect::getPositionAdapted(Vec2(220, 380), kCentre, kCentre);
        model->setMoveLimitRect(Rect(corner.x, corner.y, 200, 250));
        piece = model;
    }
    // The cup's manager has no food layer: eatable items go beside the drink, bitten with it.
    const int kind = record.eatable ? kDrinkEatableLayer : kUneatableFrontLayer;
    // A single item is named after its category, so a second choice replaces the first; others get
    // an empty name and pile up. The manager also sets the position, which the burst reads
    // afterwards.
    DecorateManager::getInstance()->addDecoration(piece, kind, record.single ? categoryName : "", at, 1);
    if (burst) burst->setPosition(piece->getPosition());
}

// Sends the strip up and brings the category bar back from the left. The bar waits one second, the
// time the strip needs to leave. Its earlier actions are stopped first, because a relative move
// still running would add to the new one.
void DecorateScene::onDecorateOK() {
    if (itemScrollView) itemScrollView->runAction(EaseBackIn::create(MoveBy::create(1.f, Vec2(0, 450))));
    if (!typeScrollView) return;
    typeScrollView->stopAllActions();
    typeScrollView->setPosition(KDVisibleRect::getPositionAdapted(Vec2(5 - visibleSize.width, 80), kLeft, kCentre));
    typeScrollView->runAction(
        Sequence::create(DelayTime::create(1.f), EaseBackOut::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)))));
}

void DecorateScene::TouchBegan(Touch*, Event*) {}

void DecorateScene::TouchMoved(Touch*, Event*) {}

void DecorateScene::TouchEnded(Touch* touch, Event*) {
    // Drops a topping only while an item is selected and a clip exists; the rightmost 100 points
    // of the screen are left out.
    if (!dropEnabled || selectedItem < 0 || !toppingClip) return;
    const Vec2 at = touch->getLocation();
    if (at.x > visibleSize.width - 100 || !isTopping(categoryTypeName)) return;
    if (guideLayer) guideLayer->removeGuide();
    RefPtr<Sprite> topping =
        Sprite::create("content/category/" + categoryTypeName + "/" + std::to_string(selectedItem) + ".png");
    if (!topping) return;
    // Turns the topping by a multiple of 20 degrees, from 0 to 180, so that repeated drops look
    // different.
    topping->setRotation(static_cast<float>((randomNumber() % 10) * 20));
    // The clip sits inside the shifted decoration layer, so the touch point must be converted
    // before it can serve as a child position.
    topping->setPosition(toppingClip->convertToNodeSpace(at));
    toppingClip->addChild(topping);
    audio()->playSelectedEffect();
}

// The delay runs on the scene rather than on the button, and the captured reference keeps the
// button alive until the callback enables it.
void DecorateScene::restAndEnable(Button* button, float seconds) {
    RefPtr<Button> rested(button);
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([rested] { rested->setEnabled(true); })));
}

void DecorateScene::onButtonCallback(Button* button) {
    if (!button) return;
    ExtensionScene::onButtonCallback(button);
    // The base class sees the press even during the rest; only the handling below is held back.
    // The rest is shared, so pressing one button also blocks the others for kButtonRest seconds.
    if (!buttonsReady) return;
    buttonsReady = false;
    scheduleOnce([this](float) { buttonsReady = true; }, kButtonRest, "DecorateScene.buttons");
    switch (button->getTag()) {
    // The first press finishes decorating and sets decorateDone to 1, the next one displays the
    // food. In that second case the button is not enabled again here, so the display is not
    // started twice.
    case GameUILayoutLayer::kTagNext:
        button->setEnabled(false);
        if (data()->decorateDone == 0) {
            uiLayout->hideNext();
            uiLayout->hideReset();
            restAndEnable(button, 0.5f);
            data()->decorateDone = 1;
        } else {
            _displayFood();
        }
        break;
    case GameUILayoutLayer::kTagEat:
        button->setEnabled(false);
        restAndEnable(button, 1.f);
        SceneManager::pushTheScene<ShareScene>(0);
        break;
    case GameUILayoutLayer::kTagServe:
        button->setEnabled(false);
        restAndEnable(button, 1.f);
        break;
    case GameUILayoutLayer::kTagBack:
        // Going back only makes sense once decorating has been finished by Next. It starts over
        // with an empty cup and returns decorateDone to 0.
        if (data()->decorateDone != 1) break;
        _reset();
        categoryName.clear();
        uiLayout->hideBack();
        data()->decorateDone = 0;
        if (itemScrollView) {
            RefPtr<ItemScrollView> strip = itemScrollView;
            // Cleared before the strip has slid away, so that a category chosen meanwhile gets a
            // new strip instead of the one about to remove itself.
            itemScrollView = nullptr;
            strip->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0, 450)), RemoveSelf::create()));
        }
        if (typeScrollView) {
            RefPtr<DecTypeScrollView> bar(typeScrollView);
            // The categories are reloaded while the bar is 200 higher; the second move brings it
            // down by the same amount, so it ends where it began.
            bar->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(0, 200)), CallFunc::create([bar] {
                                                bar->loadType(ConfigManager::getInstance()->getDecorateType(kPageName));
                                            }),
                                            EaseBackIn::create(MoveBy::create(1.f, Vec2(0, -200)))));
        }
        break;
    case GameUILayoutLayer::kTagReset:
        showResetDialog(button);
        break;
    default:
        break;
    }
}

// Asks first; the food is reset only in the positive callback. Both callbacks hold a reference to
// the button and enable it. If no dialog comes up, the button is already enabled again.
void DecorateScene::showResetDialog(Button* button) {
    Scene* running = Director::getInstance()->getRunningScene();
    button->setEnabled(false);
    Dialog* dialog = showDialog(running, kResetDialog, nullptr, "Are you sure you want to reset your food?");
    button->setEnabled(true);
    if (!dialog) return;
    RefPtr<Button> reset(button);
    dialog->positiveCallback = [this, reset](void*) {
        reset->setEnabled(true);
        _reset();
    };
    dialog->negativeCallback = [reset](void*) { reset->setEnabled(true); };
}

void DecorateScene::removeItemStrip() {
    if (!itemScrollView) return;
    itemScrollView->removeFromParent();
    itemScrollView = nullptr;
}

void DecorateScene::_reset() {
    audio()->playResetEffect();
    DecorateManager::getInstance()->reset();
    // The old clip still holds the old toppings; if it were kept, _initDefaultDecorate would put
    // them into the new cup.
    toppingClip = nullptr;
    removeItemStrip();
    _initDefaultDecorate();
    if (typeScrollView) {
        typeScrollView->selectBtn(0);
        typeScrollView->showSelectedAnimation();
    }
    selectedItem = -1;
    data()->backgroundIndex = -1;
    // Keeps Next disabled for a second after a reset; the cast gives null, and nothing happens, if
    // the layout has no such button.
    if (auto* next = dynamic_cast<Button*>(uiLayout->getButton(GameUILayoutLayer::kTagNext))) {
        next->setEnabled(false);
        restAndEnable(next, 1.f);
    }
}

// Lifts and tilts the cup while the table moves up, then saves the picture. The three actions on
// decorationLayer are started separately so that they run at the same time.
void DecorateScene::_displayFood() {
    audio()->playEffect("vo_nice_design.mp3");
    uiLayout->showEatLayout(true);
    uiLayout->showSaleLayout(true);
    decorationLayer->runAction(MoveBy::create(1.f, Vec2(0, 450)));
    decorationLayer->runAction(ScaleTo::create(1.f, 1.f));
    decorationLayer->runAction(RotateBy::create(1.f, Vec3(-40, 0, 0)));
    if (tableSprite) tableSprite->runAction(MoveBy::create(1.f, Vec2(0, 480)));
    // An empty node that serves as a clock: its one-second move matches the length of the cup's
    // moves, and the callback after it saves the food. It is created once and used again.
    if (!displayCarrier) {
        displayCarrier = Node::create();
        addChild(displayCarrier);
    }
    displayCarrier->runAction(
        Sequence::create(MoveBy::create(1.f, Vec2(0, visibleSize.height)), CallFunc::create([this] {
                             _saveFood();
                             uiLayout->hideReset();
                             uiLayout->hideNext();
                         })));
}

std::string DecorateScene::cupPictureName(int64_t milliseconds) { return std::to_string(milliseconds) + ".png"; }

// Draws the decoration layer into a picture, writes it to the writable folder and returns the
// file's name, or an empty string on failure.
std::string DecorateScene::_saveFood() {
    const int width = static_cast<int>(saveSize.width), height = static_cast<int>(saveSize.height) + 200;
    // The stencil buffer is needed because the toppings are drawn through a ClippingNode.
    RefPtr<RenderTexture> target =
        RenderTexture::create(width, height, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target || !cupFrontSprite) {
        ELOGE(kTag, "the cup cannot be drawn into %dx%d", width, height);
        return "";
    }
    const Vec2 place = decorationLayer->getPosition();
    const Vec2 front = cupFrontSprite->getPosition();
    // Puts the cup front's origin in the middle of the width and 50 above half of saveSize's
    // height. With the front at (320, 480) the layer moves to (170 - 320, 275 - 480 + 50) = (-150,
    // -155), so the origin lands at (170, 325). The old position is restored after drawing.
    decorationLayer->setPosition(saveSize.width / 2 - front.x, saveSize.height / 2 - front.y + 50);
    // Alpha 0 leaves the area around the cup transparent.
    target->beginWithClear(1, 1, 1, 0);
    target->visit(decorationLayer);
    target->end();
    decorationLayer->setPosition(place);
    // Pending drawing has to be carried out before newImage reads the pixels.
    Renderer::flushCurrent();
    RefPtr<Image> image = target->newImage();
    // A 64-bit count: the milliseconds since the epoch no longer fit 32 bits.
    const std::string name = cupPictureName(millisecondsSinceEpoch());
    if (!image || !image->saveToFile(FileUtils::getInstance()->getWritablePath() + name, true)) {
        ELOGE(kTag, "the cup could not be saved as %s", name.c_str());
        return "";
    }
    // Recorded only after the file has been written, so a failed save leaves the earlier name in
    // place.
    data()->setBoxName(name);
    return name;
}

void DecorateScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(10);
    if (guideLayer) guideLayer->removeGuide();
}

// A mere tap changes nothing; the prop is shown at full size only once it is really moving.
void DecorateScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    if (!prop->isMoving()) return;
    prop->setVisible(true);
    prop->setScale(1.f);
}

void DecorateScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}

void DecorateScene::dragNodeClicked(DragNode*, const Vec2&) {}

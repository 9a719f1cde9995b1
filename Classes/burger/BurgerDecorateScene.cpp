/*
 * Lets the player lay the patty on the bun, stack stickers on it and close the burger. init()
 * slides in both plates, and dropping the patty calls _placePatty(), which moves the burger to the
 * middle and brings up the category bar. A category fills the item strip, and an item adds a
 * movable sticker to decorationNode. Next lowers the top bun, saves a picture and pushes the eat
 * scene; this scene stays underneath, so onEnter() lifts the bun again on return. Buns, patty and
 * stickers all hang on the burger node, so they move, scale and are drawn as one.
 */
#include "burger/BurgerDecorateScene.h"

#include <initializer_list>

#include "Unit/GuideLayer.h"
#include "burger/BurgerEatScene.h"
#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorationUtil.h"
#include "decoration/ItemScrollView.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/NodeHelper.h"
#include "framework/SceneManager.h"

using namespace engine;

namespace {
const char* const kTag = "BurgerDecorateScene";
using B = KDVisibleRect::BorderType;
constexpr int kBurgerFood = 3;
constexpr int kTopBunRow = 0;
constexpr float kEnterSeconds = 1.f;
// How far the burger and its plate move to the middle once the patty is on.
constexpr float kToMiddle = 160.f;
// The top bun lands this far above the stack.
constexpr float kBunAbove = 80.f;
// A sticker may be nudged this far to either side and this far up from where it landed.
constexpr float kNudgeSide = 60.f;
constexpr float kNudgeUp = 50.f;
// A sticker's frame is its picture plus this on each axis.
constexpr float kFrameMargin = 50.f;

// A sprite of the picture, or an empty one (with the loader's log line) when it cannot be loaded.
RefPtr<Sprite> spriteOf(const std::string& picture) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    return sprite ? sprite : Sprite::create();
}
} // namespace

RefPtr<Scene> BurgerDecorateScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerDecorateScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerDecorateScene> BurgerDecorateScene::create() {
    RefPtr<BurgerDecorateScene> decorate(new BurgerDecorateScene());
    if (!decorate->init()) return nullptr;
    return decorate;
}

BurgerDecorateScene::~BurgerDecorateScene() = default;

void BurgerDecorateScene::_initData() { setExPath("content/make/burger/5/"); }

bool BurgerDecorateScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    RefPtr<Sprite> bg = spriteOf(localRootPath("bg/bg_decoration.jpg"));
    bg->setPosition(visibleSize.toVec2() * 0.5f);
    addChildToBGLayer(bg);
    background = bg.get();
    _showBurger();
    _showBeaf();

    // The voice plays at 0.5 s and the hint starts at 1.5 s, after the patty's 1 s entrance, so
    // the hint begins at its resting place. guideLayer is set further down, but before the
    // callback runs.
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_cheese_veggies.mp3"); }),
                               DelayTime::create(1.f), CallFunc::create([this] {
                                   // A patty placed before the hint starts needs no hint.
                                   if (patty && guideLayer)
                                       guideLayer->showGuideMove(patty->getPosition(), plate->getPosition(), 0.f);
                               })));
    RefPtr<GuideLayer> guide = GuideLayer::create();
    if (guide) {
        uiLayer->addChild(guide, 10);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

void BurgerDecorateScene::onEnter() {
    ExtensionScene::onEnter();
    // Back from the eat scene: the bun comes off so the burger can be decorated further.
    topBun->stopAllActions();
    // A full screen height up in the burger's coordinates, the same place _showBurger() gives the
    // bun. This also runs on the first entry and needs the nodes that init() made.
    topBun->setPosition(0, visibleSize.height);
    if (uiLayout->getButton(GameUILayoutLayer::kTagNext)) uiLayout->showNextLayout(true, true);
}

// x and y are the resting place. The node starts one visible width to the left and MoveBy carries
// it back by the same width: for x = 480 at a width of 640 it goes from -160 to 480. arrived, if
// given, runs once after the move.
void BurgerDecorateScene::enterFromLeft(Node* node, float x, float y, float scale, std::function<void()> arrived) {
    node->setScale(scale);
    KDVisibleRect::setPositionAdapted(node, x - visibleSize.width, y, B::Center, B::Center);
    RefPtr<MoveBy> move = MoveBy::create(kEnterSeconds, Vec2(visibleSize.width, 0));
    if (arrived)
        node->runAction(Sequence::create(move, CallFunc::create(std::move(arrived))));
    else
        node->runAction(move);
}

// Builds the stack inside one node. Z-order keeps the layers apart: bottom bun 0, stickers 1, top
// bun 10. The patty later joins at 0, after the bottom bun, and is drawn over it.
void BurgerDecorateScene::_showBurger() {
    RefPtr<Sprite> dish = spriteOf(localPath("plate.png"));
    addChildToContentLayer(dish);
    enterFromLeft(dish, 160, 520, 0.5f);
    plate = dish.get();

    RefPtr<Node> stack = Node::create();
    addChildToContentLayer(stack);
    enterFromLeft(stack, 160, 540, 0.5f);
    burger = stack.get();

    RefPtr<Node> stickers = Node::create();
    burger->addChild(stickers, 1);
    decorationNode = stickers.get();

    RefPtr<Sprite> top = spriteOf(localPath("bread_on.png"));
    top->setPosition(0, visibleSize.height);
    burger->addChild(top, 10);
    topBun = top.get();

    RefPtr<Sprite> bottom = spriteOf(localPath("down.png"));
    burger->addChild(bottom, 0);
    bottomBun = bottom.get();
}

// The patty accepts touches once it has arrived, when its home is set for back(). If it cannot be
// created, patty stays null, which the hint in init() and the drop test allow for.
void BurgerDecorateScene::_showBeaf() {
    RefPtr<Sprite> dish = spriteOf(localPath("plate.png"));
    addChildToContentLayer(dish);
    enterFromLeft(dish, 480, 520, 0.5f);
    pattyPlate = dish.get();

    RefPtr<DragNode> prop = _createDrageNode(localPath("beef_patty.png"), true);
    if (!prop) return;
    prop->setName("beaf");
    prop->setTouchEnabled(false);
    addChildToContentLayer(prop);
    DragNode* arriving = prop.get();
    enterFromLeft(prop, 480, 540, 0.5f, [arriving] {
        arriving->setOrgPositionDefault();
        arriving->setTouchEnabled(true);
    });
    patty = prop.get();
}

void BurgerDecorateScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (prop && prop == patty && prop->getName() == "beaf") {
        // target is a copy, so the plate keeps its size. Adding to the height extends the box
        // upwards from its lower edge, and a patty let go somewhat above the plate still counts.
        Rect target = plate->getBoundingBox();
        target.size.height += kDropReach;
        if (target.containsPoint(prop->getPosition()))
            _placePatty(prop);
        else
            prop->back(0, nullptr);
    }
    if (guideLayer) guideLayer->removeGuide();
}

// Exchanges the dragged patty for a plain sprite inside the burger, so that it moves, scales and
// is saved with it. The patty's plate leaves while the burger and its own plate go to the middle,
// and the controls appear after that second.
void BurgerDecorateScene::_placePatty(DragNode* prop) {
    RefPtr<Sprite> onBun = spriteOf(localPath("beef_patty.png"));
    onBun->setPosition(0, kPattyHeight);
    burger->addChild(onBun, 0);

    const float w = visibleSize.width;
    // pattyPlate is cleared before RemoveSelf takes the node away, so the pointer does not outlive
    // it.
    pattyPlate->runAction(Sequence::create(MoveBy::create(1.f, Vec2(w, 0)), CallFunc::create([this] {
                                               uiLayout->showNextLayout(true, true);
                                               uiLayout->showResetLayout(true, true);
                                               _showDecorations();
                                               pattyPlate = nullptr;
                                           }),
                                           RemoveSelf::create()));
    for (Node* node : {burger, static_cast<Node*>(plate)})
        node->runAction(Spawn::create(MoveBy::create(1.f, Vec2(kToMiddle, 0)), ScaleTo::create(1.f, 1.f)));

    // The prop is still reporting this touch: it goes at the next frame, out of sight until then.
    prop->setTouchEnabled(false);
    prop->setVisible(false);
    prop->runAction(RemoveSelf::create());
    patty = nullptr;
}

void BurgerDecorateScene::_showDecorations() {
    const float h = visibleSize.height;
    RefPtr<Sprite> frame = Sprite::create("content/category/icon/dec_frameq1.png");
    if (frame) {
        // Its lower edge rises to 70, so that it backs both the strip and the bar above it.
        frame->setAnchorPoint(Vec2(0.5f, 0.f));
        uiLayer->addChild(frame);
        // Starts one screen height too low and rises by that height: at 960 from -890 to 70.
        // Without the picture the bar is still built.
        KDVisibleRect::setPositionAdapted(frame, 320, 70 - h, B::Center, B::Bottom);
        frame->runAction(MoveBy::create(0.5f, Vec2(0, h)));
        decorationFrame = frame.get();
    }

    RefPtr<DecTypeScrollView> bar = DecTypeScrollView::createWithSize(Size(visibleSize.width, 130));
    if (!bar) {
        ELOGE(kTag, "no category bar");
        return;
    }
    uiLayer->addChild(bar, 1);
    KDVisibleRect::setPositionAdapted(bar, 0, 200, B::Left, B::Bottom);
    // Set before loadType() and selectBtn(0), so that the handler is in place when the first
    // category is chosen.
    bar->onTypeSelected = [this](int index, DecorateTypeConfigData category, bool selected) {
        _onTypeCallback(index, category, selected);
    };
    bar->iconPath = "content/category/icon/";
    bar->bgPath = "";
    bar->setDirection(DecTypeScrollView::Horizontal);
    bar->setScale(1.f, 0.5f);
    bar->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 1.f)));
    bar->setSingleAsset(true);
    bar->setMargin(60);
    bar->setSelectedAnimate(false);
    typeScrollView = bar.get();
    // The burger page's category buttons:
    // asset: content/category/icon/icon_cheese.png
    // asset: content/category/icon/icon_cheese_h.png
    // asset: content/category/icon/icon_lettuce.png
    // asset: content/category/icon/icon_lettuce_h.png
    // asset: content/category/icon/icon_tomato.png
    // asset: content/category/icon/icon_tomato_h.png
    // asset: content/category/icon/icon_onion.png
    // asset: content/category/icon/icon_onion_h.png
    // asset: content/category/icon/icon_pickle.png
    // asset: content/category/icon/icon_pickle_h.png
    // asset: content/category/icon/icon_sauce.png
    // asset: content/category/icon/icon_sauce_h.png
    bar->loadType(ConfigManager::getInstance()->getDecorateType("burger"));
    bar->selectBtn(0);
}

// Deselecting sends the item strip away; selecting creates it or refills the one already there.
// selectedTypeName is kept because _onDecorationCallback() builds the sticker's path from it.
void BurgerDecorateScene::_onTypeCallback(int, const DecorateTypeConfigData& category, bool selected) {
    AudioHelp::getInstance()->playSelectedEffect();
    selectedTypeName = category.decTypeName;
    DecorateConfigData record = ConfigManager::getInstance()->getDecorateFile(selectedTypeName);
    if (!selected) {
        if (!itemScrollView) return;
        ItemScrollView* leaving = itemScrollView;
        // Cleared before the strip has gone, so a category chosen during the half-second exit gets
        // a new strip instead of one about to be removed.
        itemScrollView = nullptr;
        leaving->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-150, 0)), RemoveSelf::create()));
        return;
    }
    if (!itemScrollView) {
        RefPtr<ItemScrollView> strip = ItemScrollView::createWithSize(Size(visibleSize.width, 120), false);
        if (!strip) {
            ELOGE(kTag, "no item strip");
            return;
        }
        uiLayer->addChild(strip);
        itemScrollView = strip.get();
    }
    ItemScrollView* strip = itemScrollView;
    strip->record = record;
    strip->setDirection(ItemScrollView::Horizontal);
    strip->onItemSelected = [this](int itemNumber, DecorateConfigData chosen) {
        _onDecorationCallback(itemNumber, chosen);
    };
    strip->stopAllActions();
    KDVisibleRect::setPositionAdapted(strip, 0, 80, B::Left, B::Bottom);
    // The burger page's strip icons:
    // asset-series: content/category/cheese_icon/%d.png 1-3
    // asset-series: content/category/lettuce_icon/%d.png 1-3
    // asset-series: content/category/tomato_icon/%d.png 1-2
    // asset-series: content/category/onion_icon/%d.png 1-2
    // asset-series: content/category/pickle_icon/%d.png 1-2
    // asset-series: content/category/sauce_icon/%d.png 1-4
    strip->iconPath = "content/category/" + record.typeName + "_icon/";
    strip->cellSelectedPath = "content/category/icon/c.png";
    strip->setMargin(30);
    // Comes last, so that the record, paths and margin set above are in place when the strip is
    // filled.
    strip->reloadData(true);
}

// Finds the highest sticker by its position, not its upper edge, and returns that height with x =
// 0, so one nudged sideways does not shift the next. With no sticker above 0, the patty's height
// stands in. Both the next sticker and the top bun are placed from this.
Vec2 BurgerDecorateScene::_getTopPos() const {
    Vec2 top;
    for (const RefPtr<Node>& child : decorationNode->getChildren())
        if (child->getPositionY() > top.y) top = child->getPosition();
    top.x = 0;
    if (top.y == 0) top.y = kPattyHeight;
    return top;
}

void BurgerDecorateScene::_onDecorationCallback(int itemNumber, const DecorateConfigData& record) {
    AudioHelp::getInstance()->playSelectedEffect();
    // The burger page's layers:
    // asset-series: content/category/cheese/%d.png 1-3
    // asset-series: content/category/lettuce/%d.png 1-3
    // asset-series: content/category/tomato/%d.png 1-2
    // asset-series: content/category/onion/%d.png 1-2
    // asset-series: content/category/pickle/%d.png 1-2
    // asset-series: content/category/sauce/%d.png 1-4
    const std::string picture = "content/category/" + selectedTypeName + "/" + std::to_string(itemNumber) + ".png";
    // The frame is sized from the picture: without it there is nothing to place.
    RefPtr<Sprite> art = Sprite::create(picture);
    if (!art) {
        ELOGW(kTag, "no sticker from %s", picture.c_str());
        return;
    }
    if (RefPtr<ParticleSystem> sparkle = NodeHelper::showParticle("particle/dec.plist", plate->getPosition())) {
        sparkle->setAutoRemoveOnFinish(true);
        uiLayer->addChild(sparkle);
    }

    Vec2 place = _getTopPos() + Vec2(0, kStickerStep);
    // The cap is in the burger's coordinates: with a screen height of 960 and the burger at 540 it
    // is 420 less kTopMargin. Once it is reached, further stickers land at that same height.
    const float cap = visibleSize.height - burger->getPositionY() - kTopMargin;
    if (place.y > cap) place.y = cap;

    // A 200 x 100 picture gets a 250 x 150 frame.
    RefPtr<DecorationUtil> sticker =
        DecorationUtil::createDefault(art->getContentSize() + Size(kFrameMargin, kFrameMargin));
    if (!sticker) return;
    if (record.zoomable) sticker->ignoreRotation(true);
    sticker->setIgnoreTip(true);
    sticker->addChild(art);
    // Set after the cap, since the range hangs on the final place: x from -60 to 60, y from
    // place.y to place.y + 50. A sticker that landed at 300 can rise to 350 but not sink below
    // 300.
    sticker->setMoveLimitRect(Rect(-kNudgeSide, place.y, kNudgeSide * 2, kNudgeUp));
    sticker->setPosition(place);
    decorationNode->addChild(sticker);
}

void BurgerDecorateScene::onButtonCallback(Button* button) {
    ExtensionScene::onButtonCallback(button);
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagNext:
        _onNext(button);
        break;
    case GameUILayoutLayer::kTagReset:
        _onReset();
        break;
    default:
        break;
    }
}

void BurgerDecorateScene::_onNext(Button* button) {
    // Until the scene is entered again: a second press pushes nothing more.
    button->setEnabled(false);
    MenuLayer::addIngredient(kBurgerFood, kTopBunRow, true);
    MenuLayer::showAddIngredientAnimation(uiLayout->getButton(GameUILayoutLayer::kTagMenu));
    topBun->stopAllActions();
    // One sequence on the burger drives both nodes: TargetedAction lowers the bun first, then the
    // burger is pressed to 0.9 of its height and springs back. The picture is saved after the
    // spring, at full scale, and before the eat scene is pushed.
    burger->runAction(Sequence::create(
        TargetedAction::create(topBun, MoveTo::create(0.5f, _getTopPos() + Vec2(0, kBunAbove))),
        ScaleBy::create(0.5f, 1.f, 0.9f), EaseBackOut::create(ScaleTo::create(0.5f, 1.f)), CallFunc::create([this] {
            _savePizza();
            SceneManager::pushTheScene<BurgerEatScene>(0);
        })));
}

// Removes the stickers alone. The patty and buns hang on the burger itself and stay, and the next
// sticker starts from the patty's height again.
void BurgerDecorateScene::_onReset() {
    AudioHelp::getInstance()->playResetEffect();
    decorationNode->removeAllChildren();
}

// Draws the burger node alone onto a transparent, screen-sized target, so the plate and the
// controls are left out. Returns false if the target cannot be created or the file cannot be
// written.
bool BurgerDecorateScene::_savePizza() {
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                              RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) {
        ELOGE(kTag, "the burger could not be drawn for the eat scene");
        return false;
    }
    // Drawn lower than here: the eat scene's plate lies lower on the screen.
    const Vec2 at = burger->getPosition();
    burger->setPosition(at - Vec2(0, kSaveDrop));
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    target->visit(burger);
    target->end();
    // Put back within the same call, so the lowered position does not show on screen.
    burger->setPosition(at);
    // The queued drawing has to reach the target before saveToFile() reads it.
    Renderer::flushCurrent();
    const std::string path = FileUtils::getInstance()->getWritablePath() + BurgerEatScene::kPictureName;
    if (!target->saveToFile(path)) {
        ELOGE(kTag, "the burger could not be saved to %s", path.c_str());
        return false;
    }
    return true;
}

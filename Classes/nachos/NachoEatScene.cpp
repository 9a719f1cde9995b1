/*
 * Runs the round in which a pan of nachos is eaten by dragging a spoon over it. init slides the
 * pan halves, the bitable picture and the spoon in; from there dragNodeTouchMoved starts a chain
 * of actions that leads through _takeSpoonful to _eatMouthful, which hands the spoon back or,
 * after the ninth mouthful, ends the round. spoonfulCount carries the progress and picks the next
 * cell. The node members are plain pointers to nodes held by the scene tree, so _reset nulls them
 * as soon as it sends the nodes away. Photo, next and home go through ShareBaseScene.
 */
#include "nachos/NachoEatScene.h"

#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/ShowDialog.h"
#include "decoration/MakeEatLayer.h"
#include "decoration/ShareBaseScene.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KDVisibleRect.h"
#include "framework/RuntimePermissionManager.h"
#include "nachos/NachoHandOver.h"

using namespace engine;

namespace {
const char* const kTag = "NachoEatScene";
using B = KDVisibleRect::BorderType;
using Tag = GameUILayoutLayer::Tag;
constexpr const char* kShape = "content/eatShape2.png";
const Vec2 kPan(320, 380);
const Vec2 kSpoonRest(350, 400);
const Vec2 kSpoonAction(70, 38);

float visW() { return visibleSize.width; }

// This round's topped nachos, or null (logged) when the topping step left none.
RefPtr<Sprite> loadNachos() {
    // Loads a new sprite per call: _showNachos needs one for the bitable picture and
    // _spoonfulPicture another per spoonful, each at its own position. The file stays in place, so
    // eating again starts from the same picture.
    const std::string path = NachoHandOver::path(NachoEatScene::kPictureName);
    if (FileUtils::getInstance()->isFileExist(path))
        if (RefPtr<Sprite> picture = Sprite::create(path)) return picture;
    ELOGW(kTag, "no topped nachos at %s: empty ones are eaten", path.c_str());
    return nullptr;
}

// Off to the right in 1 s, then gone.
void leaveRight(Node* node) {
    // The actions run on the node itself, so the caller may drop its pointer at once. _reset waits
    // the same 1 s before it builds the next set.
    if (node) node->runAction(Sequence::create(MoveBy::create(1.f, Vec2(visW(), 0)), RemoveSelf::create()));
}
} // namespace

RefPtr<Scene> NachoEatScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    // When init fails, create gives null and the scene comes back empty rather than null.
    if (RefPtr<NachoEatScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<NachoEatScene> NachoEatScene::create() {
    RefPtr<NachoEatScene> eat(new NachoEatScene());
    if (!eat->init()) return nullptr;
    return eat;
}

Vec2 NachoEatScene::cellOffset(int n) {
    // The quotient picks the column and the remainder the row, so the cells are emptied column by
    // column. n = 0 gives (100, 80), the top right; n = 5 gives c = 1 and r = 2, so (0, -60), the
    // bottom of the middle column; n = 8 gives (-100, -60).
    const int c = n / 3, r = n % 3;
    return Vec2(100.f - 100.f * c, 80.f - 70.f * r);
}

void NachoEatScene::onEnter() {
    ExtensionScene::onEnter();
    Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_eat");
}

void NachoEatScene::onExit() {
    // A late answer of the host (the player left while it asked) reaches nobody.
    RuntimePermissionManager::getInstance()->clearGrantedCallback(this);
    ExtensionScene::onExit();
}

bool NachoEatScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/nachos_bg5.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
        background = bg.get();
    }
    AudioHelp::getInstance()->playEffect("vo_nacho_eat.mp3");
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_nacho_eat1.mp3"); })));
    _showNachos();
    _showSpoon();
    uiLayout->showShareUILayout(false);
    uiLayout->showQNRMore();
    uiLayout->showMenuUILayout(true);
    return true;
}

void NachoEatScene::_initData() { setExPath("content/make/nachos/1/"); }

void NachoEatScene::_showNachos() {
    const Vec2 fromLeft(visW(), 0);
    if (RefPtr<Sprite> back = Sprite::create(localPath("pan2_1.png"))) {
        addChildToContentLayer(back.get());
        // Starts one visible width to the left, and the MoveBy of the same width brings it to
        // kPan. Pan halves and nachos all slide for 1 s, so they arrive as one piece.
        KDVisibleRect::setPositionAdapted(back.get(), kPan.x - visW(), kPan.y, B::Center, B::Center);
        back->runAction(MoveBy::create(1.f, fromLeft));
        panBack = back.get();
    } else {
        panBack = nullptr;
    }
    if (RefPtr<Sprite> front = Sprite::create(localPath("pan2_2.png"))) {
        // The order in the content layer matters: the nachos lie at 5, this front half at 8 and
        // the resting spoon at 20. While it scoops, the spoon drops to 1 and so dips behind both.
        contentLayer->addChild(front.get(), 8);
        KDVisibleRect::setPositionAdapted(front.get(), kPan.x - visW(), kPan.y, B::Center, B::Center);
        front->runAction(MoveBy::create(1.f, fromLeft));
        panFront = front.get();
    } else {
        panFront = nullptr;
    }

    RefPtr<Sprite> picture = loadNachos();
    const Size size = picture ? picture->getContentSize() : panBack ? panBack->getContentSize() : Size();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    eatLayer = nullptr;
    RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
    RefPtr<MyRenderTexture> target = MyRenderTexture::create(w, h);
    // Without the bite layer the round can still be played: eatLayer stays null, _takeSpoonful
    // leaves out the bite, and the spoonfuls are counted as usual.
    if (!layer || !target) {
        ELOGE(kTag, "no bitable nachos of %d x %d", w, h);
        return;
    }
    target->setPosition(0, 0);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    if (picture) {
        picture->setPosition(w / 2.f, h / 2.f);
        target->visit(picture.get());
    }
    target->end();
    Renderer::flushCurrent();
    layer->setRenderTexture(target.get());
    if (RefPtr<Texture2D> shape = TextureCache::getInstance()->addImage(kShape))
        layer->setShapeTexture(shape.get());
    else
        ELOGW(kTag, "no bite shape %s: the usual one bites", kShape);
    contentLayer->addChild(layer.get(), 5);
    // Half the picture is taken off (320, 410), so a 400 by 300 picture comes to rest with its
    // layer at (120, 260) once the slide has added visW() back.
    KDVisibleRect::setPositionAdapted(layer.get(), 320 - w / 2.f - visW(), 410 - h / 2.f, B::Center, B::Center);
    layer->runAction(MoveBy::create(1.f, fromLeft));
    eatLayer = layer.get();
}

void NachoEatScene::_showSpoon() {
    spoon = nullptr;
    RefPtr<DragNode> made = _createDrageNode(localPath("spoon_eat.png"), true);
    if (!made) return;
    addChildToContentLayer(made.get());
    KDVisibleRect::setPositionAdapted(made.get(), kSpoonRest.x + visW(), kSpoonRest.y, B::Center, B::Center);
    made->setName("spoon");
    made->setActionPoint(kSpoonAction);
    // Both divided by the width: the picture is square, so the anchor is the action point.
    const float width = made->getContentSize().width;
    // For a picture 200 wide, (70, 38) becomes the anchor (0.35, 0.19). The test of the width
    // keeps a zero out of the division.
    if (Sprite* picture = made->getDragSprite(); picture && width > 0)
        picture->setAnchorPoint(Vec2(kSpoonAction.x / width, kSpoonAction.y / width));
    // Not touchable while it slides, as a drag would work against the MoveBy. The callback sets
    // the home position first, at the resting place, and then allows touches.
    made->setTouchEnabled(false);
    DragNode* prop = made.get();
    made->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visW(), 0)), CallFunc::create([prop] {
                                         prop->setOrgPositionDefault();
                                         prop->setTouchEnabled(true);
                                     })));
    made->setLocalZOrder(20);
    spoon = prop;
}

void NachoEatScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) { prop->setLocalZOrder(20); }

void NachoEatScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}

void NachoEatScene::dragNodeClicked(DragNode*, const Vec2&) {}

void NachoEatScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    // After _reset the old spoon may still be sliding out while the member is null, so the
    // comparison turns its moves away. panBack is needed both as the area to hit and as the origin
    // of the cells.
    if (prop != spoon || prop->getName() != "spoon" || !panBack) return;
    Rect box = panBack->getBoundingBox();
    box.origin = panBack->getParent()->convertToWorldSpace(box.origin);
    if (!box.containsPoint(point)) return;
    // The cell follows the count, not where the spoon came in.
    const int n = spoonfulCount;
    // Stays off until _eatMouthful turns it on again: a further move inside the pan would
    // otherwise start a second scoop for the same cell. Pan and spoon both lie in the content
    // layer, so their positions can be combined without conversion.
    prop->setTouchEnabled(false);
    prop->setPosition(panBack->getPosition() + cellOffset(n));
    prop->setLocalZOrder(1);
    prop->runAction(Sequence::create(RotateBy::create(0.5f, 20.f), RotateBy::create(0.5f, -20.f),
                                     CallFunc::create([this, n] { _takeSpoonful(n); })));
}

void NachoEatScene::_takeSpoonful(int n) {
    if (!spoon) return;
    spoon->setLocalZOrder(20);
    const Vec2 at = spoon->getWorldSpaceActionPoint();
    if (eatLayer) eatLayer->doEat(at);
    if (RefPtr<Sprite> spoonful = _spoonfulPicture(n)) {
        // The spoonful becomes a child of the spoon and so travels to the mouth with it. Its name
        // is how _eatMouthful finds it again.
        spoonful->setPosition(spoon->convertToNodeSpace(at));
        spoon->addChild(spoonful.get());
        spoonful->setName("in");
    }
    // Raised after cell n has been cut out, so the next drag reads n + 1. _eatMouthful runs 1.5 s
    // later and compares the raised count with kSpoonfuls.
    ++spoonfulCount;
    spoon->runAction(Sequence::create(DelayTime::create(1.f),
                                      MoveTo::create(0.5f, Vec2(visW() / 2, visibleSize.height * 0.2f)),
                                      CallFunc::create([this] { _eatMouthful(); })));
}

RefPtr<Sprite> NachoEatScene::_spoonfulPicture(int n) {
    RefPtr<Sprite> mask = Sprite::create(kShape);
    if (!mask) return nullptr;
    const Size maskSize = mask->getContentSize();
    const float mw = maskSize.width, mh = maskSize.height;
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(mw), static_cast<int>(mh), RenderTexture::PixelFormat::RGBA8888,
                              RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    // The target starts transparent; without nachos the spoonful stays empty.
    if (RefPtr<Sprite> nachos = loadNachos()) {
        const int c = n / 3, r = n % 3;
        // The picture is shifted under a fixed mask, opposite to the way the cells run. With a 300
        // by 240 mask, cell 0 puts the picture's centre at (20, 20), and cell 5 (c = 1, r = 2) at
        // (130, 160): further right and up, which brings a part further left and down under the
        // mask.
        nachos->setPosition(mw / 2 - mw / 3 - 30 + 110.f * c, mh / 2 - mh / 3 - 20 + 70.f * r);
        mask->setBlendFunc(BlendFunc::MASK);
        mask->setPosition(mw / 2, mh / 2);
        target->begin();
        target->visit(nachos.get());
        // Drawn second, since its blend works on the nachos already in the target.
        target->visit(mask.get());
        target->end();
    }
    Renderer::flushCurrent();
    RefPtr<Sprite> spoonful = Sprite::createWithTexture(target->getTexture());
    if (spoonful) spoonful->setFlippedY(true);
    return spoonful;
}

void NachoEatScene::_eatMouthful() {
    if (!spoon) return;
    AudioHelp::getInstance()->playEffect("basic/eat.mp3");
    ShareBaseScene::showBurst(uiLayer, "particle/biting.plist", spoon->getWorldSpaceActionPoint(), 0);
    if (Node* in = spoon->getChildByName("in")) in->removeFromParent();
    // After mouthfuls 1 to 8 the spoon can be dragged again from where it is. After the ninth it
    // stays untouchable, which keeps the cell number from passing 8 until _reset starts over with
    // a new spoon.
    if (spoonfulCount < kSpoonfuls) {
        spoon->setTouchEnabled(true);
        return;
    }
    if (!uiLayout->eatAgainIsShow()) ShareBaseScene::showFinish(this);
}

void NachoEatScene::_reset() {
    spoonfulCount = 0;
    leaveRight(panBack);
    leaveRight(panFront);
    leaveRight(eatLayer);
    leaveRight(spoon);
    panBack = panFront = nullptr;
    eatLayer = nullptr;
    spoon = nullptr;
    runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] {
                                   _showNachos();
                                   _showSpoon();
                               })));
}

void NachoEatScene::onNotificationCallback(Ref*) {}

void NachoEatScene::onButtonCallback(Button* button) {
    if (!button) return;
    switch (button->getTag()) {
    case Tag::kTagPhoto:
        // Set before the question is asked, because onPermissionGrantedResult saves the photo only
        // when it finds this mode.
        shareMode = ShareBaseScene::kPhotoMode;
        ShareBaseScene::askForPhoto(this, this, button);
        break;
    case Tag::kTagEatAgain:
        button->setVisible(false);
        button->setEnabled(true);
        AudioHelp::getInstance()->resetEffect();
        _reset();
        break;
    case Tag::kTagNext:
        // Next and home return from the switch, so the base class's handler below is not called
        // for them, unlike for the other buttons.
        ShareBaseScene::leaveAfterRating(button);
        return;
    case Tag::kTagHome:
        ShareBaseScene::askToStartOver(this, button);
        return;
    default:
        break;
    }
    ExtensionScene::onButtonCallback(button);
}

void NachoEatScene::onPermissionGrantedResult(int requestCode, bool granted) {
    ShareBaseScene::answerPermission(this, requestCode, granted, [this] {
        if (shareMode == ShareBaseScene::kPhotoMode) _savePhoto();
    });
}

RefPtr<RenderTexture> NachoEatScene::getResultRender() { return ShareBaseScene::resultRenderOf(this); }

void NachoEatScene::_savePhoto() { ShareBaseScene::savePhotoOf(this); }

void NachoEatScene::onKeyBackClicked() {
    Scene* scene = hostScene();
    if (!scene) return;
    // An open dialog takes the key first. Once the callback below has set leaving, further presses
    // can still close a dialog but do not ask again.
    if (closeOpenDialog(scene)) return;
    if (leaving) return;
    ELOGD(kTag, "========NachoEatScene::onKeyBackClicked");
    ShareBaseScene::askToStartOverByKey(this, [this] { leaving = true; });
}

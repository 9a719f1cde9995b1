/*
 * Leads the player through dressing the hot dog as a chain of steps, where the end of one step's
 * animation starts the next: cutting, sausage, onions, then sauce. The drag callbacks tell props
 * apart by node name and keep each prop's progress in its dragState. The bun halves, the filling
 * node and the sauce clip are stacked by z order, so later steps rely on nodes that earlier ones
 * created. Raw member pointers refer to nodes held by the scene's layers, while callbacks that
 * outlive a method capture a RefPtr. Pressing next renders the stack to a file before the eat
 * scene opens.
 */
#include "hotdog/HotdogCutBreadScene.h"

#include <algorithm>
#include <string>

#include "Unit/GuideLayer.h"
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
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "hotdog/HotdogEatScene.h"
#include "hotdog/HotdogStepHelp.h"
#include "v2.0/ScribbleSauce.h"

using namespace engine;

namespace {

const char* const kTag = "HotdogCutBread";
// The spot on a bottle's picture where sauce comes out: painting reads it back in world space
// through getWorldSpaceActionPoint, so it has to match the bottle artwork.
const Vec2 kBottleActionPoint(64, 299);

AudioHelp* audio() { return SingleTon<AudioHelp>::getInstance(); }

// Falls back to an empty sprite when the file can't be loaded, so callers position and add the
// result without a null check.
RefPtr<Sprite> picture(const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) sprite = Sprite::create();
    return sprite;
}

// asset-series: content/make/hotdog/5/sauce%d_1.png 1-2
// asset-series: content/make/hotdog/5/sauce%d_2.png 1-2
std::string bottlePicture(int tag, int kind) {
    // Tags count from 0 but the pictures from 1: tag 0 with kind 2 gives "sauce1_2.png". Kind 2 is
    // the bottle at rest, kind 1 the bottle in use.
    return "sauce" + std::to_string(tag + 1) + "_" + std::to_string(kind) + ".png";
}

} // namespace

// If the layer can't be created the result is still a scene, just an empty one.
RefPtr<Scene> HotdogCutBreadScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HotdogCutBreadScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HotdogCutBreadScene> HotdogCutBreadScene::create() {
    RefPtr<HotdogCutBreadScene> layer(new HotdogCutBreadScene());
    if (!layer->init()) return nullptr;
    return layer;
}

// The name is appended with no separator, so the writable path has to end with its own slash. The
// eat scene loads by the same kSavedName, so both sides change together.
std::string HotdogCutBreadScene::savedPath() { return FileUtils::getInstance()->getWritablePath() + kSavedName; }

void HotdogCutBreadScene::onEnter() { ExtensionScene::onEnter(); }

void HotdogCutBreadScene::_initData() { setExPath("content/make/hotdog/5/"); }

// The board must exist before the knife arrives, because the knife's guide and the later cut are
// placed relative to it.
bool HotdogCutBreadScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    RefPtr<Sprite> bg = picture(localRootPath("bg/bg.jpg"));
    bg->setPosition(Vec2(visibleSize.width, visibleSize.height) * 0.5f);
    addChildToBGLayer(bg);
    background = bg;
    RefPtr<Sprite> mat = picture(localRootPath("bg/bg_decoration.png"));
    KDVisibleRect::setPositionAdapted(mat.get(), 320, 500);
    addChildToBGLayer(mat);
    _showBread();
    _showKnife();
    // The guide is made after the knife has been set moving. That works because the knife's
    // arrival callback runs a second later and tests guideLayer, so a failed guide just means no
    // hint.
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guide->setLocalZOrder(10);
        guideLayer = guide;
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// Board, bun and crumbs share the design point (320, 320). The crumbs are added last, so they draw
// over the bun, and start fully transparent; cut raises their opacity as the blade moves.
void HotdogCutBreadScene::_showBread() {
    RefPtr<Sprite> b = picture(localPath("board.png"));
    addChildToContentLayer(b);
    HotdogStepHelp::slideIn(b.get(), Vec2(320, 320));
    board = b;
    RefPtr<Sprite> whole = picture(localPath("bun1.png"));
    addChildToContentLayer(whole);
    HotdogStepHelp::slideIn(whole.get(), Vec2(320, 320));
    bun = whole;
    RefPtr<Sprite> c = picture(localPath("crumbs.png"));
    KDVisibleRect::setPositionAdapted(c.get(), 320, 320);
    c->setOpacity(0);
    addChildToContentLayer(c);
    crumbs = c;
}

// The knife starts one screen width right of its resting place and moves left by the same width,
// so it lands at (320, 620) on any screen size.
void HotdogCutBreadScene::_showKnife() {
    if (knife) return;
    audio()->playEffect("vo_hotdog_cut_bread.mp3");
    RefPtr<DragNode> k = _createDrageNode(localPath("knife2.png"), true);
    if (!k) return;
    addChildToContentLayer(k);
    k->setTouchEnabled(false);
    KDVisibleRect::setPositionAdapted(k.get(), 320 + visibleSize.width, 620);
    // The callback holds its own reference, so the node it touches is still there when the move
    // ends.
    RefPtr<DragNode> keep(k);
    k->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), CallFunc::create([this, keep] {
                                      // Both calls wait for the arrival: before it the position is
                                      // still off screen, and a grab would fight with the running
                                      // move.
                                      keep->setOrgPositionDefault();
                                      keep->setTouchEnabled(true);
                                      if (guideLayer && board)
                                          guideLayer->showGuideMove(keep->getPosition(),
                                                                    KDVisibleRect::getPosition(320, 320), 0);
                                  })));
    k->setLocalZOrder(1);
    k->setName("knife");
    k->setActionPoint(Vec2(20, 164));
    knife = k;
}

// For a bottle, dragState 0 means at rest, 1 taken but not yet tilted, 2 tilted and painting. The
// knife uses just 0 and 1, so its picture is swapped on the first grab and not again.
void HotdogCutBreadScene::dragNodeTouchBegin(DragNode* prop, const Vec2& point) {
    prop->setLocalZOrder(20);
    const std::string& name = prop->getName();
    if (name == "knife" && prop->dragState == 0) {
        prop->dragState = 1;
        if (RefPtr<Sprite> held = Sprite::create(localPath("knife1.png"))) prop->setDragSprite(held.get());
        if (guideLayer) guideLayer->showGuide("content/common/tip/cut_dotline.png", board->getPosition(), 0);
    } else if (name == "sause") {
        // Touching a bottle that is already tilted leaves a dab at once, without waiting for a
        // move. In state 1 a touch does nothing here; the next move does the tilting.
        if (prop->dragState == 0)
            takeBottle(prop);
        else if (prop->dragState == 2 && sauceCanvas)
            sauceCanvas->paint(prop->getWorldSpaceActionPoint());
    }
    (void)point;
}

void HotdogCutBreadScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    const std::string& name = prop->getName();
    if (name == "knife") {
        cut(prop, point);
    } else if (name == "sause") {
        // The first move after taking a bottle tips it over and loads the brush named after its
        // tag, "0.png" or "1.png". Painting begins with the move after that.
        if (prop->dragState == 1) {
            prop->dragState = 2;
            prop->runAction(RotateBy::create(0.5f, -170.f));
            // asset-series: content/make/hotdog/5/%d.png 0-1
            if (RefPtr<Sprite> brush = Sprite::create(localPath(std::to_string(prop->getTag()) + ".png")))
                if (sauceCanvas) sauceCanvas->setBrush(brush.get());
        } else if (prop->dragState == 2 && sauceCanvas) {
            // Subtracting the drag offset gives the start of the stroke, so a quick drag leaves a
            // line and not separate dots: with the tip at (100, 50) and an offset of (8, 0), it
            // paints from (92, 50) to (100, 50).
            const Vec2 to = prop->getWorldSpaceActionPoint();
            sauceCanvas->paint(to - prop->getOffset(), to);
        }
    }
}

// Counts the moves whose touch point lies inside the bun's world box; moves elsewhere have no
// effect. The kCutMoves-th one, the 20th, hands over to an automatic cut that needs no more input.
// Once the bun is gone the null check ends the method at once.
void HotdogCutBreadScene::cut(DragNode* blade, const Vec2& point) {
    if (!bun || !HotdogStepHelp::worldBox(bun).containsPoint(point)) return;
    ++cutMoveCount;
    // The sum is made in int and capped at 255 before the cast, so the opacity can't wrap round to
    // 0. Twenty moves add just 20 steps, a faint hint of crumbs that the fade below completes.
    crumbs->setOpacity(static_cast<uint8_t>(std::min(255, crumbs->getOpacity() + 1)));
    if (guideLayer) guideLayer->removeGuide();
    if (cutMoveCount % kCutMoves != 0) return;
    cutMoveCount = 0;
    audio()->playEffect("cut.mp3");
    crumbs->runAction(FadeTo::create(3.f, 255));
    blade->setTouchEnabled(false);
    const float bunWidth = bun->getContentSize().width;
    // The blade starts right of the board's centre and then travels one bun width left: with a bun
    // 400 wide it goes from +320 to -80 in four seconds.
    blade->setPosition(board->getPosition() + Vec2(0.8f * bunWidth, -50));
    RefPtr<Sprite> front = picture(localPath("bun1_2.png"));
    front->setPosition(board->getPosition());
    addChildToContentLayer(front);
    // These orders put the blade between two pictures: the whole bun at 2, the blade at 5, the
    // front part of the bun at 15. The blade therefore seems to sink into the bread.
    front->setLocalZOrder(15);
    bun->setLocalZOrder(2);
    blade->setLocalZOrder(5);
    // A plain pointer is enough here, since the content layer keeps the front picture until the
    // callback below removes it.
    Sprite* overlay = front.get();
    blade->runAction(Sequence::create(MoveBy::create(4.f, Vec2(-bunWidth, 0)), CallFunc::create([this, overlay] {
                                          overlay->removeFromParent();
                                          if (bun) bun->setTexture(localPath("bun2.png"));
                                      }),
                                      MoveBy::create(1.f, Vec2(visibleSize.width, 0)), DelayTime::create(1.f),
                                      CallFunc::create([this] { _finishCutBread(); })));
}

// Replaces the single bun with three layers at the board's position: lower half at 0, filling node
// at 5, upper half at 10. Whatever is added to fillingNode later lands between the halves, centred
// without a position of its own.
void HotdogCutBreadScene::_finishCutBread() {
    const Vec2 at = board->getPosition();
    RefPtr<Sprite> down = picture(localPath("bun3_down.png"));
    down->setPosition(at);
    addChildToContentLayer(down);
    bottomBun = down;
    RefPtr<Sprite> on = picture(localPath("bun3_on.png"));
    on->setPosition(at);
    addChildToContentLayer(on);
    on->setLocalZOrder(10);
    topBun = on;
    RefPtr<Node> filling = Node::create();
    filling->setPosition(at);
    addChildToContentLayer(filling);
    filling->setLocalZOrder(5);
    fillingNode = filling;
    if (bun) bun->removeFromParent();
    // Cleared along with the removal, because cut and the blade's callback test this pointer
    // before using the bun.
    bun = nullptr;
    _showSausage();
}

// Plate and sausage come to rest on the same point. The plate uses the shared slide helper, while
// the sausage gets its own sequence because it must become draggable and show the guide on
// arrival.
void HotdogCutBreadScene::_showSausage() {
    if (sausage) return;
    audio()->playEffect("vo_hotdog_drag_sausage2bread.mp3");
    RefPtr<Sprite> plate = picture(localPath("plate_sausage.png"));
    addChildToContentLayer(plate);
    HotdogStepHelp::slideIn(plate.get(), Vec2(320, 620));
    sausagePlate = plate;
    RefPtr<DragNode> s = _createDrageNode(localPath("sausage_1.png"), true);
    if (!s) return;
    addChildToContentLayer(s);
    s->setName("sausage");
    s->setTouchEnabled(false);
    KDVisibleRect::setPositionAdapted(s.get(), 320 + visibleSize.width, 620);
    RefPtr<DragNode> keep(s);
    s->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), CallFunc::create([this, keep] {
                                      keep->setOrgPositionDefault();
                                      keep->setTouchEnabled(true);
                                      if (guideLayer)
                                          guideLayer->showGuideMove(keep->getPosition(), board->getPosition(), 0);
                                  })));
    sausage = s;
}

// A drop counts when the prop's own position, not the finger's, is inside the board's bounding
// box; both nodes sit in the content layer, so the coordinates compare directly. After a miss the
// prop stays draggable and can be tried again. Knife and bottles just lose the guide here.
void HotdogCutBreadScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (guideLayer) guideLayer->removeGuide();
    const std::string& name = prop->getName();
    const bool onBoard = board && board->getBoundingBox().containsPoint(prop->getPosition());
    if (name == "sausage" && onBoard) {
        // After the removal prop is used for its address alone, to clear the member that points at
        // it.
        prop->removeFromParent();
        if (prop == sausage) sausage = nullptr;
        fillingNode->addChild(picture(localPath("bun3_sausage.png")));
        _finishAddSausage();
    } else if (name == "onion" && onBoard) {
        // Switched off first, so a second release can't start the onion sequence again while this
        // one runs.
        prop->setTouchEnabled(false);
        prop->setPosition(topBun->getPosition() + Vec2(0, 240));
        prop->setLocalZOrder(0);
        if (RefPtr<ParticleSystem> bits = ParticleSystem::create("particle/onion.plist")) {
            bits->setPosition(prop->getPosition());
            addChildToContentLayer(bits);
            bits->setLocalZOrder(5);
        }
        prop->runAction(ScaleTo::create(1.f, 0.4f));
        // Runs on the scene and not on the onion, which is removed at its end. The first second
        // matches the onion's shrinking, the later 0.6 seconds the fade-in of the filling, so the
        // next step starts when both are done.
        runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] {
                                       RefPtr<Sprite> onions = picture(localPath("bun3_onions.png"));
                                       onions->setOpacity(0);
                                       fillingNode->addChild(onions);
                                       onions->runAction(FadeIn::create(0.6f));
                                   }),
                                   DelayTime::create(0.6f), CallFunc::create([this] {
                                       _finishAddOnion();
                                       if (onion) onion->removeFromParent();
                                       onion = nullptr;
                                   })));
    }
}

// The onions come in when the sausage plate has left, since both plates rest at (320, 620).
void HotdogCutBreadScene::_finishAddSausage() {
    Sprite* plate = sausagePlate;
    plate->runAction(
        Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)), CallFunc::create([this] { _showOnion(); })));
}

void HotdogCutBreadScene::_showOnion() {
    // The voice waits one second, about as long as the onion needs to slide into place.
    runAction(Sequence::create(DelayTime::create(1.f),
                               CallFunc::create([] { audio()->playEffect("vo_add_hotdog_onions.mp3"); })));
    RefPtr<Sprite> plate = picture(localPath("plate_onions.png"));
    addChildToContentLayer(plate);
    HotdogStepHelp::slideIn(plate.get(), Vec2(320, 620));
    onionPlate = plate;
    RefPtr<DragNode> o = _createDrageNode(localPath("onions.png"), true);
    if (!o) return;
    addChildToContentLayer(o);
    o->setTouchEnabled(false);
    o->setName("onion");
    KDVisibleRect::setPositionAdapted(o.get(), 320 + visibleSize.width, 620);
    RefPtr<DragNode> keep(o);
    o->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), CallFunc::create([this, keep] {
                                      keep->setOrgPositionDefault();
                                      keep->setTouchEnabled(true);
                                      if (guideLayer)
                                          guideLayer->showGuideMove(keep->getPosition(), board->getPosition(), 0);
                                  })));
    onion = o;
}

void HotdogCutBreadScene::dragNodeClicked(DragNode*, const Vec2&) {}

void HotdogCutBreadScene::_finishAddOnion() {
    HotdogStepHelp::celebrate(this);
    onionPlate->runAction(Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)),
                                           CallFunc::create([this] { _showSause(); }), DelayTime::create(1.5f),
                                           CallFunc::create([this] { uiLayout->showNextLayout(true, true); })));
}

// The tag is the bottle's identity: it selects both bottle pictures and the brush. Returns null
// when the node can't be made; the pointer is otherwise kept by the UI layer, and users of the two
// bottle members check for null.
DragNode* HotdogCutBreadScene::makeBottle(int tag, const Vec2& rest) {
    RefPtr<DragNode> bottle = _createDrageNode(localPath(bottlePicture(tag, 2)), true);
    if (!bottle) return nullptr;
    addChildToUILayer(bottle);
    bottle->setTouchEnabled(false);
    bottle->setName("sause");
    bottle->setTag(tag);
    bottle->setActionPoint(kBottleActionPoint);
    HotdogStepHelp::slideIn(bottle.get(), rest);
    return bottle.get();
}

void HotdogCutBreadScene::_showSause() {
    uiLayout->showResetLayout(true, true);
    audio()->playEffect("vo_add_ketchup_mustard.mp3");
    sauceBottle0 = makeBottle(0, Vec2(250, 700));
    sauceBottle1 = makeBottle(1, Vec2(400, 700));
    // The mask limits the sauce to the bun's shape: strokes show where its alpha is above 0.5. The
    // clip sits at order 11, just over the upper bun at 10.
    RefPtr<Sprite> mask = Sprite::create(localPath("bun3_mask.png"));
    RefPtr<ClippingNode> clip = ClippingNode::create(mask.get());
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(fillingNode->getPosition());
    addChildToContentLayer(clip);
    clip->setLocalZOrder(11);
    sauceClip = clip;
    const Size size = topBun->getContentSize();
    if (RefPtr<ScribbleSauce> canvas = ScribbleSauce::create(size)) {
        // Shifts the canvas by half its size so that its middle falls on the clip's origin: a 400
        // by 200 bun gives (-200, -100).
        canvas->setPosition(Vec2(-size.width / 2, -size.height / 2));
        clip->addChild(canvas);
        sauceCanvas = canvas;
    }
}

// May return null if the other bottle could not be made, so takeBottle tests the result.
DragNode* HotdogCutBreadScene::otherBottle(const DragNode* bottle) const {
    return bottle == sauceBottle0 ? sauceBottle1 : sauceBottle0;
}

// Keeps one bottle in use at a time: taking this one sends the other home unless it is already at
// rest.
void HotdogCutBreadScene::takeBottle(DragNode* bottle) {
    bottle->dragState = 1;
    bottle->getDragSprite()->setTexture(localPath(bottlePicture(bottle->getTag(), 1)));
    DragNode* other = otherBottle(bottle);
    if (other && other->dragState != 0) sendBottleHome(other);
}

// The state goes back to 0 at once, but the resting picture is set when the way back has ended.
// The turn aims at the absolute angle 0, so it suits a bottle that was taken but never tilted as
// well as a tilted one.
void HotdogCutBreadScene::sendBottleHome(DragNode* bottle) {
    bottle->setTouchEnabled(true);
    RefPtr<DragNode> keep(bottle);
    const std::string upright = localPath(bottlePicture(bottle->getTag(), 2));
    bottle->back(0, [keep, upright] { keep->getDragSprite()->setTexture(upright); });
    bottle->runAction(RotateTo::create(0.5f, 0.f));
    bottle->dragState = 0;
}

// On next the order matters: the button goes dead so a second tap can't save again, drawing stops,
// the picture is written, and then the scene changes. Reset is locked for half a second to absorb
// quick repeated taps.
void HotdogCutBreadScene::onButtonCallback(Button* button) {
    ExtensionScene::onButtonCallback(button);
    if (!button) return;
    if (button->getTag() == GameUILayoutLayer::kTagNext) {
        button->setTouchEnabled(false);
        if (sauceCanvas) sauceCanvas->setDrawing(false);
        _saveHotdog();
        _openEatScene();
    } else if (button->getTag() == GameUILayoutLayer::kTagReset) {
        button->setEnabled(false);
        RefPtr<Button> keep(button);
        button->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([keep] { keep->setEnabled(true); })));
        _reset();
    }
}

// Wipes the sauce and sends both bottles home; bun and filling stay as they are.
void HotdogCutBreadScene::_reset() {
    if (sauceCanvas) sauceCanvas->reset();
    for (DragNode* bottle : {sauceBottle0, sauceBottle1})
        if (bottle) sendBottleHome(bottle);
}

// Draws the live nodes into an off-screen picture the size of the lower bun. If that can't be done
// the method returns without a file, and the caller opens the eat scene all the same.
void HotdogCutBreadScene::_saveHotdog() {
    const std::string path = savedPath();
    // Whatever an earlier round left must not reach the eat scene: neither the old file (should
    // this save fail) nor its texture under the same name.
    if (FileUtils::getInstance()->isFileExist(path)) FileUtils::getInstance()->removeFile(path);
    TextureCache* cache = TextureCache::getInstance();
    cache->removeTextureForKey(cache->keyForPath(path));
    if (!bottomBun || !topBun || !fillingNode || !sauceClip) {
        ELOGW(kTag, "the hot dog is not dressed yet: %s not saved", kSavedName);
        return;
    }
    const int w = static_cast<int>(bottomBun->getContentSize().width);
    const int h = static_cast<int>(bottomBun->getContentSize().height);
    // The stencil part of the buffer is needed because the clipping node masks the sauce through
    // it.
    RefPtr<RenderTexture> target =
        RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) return;
    const Vec2 fillingAt = fillingNode->getPosition();
    const Vec2 bottomAt = bottomBun->getPosition();
    const Vec2 clipAt = sauceClip->getPosition();
    // The nodes' scene positions mean nothing inside the small target, so all four move to its
    // middle for the drawing: (200, 100) for a 400 by 200 bun. Their old positions are kept above
    // and put back afterwards.
    const Vec2 middle(w / 2.f, h / 2.f);
    for (Node* node : {static_cast<Node*>(fillingNode), static_cast<Node*>(bottomBun), static_cast<Node*>(topBun),
                       static_cast<Node*>(sauceClip)})
        node->setPosition(middle);
    target->beginWithClear(0, 0, 0, 0);
    // Each node is visited directly, so its z order toward the others plays no part; this call
    // order has to repeat the stacking from bottom bun to sauce.
    target->visit(bottomBun);
    target->visit(fillingNode);
    target->visit(topBun);
    target->visit(sauceClip);
    target->end();
    fillingNode->setPosition(fillingAt);
    bottomBun->setPosition(bottomAt);
    sauceClip->setPosition(clipAt);
    // The upper bun was placed on the same point as the lower one and isn't moved in between, so
    // the lower bun's position serves for both.
    topBun->setPosition(bottomAt);
    if (!target->saveToFile(path)) ELOGW(kTag, "%s could not be saved", path.c_str());
}

void HotdogCutBreadScene::_openEatScene() { SceneManager::replaceTheScene<HotdogEatScene>(true, -1); }

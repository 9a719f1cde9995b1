/*
 * Runs the cutting step as a chain of drops and action callbacks. _showPan slides the pan, board
 * and pizza in and builds the six slices hidden over the board; dropping the pizza on the board
 * reveals them and calls in the knife. Knife moves are counted in dragNodeTouchMoved, and a full
 * count makes startCut play one cut, whose endCut gives the knife back or, after the third, leads
 * to _finishAll. The toppings are read from normal_decripe.png in the writable folder, and the
 * slice for the eat scene is written there as pizza_dec.png. Touch on the knife stays off while it
 * slides in and while a cut plays, so two cuts cannot overlap.
 */
#include "pizza/PizzaCutScene.h"

#include <string>

#include "Depends/Extension/MyRenderTexture.h"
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
#include "engine/render/BlendFunc.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "pizza/PizzaEatScene.h"
#include "pizza/PizzaStepHelp.h"

using namespace engine;

namespace {
// Pictures handed between the steps, in the writable folder:
// asset-ignore: normal_decripe.png
// asset-ignore: pizza_piece.png
// asset-ignore: pizza_dec.png
// asset-ignore: _mask.png
const char* const kDotLine = "content/common/tip/cut_dotline.png";

// One cut: where the knife starts from the slices' middle, its path, the slices that part (by
// picture tag), how far, the cheese strings left in the gap and the hint after it.
struct Cut {
    // Swaps the knife's picture for pizza_knife1.png. Nothing swaps it back, so a later row with
    // false would still show the tilted knife.
    bool tilted;
    float knifeScaleX;
    Vec2 start, path;
    // Base tags of the slices; startCut also moves tag + 100, the toppings lying on the same
    // slice.
    int parting[3];
    Vec2 partBy;
    Vec2 stringsAt;
    float stringsTurn;
    float hintTurn; // negative: no hint
};
// The shifts add up over the rows. Tag 4 stands in all three and ends at (0, 20) + (20, 20) + (20,
// -20) = (40, 20), while tag 2 stands in none and never moves. In the second row the knife runs
// from (-30, 220) by (180, -260) and stops at (150, -40) from the slices' middle.
const Cut kCut[PizzaCutScene::kCuts] = {
    {false, 1.f, {-100, 100}, {400, 0}, {3, 4, 5}, {0, 20}, {0, 10}, 0.f, 55.f},
    {true, -1.f, {-30, 220}, {180, -260}, {4, 5, 1}, {20, 20}, {0, 0}, 45.f, 140.f},
    {true, 1.f, {110, 220}, {-240, -240}, {0, 1, 4}, {20, -20}, {0, 0}, 130.f, -1.f},
};

// Only the origin is converted; the size stays in the parent's units, so the box is right just
// where the ancestors are neither scaled nor turned.
Rect worldBox(Node* node) {
    Rect box = node->getBoundingBox();
    if (Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

// Overlap with touching edges counted.
bool touches(const Rect& a, const Rect& b) {
    // With <= a box ending at x = 100 meets one starting at x = 100.
    return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
           b.getMinY() <= a.getMaxY();
}

// Expects the node to wait one screen width left of its place. It arrives 1.5 s after the start:
// half a second of waiting and one of moving.
RefPtr<FiniteTimeAction> enter() {
    return Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(visibleSize.width, 0)));
}
} // namespace

// When the layer cannot be built the scene is still returned, just empty.
RefPtr<Scene> PizzaCutScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<PizzaCutScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<PizzaCutScene> PizzaCutScene::create() {
    RefPtr<PizzaCutScene> cut(new PizzaCutScene());
    if (!cut->init()) return nullptr;
    return cut;
}

void PizzaCutScene::_initData() { setExPath("content/make/pizza/2/"); }

void PizzaCutScene::onEnter() { ExtensionScene::onEnter(); }

bool PizzaCutScene::init() {
    if (!ExtensionScene::init()) return false;
    // Must come before the first localPath or localRootPath call, as the pictures' folder is set
    // here.
    _initData();
    // This pizza's slice is written at the end; an earlier one must never be eaten instead.
    for (const char* name : {"pizza_piece.png", "pizza_dec.png"})
        PizzaStepHelp::forgetPicture(name);
    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/bg.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
        background = bg.get();
    }
    if (RefPtr<Sprite> table = Sprite::create(localRootPath("0/bk1.png"))) {
        KDVisibleRect::setPositionAdapted(table.get(), 320, 320);
        addChildToBGLayer(table.get());
    }
    // The callback set up in here uses guideLayer, which is assigned only below; that works
    // because it fires 1.5 s later at the earliest.
    _showPan();
    RefPtr<GuideLayer> guide = GuideLayer::create();
    contentLayer->addChild(guide.get(), 10);
    guideLayer = guide.get();
    uiLayout->showNormalLayout(true);
    return true;
}

void PizzaCutScene::_showPan() {
    const float width = visibleSize.width;
    // Sets the final position first, then shifts it left by one screen width, the same distance
    // that enter() brings the node back.
    auto place = [width](Node* node, float x, float y) {
        KDVisibleRect::setPositionAdapted(node, x, y);
        node->setPosition(node->getPosition() - Vec2(width, 0));
    };
    RefPtr<Sprite> panSprite = Sprite::create(localPath("pan1.png"));
    RefPtr<Sprite> handle = Sprite::create(localPath("pan1_h.png"));
    RefPtr<Sprite> board = Sprite::create(localPath("dec_pan.png"));
    // Empty sprites stand in for missing pictures, because the drop test and _savePizza use these
    // pointers without testing them.
    if (!panSprite) panSprite = Sprite::create();
    if (!handle) handle = Sprite::create();
    if (!board) board = Sprite::create();
    pan = panSprite.get();
    panHandle = handle.get();
    servingPan = board.get();
    place(pan, 320, 720);
    place(panHandle, 320, 720);
    place(servingPan, 320, 400);
    contentLayer->addChild(pan, 0);
    contentLayer->addChild(panHandle, 10);
    contentLayer->addChild(servingPan, 0);

    RefPtr<DragNode> prop = _createDrageNode(localPath("bake_pizza1.png"), true);
    if (prop) {
        pizza = prop.get();
        pizza->setName("pizza");
        place(pizza, 320, 720);
        // A child of the pizza, so the toppings follow the drag. They are squashed to 0.7 by 0.4
        // to lie flat, and a missing picture just leaves the pizza plain.
        if (RefPtr<Sprite> toppings = Sprite::create(PizzaStepHelp::writablePath("normal_decripe.png"))) {
            toppings->setScale(0.7f, 0.4f);
            toppings->setPosition(pizza->getDragSprite()->getPosition());
            pizza->addChild(toppings.get(), 1, "pizza_decripe");
        }
        contentLayer->addChild(pizza, 0);
    }

    RefPtr<Node> slices = Node::create();
    slicesNode = slices.get();
    KDVisibleRect::setPositionAdapted(slicesNode, 320, 430);
    slicesNode->setVisible(false);
    contentLayer->addChild(slicesNode, 2);

    // This one sprite never joins the scene. It is centred in the slice frame at (207, 131) and
    // drawn into the six cut-outs in turn.
    RefPtr<Sprite> toppings = Sprite::create(PizzaStepHelp::writablePath("normal_decripe.png"));
    if (toppings) {
        toppings->setScale(0.9f, 0.7f);
        toppings->setPosition(kSliceWidth / 2.f, kSliceHeight / 2.f);
    }
    // asset-series: content/make/pizza/2/pizza%d.png 1-6
    // asset-series: content/make/pizza/2/pizza%d_mask.png 1-6
    for (int k = 0; k < 6; ++k) {
        // Picture n gets tag n - 1 and its toppings tag n + 99. The first pass, k = 0, takes
        // pizza6.png with tags 5 and 105 at z 1; the last takes pizza1.png with tags 0 and 100 at
        // z 6.
        const int n = 6 - k;
        if (RefPtr<Sprite> piece = Sprite::create(localPath("pizza" + std::to_string(n) + ".png")))
            slicesNode->addChild(piece.get(), k + 1, 5 - k);
        RefPtr<MyRenderTexture> cutOut = MyRenderTexture::create(
            kSliceWidth, kSliceHeight, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
        if (!cutOut) continue;
        RefPtr<Sprite> mask = Sprite::create(localPath("pizza" + std::to_string(n) + "_mask.png"));
        if (toppings && mask) {
            mask->setBlendFunc(BlendFunc::MASK);
            mask->setPosition(kSliceWidth / 2.f, kSliceHeight / 2.f);
            // The order matters: the mask's blend works on what is already drawn, so the toppings
            // go first and the mask then trims them to the slice's shape.
            cutOut->begin();
            cutOut->visit(toppings.get());
            cutOut->visit(mask.get());
            cutOut->end();
        }
        if (n == 1) PizzaStepHelp::savePicture(cutOut.get(), "pizza_piece.png");
        Sprite* shown = cutOut->getSprite();
        if (!shown) continue;
        // Holds the sprite between leaving the render texture and joining slicesNode; without it,
        // removing the sprite from its parent could free it.
        RefPtr<Sprite> keep(shown);
        shown->removeFromParentAndCleanup(false);
        // Puts the cut-out at the node's origin, where its slice also sits, so the two frames line
        // up.
        shown->setPosition(Vec2());
        slicesNode->addChild(shown, k + 1, 105 - k);
    }

    for (Node* node : {static_cast<Node*>(pan), static_cast<Node*>(panHandle), static_cast<Node*>(servingPan)})
        node->runAction(enter());
    if (pizza) {
        // Touch waits for the end of the slide, so that the position recorded as home is the pan
        // and not some point on the way in.
        pizza->setTouchEnabled(false);
        pizza->runAction(Sequence::create(enter(), CallFunc::create([this] {
                                              pizza->setOrgPositionDefault();
                                              pizza->setTouchEnabled(true);
                                              guideLayer->showGuideMove(pizza->getPosition(), servingPan->getPosition(),
                                                                        0);
                                          })));
    }
}

void PizzaCutScene::_showKnifeTool() {
    RefPtr<DragNode> prop = _createDrageNode(localPath("pizza_knife0.png"), true);
    if (!prop) {
        // Without a knife no cut can be made, so the step goes straight to its end instead of
        // stalling.
        _finishAll();
        return;
    }
    knife = prop.get();
    knife->setName("knife");
    PizzaStepHelp::placeRightOf(knife, 320, 450);
    contentLayer->addChild(knife, 10);
    knife->setTouchEnabled(false);
    knife->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), CallFunc::create([this] {
                                          knife->setOrgPositionDefault();
                                          knife->setTouchEnabled(true);
                                          AudioHelp::getInstance()->playEffect("vo_cut_pizza.mp3");
                                          guideLayer->showGuide(kDotLine, slicesNode->getPosition(), 0);
                                      })));
}

void PizzaCutScene::_removeKnifeTool() { AudioHelp::getInstance()->stopLoopEffect(); }

void PizzaCutScene::startCut() {
    // The index is taken and the count raised at once. The caller has checked cutCount < kCuts, so
    // it is 0 to 2, and the callback gets it by value because cutCount already names the next cut.
    const int cut = cutCount++;
    const Cut& c = kCut[cut];
    if (c.tilted) {
        if (RefPtr<Sprite> tilted = Sprite::create(localPath("pizza_knife1.png"))) knife->setDragSprite(tilted.get());
    }
    knife->setScaleX(c.knifeScaleX);
    knife->setPosition(slicesNode->getPosition() + c.start);
    knife->runAction(Sequence::create(MoveBy::create(2.f, c.path), CallFunc::create([this, cut] { endCut(cut); })));
    // The slices start to part at 1.9 s, just before the knife stops at 2 s, and come to rest at
    // 2.9 s.
    for (int tag : c.parting) {
        for (int t : {tag, tag + 100})
            if (Node* piece = slicesNode->getChildByTag(t))
                piece->runAction(Sequence::create(DelayTime::create(1.9f), MoveBy::create(1.f, c.partBy)));
    }
}

void PizzaCutScene::endCut(int cut) {
    const Cut& c = kCut[cut];
    // The cheese starts invisible and with no height, then fades in while it stretches over a
    // second. At z 0 it lies under the slices, which are at z 2, and so shows only in the gap.
    if (RefPtr<Sprite> strings = Sprite::create(localPath("silk1.png"))) {
        strings->setPosition(slicesNode->getPosition() + c.stringsAt);
        strings->setRotation(c.stringsTurn);
        strings->setOpacity(0);
        strings->setScale(1.f, 0.f);
        contentLayer->addChild(strings.get(), 0);
        strings->runAction(Spawn::create(FadeTo::create(0.5f, 255), ScaleTo::create(1.f, 1.f)));
    }
    // The first two cuts turn the dotted line to 55 and 140 degrees for the next cut and give the
    // knife back. The third has -1 and falls through to the exit below.
    if (c.hintTurn >= 0) {
        guideLayer->showGuide(kDotLine, slicesNode->getPosition(), 0);
        if (Sprite* hint = guideLayer->getGuide()) hint->setRotation(c.hintTurn);
        knife->setTouchEnabled(true);
        return;
    }
    guideLayer->removeGuide();
    knife->runAction(
        Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)), CallFunc::create([this] { _finishAll(); })));
}

void PizzaCutScene::_finishAll() {
    // The slice is drawn while this scene and its slices still exist, two seconds before the eat
    // scene takes over and loads it.
    _savePizza();
    PizzaStepHelp::playFinish(this);
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { openEatScene(); })));
}

void PizzaCutScene::openEatScene() { SceneManager::replaceTheScene<PizzaEatScene>(true, -1); }

void PizzaCutScene::_savePizza() {
    // The target is 0.7 of the pan's size, cut down to whole pixels: a 600 by 400 pan would give
    // 420 by 280.
    const Size size = pan->getContentSize() * 0.7f;
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(width, height, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    // Tag 1 is pizza2.png, and 101 holds the toppings cut to its shape.
    Node* piece = slicesNode->getChildByTag(1);
    Node* cutOut = slicesNode->getChildByTag(101);
    if (!target) {
        // With nothing to draw into, no older slice may be left on disk to be eaten as this one.
        PizzaStepHelp::forgetPicture("pizza_dec.png");
        return;
    }
    target->beginWithClear(0, 0, 0, 0);
    for (Node* node : {piece, cutOut}) {
        if (!node) continue;
        // The node stands at the target's upper left corner only while it is drawn, then returns,
        // so the slices on screen keep the gaps made by the cuts.
        const Vec2 kept = node->getPosition();
        node->setPosition(0, static_cast<float>(height));
        target->visit(node);
        node->setPosition(kept);
    }
    target->end();
    PizzaStepHelp::savePicture(target.get(), "pizza_dec.png");
}

// Lifts the grabbed prop above the pan's handle at z 10.
void PizzaCutScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) { prop->setLocalZOrder(20); }

void PizzaCutScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    if (prop != knife || cutCount >= kCuts) return;
    // Moves add up over separate touches, since lifting the knife does not reset the count: 20
    // moves in one touch and 10 in the next make a cut.
    if (++knifeMoveCount < kMovesPerCut) return;
    knife->setTouchEnabled(false);
    knifeMoveCount = 0;
    startCut();
}

void PizzaCutScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    guideLayer->removeGuide();
    if (prop != pizza) return;
    // The pizza's picture is measured, not its node. Its box is in the pizza's own coordinates, so
    // the origin is converted before it is compared with the board's world box.
    Rect picture = pizza->getDragSprite()->getBoundingBox();
    picture.origin = pizza->convertToWorldSpace(picture.origin);
    if (touches(worldBox(servingPan), picture)) {
        // Removed once its own touch has been handled.
        DragNode* gone = pizza;
        // Cleared at once, so nothing reaches the pizza through the member while its removal is
        // pending.
        pizza = nullptr;
        gone->setTouchEnabled(false);
        gone->runAction(RemoveSelf::create());
        slicesNode->setVisible(true);
        _showKnifeTool();
    } else {
        pizza->back(1, nullptr);
    }
}

void PizzaCutScene::dragNodeClicked(DragNode*, const Vec2&) {}

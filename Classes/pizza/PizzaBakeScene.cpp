/*
 * Runs the baking step as a chain of callbacks from the oven and from dragged props. Opening the
 * oven door unlocks the pan; dropping the pan on the door puts it inside and brings up the oven
 * controls. The oven's bake callbacks then fade the raw pizza into the baked one and, at the end,
 * bring in a glove that pulls the pan out, after which the cutting scene takes over. One pan node
 * travels through all of this, being moved between the content layer, the oven and the glove, with
 * the pizza layers as its children.
 */
#include "pizza/PizzaBakeScene.h"

#include <string>

#include "Unit/GuideLayer.h"
#include "Unit/OvenNode.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "pizza/PizzaCutScene.h"
#include "pizza/PizzaStepHelp.h"

using namespace engine;

namespace {
const char* const kTag = "PizzaBakeScene";
// Pictures handed between the steps, in the writable folder:
// asset-ignore: normal_cheese.png
// asset-ignore: normal_dec.png
// asset-ignore: normal_decripe.png

// A prop's drag-sprite box with its origin in world space.
Rect pictureWorldBox(DragNode* prop) {
    Sprite* picture = prop->getDragSprite();
    if (!picture) return Rect(prop->convertToWorldSpace(Vec2()), Size());
    Rect box = picture->getBoundingBox();
    // The sprite's box is in the prop's own space. The pan may sit inside the oven while the glove
    // is in the content layer, so their boxes can be compared only after this conversion.
    box.origin = prop->convertToWorldSpace(box.origin);
    return box;
}
} // namespace

RefPtr<Scene> PizzaBakeScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    // When create() fails the scene is still returned, just without this layer.
    if (RefPtr<PizzaBakeScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<PizzaBakeScene> PizzaBakeScene::create() {
    RefPtr<PizzaBakeScene> bake(new PizzaBakeScene());
    if (!bake->init()) return nullptr;
    return bake;
}

void PizzaBakeScene::_initData() { setExPath("content/make/pizza/2/"); }

void PizzaBakeScene::onEnter() { ExtensionScene::onEnter(); }

bool PizzaBakeScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if (RefPtr<Sprite> bg = Sprite::create(localPath("pizza_bg2.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
        background = bg.get();
    }
    RefPtr<GuideLayer> guide = GuideLayer::create();
    addChildToUILayer(guide.get());
    guideLayer = guide.get();
    _showPan();

    RefPtr<OvenNode> made = OvenNode::create();
    // The oven drives the whole step, so its absence fails init; a missing background is merely
    // skipped.
    if (!made) {
        ELOGE(kTag, "no oven");
        return false;
    }
    oven = made.get();
    KDVisibleRect::setPositionAdapted(oven, 320, 450);
    addChildToContentLayer(oven);
    oven->setTouchEnable(true);
    oven->setOvenSettings(250, 8);
    guideLayer->showGuide("content/common/tip/arrow2.png", oven->getPosition(), 0);
    // The oven is a child of this scene and goes with it.
    oven->onDoorCallback = [this](OvenNode*) { onDoor(); };
    oven->onBakeCallback = [this](OvenNode*, int stage) { onBake(stage); };
    uiLayout->showNormalLayout(true);
    return true;
}

// Adds one picture to the pizza under a name that _doBake later looks up. The uneven scale
// flattens it to lie in the pan: a 500 by 500 picture is drawn 300 by 200. A missing file, such as
// a topping layer that was not saved, gives null and the step goes on without it.
Sprite* PizzaBakeScene::addLayer(const std::string& picture, const std::string& name) {
    RefPtr<Sprite> layer = Sprite::create(picture);
    if (!layer) {
        ELOGW(kTag, "pizza layer %s is missing: left out", picture.c_str());
        return nullptr;
    }
    layer->setScale(0.6f, 0.4f);
    pizzaHolder->addChild(layer.get(), 0, name);
    return layer.get();
}

void PizzaBakeScene::_showPan() {
    RefPtr<DragNode> prop = _createDrageNode(localPath("pan1.png"), true);
    if (!prop) return;
    pan = prop.get();
    pan->setName("pan");
    // Starts one visible width to the left of its place, and the MoveBy below brings it back by
    // the same amount: with a width of 640, x goes from -320 to 320 before adaptation.
    KDVisibleRect::setPositionAdapted(pan, 320 - visibleSize.width, 870);
    addChildToContentLayer(pan);
    const Vec2 middle = pan->getDragSprite()->getPosition();
    if (RefPtr<Sprite> rim = Sprite::create(localPath("pan1_h.png"))) {
        rim->setPosition(middle);
        // The rim's z of 5 keeps it in front of the pizza holder, which is added at 0.
        pan->addChild(rim.get(), 5);
    }
    RefPtr<Node> holder = Node::create();
    pizzaHolder = holder.get();
    pizzaHolder->setPosition(middle);
    pan->addChild(pizzaHolder, 0);
    addLayer(localRootPath("1/dough4.png"), "pizza");
    addLayer(localRootPath("1/sauce1.png"), "sauce");
    addLayer(PizzaStepHelp::writablePath("normal_cheese.png"), "pizza_cheese");
    addLayer(PizzaStepHelp::writablePath("normal_dec.png"), "pizza_dec");

    // Stays locked until onDoor sees an open door. setOrgPositionDefault waits for the end of the
    // slide, because the pan's position is still changing until then.
    pan->setTouchEnabled(false);
    DragNode* p = pan;
    pan->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(visibleSize.width, 0)),
                                    CallFunc::create([p] { p->setOrgPositionDefault(); })));
}

void PizzaBakeScene::onDoor() {
    // Callbacks that come with the door shut are ignored. After baking the pan must not be
    // unlocked again, since from then on the glove moves it.
    if (!oven->getIsOpen() || oven->getBaked() || !pan) return;
    pan->setTouchEnabled(true);
    guideLayer->showGuideMove(pan->getPosition(), oven->getPosition(), 0);
}

// Stage 0 starts the change from raw to baked and stage 1 ends it; other stages do nothing.
void PizzaBakeScene::onBake(int stage) {
    if (stage == 1) {
        oven->openDoor();
        _showGlove();
    } else if (stage == 0) {
        _doBake();
    }
}

void PizzaBakeScene::movePan(Node* parent, const Vec2& at, int z) {
    // Removing the pan drops its parent's reference, so this one keeps it alive until the new
    // parent holds it. `at` is in the new parent's coordinates.
    RefPtr<DragNode> keep(pan);
    pan->removeFromParentAndCleanup(false);
    pan->setPosition(at);
    parent->addChild(pan, z);
}

void PizzaBakeScene::_doBake() {
    if (!pizzaHolder) return;
    if (auto* pizza = dynamic_cast<Sprite*>(pizzaHolder->getChildByName("pizza"))) {
        Node* holder = pizzaHolder;
        pizza->runAction(Sequence::create(DelayTime::create(4.f), CallFunc::create([this, pizza, holder] {
                                              pizza->setTexture(localPath("bake_pizza1.png"));
                                              // Undoes the flattening from addLayer, as the baked
                                              // picture is drawn at its own proportions. The
                                              // separate sauce layer is hidden at the same moment.
                                              pizza->setScale(1.f);
                                              if (Node* sauce = holder->getChildByName("sauce"))
                                                  sauce->setVisible(false);
                                          })));
    }
    for (const char* raw : {"pizza_cheese", "pizza_dec"})
        if (Node* layer = pizzaHolder->getChildByName(raw))
            layer->runAction(Sequence::create(DelayTime::create(3.f), FadeOut::create(3.f)));
    if (Sprite* baked = addLayer(PizzaStepHelp::writablePath("normal_decripe.png"), "pizza_decripe")) {
        baked->setOpacity(0);
        baked->runAction(Sequence::create(DelayTime::create(1.5f), FadeIn::create(2.f)));
    }
}

void PizzaBakeScene::_showGlove() {
    RefPtr<DragNode> prop = _createDrageNode("content/make/common/bake/glove0.png", true);
    if (!prop) {
        // Without a glove the pan comes out by itself.
        movePan(contentLayer, KDVisibleRect::getPositionAdapted(Vec2(320, kPanRestY)), 0);
        _finishAll();
        return;
    }
    glove = prop.get();
    glove->setName("glove");
    // 0 means the glove is empty, 1 that it holds the pan.
    glove->dragState = 0;
    PizzaStepHelp::placeRightOf(glove, 480, 300);
    addChildToContentLayer(glove);
    // No touches during the slide, so that a drag and the MoveBy don't both move the glove.
    glove->setTouchEnabled(false);
    glove->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(-visibleSize.width, 0)),
                                      CallFunc::create([this] {
                                          glove->setTouchEnabled(true);
                                          guideLayer->showGuideMove(glove->getPosition(), oven->getPosition(), 0);
                                      })));
}

void PizzaBakeScene::_finishAll() {
    PizzaStepHelp::playFinish(this);
    // The two-second delay leaves time for the finish effect before the scene is replaced.
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<PizzaCutScene>(true, -1); })));
}

void PizzaBakeScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) { prop->setLocalZOrder(10); }

void PizzaBakeScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    // Once the glove holds the pan, further moves stop here and the pan follows as its child.
    if (prop != glove || glove->dragState != 0 || !pan) return;
    if (!pictureWorldBox(pan).intersectsRect(pictureWorldBox(glove))) return;
    glove->dragState = 1;
    movePan(glove, Vec2(-130, 50), 0);
    guideLayer->showGuideMove(glove->getPosition(), KDVisibleRect::getPositionAdapted(Vec2(320, kPanRestY)), 0);
    if (RefPtr<Sprite> front = Sprite::create("content/make/common/bake/glove1.png")) {
        front->setPosition(glove->getDragSprite()->getPosition());
        // With the pan at z 0 and this picture at 10, the pan appears held between the two glove
        // pictures.
        glove->addChild(front.get(), 10, "front");
    }
}

void PizzaBakeScene::dragNodeTouchEnded(DragNode* prop, const Vec2& point) {
    guideLayer->removeGuide();
    if (prop == pan) {
        // The touch point decides, not the pan's position: it has to lie inside the door's world
        // rectangle, otherwise the pan goes back.
        if (oven->getDoorWorldRect().containsPoint(point)) {
            pan->setTouchEnabled(false);
            pan->setScale(0.8f);
            movePan(oven, Vec2(0, -50), 1);
            oven->closeDoor();
            runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] { oven->showControlFrame(); })));
        } else {
            pan->back(0, nullptr);
        }
        return;
    }
    if (prop == glove && glove->dragState == 1) {
        const Vec2 rest = KDVisibleRect::getPositionAdapted(Vec2(320, kPanRestY));
        // Let go at or below this height, the glove keeps the pan and its state, so the player can
        // pick it up and drag on.
        if (glove->getPositionY() <= rest.y - kReleaseDrop) return;
        // Once out, the glove takes no more touches: the step ends only once.
        glove->setTouchEnabled(false);
        // The pan has to leave the glove before the glove slides away, or it would be carried off
        // the screen with it.
        movePan(contentLayer, rest, 0);
        if (Node* front = glove->getChildByName("front")) front->removeFromParent();
        glove->runAction(Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)),
                                          CallFunc::create([this] { _finishAll(); })));
    }
}

void PizzaBakeScene::dragNodeClicked(DragNode*, const Vec2&) {}

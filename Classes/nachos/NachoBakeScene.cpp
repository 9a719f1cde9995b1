/*
 * Runs the baking step as a chain of oven callbacks and drag events. init() slides the pan in and
 * hooks the oven; an open door makes the pan draggable, and dropping it on the door puts it
 * inside. Oven stage 0 starts the toasting in _doBake(), any other stage opens the door and brings
 * the glove, whose arrival saves the picture. The glove then picks up the pan, and letting go high
 * enough ends the step. The pan passes between contentLayer, oven and glove, so its parent and the
 * glove's dragState tell how far things have come.
 */
#include "nachos/NachoBakeScene.h"

#include <climits>
#include <string>
#include <vector>

#include "Unit/GuideLayer.h"
#include "Unit/OvenNode.h"
#include "Unit/StepHelp.h"
#include "core/AnimationHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "nachos/NachoDecorateScene.h"
#include "nachos/NachoHandOver.h"

// asset-ignore: nachos.png

using namespace engine;

namespace {
const char* const kGlove = "content/make/common/bake/glove0.png";
const char* const kGloveThumb = "content/make/common/bake/glove1.png";
const Vec2 kPanRest(320, 860);

int roll(int n) { return Random::shared().nextInt(0, INT_MAX) % n; }
float visW() { return visibleSize.width; }
// The sprite's box is relative to its drag node, so the origin is converted through the prop,
// while width and height are taken over unconverted. A prop that is no DragNode, or has no sprite,
// gives a default Rect.
Rect worldBox(Node* prop) {
    auto* drag = dynamic_cast<DragNode*>(prop);
    Sprite* own = drag ? drag->getDragSprite() : nullptr;
    if (!own) return Rect();
    Rect box = own->getBoundingBox();
    box.origin = prop->convertToWorldSpace(box.origin);
    return box;
}
bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
           b.getMinY() <= a.getMaxY();
}
} // namespace

// asset-series: content/make/nachos/0/nachos%d.png 0
// asset-series: content/make/nachos/0/bean%d.png 0
// asset-series: content/make/nachos/0/tomoto%d.png 0-1
// asset-series: content/make/nachos/0/onion%d.png 0-1
// asset-series: content/make/nachos/0/pepper%d.png 0
// asset-series: content/make/nachos/0/cheese%d.png 0
const char* const NachoBakeScene::sNachoPieceNames[kPieceKinds] = {"nachos", "bean",   "tomoto",
                                                                   "onion",  "pepper", "cheese"};

const char* NachoBakeScene::basePicture(int pourCount) {
    if (pourCount <= 3) return "nachos_0.png";
    if (pourCount <= 5) return "nachos_1.png";
    return "nachos_2.png";
}

// With base 2, a count of 100 gives 4.0 and is kept, while 101 gives 4.02 and is redrawn as 2.0,
// 2.4, 2.8, 3.2 or 3.6. Long cheese lists therefore do not push the wait up without end.
float NachoBakeScene::pieceDelay(int cheeseCount, float base) {
    float d = static_cast<float>(cheeseCount * 0.02 + base);
    if (d > 4.0f) d = static_cast<float>(roll(5)) * 0.4f + base;
    return d;
}

RefPtr<Scene> NachoBakeScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<NachoBakeScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<NachoBakeScene> NachoBakeScene::create() {
    RefPtr<NachoBakeScene> step(new NachoBakeScene());
    if (!step->init()) return nullptr;
    return step;
}

// Sets the folder that localPath() works from, so init() calls it before _showPan() loads its
// first picture.
void NachoBakeScene::_initData() { setExPath("content/make/nachos/1/"); }

void NachoBakeScene::onEnter() { ExtensionScene::onEnter(); }

bool NachoBakeScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    // This bake makes the topping step's picture anew; an earlier round's must not stand in for it.
    NachoHandOver::discard("nachos.png");
    if ((background = StepHelp::addSprite(bgLayer, localRootPath("bg/nachos_bg3.jpg"))))
        background->setPosition(visibleSize.toVec2() * 0.5f);
    _showPan();
    if (RefPtr<OvenNode> made = OvenNode::create()) {
        contentLayer->addChild(made.get());
        oven = made.get();
        KDVisibleRect::setPositionAdapted(oven, 320, 450);
        oven->setTouchEnable(true);
        // The guide layer is created further down. Its pointer is read when the action fires after
        // 1 s, so the order does not matter here.
        runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] {
                                       if (guideLayer)
                                           guideLayer->showGuide("content/common/tip/arrow2.png",
                                                                 contentLayer->convertToWorldSpace(oven->getPosition()),
                                                                 0);
                                   })));
        oven->onDoorCallback = [this](OvenNode* o) { _onDoor(o); };
        oven->onBakeCallback = [this](OvenNode* o, int stage) { _onBake(o, stage); };
    }
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get());
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// The pan starts one visible width left of its rest, waits 0.5 s and slides in for 1 s. If its
// node cannot be made, pan and pieces stay null, which is why later methods test them.
void NachoBakeScene::_showPan() {
    RefPtr<DragNode> prop = _createDrageNode(localPath("pan2_1.png"), true);
    if (!prop) return;
    pan = prop.get();
    pan->setName("pan");
    contentLayer->addChild(pan);
    KDVisibleRect::setPositionAdapted(pan, kPanRest.x - visW(), kPanRest.y);
    pan->setScale(0.6f);
    // The holder lies at z 5, so the baked base, added to the pan at z 0, comes up beneath the
    // pieces. The uneven scale flattens the whole layout: a piece at (100, 100) lands at (110, 82)
    // in the pan.
    RefPtr<Node> holder = Node::create();
    pan->addChild(holder.get(), 5);
    holder->setPosition(-10, 20);
    holder->setScale(1.2f, 0.62f);
    pieces = holder.get();
    const std::vector<IngredientData> records = GameDataManager::getInstance()->ingredientDatas;
    int k = 0;
    for (const IngredientData& record : records) {
        // The tag is the record's place in the list, counted even for skipped records. _doBake()
        // uses its parity to choose between two toasted pictures.
        const int tag = k++;
        if (record.type < 0 || record.type >= kPieceKinds) continue;
        const std::string name = sNachoPieceNames[record.type];
        Sprite* piece =
            StepHelp::addSprite(pieces, localRootPath("0/" + name + std::to_string(record.variant) + ".png"));
        if (!piece) continue;
        piece->setTag(tag);
        piece->setName(name);
        piece->setRotation(record.rotation);
        piece->setPosition(record.x, record.y);
    }
    pan->setTouchEnabled(false);
    pan->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(visW(), 0))));
}

void NachoBakeScene::_onDoor(OvenNode* o) {
    // _onBake() opens the door again after the bake, when the pan must wait for the glove and not
    // become draggable, hence the baked test.
    if (!o->getIsOpen() || o->getBaked() || !pan) return;
    if (guideLayer) {
        guideLayer->removeGuide();
        guideLayer->showGuideMove(pan->getParent()->convertToWorldSpace(pan->getPosition()),
                                  contentLayer->convertToWorldSpace(o->getPosition()), 0);
    }
    pan->setTouchEnabled(true);
}

void NachoBakeScene::_onBake(OvenNode* o, int stage) {
    if (stage == 0) {
        _doBake();
        return;
    }
    o->openDoor();
    _showGlove();
}

// Position and scale are not converted to the new parent's space, so callers set the position
// right afterwards.
void NachoBakeScene::_moveTo(Node* node, Node* parent, int z) {
    // Removal may drop the last reference to the node; this one keeps it alive until the new
    // parent holds it.
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(false);
    parent->addChild(node, z);
}

void NachoBakeScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) { prop->setLocalZOrder(10); }

void NachoBakeScene::dragNodeClicked(DragNode*, const Vec2&) {}

void NachoBakeScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    if (prop != glove || glove->dragState != 0 || !pan) return;
    if (!overlaps(worldBox(glove), worldBox(pan))) return;
    glove->dragState = 1;
    _moveTo(pan, glove, pan->getLocalZOrder());
    pan->setPosition(-130, 130);
    if (guideLayer)
        guideLayer->showGuideMove(contentLayer->convertToWorldSpace(glove->getPosition()),
                                  contentLayer->convertToWorldSpace(KDVisibleRect::getPositionAdapted(kPanRest)), 0);
    // Drawn at z 10, over the pan, so that the pan looks gripped. The name lets
    // dragNodeTouchEnded() find the thumb and remove it.
    if (Sprite* thumb = StepHelp::addSprite(glove, kGloveThumb, 10)) thumb->setName("front");
}

void NachoBakeScene::dragNodeTouchEnded(DragNode* prop, const Vec2& point) {
    if (guideLayer) guideLayer->removeGuide();
    // The parent test limits the drop to a pan still lying on contentLayer. The touch point
    // decides whether it hit the door, not the pan's box.
    if (prop == pan && oven && pan->getParent() == contentLayer) {
        if (oven->getDoorWorldRect().containsPoint(point)) {
            pan->setTouchEnabled(false);
            _moveTo(pan, oven, 1);
            pan->setScale(0.8f);
            pan->setPosition(0, -50);
            oven->closeDoor();
            runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] { oven->showControlFrame(); })));
        } else {
            pan->back(0, nullptr);
        }
        return;
    }
    if (prop == glove && glove->dragState == 1 && !finishing) {
        if (glove->getPositionY() <= KDVisibleRect::getPositionAdapted(kPanRest).y - 200) return;
        finishing = true;
        _moveTo(pan, contentLayer, 0);
        pan->setPosition(KDVisibleRect::getPositionAdapted(kPanRest));
        glove->setTouchEnabled(false);
        if (Node* thumb = glove->getChildByName("front")) thumb->removeFromParent();
        glove->runAction(
            Sequence::create(MoveBy::create(1.f, Vec2(visW(), 0)), CallFunc::create([this] { _finish(); })));
    }
}

void NachoBakeScene::_doBake() {
    AudioHelp::getInstance()->playEffect("vo_bake.mp3");
    if (!pan) return;
    if ((bakedBase =
             StepHelp::addSprite(pan, localPath(basePicture(GameDataManager::getInstance()->nachoPourCount)), 0))) {
        bakedBase->setPosition(0, 30);
        bakedBase->setOpacity(0);
        bakedBase->runAction(Sequence::create(DelayTime::create(1.f), FadeIn::create(1.f)));
    }
    if (!pieces) return;
    // Counts the cheese met so far in the loop, not the total. Other pieces read it without
    // raising it, so a chip reached after 10 cheese pieces waits 10 × 0.02 + 2 = 2.2 s, plus its
    // extra second.
    int cheese = 0;
    const auto children = pieces->getChildren();
    for (const auto& child : children) {
        auto* piece = dynamic_cast<Sprite*>(child.get());
        if (!piece) continue;
        const std::string& name = piece->getName();
        const int look = piece->getTag() % 2;
        if (name == "cheese") {
            const int count = ++cheese;
            const float d = pieceDelay(count, 2.0f);
            // The first cheese waits 2.02 s, has faded to 180 at 3.02 s and then gets its bubble.
            // The melt joins the list if its animation can be made; the last fade follows either
            // way. The action runs on the piece itself, so the captured pointer is still valid in
            // the callback.
            FiniteTimeActionList steps{DelayTime::create(d), FadeTo::create(1.f, 180),
                                       CallFunc::create([this, piece, count] { _addBubble(piece, count); })};
            // asset-series: content/make/nachos/1/cheese%d.png 0-1
            if (RefPtr<Animate> melt = AnimationHelp::createAnimate(localPath("cheese"), 0, 1, false, true, 1.5f, 1))
                steps.push_back(melt);
            steps.push_back(FadeTo::create(2.f, 100));
            piece->runAction(Sequence::create(std::move(steps)));
        } else if (name == "nachos") {
            // asset-series: content/make/nachos/1/toast_nachos%d.png 0-1
            const std::string toast = localPath("toast_nachos" + std::to_string(look) + ".png");
            // With no cheese before it, a chip changes picture at 3 s and has faded out at 4.5 s.
            // The baked base, fully shown since 2 s, takes its place.
            piece->runAction(Sequence::create(DelayTime::create(pieceDelay(cheese, 2.0f) + 1.f),
                                              CallFunc::create([piece, toast] { piece->setTexture(toast); }),
                                              DelayTime::create(0.5f), FadeOut::create(1.f)));
        } else if (name == "tomoto" || name == "onion" || name == "pepper") {
            // asset-series: content/make/nachos/0/toast_tomoto%d.png 0-1
            // asset-series: content/make/nachos/0/toast_onion%d.png 0-1
            const float base = name == "tomoto" ? 2.5f : (name == "onion" ? 2.0f : 2.3f);
            // Pepper has one toasted picture and takes no digit; an onion with tag 5 gets
            // toast_onion1.png.
            const std::string toast = name == "pepper"
                                          ? localRootPath("0/toast_pepper.png")
                                          : localRootPath("0/toast_" + name + std::to_string(look) + ".png");
            piece->runAction(Sequence::create(DelayTime::create(pieceDelay(cheese, base) + 1.f),
                                              CallFunc::create([piece, toast] { piece->setTexture(toast); })));
        }
    }
}

// The bubble hangs on the pan and not on pieces, so it stays out of the picture that _saveNachos()
// builds from the base and the pieces.
void NachoBakeScene::_addBubble(Sprite* cheese, int cheeseCount) {
    Sprite* bubble = StepHelp::addSprite(pan, localPath("cheese_bubble.png"), 10);
    if (!bubble) return;
    bubble->setAnchorPoint(Vec2(0.5f, 0));
    bubble->setPosition(cheese->getPosition());
    bubble->setScale(0.1f);
    bubble->setOpacity(0);
    FiniteTimeActionList grow{Spawn::create(FadeIn::create(1.f), ScaleTo::create(3.f, 1.f))};
    // Bubbles with an even count pulse in rounds of 2.5 s once grown. A sequence could never get
    // past an endless action, so the pulse is started from a callback.
    if (cheeseCount % 2 == 0)
        grow.push_back(CallFunc::create([bubble] {
            bubble->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(1.f, 1.f), DelayTime::create(1.f))));
        }));
    bubble->runAction(Sequence::create(std::move(grow)));
    // Runs beside the growth and the pulse, so the bubble has faded out after 5.5 s even while it
    // still pulses.
    bubble->runAction(Sequence::create(DelayTime::create(5.f), FadeOut::create(0.5f)));
}

void NachoBakeScene::_showGlove() {
    RefPtr<DragNode> prop = _createDrageNode(kGlove, true);
    if (!prop) return;
    glove = prop.get();
    glove->setName("glove");
    glove->dragState = 0;
    contentLayer->addChild(glove);
    KDVisibleRect::setPositionAdapted(glove, 480 + visW(), 300);
    glove->setTouchEnabled(false);
    glove->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(-visW(), 0)), CallFunc::create([this] {
                             // Saved before the glove can be touched, so the picture is taken
                             // while the pan still stands in the oven.
                             _saveNachos();
                             glove->setTouchEnabled(true);
                             if (guideLayer && oven)
                                 guideLayer->showGuideMove(contentLayer->convertToWorldSpace(glove->getPosition()),
                                                           contentLayer->convertToWorldSpace(oven->getPosition()), 0);
                         })));
}

void NachoBakeScene::_saveNachos() {
    if (!pan || !pan->getDragSprite()) return;
    const Size size = pan->getDragSprite()->getContentSize();
    // Fractions are cut off: a width of 401.6 counts as 401, which puts the pieces at x 200.5 and
    // the base at 210.5.
    const float w = static_cast<float>(static_cast<int>(size.width)),
                h = static_cast<float>(static_cast<int>(size.height));
    NachoHandOver::save("nachos.png", size, {{bakedBase, Vec2(w / 2 + 10, h / 2 + 10)}, {pieces, Vec2(w / 2, h / 2)}});
}

void NachoBakeScene::_finish() {
    StepHelp::playStepDone(this);
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<NachoDecorateScene>(true, -1); })));
}

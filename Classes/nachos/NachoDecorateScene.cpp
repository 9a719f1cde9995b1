/*
 * Lets the player spoon two sauces over the baked nachos and saves the result for the eat scene.
 * dragNodeTouchMoved() takes a spoon from empty (dragState 0) to filled (1) at its own bowl, and
 * over the pan it calls _tip(). That adds the dollop and counts the sauce; the first sauce just
 * sends spoon and bowl off to the left, the second also saves and switches scene. _reset() depends
 * on that exit, since _showSauce() recognises used props by a negative x. The finishing flag
 * guards the ending, whichever way it began.
 */
#include "nachos/NachoDecorateScene.h"

#include <string>

#include "Unit/StepHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "nachos/NachoEatScene.h"
#include "nachos/NachoHandOver.h"

// asset-ignore: nachos.png
// asset-ignore: nachos_dec.png

using namespace engine;

namespace {
constexpr int kNachos = 1;
constexpr int kTagNext = 7;
constexpr int kTagReset = 8;
constexpr int kTagMenu = 20;
// The rows are arguments for MenuLayer::addIngredient(), switched on by _tip() and off by
// _reset(). That kCreamRow equals kTagNext has no meaning, as the two go into different calls.
constexpr int kCreamRow = 7;
constexpr int kSalsaRow = 4;

float visW() { return visibleSize.width; }
// In from the left: placed one visible width to the left, then 1 s back.
void slideFromLeft(Node* node, const Vec2& rest) { StepHelp::slideIn(node, rest, Vec2(-visW(), 0)); }
// Null is accepted, since a bowl's picture may have failed to load. From x 200 with a visible
// width of 640 the move ends at -440, which _showSauce() reads as gone.
void leave(Node* node) {
    if (node) node->runAction(MoveBy::create(1.f, Vec2(-visW(), 0)));
}
} // namespace

RefPtr<Scene> NachoDecorateScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<NachoDecorateScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<NachoDecorateScene> NachoDecorateScene::create() {
    RefPtr<NachoDecorateScene> step(new NachoDecorateScene());
    if (!step->init()) return nullptr;
    return step;
}

void NachoDecorateScene::_initData() { setExPath("content/make/nachos/1/"); }

void NachoDecorateScene::onEnter() { ExtensionScene::onEnter(); }

bool NachoDecorateScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    // This step makes the eat scene's picture anew; an earlier round's must not stand in for it.
    NachoHandOver::discard("nachos_dec.png");
    if ((background = StepHelp::addSprite(bgLayer, localRootPath("bg/nachos_bg.jpg"))))
        background->setPosition(visibleSize.toVec2() * 0.5f);
    if (Sprite* mat = StepHelp::addSprite(bgLayer, localPath("nachos_bg4.png")))
        KDVisibleRect::setPositionAdapted(mat, 320, 320);
    _showPan();
    _showSauce();
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_sauce_cream.mp3"); })));
    uiLayout->showNextLayout(true, true);
    uiLayout->showNormalLayout(true);
    return true;
}

// The nachos go inside panBack while panFront is a separate sprite at z 5, so they appear between
// the two. Without panBack there is no holder, and dragNodeTouchMoved() does not tip any sauce.
void NachoDecorateScene::_showPan() {
    if ((panBack = StepHelp::addSprite(contentLayer, localPath("pan2_1.png")))) slideFromLeft(panBack, {320, 340});
    if ((panFront = StepHelp::addSprite(contentLayer, localPath("pan2_2.png"), 5))) slideFromLeft(panFront, {320, 340});
    if (!panBack) return;
    RefPtr<Node> holder = Node::create();
    panBack->addChild(holder.get());
    holder->setPosition(panBack->getAnchorPointInPoints() + Vec2(0, 20));
    nachosHolder = holder.get();
    // The bake step's picture; without it the holder stays empty.
    if (RefPtr<Sprite> nachos = Sprite::create(NachoHandOver::path("nachos.png"))) {
        nachosHolder->addChild(nachos.get());
        nachos->setPosition(-5, -10);
    }
}

// Serves both the first layout and a reset. A missing prop is created, one with a negative x
// slides in again from the right, and one still in place is left alone, so a reset after one sauce
// brings back just that pair. The 1.5 s wait for the salsa applies when it is first created.
void NachoDecorateScene::_showSauce() {
    const Vec2 fromRight(visW(), 0);
    // Runs at the end of the slide, so a spoon cannot be dragged while it is still moving in.
    auto arrived = [](DragNode* spoon) {
        return [spoon] {
            spoon->setOrgPositionDefault();
            spoon->setTouchEnabled(true);
        };
    };
    auto bowl = [&](Sprite*& member, const char* picture, const Vec2& rest, float wait) {
        if (!member) {
            if ((member = StepHelp::addSprite(contentLayer, localPath(picture))))
                StepHelp::slideIn(member, rest, fromRight, {}, wait);
        } else if (member->getPositionX() < 0) {
            member->setLocalZOrder(10);
            member->setTexture(localPath(picture));
            StepHelp::slideIn(member, rest, fromRight);
        }
    };
    auto spoon = [&](DragNode*& member, const char* name, const Vec2& rest, float wait) {
        if (!member) {
            RefPtr<DragNode> made = _createDrageNode(localPath("spoon.png"), true);
            if (!made) return;
            member = made.get();
            contentLayer->addChild(member);
            member->setName(name);
            member->setTouchEnabled(false);
            StepHelp::slideIn(member, rest, fromRight, arrived(member), wait);
        } else if (member->getPositionX() < 0) {
            // Undoes the tilt and the filled state left by _tip(); otherwise the spoon would come
            // back tilted and could tip without visiting its bowl.
            member->setRotation(0);
            member->dragState = 0;
            member->setLocalZOrder(10);
            StepHelp::slideIn(member, rest, fromRight, arrived(member));
        }
    };
    bowl(creamBowl, "cream2_1.png", {200, 600}, 0.f);
    spoon(creamSpoon, "cream_spoon", {220, 630}, 0.f);
    bowl(salsaBowl, "salsa2_1.png", {450, 600}, 1.5f);
    spoon(salsaSpoon, "salsa_spoon", {470, 630}, 1.5f);
}

void NachoDecorateScene::dragNodeTouchBegin(DragNode*, const Vec2&) {}

void NachoDecorateScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}

void NachoDecorateScene::dragNodeClicked(DragNode*, const Vec2&) {}

void NachoDecorateScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    const bool cream = prop->getName() == "cream_spoon";
    if (!cream && prop->getName() != "salsa_spoon") return;
    Sprite* bowl = cream ? creamBowl : salsaBowl;
    if (prop->dragState == 0) {
        // Spoon and bowl are both children of contentLayer, so the position and the box share one
        // space. After filling, the method returns, and tipping takes a further move event.
        if (!bowl || !bowl->getBoundingBox().containsPoint(prop->getPosition())) return;
        prop->dragState = 1;
        if (Sprite* picture = prop->getDragSprite())
            picture->setTexture(localPath(cream ? "spoon_cream.png" : "spoon_salsa.png"));
        bowl->setTexture(localPath(cream ? "cream2_2.png" : "salsa2_2.png"));
        return;
    }
    if (prop->dragState == 1 && panBack && !finishing && panBack->getBoundingBox().containsPoint(prop->getPosition()))
        _tip(prop, bowl, cream);
}

// The caller has checked panBack, which is used here without a test. Touch goes off first because
// dragState stays 1, and further moves would tip the same spoon again.
void NachoDecorateScene::_tip(DragNode* spoon, Sprite* bowl, bool cream) {
    spoon->setTouchEnabled(false);
    // With the pan at (320, 340) the cream spoon goes to (270, 540) and the salsa spoon to (370,
    // 540).
    spoon->setPosition(panBack->getPosition() + (cream ? Vec2(-50, 200) : Vec2(50, 200)));
    spoon->runAction(RotateBy::create(0.5f, -60.f));
    Sprite* dollop =
        nachosHolder ? StepHelp::addSprite(nachosHolder, localPath(cream ? "cream3.png" : "salsa3.png")) : nullptr;
    if (dollop) {
        dollop->setPosition(cream ? Vec2(-50, 50) : Vec2(60, -5));
        dollop->setOpacity(0);
        dollop->setName(cream ? "cream" : "salsa");
    }
    ++sauceCount;
    if (bowl) bowl->setLocalZOrder(10);
    spoon->setLocalZOrder(10);
    const bool second = sauceCount > 1;
    // Once the second sauce runs its ending there is no reset: it would cut the save and the
    // switch off and leave the spoon stuck.
    if (second) {
        finishing = true;
        uiLayout->hideNext();
        uiLayout->hideButton(kTagReset);
    } else {
        // Spoon and bowl need these 2 s to leave: 1 s of fade, then 1 s of movement. A reset
        // offered sooner could find their x still positive and not bring them back. The flag is
        // tested again because the ending may have begun during the wait.
        runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] {
                                       if (!finishing) uiLayout->showResetLayout(true, true);
                                   })));
    }
    auto emptySpoon = [this, spoon] {
        if (Sprite* picture = spoon->getDragSprite()) picture->setTexture(localPath("spoon.png"));
    };
    FiniteTimeActionList steps{FadeIn::create(1.f), CallFunc::create(emptySpoon)};
    if (!second) {
        steps.push_back(CallFunc::create([spoon, bowl] {
            leave(spoon);
            leave(bowl);
        }));
    } else {
        // The dollop is fully visible after 1 s, the picture is saved at 2 s, and the scene
        // switches at 4 s.
        steps.push_back(DelayTime::create(1.f));
        steps.push_back(CallFunc::create([this, spoon, bowl] {
            leave(spoon);
            leave(bowl);
            _saveNachos();
        }));
        steps.push_back(DelayTime::create(2.f));
        steps.push_back(CallFunc::create([this] { _showEatScene(); }));
    }
    // Carried by the dollop, or by the scene when the dollop's picture is missing.
    if (dollop)
        dollop->runAction(Sequence::create(std::move(steps)));
    else
        runAction(Sequence::create(std::move(steps)));
    MenuLayer::addIngredient(kNachos, cream ? kCreamRow : kSalsaRow, true);
    MenuLayer::showAddIngredientAnimation(uiLayout->getButton(kTagMenu));
}

void NachoDecorateScene::onButtonCallback(Button* button) {
    ExtensionScene::onButtonCallback(button);
    if (!button) return;
    switch (button->getTag()) {
    case kTagNext:
        // Hidden (and so disabled) at once: a second tap must not save or switch again.
        if (finishing) return;
        finishing = true;
        uiLayout->hideNext();
        uiLayout->hideButton(kTagReset);
        _saveNachos();
        _showEatScene();
        break;
    case kTagReset:
        if (finishing) return;
        _reset();
        uiLayout->hideButton(kTagReset);
        break;
    default:
        break;
    }
}

void NachoDecorateScene::_reset() {
    // Makes the next sauce count as the first again, so it does not start the ending.
    sauceCount = 0;
    _showSauce();
    if (nachosHolder) {
        for (const char* name : {"cream", "salsa"})
            if (Node* dollop = nachosHolder->getChildByName(name)) dollop->removeFromParent();
    }
    MenuLayer::addIngredient(kNachos, kCreamRow, false);
    MenuLayer::addIngredient(kNachos, kSalsaRow, false);
}

// The picture takes its size from panBack but shows nachosHolder alone, that is the nachos and
// dollops without the pan. A width of 300.7 is cut to 300, which centres the holder at x 150.
void NachoDecorateScene::_saveNachos() {
    if (!panBack) return;
    const Size size = panBack->getContentSize();
    const float w = static_cast<float>(static_cast<int>(size.width)),
                h = static_cast<float>(static_cast<int>(size.height));
    NachoHandOver::save("nachos_dec.png", size, {{nachosHolder, Vec2(w / 2, h / 2)}});
}

void NachoDecorateScene::_showEatScene() { SceneManager::replaceTheScene<NachoEatScene>(true, -1); }

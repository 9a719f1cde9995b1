/*
 * Moves props in and out with actions, ticks recipe-card rows, plays the end-of-step celebration
 * and measures nodes in world space. It keeps no state: each call works on the node or scene
 * passed in, and a null one skips the part that needs it.
 */
#include "hotdog/HotdogStepHelp.h"

#include <climits>

#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/ExtensionScene.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void HotdogStepHelp::slideIn(Node* node, const Vec2& rest, float seconds, float widths) {
    if (!node) return;
    // With a visible width of 640, one width and a rest x of 320, the node starts at 960 and moves
    // by -640.
    const float dx = visibleSize.width * widths;
    KDVisibleRect::setPosition(node, rest.x + dx, rest.y);
    // The callback holds its own reference, so the node still exists when the slide ends.
    RefPtr<Node> keep(node);
    node->runAction(Sequence::create(MoveBy::create(seconds, Vec2(-dx, 0)), CallFunc::create([keep] {
                                         if (auto* prop = dynamic_cast<DragNode*>(keep.get())) {
                                             // Home is taken after the move; taken earlier, it
                                             // would be the starting place outside the view.
                                             prop->setOrgPositionDefault();
                                             prop->setTouchEnabled(true);
                                         }
                                     })));
}

void HotdogStepHelp::slideOut(Node* node, float widths, float seconds) {
    if (node) node->runAction(MoveBy::create(seconds, Vec2(visibleSize.width * widths, 0)));
}

void HotdogStepHelp::tickIngredient(ExtensionScene* scene, int row) {
    // The row is ticked even without a scene; just the cue on the button depends on it.
    MenuLayer::addIngredient(kFood, row, true);
    if (scene && scene->uiLayout)
        MenuLayer::showAddIngredientAnimation(scene->uiLayout->getButton(GameUILayoutLayer::kTagMenu));
}

void HotdogStepHelp::celebrate(ExtensionScene* scene) {
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    audio->playEffect("done.mp3");
    audio->_playEffectNiceWork();
    // The sounds have already started here, so a null scene loses the burst alone.
    if (!scene) return;
    if (RefPtr<ParticleSystem> burst = ParticleSystem::create("particle/finish.plist")) {
        burst->setPosition(Vec2(visibleSize.width, visibleSize.height) * 0.5f);
        scene->addChildToUILayer(burst);
        burst->setLocalZOrder(10);
    }
}

Rect HotdogStepHelp::worldBox(const Node* node) {
    if (!node) return Rect();
    Rect box = node->getBoundingBox();
    if (const Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

Rect HotdogStepHelp::spriteWorldBox(const Node* prop) {
    const auto* drag = dynamic_cast<const DragNode*>(prop);
    // Anything that is not a DragNode, or has no picture, is measured by its own bounding box.
    if (!drag || !drag->getDragSprite()) return worldBox(prop);
    Rect box = drag->getDragSprite()->getBoundingBox();
    box.origin = drag->convertToWorldSpace(box.origin);
    return box;
}

// The lower bound of 0 keeps the result of a caller's modulo from being negative.
unsigned HotdogStepHelp::random() { return static_cast<unsigned>(Random::shared().nextInt(0, INT_MAX)); }

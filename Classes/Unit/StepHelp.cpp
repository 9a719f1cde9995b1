/*
 * Plays the end of a step and puts sprites on screen for the step scenes. The functions are static
 * and keep no state between calls; each works on the scene or node passed to it, and a missing
 * picture or particle file is logged and left out.
 */
#include "Unit/StepHelp.h"

#include "core/AudioHelp.h"
#include "core/ExtensionScene.h"
#include "core/GameApplication.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
const char* const kTag = "StepHelp";
} // namespace

void StepHelp::playStepDone(ExtensionScene* scene) {
    AudioHelp::getInstance()->playEffect("done.mp3");
    AudioHelp::getInstance()->_playEffectNiceWork();
    // The sounds have already been started, so without a scene or UI layer just the burst is left
    // out.
    if (!scene || !scene->uiLayer) return;
    if (RefPtr<ParticleSystem> burst = ParticleSystem::create("particle/finish.plist")) {
        burst->setPosition(visibleSize.toVec2() * 0.5f);
        scene->uiLayer->addChild(burst.get(), 10);
    } else {
        ELOGW(kTag, "no burst from particle/finish.plist");
    }
}

void StepHelp::slideIn(Node* node, const Vec2& rest, const Vec2& shift, std::function<void()> arrived, float wait) {
    if (!node) return;
    KDVisibleRect::setPosition(node, rest + shift, KDVisibleRect::Center, KDVisibleRect::Center);
    FiniteTimeActionList steps;
    if (wait > 0.f) steps.push_back(DelayTime::create(wait));
    // The move is relative, so it undoes the shift from wherever the node was placed: a shift of
    // (600, 0) is followed by a move of (-600, 0).
    steps.push_back(MoveBy::create(1.f, Vec2(-shift.x, -shift.y)));
    if (arrived) steps.push_back(CallFunc::create(std::move(arrived)));
    node->runAction(Sequence::create(std::move(steps)));
}

Sprite* StepHelp::addSprite(Node* parent, const std::string& picture, int z) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite) {
        ELOGW(kTag, "picture %s is missing", picture.c_str());
        return nullptr;
    }
    if (parent) parent->addChild(sprite.get(), z);
    return sprite.get();
}

/*
 * Turns an action's progress into a frame of an Animation and puts it on the target sprite.
 * startWithTarget saves the sprite's frame if it is to be restored and shows frame 0, update picks
 * the later frames, and stop puts the saved one back.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        ELOGE("render", "animate: no frames");
        return nullptr;
    }
    RefPtr<Animate> a(new Animate());
    // A loop count of 0 plays as 1, here and in update, so duration and frame choice agree.
    float loops = static_cast<float>(std::max(1u, animation->getLoops()));
    if (!a->initWithDuration(animation->getDuration() * loops)) return nullptr;
    a->animation_ = animation;
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without this reset, show(0) could return early on a second run and leave the sprite's
    // picture unchanged.
    current_ = -1;
    original_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        if (animation_->getRestoreOriginalFrame()) original_ = sprite->getSpriteFrame();
    }
    show(0);
}

void Animate::show(int index) {
    if (index == current_) return;
    current_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(animation_->getFrames()[index].get());
}

void Animate::update(float t) {
    if (!target_) return;
    const auto& frames = animation_->getFrames();
    size_t count = frames.size();
    size_t loops = std::max(1u, animation_->getLoops());
    size_t total = count * loops;
    // A small lift so that a frame due exactly at a boundary is not lost to rounding.
    size_t unit = static_cast<size_t>(std::floor(t * static_cast<float>(total) + 1e-4f));
    // At t = 1 the unit equals total and would wrap to frame 0; the clamp keeps the last frame.
    // With 4 frames and 2 loops, t = 0.5 gives unit 4, which is frame 0 of the second pass.
    unit = std::min(unit, total - 1);
    show(static_cast<int>(unit % count));
}

void Animate::stop() {
    if (original_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
    }
    original_ = nullptr;
    ActionInterval::stop();
}

// The copy shares this Animation rather than duplicating its frames.
RefPtr<Action> Animate::clone() const { return Animate::create(animation_); }

RefPtr<Action> Animate::reverse() const {
    // Reverses a copy of the list, since the Animation may be shared with other actions.
    std::vector<RefPtr<SpriteFrame>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    RefPtr<Animation> reversed =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

} // namespace engine

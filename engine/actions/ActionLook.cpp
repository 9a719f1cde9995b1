/*
 * Animates a node's opacity, colour and visibility over time. Each action samples the node's
 * current look when it starts, and each update computes the new value from that sample and the
 * progress, not from the previous frame, so rounding errors do not add up. The fades share one
 * update and differ in their end value. Clones carry the parameters but not the sample, so they
 * begin from whatever look they find at their own start.
 */
#include "engine/actions/ActionLook.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Eases may overshoot: keep channels in range.
uint8_t channelAt(float start, float delta, float time) {
    // Rounds because the cast would truncate, and clamps before it because converting an
    // out-of-range float to uint8_t is undefined. Start 200, delta 100, time 1 gives 300, stored
    // as 255; start 255, delta -255, time 0.5 gives 127.5, stored as 128.
    float value = std::round(start + delta * time);
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

} // namespace

// --- FadeTo, FadeIn, FadeOut ---

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto action = createWithDuration<FadeTo>(duration);
    if (action) action->end_ = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read after the base start and straight from the argument, which must not be null here.
    start_ = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!target_) return;
    target_->setOpacity(channelAt(start_, float(end_) - float(start_), time));
}

RefPtr<Action> FadeTo::clone() const { return FadeTo::create(duration_, end_); }

RefPtr<FadeIn> FadeIn::create(float duration) {
    auto action = createWithDuration<FadeIn>(duration);
    if (action) action->end_ = 255;
    return action;
}
// Overridden so that the copy stays a FadeIn and keeps its reverse(); the inherited clone would
// build a plain FadeTo.
RefPtr<Action> FadeIn::clone() const { return FadeIn::create(duration_); }
RefPtr<Action> FadeIn::reverse() const { return FadeOut::create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration) {
    auto action = createWithDuration<FadeOut>(duration);
    if (action) action->end_ = 0;
    return action;
}
RefPtr<Action> FadeOut::clone() const { return FadeOut::create(duration_); }
RefPtr<Action> FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- TintTo ---

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) {
    auto action = createWithDuration<TintTo>(duration);
    if (action) action->end_ = color;
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float time) {
    if (!target_) return;
    target_->setColor({channelAt(start_.r, float(end_.r) - float(start_.r), time),
                       channelAt(start_.g, float(end_.g) - float(start_.g), time),
                       channelAt(start_.b, float(end_.b) - float(start_.b), time)});
}

RefPtr<Action> TintTo::clone() const { return TintTo::create(duration_, end_); }

// --- TintBy ---

RefPtr<TintBy> TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto action = createWithDuration<TintBy>(duration);
    if (!action) return nullptr;
    action->deltaR_ = deltaRed;
    action->deltaG_ = deltaGreen;
    action->deltaB_ = deltaBlue;
    return action;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float time) {
    if (!target_) return;
    target_->setColor(
        {channelAt(start_.r, deltaR_, time), channelAt(start_.g, deltaG_, time), channelAt(start_.b, deltaB_, time)});
}

RefPtr<Action> TintBy::clone() const { return TintBy::create(duration_, deltaR_, deltaG_, deltaB_); }

RefPtr<Action> TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back to the parameter type.
    return TintBy::create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                          static_cast<int16_t>(-deltaB_));
}

// --- Blink ---

RefPtr<Blink> Blink::create(float duration, int times) {
    auto action = createWithDuration<Blink>(duration);
    if (!action) return nullptr;
    if (times < 1) {
        ELOGW("Action", "Blink: %d blinks refused, using 1", times);
        // A count below 1 is raised to 1 because update() divides by it.
        times = 1;
    }
    action->times_ = times;
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float time) {
    if (!target_) return;
    // Each blink: hidden for its first half, shown for the second.
    float slice = 1.f / static_cast<float>(times_);
    // Position inside the current blink. With 2 blinks a slice is 0.5: time 0.2 is hidden, 0.3 is
    // shown, and 0.6 leaves 0.1 and is hidden again. A time exactly on a slice boundary leaves 0
    // and hides the node, so the last update may end hidden until stop() restores the visibility.
    float within = std::fmod(time, slice);
    target_->setVisible(within > slice / 2.f);
}

void Blink::stop() {
    // Restored before the base stop, while target_ is still there to use.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<Action> Blink::clone() const { return Blink::create(duration_, times_); }
RefPtr<Action> Blink::reverse() const { return Blink::create(duration_, times_); }

} // namespace engine

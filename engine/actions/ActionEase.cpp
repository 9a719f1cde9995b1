/*
 * Reshapes an action's progress with a curve before the action sees it. ActionEase takes over the
 * inner action's duration, so it can drive it through update() alone, without its step(), and it
 * passes start and stop on. An init function must succeed before an ease is used, since the other
 * methods use inner_ without a null test.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {

namespace easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
} // namespace

float rateIn(float t, float rate) { return std::pow(t, rate); }

float rateOut(float t, float rate) { return std::pow(t, 1.f / rate); }

// Each half covers half the height, and they meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2
// = 0.125 and t = 0.75 gives 0.875.
float rateInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }

float sineOut(float t) { return std::sin(t * kPi / 2.f); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

// The power alone would give 2^-10, about 0.001, at t = 0, so 0 is returned outright to start
// without a jump.
float exponentialIn(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

float exponentialOut(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

float exponentialInOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

// Negative until t = s / (s + 1), about 0.63, with its lowest value near -0.1.
float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

// The larger s makes up for the halved height: each half still overshoots by about 0.1.
float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

// Four arcs of one parabola, each shifted to reach 1 where the next begins. The second is centred
// on 1.5 / 2.75 and adds 0.25 to its low point of 0.75 at either edge.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.f);
    return 0.5f * bounceOut(t * 2.f - 1.f) + 0.5f;
}

// The shift of a quarter period puts the sine at -1 when t reaches 1, so the curve arrives at
// exactly 1 there.
float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return 0.5f * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

} // namespace easing

namespace {

constexpr const char* kTag = "Action";

} // namespace

// --- ActionEase ---

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        ELOGW(kTag, "ease: no action given");
        return false;
    }
    if (!initWithDuration(action->getDuration())) return false;
    inner_ = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float time) { inner_->update(ease(time)); }

void ActionEase::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

// The answer holds through the curve because progress 0 maps to 0, so the inner action's instants
// are still due in the first update.
bool ActionEase::hasInstantAtStart() const { return inner_->hasInstantAtStart(); }

RefPtr<ActionInterval> ActionEase::innerClone() const { return refCast<ActionInterval>(inner_->clone()); }

RefPtr<ActionInterval> ActionEase::innerReverse() const { return refCast<ActionInterval>(inner_->reverse()); }

// --- Eases with a rate ---

bool EaseRateAction::initWithRate(ActionInterval* action, float rate) {
    if (!initWithAction(action)) return false;
    // The test also fails for NaN. A rate of 0 would make rateOut divide by zero. The fallback of
    // 1 leaves progress unchanged, and the ease is still created.
    if (rate > 0.f && std::isfinite(rate)) {
        rate_ = rate;
    } else {
        ELOGW(kTag, "ease rate %f refused, using 1", rate);
        rate_ = 1.f;
    }
    return true;
}

// --- Elastic eases ---

bool EaseElastic::initWithPeriod(ActionInterval* action, float period) {
    if (!initWithAction(action)) return false;
    if (period > 0.f && std::isfinite(period)) {
        period_ = period;
    } else {
        ELOGW(kTag, "elastic period %f refused, using %f", period, easing::kDefaultElasticPeriod);
        period_ = easing::kDefaultElasticPeriod;
    }
    return true;
}

} // namespace engine

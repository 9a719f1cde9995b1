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

float rateInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }

float sineOut(float t) { return std::sin(t * kPi / 2.f); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

float exponentialIn(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

float exponentialOut(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

float exponentialInOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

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

float checkedRate(float rate) {
    if (rate > 0.f && std::isfinite(rate)) return rate;
    ELOGW(kTag, "ease rate %f refused, using 1", rate);
    return 1.f;
}

// The same ease around another inner action (a clone or a reverse), or null without one.
template <typename T, typename... Params> RefPtr<Action> wrap(const RefPtr<ActionInterval>& inner, Params... params) {
    if (!inner) return nullptr;
    return T::create(inner.get(), params...);
}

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

bool ActionEase::hasInstantAtStart() const { return inner_->hasInstantAtStart(); }

RefPtr<ActionInterval> ActionEase::innerClone() const { return refCast<ActionInterval>(inner_->clone()); }

RefPtr<ActionInterval> ActionEase::innerReverse() const { return refCast<ActionInterval>(inner_->reverse()); }

// --- Eases with a rate ---

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate) {
    auto e = createAround<EaseIn>(action);
    if (e) e->rate_ = checkedRate(rate);
    return e;
}
float EaseIn::ease(float t) const { return easing::rateIn(t, rate_); }
RefPtr<Action> EaseIn::clone() const { return wrap<EaseIn>(innerClone(), rate_); }
RefPtr<Action> EaseIn::reverse() const { return wrap<EaseOut>(innerReverse(), rate_); }

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate) {
    auto e = createAround<EaseOut>(action);
    if (e) e->rate_ = checkedRate(rate);
    return e;
}
float EaseOut::ease(float t) const { return easing::rateOut(t, rate_); }
RefPtr<Action> EaseOut::clone() const { return wrap<EaseOut>(innerClone(), rate_); }
RefPtr<Action> EaseOut::reverse() const { return wrap<EaseIn>(innerReverse(), rate_); }

RefPtr<EaseInOut> EaseInOut::create(ActionInterval* action, float rate) {
    auto e = createAround<EaseInOut>(action);
    if (e) e->rate_ = checkedRate(rate);
    return e;
}
float EaseInOut::ease(float t) const { return easing::rateInOut(t, rate_); }
RefPtr<Action> EaseInOut::clone() const { return wrap<EaseInOut>(innerClone(), rate_); }
RefPtr<Action> EaseInOut::reverse() const { return wrap<EaseInOut>(innerReverse(), rate_); }

// --- Eases without parameters ---

RefPtr<EaseSineIn> EaseSineIn::create(ActionInterval* action) { return createAround<EaseSineIn>(action); }
float EaseSineIn::ease(float t) const { return easing::sineIn(t); }
RefPtr<Action> EaseSineIn::clone() const { return wrap<EaseSineIn>(innerClone()); }
RefPtr<Action> EaseSineIn::reverse() const { return wrap<EaseSineOut>(innerReverse()); }

RefPtr<EaseSineOut> EaseSineOut::create(ActionInterval* action) { return createAround<EaseSineOut>(action); }
float EaseSineOut::ease(float t) const { return easing::sineOut(t); }
RefPtr<Action> EaseSineOut::clone() const { return wrap<EaseSineOut>(innerClone()); }
RefPtr<Action> EaseSineOut::reverse() const { return wrap<EaseSineIn>(innerReverse()); }

RefPtr<EaseSineInOut> EaseSineInOut::create(ActionInterval* action) { return createAround<EaseSineInOut>(action); }
float EaseSineInOut::ease(float t) const { return easing::sineInOut(t); }
RefPtr<Action> EaseSineInOut::clone() const { return wrap<EaseSineInOut>(innerClone()); }
RefPtr<Action> EaseSineInOut::reverse() const { return wrap<EaseSineInOut>(innerReverse()); }

RefPtr<EaseExponentialIn> EaseExponentialIn::create(ActionInterval* action) {
    return createAround<EaseExponentialIn>(action);
}
float EaseExponentialIn::ease(float t) const { return easing::exponentialIn(t); }
RefPtr<Action> EaseExponentialIn::clone() const { return wrap<EaseExponentialIn>(innerClone()); }
RefPtr<Action> EaseExponentialIn::reverse() const { return wrap<EaseExponentialOut>(innerReverse()); }

RefPtr<EaseExponentialOut> EaseExponentialOut::create(ActionInterval* action) {
    return createAround<EaseExponentialOut>(action);
}
float EaseExponentialOut::ease(float t) const { return easing::exponentialOut(t); }
RefPtr<Action> EaseExponentialOut::clone() const { return wrap<EaseExponentialOut>(innerClone()); }
RefPtr<Action> EaseExponentialOut::reverse() const { return wrap<EaseExponentialIn>(innerReverse()); }

RefPtr<EaseExponentialInOut> EaseExponentialInOut::create(ActionInterval* action) {
    return createAround<EaseExponentialInOut>(action);
}
float EaseExponentialInOut::ease(float t) const { return easing::exponentialInOut(t); }
RefPtr<Action> EaseExponentialInOut::clone() const { return wrap<EaseExponentialInOut>(innerClone()); }
RefPtr<Action> EaseExponentialInOut::reverse() const { return wrap<EaseExponentialInOut>(innerReverse()); }

RefPtr<EaseBackIn> EaseBackIn::create(ActionInterval* action) { return createAround<EaseBackIn>(action); }
float EaseBackIn::ease(float t) const { return easing::backIn(t); }
RefPtr<Action> EaseBackIn::clone() const { return wrap<EaseBackIn>(innerClone()); }
RefPtr<Action> EaseBackIn::reverse() const { return wrap<EaseBackOut>(innerReverse()); }

RefPtr<EaseBackOut> EaseBackOut::create(ActionInterval* action) { return createAround<EaseBackOut>(action); }
float EaseBackOut::ease(float t) const { return easing::backOut(t); }
RefPtr<Action> EaseBackOut::clone() const { return wrap<EaseBackOut>(innerClone()); }
RefPtr<Action> EaseBackOut::reverse() const { return wrap<EaseBackIn>(innerReverse()); }

RefPtr<EaseBackInOut> EaseBackInOut::create(ActionInterval* action) { return createAround<EaseBackInOut>(action); }
float EaseBackInOut::ease(float t) const { return easing::backInOut(t); }
RefPtr<Action> EaseBackInOut::clone() const { return wrap<EaseBackInOut>(innerClone()); }
RefPtr<Action> EaseBackInOut::reverse() const { return wrap<EaseBackInOut>(innerReverse()); }

RefPtr<EaseBounceIn> EaseBounceIn::create(ActionInterval* action) { return createAround<EaseBounceIn>(action); }
float EaseBounceIn::ease(float t) const { return easing::bounceIn(t); }
RefPtr<Action> EaseBounceIn::clone() const { return wrap<EaseBounceIn>(innerClone()); }
RefPtr<Action> EaseBounceIn::reverse() const { return wrap<EaseBounceOut>(innerReverse()); }

RefPtr<EaseBounceOut> EaseBounceOut::create(ActionInterval* action) { return createAround<EaseBounceOut>(action); }
float EaseBounceOut::ease(float t) const { return easing::bounceOut(t); }
RefPtr<Action> EaseBounceOut::clone() const { return wrap<EaseBounceOut>(innerClone()); }
RefPtr<Action> EaseBounceOut::reverse() const { return wrap<EaseBounceIn>(innerReverse()); }

RefPtr<EaseBounceInOut> EaseBounceInOut::create(ActionInterval* action) {
    return createAround<EaseBounceInOut>(action);
}
float EaseBounceInOut::ease(float t) const { return easing::bounceInOut(t); }
RefPtr<Action> EaseBounceInOut::clone() const { return wrap<EaseBounceInOut>(innerClone()); }
RefPtr<Action> EaseBounceInOut::reverse() const { return wrap<EaseBounceInOut>(innerReverse()); }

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

RefPtr<EaseElasticIn> EaseElasticIn::create(ActionInterval* action, float period) {
    RefPtr<EaseElasticIn> e(new EaseElasticIn());
    if (!e->initWithPeriod(action, period)) return nullptr;
    return e;
}
float EaseElasticIn::ease(float t) const { return easing::elasticIn(t, period_); }
RefPtr<Action> EaseElasticIn::clone() const { return wrap<EaseElasticIn>(innerClone(), period_); }
RefPtr<Action> EaseElasticIn::reverse() const { return wrap<EaseElasticOut>(innerReverse(), period_); }

RefPtr<EaseElasticOut> EaseElasticOut::create(ActionInterval* action, float period) {
    RefPtr<EaseElasticOut> e(new EaseElasticOut());
    if (!e->initWithPeriod(action, period)) return nullptr;
    return e;
}
float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }
RefPtr<Action> EaseElasticOut::clone() const { return wrap<EaseElasticOut>(innerClone(), period_); }
RefPtr<Action> EaseElasticOut::reverse() const { return wrap<EaseElasticIn>(innerReverse(), period_); }

RefPtr<EaseElasticInOut> EaseElasticInOut::create(ActionInterval* action, float period) {
    RefPtr<EaseElasticInOut> e(new EaseElasticInOut());
    if (!e->initWithPeriod(action, period)) return nullptr;
    return e;
}
float EaseElasticInOut::ease(float t) const { return easing::elasticInOut(t, period_); }
RefPtr<Action> EaseElasticInOut::clone() const { return wrap<EaseElasticInOut>(innerClone(), period_); }
RefPtr<Action> EaseElasticInOut::reverse() const { return wrap<EaseElasticInOut>(innerReverse(), period_); }

} // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// The curves, progress in → progress out; each maps 0 to 0 and 1 to 1. Back and elastic
// curves leave [0, 1] on the way.
namespace easing {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kDefaultElasticPeriod = 0.3f;

float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
} // namespace easing

// Runs an interval action with its progress mapped through a curve. The reverse of an ease is
// the mirrored ease (in ↔ out) of the reversed action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    bool hasInstantAtStart() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

    virtual float ease(float time) const = 0;

protected:
    // A null action is refused with a log line.
    bool initWithAction(ActionInterval* action);
    // For create(): a new T around the action, or null.
    template <typename T> static RefPtr<T> createAround(ActionInterval* action) {
        RefPtr<T> e(new T());
        if (!e->initWithAction(action)) return nullptr;
        return e;
    }
    // The inner action's clone or reverse as an interval action (null if it has none).
    RefPtr<ActionInterval> innerClone() const;
    RefPtr<ActionInterval> innerReverse() const;
    // The ease T around another inner action (a clone or a reverse), or null without one.
    template <typename T, typename... Params>
    static RefPtr<Action> around(const RefPtr<ActionInterval>& inner, Params... params) {
        if (!inner) return nullptr;
        return T::create(inner.get(), params...);
    }

    RefPtr<ActionInterval> inner_;
};

// An ease without parameters: Self follows Curve, and its reverse is a Mirror (itself for the
// in-out curves).
template <class Self, float (*Curve)(float), class Mirror = Self> class CurveEase : public ActionEase {
public:
    static RefPtr<Self> create(ActionInterval* action) { return createAround<Self>(action); }
    float ease(float time) const override { return Curve(time); }
    RefPtr<Action> clone() const override { return around<Self>(innerClone()); }
    RefPtr<Action> reverse() const override { return around<Mirror>(innerReverse()); }
};

// Eases with a rate: in = t^rate, out = t^(1/rate), in-out = both halves.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    // A rate that is not positive and finite is refused with a log line, and 1 used.
    bool initWithRate(ActionInterval* action, float rate);

    float rate_ = 2.f;
};

template <class Self, float (*Curve)(float, float), class Mirror = Self> class RateEase : public EaseRateAction {
public:
    static RefPtr<Self> create(ActionInterval* action, float rate) {
        RefPtr<Self> e(new Self());
        if (!e->initWithRate(action, rate)) return nullptr;
        return e;
    }
    float ease(float time) const override { return Curve(time, rate_); }
    RefPtr<Action> clone() const override { return around<Self>(innerClone(), rate_); }
    RefPtr<Action> reverse() const override { return around<Mirror>(innerReverse(), rate_); }
};

class EaseOut;
class EaseIn : public RateEase<EaseIn, easing::rateIn, EaseOut> {};
class EaseOut : public RateEase<EaseOut, easing::rateOut, EaseIn> {};
class EaseInOut : public RateEase<EaseInOut, easing::rateInOut> {};

class EaseSineOut;
class EaseSineIn : public CurveEase<EaseSineIn, easing::sineIn, EaseSineOut> {};
class EaseSineOut : public CurveEase<EaseSineOut, easing::sineOut, EaseSineIn> {};
class EaseSineInOut : public CurveEase<EaseSineInOut, easing::sineInOut> {};

class EaseExponentialOut;
class EaseExponentialIn : public CurveEase<EaseExponentialIn, easing::exponentialIn, EaseExponentialOut> {};
class EaseExponentialOut : public CurveEase<EaseExponentialOut, easing::exponentialOut, EaseExponentialIn> {};
class EaseExponentialInOut : public CurveEase<EaseExponentialInOut, easing::exponentialInOut> {};

class EaseBackOut;
class EaseBackIn : public CurveEase<EaseBackIn, easing::backIn, EaseBackOut> {};
class EaseBackOut : public CurveEase<EaseBackOut, easing::backOut, EaseBackIn> {};
class EaseBackInOut : public CurveEase<EaseBackInOut, easing::backInOut> {};

class EaseBounceOut;
class EaseBounceIn : public CurveEase<EaseBounceIn, easing::bounceIn, EaseBounceOut> {};
class EaseBounceOut : public CurveEase<EaseBounceOut, easing::bounceOut, EaseBounceIn> {};
class EaseBounceInOut : public CurveEase<EaseBounceInOut, easing::bounceInOut> {};

// Elastic eases with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }

protected:
    bool initWithPeriod(ActionInterval* action, float period);

    float period_ = easing::kDefaultElasticPeriod;
};

template <class Self, float (*Curve)(float, float), class Mirror = Self> class ElasticEase : public EaseElastic {
public:
    static RefPtr<Self> create(ActionInterval* action, float period = easing::kDefaultElasticPeriod) {
        RefPtr<Self> e(new Self());
        if (!e->initWithPeriod(action, period)) return nullptr;
        return e;
    }
    float ease(float time) const override { return Curve(time, period_); }
    RefPtr<Action> clone() const override { return around<Self>(innerClone(), period_); }
    RefPtr<Action> reverse() const override { return around<Mirror>(innerReverse(), period_); }
};

class EaseElasticOut;
class EaseElasticIn : public ElasticEase<EaseElasticIn, easing::elasticIn, EaseElasticOut> {};
class EaseElasticOut : public ElasticEase<EaseElasticOut, easing::elasticOut, EaseElasticIn> {};
class EaseElasticInOut : public ElasticEase<EaseElasticInOut, easing::elasticInOut> {};

} // namespace engine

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

    RefPtr<ActionInterval> inner_;
};

// Eases with a rate: in = t^rate, out = t^(1/rate), in-out = both halves.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    float rate_ = 2.f;
};

class EaseIn : public EaseRateAction {
public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseOut : public EaseRateAction {
public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseInOut : public EaseRateAction {
public:
    static RefPtr<EaseInOut> create(ActionInterval* action, float rate);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

// Eases without parameters.
class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseSineInOut : public ActionEase {
public:
    static RefPtr<EaseSineInOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseExponentialIn : public ActionEase {
public:
    static RefPtr<EaseExponentialIn> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static RefPtr<EaseExponentialOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    static RefPtr<EaseExponentialInOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseBackInOut : public ActionEase {
public:
    static RefPtr<EaseBackInOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseBounceIn : public ActionEase {
public:
    static RefPtr<EaseBounceIn> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseBounceOut : public ActionEase {
public:
    static RefPtr<EaseBounceOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseBounceInOut : public ActionEase {
public:
    static RefPtr<EaseBounceInOut> create(ActionInterval* action);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

// Elastic eases with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }

protected:
    bool initWithPeriod(ActionInterval* action, float period);

    float period_ = easing::kDefaultElasticPeriod;
};

class EaseElasticIn : public EaseElastic {
public:
    static RefPtr<EaseElasticIn> create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static RefPtr<EaseElasticOut> create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static RefPtr<EaseElasticInOut> create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float ease(float time) const override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

} // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

// Moves its target on a spiral about a centre: the radius runs evenly from the target's start
// distance to the end radius while the angle grows evenly to the total, one fixed step per
// frame update (the engine's progress is ignored). It always begins at angle 0, on the +x side
// of the centre; positive angles turn counter-clockwise.
class CircleMove : public engine::ActionInterval {
public:
    static engine::RefPtr<CircleMove> create(float duration, const engine::Vec2& centre, float endRadius,
                                             float totalDegrees);
    ~CircleMove() override = default;
    bool initWithDuration(float duration, const engine::Vec2& centre, float endRadius, float totalDegrees);

    engine::RefPtr<engine::Action> clone() const override;
    // Not supported: null.
    engine::RefPtr<engine::Action> reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float progress) override;

    const engine::Vec2& getCentre() const { return centre_; }
    float getAngleStep() const { return angleStep_; }
    float getRadiusStep() const { return radiusStep_; }
    float getStartRadius() const { return startRadius_; }
    int getStepCount() const { return stepCount_; }

protected:
    CircleMove() = default;

private:
    // The share of `whole` for one frame: whole / duration × frame interval.
    float perStep(float whole) const;

    engine::Vec2 centre_;
    float totalDegrees_ = 0.f;
    float angleStep_ = 0.f;
    int stepCount_ = 0;
    engine::Vec2 startPoint_;
    float startRadius_ = 0.f;
    float endRadius_ = 0.f;
    float radiusStep_ = 0.f;
};

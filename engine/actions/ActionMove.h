#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// The relative moves (MoveBy, JumpBy, BezierBy) add each frame's change to the current
// position, so they stack with other moves of the same node (a drag, another action). The
// absolute ones (MoveTo, JumpTo, BezierTo) end exactly on their end point.

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

// `jumps` hops over the duration, each a parabola `height` high, while moving by `delta`
// (0, 0 jumps in place).
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    // The offset from the start at a progress: linear delta plus the hop's parabola.
    static Vec2 offsetAt(float time, const Vec2& delta, float height, int jumps);

private:
    Vec2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public ActionInterval {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 end_;
    float height_ = 0.f;
    int jumps_ = 1;
    Vec2 start_;
};

// A cubic curve from the start through two control points to the end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Control points and end relative to the start position.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

    // The cubic from the origin at a progress, with the points relative to the origin.
    static Vec2 pointAt(float time, const BezierConfig& relative);

private:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// Control points and end in the parent's space.
class BezierTo : public ActionInterval {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    BezierConfig config_;
    BezierConfig relative_;
    Vec2 start_;
};

} // namespace engine

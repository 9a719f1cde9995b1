#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec3.h"

namespace engine {

// To an absolute scale from the current one (uniform, or x and y apart; negative mirrors).
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

protected:
    float endX_ = 1.f, endY_ = 1.f;
    float startX_ = 1.f, startY_ = 1.f;
    float deltaX_ = 0.f, deltaY_ = 0.f;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    // Null (with a log line) when a factor is 0.
    RefPtr<Action> reverse() const override;

private:
    float factorX_ = 1.f, factorY_ = 1.f;
};

// To absolute angles in degrees, the short way round (at most half a turn per axis). The 2D form
// turns the rotation (clockwise positive); the 3D form takes (about x, about y, the rotation).
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    static RefPtr<RotateTo> create(float duration, const Vec3& degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    bool is3D_ = false;
    Vec3 end_;
    Vec3 start_;
    Vec3 delta_;
};

// Turns by degrees, adding each frame's change, so it stacks with other turns. The 3D form
// takes (about x, about y, the rotation).
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    static RefPtr<RotateBy> create(float duration, const Vec3& degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    bool is3D_ = false;
    Vec3 delta_;
    Vec3 start_;
    Vec3 previous_;
};

} // namespace engine

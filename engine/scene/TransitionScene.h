#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class TransitionKind {
    FadeWhite,
    PageTurnForward,
    PageTurnBackward,
    SplitRows,
    SplitColumns,
    TurnOffTiles,
    MoveInFromRight,
    MoveInFromTop,
    MoveInFromBottom,
    FadeBlack,
};

// A timed switch from the scene on screen (out) to a new one (in). Handed to
// Director::replaceScene or pushScene, it stands for its in scene on the stack; the director
// fills in the out scene when the transition starts, advances the progress each frame, enters
// the in scene at the start and lets the out scene leave at the end. The render module draws
// both scenes according to the kind and progress; the transition draws nothing itself.
class TransitionScene : public Scene {
public:
    static constexpr float kDefaultDuration = 1.f;

    // The game's numbering: 0 fade through white, 1/2 page turn forwards/backwards, 3 split rows,
    // 4 split columns, 5 tiles turn off, 6/7/8 move in from right/top/bottom, anything else fade
    // through black.
    static TransitionKind kindFromNumber(int number);
    // The matching subclass; null without an in scene.
    static RefPtr<TransitionScene> createWithKind(TransitionKind kind, float duration, Scene* inScene);
    static RefPtr<TransitionScene> createWithKind(int number, float duration, Scene* inScene) {
        return createWithKind(kindFromNumber(number), duration, inScene);
    }

    TransitionKind getKind() const { return kind_; }
    Scene* getInScene() const { return in_.get(); }
    // Null until the transition starts, and when nothing was on screen.
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    // With a little slack: sixty steps of 1/60 s make one second.
    bool isDone() const { return elapsed_ >= duration_ - 1e-6; }

    // Both scenes are on stage during the transition: both get their per-frame step.
    void afterFrameUpdate(float dt) override;

protected:
    explicit TransitionScene(TransitionKind kind) : kind_(kind) {}
    bool initWithDuration(float duration, Scene* inScene);

private:
    friend class Director;
    void start(Scene* outScene);
    void advance(double dt) { elapsed_ += dt; }
    void complete() { elapsed_ = duration_; }
    void dropScenes();

    TransitionKind kind_;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = kDefaultDuration;
    double elapsed_ = 0.0;
};

} // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutData.h"

namespace engine {

// Plays a layout's timeline on the tree built from the same layout: run it on the root, then
// play a named animation. It stays on the root until stopped, idle between animations.
class LayoutTimelineAction : public Action {
public:
    static RefPtr<LayoutTimelineAction> create(const LayoutTimeline& timeline);

    // False (with a log line) for an unknown name.
    bool play(const std::string& animation, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    int getCurrentFrame() const { return static_cast<int>(frame_); }
    // Called each time an animation reaches its last frame (every pass when looping).
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    explicit LayoutTimelineAction(std::shared_ptr<const LayoutTimeline> timeline) : timeline_(std::move(timeline)) {}
    void apply();

    std::shared_ptr<const LayoutTimeline> timeline_;
    std::vector<Node*> trackNodes_;
    double frame_ = 0.0;
    int startFrame_ = 0;
    int endFrame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    std::function<void()> lastFrameCallback_;
};

} // namespace engine

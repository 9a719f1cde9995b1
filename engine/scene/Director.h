#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/platform/GLView.h"
#include "engine/platform/InputEvents.h"

namespace engine {

// Owns the frame loop. Each frame: input is dispatched, the scheduler runs, the scene is drawn.
// Interactive runs take the frame time from the clock; tests and headless runs call
// stepFrame(), which advances exactly one animation interval.
class Director : public PlatformEventSink {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // One frame with the clock's time (interactive loop).
    void mainLoop();
    // One frame of exactly one animation interval.
    void stepFrame();
    void stepFrames(int count);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void end();
    bool hasEnded() const { return ended_; }

    uint64_t getTotalFrames() const { return totalFrames_; }
    // Game time: the sum of the frame times stepped so far.
    double getTotalTime() const { return totalTime_; }

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    // Input from the platform (or a test), dispatched at the start of the next frame.
    void onTouch(const TouchInput& touch) override;
    void onKey(const KeyInput& key) override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onQuitRequested() override;
    void injectAcceleration(const AccelerationInput& sample);

    // Temporary observers of translated input, in design units (replaced by the dispatcher).
    std::function<void(int id, TouchPhase phase, Vec2 location)> touchObserver;
    std::function<void(KeyCode code, bool pressed)> keyObserver;

    // Drops the view, scenes and state: a fresh director for the next test.
    void reset();

private:
    Director() = default;
    void drawFrame(double dt);
    void drawScene();

    RefPtr<GLView> view_;
    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
};

} // namespace engine

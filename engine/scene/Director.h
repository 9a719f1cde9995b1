#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/platform/GLView.h"
#include "engine/platform/InputEvents.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class SceneRenderer;
class Scheduler;
class TransitionScene;

// Owns the frame loop and the scene stack. Each frame: a scene switch asked for since the last
// frame takes effect, queued input is dispatched, the scheduler runs (timers and updates, then
// actions), the running scene's afterFrameUpdate, then the frame is drawn.
// Interactive runs take the frame time from the clock; tests and headless runs call
// stepFrame(), which advances exactly one animation interval.
//
// Scenes: replace, push and pop change the stack at once and the screen at the start of the
// next frame. A TransitionScene passed to replace or push stands for its incoming scene on the
// stack: the incoming scene enters when the transition starts, the scene that was on screen
// leaves when it ends. A pushed-over scene leaves (and stays on the stack); it enters again when
// the scene above it is popped. Replaced and popped scenes are cleaned up and released after
// they leave. Every scene leaves exactly once for each time it entered. Touches are not
// dispatched while a transition runs; keys are.
class Director : public PlatformEventSink {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // Makes the renderer used for every view set from then on (the render module installs one).
    static void setRendererFactory(std::function<std::unique_ptr<SceneRenderer>()> factory);
    SceneRenderer* getSceneRenderer() const { return renderer_.get(); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // The design resolution (the view fits it to the frame).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- Scene stack ---
    // The first scene; with a scene already on the stack it acts as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // No transition. Popping the last scene is refused with a log line.
    void popScene();
    // Drops every scene above the root, no transition.
    void popToRootScene();
    // The scene on screen (a TransitionScene while one runs); null before the first frame.
    Scene* getRunningScene() const { return running_.get(); }
    // Bottom first; a transition on the way stands for its incoming scene.
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }
    bool isInTransition() const;

    // --- Frame loop ---
    // One frame with the clock's time (interactive loop).
    void mainLoop();
    // One frame of exactly one animation interval.
    void stepFrame();
    void stepFrames(int count);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // Paused: timers, updates and actions stand still; input and drawing go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void end();
    bool hasEnded() const { return ended_; }

    uint64_t getTotalFrames() const { return totalFrames_; }
    // Game time: the sum of the frame times stepped so far (not while paused).
    double getTotalTime() const { return totalTime_; }

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    // --- Input ---
    // From the platform (or a test): queued and dispatched at the start of the next frame.
    void onTouch(const TouchInput& touch) override;
    void onKey(const KeyInput& key) override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onQuitRequested() override;
    // A sample from a test or a device; the desktop view's TiltSource is read each frame.
    // Only the newest sample is delivered, once, and only while the accelerometer is enabled.
    void injectAcceleration(const AccelerationInput& sample);
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // Drops the view, scenes, listeners, timers, actions and state: a fresh director for the next test.
    void reset();

private:
    Director();
    void drawFrame(double dt);
    void drawScene();
    void applyPendingSwitch();
    void finishTransition();
    void leaveStage(Scene* scene);
    void enterStage(Scene* scene);
    void releaseDroppedScenes(Scene* keep);
    void dispatchQueuedInput();
    void deliverAcceleration(double dt);
    void registerActionManager();

    struct QueuedInput {
        enum class Kind { Touch, Key } kind;
        TouchInput touch;
        KeyInput key;
    };

    RefPtr<GLView> view_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;

    std::vector<RefPtr<Scene>> stack_;
    // Scenes taken off the stack since the last switch, waiting to leave and be released.
    std::vector<RefPtr<Scene>> dropped_;
    RefPtr<Scene> running_;
    RefPtr<TransitionScene> transition_;
    // What the next frame shows: the stack's top, through this transition when it is set.
    RefPtr<TransitionScene> pendingTransition_;
    bool switchPending_ = false;

    std::vector<QueuedInput> queuedInput_;
    bool accelerometerEnabled_ = false;
    bool accelerationPending_ = false;
    AccelerationInput pendingAcceleration_;

    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
};

} // namespace engine

/*
 * Runs the frame loop and the scene stack, and passes input to the scene on stage. Calls such as
 * pushScene only record the wish in stack_, dropped_, pendingTransition_ and switchPending_;
 * applyPendingSwitch carries it out at the start of the next frame. The frame then dispatches
 * queued input and acceleration, updates timers and actions unless paused, and draws. While a
 * transition runs, running_ is the transition itself, whereas stack_ holds the content scenes.
 * Dropped scenes stay referenced until the switch has taken them off stage and cleaned them.
 */
#include "engine/scene/Director.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameClock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr const char* kTag = "Director";

std::function<std::unique_ptr<SceneRenderer>()>& rendererFactory() {
    static std::function<std::unique_ptr<SceneRenderer>()> factory;
    return factory;
}

Scene* contentOf(Scene* scene) {
    // The stack keeps a transition's incoming scene and not the transition. A transition without
    // one yields null, which pushScene and replaceScene refuse.
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) return t->getInScene();
    return scene;
}

} // namespace

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    registerActionManager();
}

void Director::registerActionManager() {
    // Last of the per-frame updates, so actions see what timers and updates did this frame.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                               Scheduler::kPriorityActions, false);
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    renderer_.reset();
    // The renderer belongs to the view, so it is made anew with each one. Without a factory at
    // this moment it stays null, and drawScene only clears and presents.
    if (view_ && rendererFactory()) renderer_ = rendererFactory()();
}

void Director::setRendererFactory(std::function<std::unique_ptr<SceneRenderer>()> factory) {
    rendererFactory() = std::move(factory);
}

void Director::setAnimationInterval(double seconds) { FrameClock::shared().setInterval(seconds); }

double Director::getAnimationInterval() const { return FrameClock::shared().interval(); }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

// --- Scene stack ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ELOGE(kTag, "runWithScene: no scene given");
        return;
    }
    if (!stack_.empty()) {
        ELOGW(kTag, "runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || !contentOf(scene)) {
        ELOGE(kTag, "replaceScene: no scene given");
        return;
    }
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // The old top may still be on stage, so its reference moves to dropped_ until the switch is
    // applied. If A is replaced by B and then by C within one frame, A and B are both dropped and
    // B never enters the stage.
    dropped_.push_back(stack_.back());
    stack_.back() = contentOf(scene);
    // The cast gives null for a plain scene, which also cancels a transition requested earlier in
    // the frame.
    pendingTransition_ = dynamic_cast<TransitionScene*>(scene);
    switchPending_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene || !contentOf(scene)) {
        ELOGE(kTag, "pushScene: no scene given");
        return;
    }
    stack_.push_back(contentOf(scene));
    pendingTransition_ = dynamic_cast<TransitionScene*>(scene);
    switchPending_ = true;
}

void Director::popScene() {
    // The last scene is never popped; end is the call that stops the loop.
    if (stack_.size() <= 1) {
        ELOGW(kTag, "popScene: no scene below the top one; nothing popped");
        return;
    }
    dropped_.push_back(stack_.back());
    stack_.pop_back();
    pendingTransition_ = nullptr;
    switchPending_ = true;
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    while (stack_.size() > 1) {
        dropped_.push_back(stack_.back());
        stack_.pop_back();
    }
    pendingTransition_ = nullptr;
    switchPending_ = true;
}

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::enterStage(Scene* scene) {
    // The check keeps a scene from entering twice. With no transition to wait for, both
    // notifications come one after the other.
    if (!scene || scene->isRunning()) return;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::leaveStage(Scene* scene) {
    if (!scene || !scene->isRunning()) return;
    scene->onExitTransitionDidStart();
    scene->onExit();
}

void Director::releaseDroppedScenes(Scene* keep) {
    // Scenes off the stack that are not leaving through a transition: off stage, cleaned, released.
    std::vector<RefPtr<Scene>> dropped;
    // Emptied first, because the exit and cleanup calls below may drop further scenes; those wait
    // for the next switch.
    dropped.swap(dropped_);
    std::vector<Scene*> done;
    for (const RefPtr<Scene>& scene : dropped) {
        // The scene in keep is left to the caller, which handles its exit and cleanup. The done
        // list covers a scene that was dropped more than once.
        if (scene == keep || std::find(done.begin(), done.end(), scene.get()) != done.end()) continue;
        // A scene that was dropped but has been put back on the stack is still wanted.
        if (std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) continue;
        done.push_back(scene.get());
        leaveStage(scene);
        scene->cleanup();
    }
}

void Director::finishTransition() {
    RefPtr<TransitionScene> t = std::move(transition_);
    if (!t) return;
    // Both scenes are held here so that they outlive the transition's own references.
    RefPtr<Scene> out = t->getOutScene();
    RefPtr<Scene> in = t->getInScene();
    t->complete();
    // Its exit transition started with the transition.
    if (out && out->isRunning()) out->onExit();
    // A scene covered by a push stays on the stack and will be shown again, so it leaves the stage
    // without being cleaned up.
    bool outOnStack = out && std::find(stack_.begin(), stack_.end(), out) != stack_.end();
    if (out && !outOnStack) out->cleanup();
    if (in && in->isRunning()) in->onEnterTransitionDidFinish();
    // From here on the incoming scene counts as the one on screen, which applyPendingSwitch reads
    // when another switch follows at once.
    running_ = in;
    t->onExit();
    t->cleanup();
    t->dropScenes();
}

void Director::applyPendingSwitch() {
    // A new switch ends a running transition early, so the code below starts from a plain scene.
    if (transition_ && (switchPending_ || transition_->isDone())) finishTransition();
    if (!switchPending_) return;
    switchPending_ = false;
    RefPtr<TransitionScene> transition = std::move(pendingTransition_);
    RefPtr<Scene> shown = running_;
    RefPtr<Scene> next = stack_.empty() ? nullptr : stack_.back();
    if (transition && transition->getInScene() != next) transition = nullptr; // a later switch overrode it
    if (!next) {
        leaveStage(shown);
        releaseDroppedScenes(nullptr);
        running_ = nullptr;
        return;
    }
    // A push and a pop within one frame lead back to the scene on screen. It stays on stage
    // undisturbed, and only the dropped scenes are cleared away.
    if (next == shown) {
        releaseDroppedScenes(shown);
        return;
    }
    if (transition) {
        // The scene on screen stays on stage until the end; the others dropped go now.
        releaseDroppedScenes(shown);
        transition->start(shown);
        transition_ = transition;
        running_ = transition;
        // Touches are not delivered during a transition, so those under way would never see their
        // end.
        dispatcher_->forgetTouches();
        transition->onEnter();
        // Only the first half of leaving; finishTransition calls onExit. In the same way the
        // incoming scene enters now but hears that the transition finished only at the end.
        if (shown) shown->onExitTransitionDidStart();
        if (!next->isRunning()) next->onEnter();
        return;
    }
    leaveStage(shown);
    bool shownOnStack = shown && std::find(stack_.begin(), stack_.end(), shown) != stack_.end();
    if (shown && !shownOnStack) shown->cleanup();
    // A replaced scene is also in dropped_, and passing it as keep prevents a second cleanup.
    releaseDroppedScenes(shown);
    running_ = next;
    enterStage(next);
}

// --- Frame loop ---

void Director::mainLoop() {
    double dt = FrameClock::shared().tick();
    if (animating_) drawFrame(dt);
}

void Director::stepFrame() {
    // Uses the nominal interval and not the measured time, so stepped frames advance by the same
    // amount however fast they run.
    if (animating_) drawFrame(getAnimationInterval());
}

void Director::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        stepFrame();
}

void Director::drawFrame(double dt) {
    if (ended_) return;
    applyPendingSwitch();
    dispatchQueuedInput();
    deliverAcceleration(dt);
    float frameDt = static_cast<float>(dt);
    // Pausing stops timers, actions and transition progress, while scene switches, input,
    // acceleration and drawing go on.
    if (!paused_) {
        totalTime_ += dt;
        scheduler_->update(frameDt);
        // Hold the scene: a switch asked for in afterFrameUpdate only happens next frame anyway.
        if (RefPtr<Scene> scene = running_) scene->afterFrameUpdate(frameDt);
        // A transition that ends here is still drawn once at its final progress; the next frame's
        // applyPendingSwitch finishes it.
        if (transition_) transition_->advance(dt);
    }
    ++totalFrames_;
    drawScene();
}

void Director::drawScene() {
    // Without a view the frame has still been updated and counted, only not drawn.
    if (!view_) return;
    view_->makeCurrent();
    // Binds the view's own framebuffer, whatever was bound before, so that the clear and the scene
    // land there.
    glBindFramebuffer(GL_FRAMEBUFFER, view_->getFramebuffer());
    Size frame = view_->getFrameSize();
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (renderer_ && running_) {
        RefPtr<Scene> scene = running_;
        renderer_->renderScene(*scene, *view_);
    }
    view_->present();
}

void Director::startAnimation() {
    FrameClock::shared().reset();
    animating_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::pause() { paused_ = true; }

void Director::resume() {
    paused_ = false;
    FrameClock::shared().reset();
}

void Director::end() { ended_ = true; }

// --- Input ---

void Director::onTouch(const TouchInput& touch) { queuedInput_.push_back({QueuedInput::Kind::Touch, touch, {}}); }

// Keys and touches share one queue and so keep their order of arrival. They are delivered in the
// next frame, after any scene switch.
void Director::onKey(const KeyInput& key) { queuedInput_.push_back({QueuedInput::Kind::Key, {}, key}); }

void Director::dispatchQueuedInput() {
    if (queuedInput_.empty()) return;
    std::vector<QueuedInput> queued;
    // Input queued by a handler goes to the emptied queue and waits for the next frame, so the
    // loop's vector does not change under it.
    queued.swap(queuedInput_);
    for (const QueuedInput& input : queued) {
        // Handlers may switch scenes or remove nodes; the root is held while they run.
        RefPtr<Scene> root = running_;
        if (input.kind == QueuedInput::Kind::Key) {
            // Keys are delivered during a transition too, with the transition as their root.
            dispatcher_->dispatchKey(input.key.code, input.key.pressed, root.get());
            continue;
        }
        // Touches are dropped while a transition runs, and without a view to convert them.
        if (!view_ || transition_) continue;
        Vec2 location = view_->frameToDesign(input.touch.framePixel);
        dispatcher_->dispatchTouch(input.touch.phase, input.touch.id, location, root.get());
    }
}

void Director::onEnterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Director::onEnterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Director::onQuitRequested() { end(); }

void Director::injectAcceleration(const AccelerationInput& sample) {
    if (!accelerometerEnabled_) return; // a sample taken while off is never delivered
    // One slot, not a queue: the latest sample before a frame replaces earlier ones.
    pendingAcceleration_ = sample;
    accelerationPending_ = true;
}

void Director::setAccelerometerEnabled(bool enabled) {
    accelerometerEnabled_ = enabled;
    if (!enabled) accelerationPending_ = false;
}

void Director::deliverAcceleration(double dt) {
    if (!accelerometerEnabled_) {
        accelerationPending_ = false;
        // The tilt keeps moving forward while the accelerometer is off, but its sample is
        // discarded.
        if (view_) view_->tilt().advance(dt, totalTime_);
        return;
    }
    AccelerationInput sample;
    // An injected sample takes precedence over the view's tilt, which is not advanced in that
    // frame. With neither source, nothing is dispatched.
    if (accelerationPending_) {
        sample = pendingAcceleration_;
        accelerationPending_ = false;
    } else if (view_) {
        sample = view_->tilt().advance(dt, totalTime_);
    } else {
        return;
    }
    RefPtr<Scene> root = running_;
    dispatcher_->dispatchAcceleration({sample.x, sample.y, sample.z, sample.timestamp}, root.get());
}

void Director::reset() {
    // Ends the transition first, so that its outgoing scene gets its exit and running_ holds a
    // plain scene.
    if (transition_) finishTransition();
    // Every scene the director knows, once each: off stage, then cleaned.
    std::vector<RefPtr<Scene>> scenes;
    auto note = [&](const RefPtr<Scene>& s) {
        if (s && std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
    };
    note(running_);
    for (const auto& s : stack_)
        note(s);
    for (const auto& s : dropped_)
        note(s);
    running_ = nullptr;
    // All scenes leave the stage before the first is cleaned up, so no cleanup runs while another
    // of these scenes is still on stage.
    for (const auto& s : scenes)
        leaveStage(s);
    for (const auto& s : scenes)
        s->cleanup();
    // Cleared after the exit and cleanup calls, so a switch requested by one of them is discarded
    // as well.
    stack_.clear();
    dropped_.clear();
    pendingTransition_ = nullptr;
    switchPending_ = false;
    queuedInput_.clear();
    accelerometerEnabled_ = false;
    accelerationPending_ = false;
    dispatcher_->removeAllEventListeners();
    dispatcher_->forgetTouches();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.f);
    // unscheduleAll has also removed the action manager's update; without registering it again,
    // actions would no longer advance.
    registerActionManager();
    renderer_.reset();
    view_ = nullptr;
    animating_ = true;
    paused_ = false;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    clearColor_ = {0.f, 0.f, 0.f, 1.f};
}

} // namespace engine

#include "engine/scene/Director.h"

#include <GLES3/gl3.h>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameClock.h"

namespace engine {

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

void Director::setAnimationInterval(double seconds) { FrameClock::shared().setInterval(seconds); }

double Director::getAnimationInterval() const { return FrameClock::shared().interval(); }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

void Director::mainLoop() {
    double dt = FrameClock::shared().tick();
    if (animating_) drawFrame(dt);
}

void Director::stepFrame() {
    if (animating_) drawFrame(getAnimationInterval());
}

void Director::stepFrames(int count) {
    for (int i = 0; i < count; ++i) stepFrame();
}

void Director::drawFrame(double dt) {
    if (ended_) return;
    if (!paused_) totalTime_ += dt;
    ++totalFrames_;
    drawScene();
}

void Director::drawScene() {
    if (!view_) return;
    view_->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, view_->getFramebuffer());
    Size frame = view_->getFrameSize();
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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

void Director::onTouch(const TouchInput& touch) {
    if (!view_) return;
    if (touchObserver) touchObserver(touch.id, touch.phase, view_->frameToDesign(touch.framePixel));
}

void Director::onKey(const KeyInput& key) {
    if (keyObserver) keyObserver(key.code, key.pressed);
}

void Director::onEnterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Director::onEnterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Director::onQuitRequested() { end(); }

void Director::injectAcceleration(const AccelerationInput&) {}

void Director::reset() {
    view_ = nullptr;
    animating_ = true;
    paused_ = false;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    clearColor_ = {0.f, 0.f, 0.f, 1.f};
    touchObserver = nullptr;
    keyObserver = nullptr;
}

} // namespace engine

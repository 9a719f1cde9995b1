/*
 * Keeps the process-wide application pointer, without owning it, and the surface settings that
 * GLView reads while it is being set up.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/FrameClock.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
GLContextAttrs gAttrs;
} // namespace

Application::Application() {
    if (gInstance) ELOGW("engine", "a second application object replaces the first");
    gInstance = this;
}

Application::~Application() {
    // An application that was already replaced must not unregister its successor.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

void Application::setAnimationInterval(float interval) { FrameClock::shared().setInterval(interval); }

void Application::initGLContextAttrs() {}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return gAttrs; }

} // namespace engine

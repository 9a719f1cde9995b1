#pragma once

#include "engine/platform/GLContextAttrs.h"

namespace engine {

// The application delegate: the game derives from it and the host calls it.
// One instance per process; it is registered on construction.
class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Seconds between frames; passed on to the director.
    virtual void setAnimationInterval(float interval);
    // Asked before the surface exists; call setGLContextAttrs from here.
    virtual void initGLContextAttrs();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();
};

// Defined by the game (exported from its library): creates its Application.
// `env` is the host's native-interface environment, null on the desktop.
extern "C" void engine_app_init(void* env);

} // namespace engine

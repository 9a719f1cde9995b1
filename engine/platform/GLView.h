#pragma once

#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/InputEvents.h"
#include "engine/platform/TiltSource.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// The drawing surface: an SDL window (or SDL's offscreen driver) with an OpenGL ES 3.0
// context. The engine draws into a framebuffer of the frame size, which is shown in the
// window scaled and letterboxed, so a resized window keeps the frame's aspect.
class GLView : public Ref {
public:
    // Uses ViewConfig::current() and the application's GL context attributes.
    // Null, with a log line, when no window or no GL ES 3 context can be had.
    static RefPtr<GLView> create(const std::string& viewName);
    ~GLView() override;

    const std::string& getViewName() const { return name_; }
    // As the window system holds it (ViewConfig's title, else the view's name).
    std::string getWindowTitle() const;
    bool isHeadless() const { return headless_; }

    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies in the frame, in pixels (may exceed the frame).
    Rect getViewportRect() const { return viewport_; }
    // Frame pixels (y down) to design units (y up).
    Vec2 frameToDesign(Vec2 framePixel) const;

    // The framebuffer everything on screen is drawn into.
    unsigned int getFramebuffer() const { return fbo_; }
    void makeCurrent();
    // Shows the frame in the window (nothing to do headless).
    void present();
    // Where a frame of `frame` pixels is shown on a surface of `surface` pixels: as large as
    // fits, its aspect kept, centred (x, y from the surface's bottom left).
    static Rect letterbox(Size frame, Size surface);

    // Translates pending window-system events into the sink.
    void pollEvents(PlatformEventSink& sink);
    TiltSource& tilt() { return tilt_; }

private:
    GLView() = default;
    bool init(const std::string& viewName);
    bool createFramebuffer();
    Vec2 windowToFrame(float x, float y) const;
    Size drawableSize() const;

    std::string name_;
    bool headless_ = false;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewport_;
    void* window_ = nullptr;  // SDL_Window*
    void* context_ = nullptr; // SDL_GLContext
    unsigned int fbo_ = 0, colorRb_ = 0, depthStencilRb_ = 0;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    TiltSource tilt_;
};

} // namespace engine

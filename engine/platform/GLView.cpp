/*
 * Opens an SDL window with an OpenGL ES 3 context and creates an offscreen frame buffer of the
 * frame size for the picture. present() copies that buffer to the window, scaled to fit between
 * black bars; headless, it only flushes. Input takes the reverse path: pollEvents() turns window
 * points into frame pixels with y down and hands them to the sink, while frameToDesign() goes on
 * to design units with y up. The design policy decides scale and viewport, and so what part of the
 * design is visible.
 */
#include "engine/platform/GLView.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ViewConfig.h"

namespace engine {
namespace {

constexpr const char* kTag = "engine";

SDL_Window* sdlWindow(void* w) { return static_cast<SDL_Window*>(w); }

// Several keys share one code: Escape and Backspace act as the Back button, so it can be used from
// a desktop keyboard.
KeyCode translateKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_RETURN: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::None;
    }
}

bool isArrow(KeyCode k) {
    return k == KeyCode::Left || k == KeyCode::Right || k == KeyCode::Up || k == KeyCode::Down;
}

} // namespace

RefPtr<GLView> GLView::create(const std::string& viewName) {
    RefPtr<GLView> view(new GLView());
    // init() can fail at several stages and leaves what it has made in the members; the destructor
    // tests each handle before releasing it.
    if (!view->init(viewName)) return nullptr;
    return view;
}

bool GLView::init(const std::string& viewName) {
    const ViewConfig& config = ViewConfig::current();
    name_ = viewName;
    headless_ = config.headless;
    frameSize_ = config.frameSize;
    // The negated comparison also refuses NaN, which a plain "less than 1" would let through.
    if (!(frameSize_.width >= 1.f && frameSize_.height >= 1.f) || frameSize_.width > 16384.f ||
        frameSize_.height > 16384.f) {
        ELOGE(kTag, "frame size %gx%g is not usable", frameSize_.width, frameSize_.height);
        return false;
    }
    // Buffer storage is sized in whole pixels, so 800.5 becomes 800 here and the viewport agrees
    // with it.
    frameSize_ = {std::floor(frameSize_.width), std::floor(frameSize_.height)};
    designSize_ = frameSize_;
    viewport_ = {0.f, 0.f, frameSize_.width, frameSize_.height};

    // SDL picks its video driver during initialisation, so this hint has to come before
    // SDL_InitSubSystem().
    if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Mouse and touch are translated separately; no synthesised duplicates.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ELOGE(kTag, "no video: %s", SDL_GetError());
        return false;
    }

    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    // SDL applies these attributes when it creates the window and context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Headless, the window is only a small hidden carrier for the context; the picture has its
    // full size in the frame buffer.
    int windowW = 16, windowH = 16;
    if (!headless_) {
        SDL_Rect usable{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(0, &usable);
        float fill = std::clamp(config.windowFill, 0.1f, 1.f);
        // Fits the whole frame into the usable screen area. With fill 1, a 1080x1920 frame on
        // 1280x720 gets min(1.185, 0.375) = 0.375 and opens as 405x720. The cap below keeps a
        // small frame from being enlarged.
        float scale = std::min(usable.w * fill / frameSize_.width, usable.h * fill / frameSize_.height);
        scale = std::min(scale, 1.f);
        windowW = std::max(1, static_cast<int>(frameSize_.width * scale));
        windowH = std::max(1, static_cast<int>(frameSize_.height * scale));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    const std::string& title = config.windowTitle.empty() ? name_ : config.windowTitle;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH, flags);
    if (!window_) {
        ELOGE(kTag, "no window: %s", SDL_GetError());
        // Undone here because the destructor shuts the subsystem down only when there is a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context_ = SDL_GL_CreateContext(sdlWindow(window_));
    if (!context_) {
        ELOGE(kTag, "no OpenGL ES 3.0 context: %s", SDL_GetError());
        // The window exists by now, so the destructor destroys it and shuts the subsystem down.
        return false;
    }
    SDL_GL_MakeCurrent(sdlWindow(window_), static_cast<SDL_GLContext>(context_));
    // Windowed, buffer swaps wait for the display's refresh; headless, nothing should hold a frame
    // back.
    SDL_GL_SetSwapInterval(headless_ ? 0 : 1);
    if (!headless_ && config.frameFromWindow) {
        // The drawable is counted in pixels and can be larger than the window size asked for on a
        // high-density screen. This has to happen before the frame buffer is created, which takes
        // its size from frameSize_.
        Size drawable = drawableSize();
        if (drawable.width >= 1.f && drawable.height >= 1.f) {
            frameSize_ = drawable;
            designSize_ = frameSize_;
            viewport_ = {0.f, 0.f, frameSize_.width, frameSize_.height};
        }
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos) {
        ELOGE(kTag, "OpenGL ES 3 is required, got %s", version ? version : "nothing");
        return false;
    }
    ELOGI(kTag, "view \"%s\": %gx%g %s, %s", name_.c_str(), frameSize_.width, frameSize_.height,
          headless_ ? "headless" : "windowed", version);
    return createFramebuffer();
}

std::string GLView::getWindowTitle() const {
    return window_ ? std::string(SDL_GetWindowTitle(sdlWindow(window_))) : std::string();
}

bool GLView::createFramebuffer() {
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    glGenFramebuffers(1, &fbo_);
    // Stays bound on return, so that drawing lands here and not in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, attrs.alphaBits > 0 ? GL_RGBA8 : GL_RGB8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    // Depth and stencil share one packed buffer, so asking for either brings both, at 24 and 8
    // bits whatever numbers were given.
    if (attrs.depthBits > 0 || attrs.stencilBits > 0) {
        glGenRenderbuffers(1, &depthStencilRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilRb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ELOGE(kTag, "frame buffer incomplete: 0x%x", status);
        return false;
    }
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

GLView::~GLView() {
    if (context_) {
        // The deletions below act on the current context, so this one must be current, and it must
        // outlive its buffers.
        makeCurrent();
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
        if (depthStencilRb_) glDeleteRenderbuffers(1, &depthStencilRb_);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(sdlWindow(window_));
        // Balances the SDL_InitSubSystem() call in init().
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f && height > 0.f)) {
        ELOGE(kTag, "design resolution %gx%g ignored", width, height);
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    // Take a 1920x1080 frame and a 960x640 design: sx is 2 and sy 1.6875. NoBorder scales by 2 and
    // cuts off height, ShowAll scales by 1.6875 and leaves bars at the sides. FixedHeight widens
    // the design to about 1137.8, FixedWidth lowers it to 540, and both then fill the frame.
    float sx = frameSize_.width / width, sy = frameSize_.height / height;
    switch (policy) {
    case ResolutionPolicy::ExactFit: scaleX_ = sx; scaleY_ = sy; break;
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(sx, sy); break;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(sx, sy); break;
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_ = sy;
        designSize_.width = frameSize_.width / sy;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleX_ = scaleY_ = sx;
        designSize_.height = frameSize_.height / sx;
        break;
    }
    float vw = designSize_.width * scaleX_, vh = designSize_.height * scaleY_;
    // Centres the scaled design. In the example, NoBorder makes it 1920x1280 with the origin at y
    // = −100, and ShowAll 1620x1080 at x = 150.
    viewport_ = {(frameSize_.width - vw) * 0.5f, (frameSize_.height - vh) * 0.5f, vw, vh};
}

Size GLView::getVisibleSize() const {
    // Only NoBorder pushes part of the design out of the frame: in the example above 960x540 of
    // the 960x640 remains.
    if (policy_ == ResolutionPolicy::NoBorder)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        // Half of what is cut off lies below the visible part: (640 − 540) / 2 = 50 design units.
        return {(designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f};
    }
    return Vec2::ZERO;
}

// The frame counts y downwards and the design upwards, hence the flip. In the NoBorder example the
// top left pixel (0,0) gives y = (1080 + 100) / 2 = 590, the top of the visible part (50 + 540).
Vec2 GLView::frameToDesign(Vec2 p) const {
    return {(p.x - viewport_.origin.x) / scaleX_, (frameSize_.height - p.y - viewport_.origin.y) / scaleY_};
}

void GLView::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(sdlWindow(window_), static_cast<SDL_GLContext>(context_));
}

void GLView::present() {
    if (headless_) {
        // There is nothing to show; the picture stays in the frame buffer.
        glFlush();
        return;
    }
    const Size drawable = drawableSize();
    const Rect shown = letterbox(frameSize_, drawable);
    // When frame and drawable agree pixel for pixel, there are no bars to clear and the copy needs
    // no filtering.
    const bool exact = shown.size.width == frameSize_.width && shown.size.height == frameSize_.height &&
                       shown.size.width == drawable.width && shown.size.height == drawable.height;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor box would also clip the clear and the copy below. It is switched on again
    // afterwards if it was on.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!exact) {
        // The bars of a resized window.
        GLfloat clear[4];
        // The clear colour is shared context state, so the caller's value is kept and put back.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
    }
    const auto x0 = static_cast<GLint>(std::lround(shown.origin.x));
    const auto y0 = static_cast<GLint>(std::lround(shown.origin.y));
    glBlitFramebuffer(0, 0, static_cast<GLint>(frameSize_.width), static_cast<GLint>(frameSize_.height), x0, y0,
                      x0 + static_cast<GLint>(std::lround(shown.size.width)),
                      y0 + static_cast<GLint>(std::lround(shown.size.height)), GL_COLOR_BUFFER_BIT,
                      exact ? GL_NEAREST : GL_LINEAR);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    SDL_GL_SwapWindow(sdlWindow(window_));
    // The copy bound the read and draw targets separately; GL_FRAMEBUFFER sets both again, to the
    // buffer that was bound for drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// The largest rectangle with the frame's proportions, centred in the surface. A 1920x1080 frame in
// 1000x1000 gives 1000x562.5 at y = 218.75. A size that is zero, negative or NaN gives an empty
// rectangle, which windowToFrame() checks for.
Rect GLView::letterbox(Size frame, Size surface) {
    if (!(frame.width > 0.f && frame.height > 0.f && surface.width > 0.f && surface.height > 0.f)) return {};
    const float scale = std::min(surface.width / frame.width, surface.height / frame.height);
    const float w = frame.width * scale, h = frame.height * scale;
    return {(surface.width - w) * 0.5f, (surface.height - h) * 0.5f, w, h};
}

// Reads 0x0 while there is no window.
Size GLView::drawableSize() const {
    int dw = 0, dh = 0;
    if (window_) SDL_GL_GetDrawableSize(sdlWindow(window_), &dw, &dh);
    return {static_cast<float>(dw), static_cast<float>(dh)};
}

Vec2 GLView::windowToFrame(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(sdlWindow(window_), &ww, &wh);
    const Size drawable = drawableSize();
    const Rect shown = letterbox(frameSize_, drawable);
    // With nothing shown there is no scale to divide by, so the point is passed on unchanged.
    if (!(shown.size.width > 0.f && shown.size.height > 0.f)) return {x, y};
    // Window points to drawable pixels (they differ on a high-density screen), then into the
    // letterboxed frame; y stays down.
    const float px = x * drawable.width / static_cast<float>(std::max(ww, 1));
    const float py = y * drawable.height / static_cast<float>(std::max(wh, 1));
    // Bar height measured from the top, as py is. With a 500x500 point window of 1000x1000 pixels
    // and a 1920x1080 frame, the point (250,250) becomes pixel (500,500), top is 218.75, and the
    // result is (960,540), the centre.
    const float top = drawable.height - shown.origin.y - shown.size.height;
    return {(px - shown.origin.x) * frameSize_.width / shown.size.width,
            (py - top) * frameSize_.height / shown.size.height};
}

void GLView::pollEvents(PlatformEventSink& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: sink.onQuitRequested(); break;
        case SDL_WINDOWEVENT:
            // inBackground_ keeps the two calls in pairs: a repeated minimise event, or a shown
            // event without an earlier minimise, does nothing.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !inBackground_) {
                inBackground_ = true;
                sink.onEnterBackground();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       inBackground_) {
                inBackground_ = false;
                sink.onEnterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The left button acts as a touch with id 0. Events that SDL made from a touch are
            // passed over, as the finger cases below handle those.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                sink.onTouch({0, TouchPhase::Began, windowToFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the button is held, so a hovering mouse sends no touches.
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                sink.onTouch({0, TouchPhase::Moved, windowToFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so Ended follows a Began.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = false;
                sink.onTouch({0, TouchPhase::Ended, windowToFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(sdlWindow(window_), &ww, &wh);
            // SDL gives finger positions as fractions of the window. Multiplied by its size they
            // become window points and can take the same path as the mouse: 0.5 in a 500 point
            // window is 250.
            Vec2 p = windowToFrame(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            // The added one keeps fingers off id 0, which belongs to the mouse: finger 0 is
            // reported as 1.
            sink.onTouch({static_cast<int>(e.tfinger.fingerId & 0x7fffffff) + 1, phase, p});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is left out, so holding it does not send further presses.
            if (e.key.repeat) break;
            KeyCode code = translateKey(e.key.keysym.sym);
            if (code == KeyCode::None) break;
            bool pressed = e.type == SDL_KEYDOWN;
            // Arrow keys do double duty: they drive the tilt state and still reach the sink as
            // keys.
            if (isArrow(code)) tilt_.setKeyHeld(code, pressed);
            sink.onKey({code, pressed});
            break;
        }
        default: break;
        }
    }
}

} // namespace engine

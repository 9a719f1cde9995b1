#pragma once

#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// Carries one placed sticker (the owner adds it as a child below z 100) and lets one finger
// edit it: drag it inside a limit rectangle and, through an edit frame around it, scale and turn
// it by the corner handle or remove it by the close button. The frame shows when the sticker is
// touched and hides 1.5 s after the finger lifts; setIgnoreTip(true) keeps it off (drag only).
class DecorationUtil : public engine::Node {
public:
    enum TouchMode { None = 0, Move = 1, ScaleAndTurn = 2, TurnOnly = 3 };

    static engine::RefPtr<DecorationUtil> createDefault(const engine::Size& size);
    static engine::RefPtr<DecorationUtil> create(const engine::Size& size, const std::string& framePath,
                                                 const std::string& zoomPath, const std::string& closePath);
    ~DecorationUtil() override;

    void onEnter() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    virtual bool initWithSize(const engine::Size& size, const std::string& framePath, const std::string& zoomPath,
                              const std::string& closePath);
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    // Hides the frame, the handle and the close button (the argument is a timer's interval).
    virtual void updateFrameStatus(float dt);
    virtual void updateFrameStatusToVisible();
    // Counts only when set before the node enters the stage.
    virtual bool getSwallow() const { return swallow; }
    virtual void setSwallow(bool value) { swallow = value; }
    virtual bool getTouchEnable() const { return touchEnable; }
    virtual void setTouchEnable(bool value) { touchEnable = value; }

    // The frame is never shown and every touch moves the sticker.
    void setIgnoreTip(bool ignore);
    // A touch on the handle moves the sticker instead of scaling and turning it.
    void ignoreRotation(bool ignore) { rotationIgnored = ignore; }
    // In the parent's coordinates; the zero rectangle means no limit.
    void setMoveLimitRect(const engine::Rect& rect) { moveLimitRect = rect; }

    engine::Scale9Sprite* getFrameSprite() const { return frameSprite.get(); }
    engine::Button* getCloseButton() const { return closeButton.get(); }
    engine::Sprite* getZoomSprite() const { return zoomSprite.get(); }
    bool isFrameVisible() const { return frameVisible; }
    int getTouchMode() const { return touchMode; }

    std::function<void()> onClose;

    // Each side of the frame is at least this long.
    static constexpr float kMinFrameSide = 130.f;
    static constexpr float kAutoHideSeconds = 1.5f;

private:
    // A rectangle of the node's own space as the parent sees it, its origin taken to the world.
    engine::Rect worldRectOf(const engine::Rect& local) const;
    void showFrame(bool show);
    void clampedMove(engine::Vec2 delta);
    void turnWith(engine::Touch* touch, engine::Vec2 centre);
    void scaleAndTurn(engine::Touch* touch);

    bool swallow = true;
    bool touchEnable = true;
    engine::RefPtr<engine::Scale9Sprite> frameSprite;
    engine::RefPtr<engine::Button> closeButton;
    engine::RefPtr<engine::Sprite> zoomSprite;
    int touchMode = None;
    engine::Rect moveLimitRect;
    bool frameVisible = true;
    bool hideOnVisit = true;
    bool ignoreTip = false;
    bool rotationIgnored = false;
    float startRotation = 0.f;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};

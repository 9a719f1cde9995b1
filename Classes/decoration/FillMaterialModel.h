#pragma once

#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A placed decoration that carries its own edit frame: the sprite's picture is the frame, the
// decoration sits in its centre, a close button at the top-left corner and a scale-and-turn
// handle at the bottom-right. A finger drags it inside a limit, scales it (0.5 to 1.5 of the
// frame's half diagonal) and turns it by the handle; a tap shows or hides the frame, which hides
// itself 1.5 s after the finger lifts.
class FillMaterialModel : public engine::Sprite {
public:
    enum TouchMode { Undecided = 0, Move = 1, ScaleAndTurn = 2, TurnOnly = 3 };

    static engine::RefPtr<FillMaterialModel> create(const std::string& path, bool small);
    ~FillMaterialModel() override;

    void onEnter() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    virtual bool init(const std::string& path, bool small);
    virtual const std::string& getResourceName() const { return resourceName; }
    virtual bool getEnable() const { return enable; }
    virtual void setEnable(bool value) { enable = value; }
    virtual bool getShotScreen() const { return shotScreen; }
    virtual void setShotScreen(bool value) { shotScreen = value; }
    virtual bool getIsHidden() const { return isHidden; }
    // Takes effect at the next entry.
    virtual void setIsHidden(bool value) { isHidden = value; }
    // Hides the frame, the close button and the handle (the argument is a timer's interval).
    virtual void updateTipsFrameStatus(float dt);
    virtual void updateTipsFrameStatusToVisibal();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // In the parent's coordinates; the zero rectangle means no limit.
    void setMoveLimitRect(const engine::Rect& rect) { moveLimitRect = rect; }
    void removeTouch();
    void enableTouch();
    void removeCloseBtn();
    void changeItemTexture(const std::string& path);
    // The close button's action: onClose, then the model leaves its parent.
    void deleteSelf(engine::Ref* sender, engine::ControlButton::Event event);

    engine::ControlButton* getCloseButton() const { return closeButton.get(); }
    engine::Sprite* getZoomSprite() const { return zoomSprite.get(); }
    engine::Sprite* getItemSprite() const { return itemSprite.get(); }
    bool isFrameVisible() const { return frameVisible; }
    int getTouchMode() const { return touchMode; }
    int getFrameSize() const { return frameSize; }

    static constexpr const char* kShotScreenEvent = "ShotScreenEvent";
    static constexpr float kAutoHideSeconds = 1.5f;
    static constexpr int kTouchRaise = 50;

    std::function<void()> onClose;

private:
    FillMaterialModel() = default;
    void showFrame(bool show);
    void turnAround(engine::Touch* touch, engine::Vec2 centre);
    void scaleAndTurn(engine::Touch* touch);
    // The model's position in world space, where touches are.
    engine::Vec2 worldCentre() const;

    std::string resourceName;
    bool enable = true;
    bool shotScreen = true;
    bool isHidden = false;
    engine::RefPtr<engine::ControlButton> closeButton;
    engine::RefPtr<engine::Sprite> zoomSprite;
    engine::RefPtr<engine::Sprite> itemSprite;
    engine::Rect moveLimitRect;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    int touchMode = Undecided;
    float startRotation = 0.f;
    bool frameVisible = true;
    int frameSize = 254;
    std::string framePath;
    std::string transparentPath;
};

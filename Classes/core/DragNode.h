#pragma once

#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class Texture2D;
class Touch;
} // namespace engine

// A prop that carries one picture and follows the finger that grabbed it, inside an optional
// limit rectangle; it reports began, moved, move ended and clicked with its world action point.
class DragNode : public engine::Node {
public:
    using DragCallback = std::function<void(DragNode* prop, const engine::Vec2& worldPoint)>;

    static engine::RefPtr<DragNode> create(const std::string& file);
    static engine::RefPtr<DragNode> createWithSpriteFrameName(const std::string& frameName);
    static engine::RefPtr<DragNode> create(engine::Texture2D* texture);

    DragNode() = default;
    ~DragNode() override;

    DragCallback dragBeganCallback;
    DragCallback dragMovedCallback;
    DragCallback dragEndedCallback;
    DragCallback dragClickedCallback;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithTexture(engine::Texture2D* texture);

    virtual bool getTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    virtual bool getMovable() const { return movable_; }
    virtual void setMovable(bool movable) { movable_ = movable; }
    virtual int getTouchPriority() const { return touchPriority_; }
    virtual void setTouchPriority(int priority) { touchPriority_ = priority; }
    virtual engine::Vec2 getActionPoint() const { return actionPoint_; }
    virtual void setActionPoint(const engine::Vec2& point) { actionPoint_ = point; }
    virtual engine::Rect getLimitRect() const { return limitRect_; }
    virtual void setLimitRect(const engine::Rect& rect) { limitRect_ = rect; }
    virtual engine::Vec2 getOrgPosition() const { return orgPosition_; }
    virtual void setOrgPosition(const engine::Vec2& position) { orgPosition_ = position; }
    virtual engine::Sprite* getDragSprite() const { return dragSprite_.get(); }
    virtual void setDragSprite(engine::Sprite* sprite);

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    void setOrgPositionDefault() { orgPosition_ = getPosition(); }
    engine::Vec2 getWorldSpaceActionPoint() const;
    engine::Vec2 getOffset() const { return lastMoveDelta; }
    bool isMoving() const { return movingFlag; }
    // Glides home in 0.5 s, then takes the z order and calls `done`.
    void back(int zOrder, std::function<void()> done);

    // The owner's own record of what stage the prop is in.
    int dragState = 0;
    // A second number of the owner's (a grill place, a slot); 0 until the owner writes it.
    int dragIndex = 0;
    // The prop still follows the finger but dragMovedCallback stays silent.
    bool suppressMovedCallback = false;
    // Read when the prop enters the stage.
    bool swallowTouches = true;
    // 0 free, 1 pulled out vertically, 2 pulled out horizontally.
    int axisMode = 0;

protected:
    engine::Vec2 touchStartLocation;
    engine::Vec2 lastMoveDelta;
    bool movedFlag = false;
    bool movingFlag = false;
    bool axisUndecided = false;
    int axisDecision = 0;

private:
    bool attachSprite(engine::RefPtr<engine::Sprite> sprite);
    void applyAxisRule(engine::Vec2& target, const engine::Vec2& d);

    bool touchEnabled_ = true;
    bool movable_ = true;
    int touchPriority_ = 0;
    engine::Vec2 actionPoint_;
    engine::Rect limitRect_;
    engine::Vec2 orgPosition_;
    engine::RefPtr<engine::Sprite> dragSprite_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

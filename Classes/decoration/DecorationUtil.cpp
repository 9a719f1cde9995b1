/*
 * Turns one finger's touches into moves, scaling and turning of the whole node, so a sticker added
 * as its child follows along. touchBegan picks the mode, touchMoved applies it, and touchEnded
 * clears it and sees to hiding the frame. Between these calls frameVisible carries the decision
 * whether the frame stays, and it may differ for a while from what is drawn. The touch code uses
 * the three pictures unchecked, so initWithSize must have succeeded before the node takes touches.
 */
#include "decoration/DecorationUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
// One key names the hide timer, so touchBegan can cancel it whether onEnter or touchEnded started
// it.
const char* const kHideKey = "frame_hide";
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kInsets = 10.f;
constexpr float kMinScale = 0.5f, kMaxScale = 1.5f;
// Past a limit the scale settles just inside it: 0.4 becomes 0.55 and 1.7 becomes 1.45.
constexpr float kScaleBelowMin = 0.55f, kScaleAboveMax = 1.45f;

// Counter-clockwise positive, in radians.
float signedAngle(Vec2 from, Vec2 to) { return std::atan2(from.cross(to), from.dot(to)); }
} // namespace

RefPtr<DecorationUtil> DecorationUtil::createDefault(const Size& size) {
    return create(size, "content/common/decorate/public_frame_small.png", "content/common/decorate/public_zoom.png",
                  "content/common/decorate/public_btn_close.png");
}

RefPtr<DecorationUtil> DecorationUtil::create(const Size& size, const std::string& framePath,
                                              const std::string& zoomPath, const std::string& closePath) {
    RefPtr<DecorationUtil> frame(new DecorationUtil());
    if (!frame->initWithSize(size, framePath, zoomPath, closePath)) return nullptr;
    return frame;
}

DecorationUtil::~DecorationUtil() {
    // The listener's callbacks hold a bare this, so a listener still registered must go before the
    // node does.
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
}

bool DecorationUtil::initWithSize(const Size& size, const std::string& framePath, const std::string& zoomPath,
                                  const std::string& closePath) {
    if (!Node::init()) return false;
    // A sticker of 80 by 200 gets a frame of 130 by 200.
    const Size side(std::max(size.width, kMinFrameSide), std::max(size.height, kMinFrameSide));

    frameSprite = Scale9Sprite::create(framePath, kInsets, kInsets, kInsets, kInsets);
    zoomSprite = Sprite::create(zoomPath);
    closeButton = Button::create(closePath, closePath, closePath);
    if (!frameSprite || !zoomSprite || !closeButton) {
        logMessage(LogPriority::Error, "DecorationUtil", "the edit frame's pictures are missing");
        return false;
    }
    frameSprite->setPreferredSize(side);
    addChild(frameSprite, 100);
    const Rect box = frameSprite->getBoundingBox();
    zoomSprite->setPosition(box.getMaxX(), box.getMinY());
    addChild(zoomSprite, 100);
    closeButton->setPosition(box.getMinX(), box.getMaxY());
    closeButton->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::Ended) return;
        // The callback may drop the owner's last reference to this node; keep holds it alive until
        // removeFromParent has returned.
        RefPtr<DecorationUtil> keep(this);
        if (onClose) {
            // Calling a copy lets the callback replace or clear onClose while it is running.
            auto callback = onClose;
            callback();
        }
        removeFromParent();
    });
    addChild(closeButton, 100);

    const Size zoom = zoomSprite->getContentSize();
    setContentSize(Size(side.width + zoom.width, side.height + zoom.height));
    return true;
}

void DecorationUtil::onEnter() {
    Node::onEnter();
    hideOnVisit = false;
    // A frame that is showing when the node enters goes away by itself unless a touch cancels this
    // timer first.
    scheduleOnce([this](float dt) { updateFrameStatus(dt); }, kAutoHideSeconds, kHideKey);
    // One listener while on stage: a node that leaves and comes back must not move twice.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void DecorationUtil::onExit() {
    hideOnVisit = true;
    if (listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        listener = nullptr;
    }
    Node::onExit();
}

void DecorationUtil::onExitTransitionDidStart() {
    hideOnVisit = true;
    Node::onExitTransitionDidStart();
}

void DecorationUtil::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Off stage or while leaving, the frame is hidden before the children are drawn, so a picture
    // taken then shows the sticker alone.
    if (hideOnVisit) updateFrameStatus(0.f);
    Node::visit(renderer, parentTransform, parentFlags);
}

void DecorationUtil::showFrame(bool show) {
    closeButton->setVisible(show);
    zoomSprite->setVisible(show);
    frameSprite->setVisible(show);
    frameVisible = show;
}

void DecorationUtil::updateFrameStatus(float) { showFrame(false); }

void DecorationUtil::updateFrameStatusToVisible() { showFrame(true); }

void DecorationUtil::setIgnoreTip(bool ignore) {
    ignoreTip = ignore;
    updateFrameStatus(0.f);
    touchMode = Move;
}

Rect DecorationUtil::worldRectOf(const Rect& local) const {
    Rect r = getNodeToParentAffineTransform().apply(local);
    if (Node* parent = getParent()) r.origin = parent->convertToWorldSpace(r.origin);
    return r;
}

bool DecorationUtil::touchBegan(Touch* touch, Event*) {
    if (!touchEnable) return false;
    const Vec2 location = touch->getLocation();
    const Size zoom = zoomSprite->getContentSize();
    // The frame sprite stays at the node's origin, so its lower left corner lies at minus its
    // anchor point in points.
    Rect area(-frameSprite->getAnchorPointInPoints(), getContentSize());
    if (frameVisible) {
        // The handle and the close button stick out of the frame by half their size.
        area.origin = area.origin - Vec2(zoom.width / 2, zoom.height / 2);
        area.size = Size(area.size.width + zoom.width, area.size.height + zoom.height);
    }
    if (!worldRectOf(area).containsPoint(location)) {
        logMessage(LogPriority::Debug, "DecorationUtil", "dont contain");
        return false;
    }
    if (ignoreTip) {
        updateFrameStatus(0.f);
        return true;
    }
    // A timer left from the last touch would otherwise hide the frame in the middle of this one.
    unschedule(kHideKey);
    // Tapping a hidden frame shows it and leaves it up for 1.5 s after the finger lifts. Tapping a
    // shown frame only clears the flag here, and touchEnded then hides the pictures at once.
    frameVisible = !frameVisible;
    // Hiding waits for the end of the touch: a drag shows the frame again.
    if (frameVisible) updateFrameStatusToVisible();
    const bool onHandle = worldRectOf(zoomSprite->getBoundingBox()).containsPoint(location);
    touchMode = onHandle && !rotationIgnored ? ScaleAndTurn : Move;
    // Turning is measured from the start of the touch, not added up step by step, so the starting
    // angle is needed until the touch ends.
    startRotation = getRotation();
    return true;
}

void DecorationUtil::clampedMove(Vec2 delta) {
    Vec2 p = getPosition() + delta;
    if (!moveLimitRect.isZero() && !moveLimitRect.containsPoint(p)) {
        // The node's position is what stays inside the limit, not the frame's edges. With x
        // limited to 0..600, a position of 590 moved by 30 stops at 600.
        p.x = std::clamp(p.x, moveLimitRect.getMinX(), moveLimitRect.getMaxX());
        p.y = std::clamp(p.y, moveLimitRect.getMinY(), moveLimitRect.getMaxY());
    }
    setPosition(p);
}

void DecorationUtil::turnWith(Touch* touch, Vec2 centre) {
    // The node turns clockwise-positive; the finger's angle is counter-clockwise.
    const float turned = signedAngle(touch->getStartLocation() - centre, touch->getLocation() - centre);
    // A finger going from right of the centre to straight above it has turned +90 degrees, so the
    // node gets its starting rotation minus 90.
    setRotation(startRotation - turned * kDegreesPerRadian);
}

void DecorationUtil::scaleAndTurn(Touch* touch) {
    // Touch locations are in world coordinates, so the centre is taken there before measuring the
    // distance.
    const Vec2 centre = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const Vec2 at = touch->getLocation();
    const float d = at.distance(centre);
    const Size frame = frameSprite->getContentSize();
    // For a square frame this is the distance from centre to corner, so a finger on the corner
    // gives scale 1. A side of 200 gives r = 141.4, and a finger 100 away gives a scale of about
    // 0.71.
    const float r = std::sqrt(frame.width * frame.height * 0.5f);
    const float s = r > 0.f ? d / r : 1.f;
    if (s < kMinScale) {
        setScale(kScaleBelowMin);
    } else if (s >= kMaxScale) {
        setScale(kScaleAboveMax);
    } else {
        setScale(s);
        turnWith(touch, centre);
    }
    // The handles keep their size on screen.
    closeButton->setScale(1.f / getScale());
    zoomSprite->setScale(1.f / getScale());
    logMessage(LogPriority::Debug, "DecorationUtil", " po %f, po%f, ", at.x, at.y);
    logMessage(LogPriority::Debug, "DecorationUtil", " getPositionX %f, getPositionY%f, ", centre.x, centre.y);
    logMessage(LogPriority::Debug, "DecorationUtil", "distance %f", d);
    logMessage(LogPriority::Debug, "DecorationUtil", "m_ScaleB %f", s);
    logMessage(LogPriority::Debug, "DecorationUtil", "m_ScaleA %f", s);
}

void DecorationUtil::touchMoved(Touch* touch, Event*) {
    // A drag takes back the flag cleared by touchBegan, so the frame outlasts the touch by the
    // usual delay.
    frameVisible = !ignoreTip;
    // With ignoreTip set, touchBegan returns before choosing a mode and the previous touch has
    // left None, so the drag falls back to moving.
    if (touchMode == None) touchMode = Move;
    switch (touchMode) {
    case Move:
        clampedMove(touch->getDelta());
        break;
    case ScaleAndTurn:
        scaleAndTurn(touch);
        break;
    case TurnOnly:
        turnWith(touch, getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition());
        break;
    default:
        break;
    }
}

void DecorationUtil::touchEnded(Touch*, Event*) {
    if (!frameVisible)
        updateFrameStatus(0.f);
    else
        scheduleOnce([this](float dt) { updateFrameStatus(dt); }, kAutoHideSeconds, kHideKey);
    touchMode = None;
}

// A cancelled touch must also clear the mode and settle the frame, or the hide timer stopped in
// touchBegan would not be started again.
void DecorationUtil::touchCancelled(Touch* touch, Event* event) { touchEnded(touch, event); }

/*
 * Shows a decoration inside an edit frame and turns one finger's touch into a move, a scale with a
 * turn, or a tap on the frame. The start of a touch settles which of these is possible, the moves
 * apply it, and the end either hides the frame or starts its hide timer. The visibility flag, the
 * touch mode and the start rotation carry the state between those steps. The shot-screen flag
 * works beside them: while it is set, each visit hides the frame before drawing.
 */
#include "decoration/FillMaterialModel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefString.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr const char* kTag = "FillMaterialModel";
constexpr const char* kHideKey = "FillMaterialModel.hide";
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kMinScale = 0.5f, kMaxScale = 1.5f;
// The scales used past the limits lie inside them, so a finger beyond the range leaves the model
// at 0.55 or 1.45 rather than at the limit itself.
constexpr float kScaleBelowMin = 0.55f, kScaleAboveMax = 1.45f;
// The hit area grows by this much round a shown frame.
constexpr float kFrameMargin = 27.f;
const Size kCloseSize(64, 64);

// Radians from one direction to the other, counter-clockwise positive: from (1, 0) to (0, 1) the
// cross is 1 and the dot 0, which gives a quarter turn.
float signedAngle(Vec2 from, Vec2 to) { return std::atan2(from.cross(to), from.dot(to)); }

// A fresh sprite's frame: the picture is loaded anew each time, as the frame swaps do.
bool takePicture(Sprite* target, const std::string& path) {
    RefPtr<Sprite> loaded = Sprite::create(path);
    // On failure the target keeps the picture it has.
    if (!loaded) return false;
    target->setSpriteFrame(loaded->getSpriteFrame().get());
    return true;
}
} // namespace

RefPtr<FillMaterialModel> FillMaterialModel::create(const std::string& path, bool small) {
    RefPtr<FillMaterialModel> model(new FillMaterialModel());
    if (!model->init(path, small)) return nullptr;
    return model;
}

FillMaterialModel::~FillMaterialModel() { NotificationCenter::getInstance()->removeObserver(this, kShotScreenEvent); }

bool FillMaterialModel::init(const std::string& path, bool small) {
    if (!Sprite::init()) return false;
    framePath = small ? "content/common/decorate/public_frame_small.png" : "content/common/decorate/public_frame.png";
    transparentPath =
        small ? "content/common/decorate/transparent_small.png" : "content/common/decorate/transparent.png";
    // The side of the square frame: it places the two handles and the decoration, and is the
    // measure for scaling.
    frameSize = small ? 115 : 310;
    if (!setTexture(framePath)) return false;
    resourceName = path;

    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);

    const float side = static_cast<float>(frameSize);
    closeButton = ControlButton::create("content/common/decorate/public_btn_close.png");
    zoomSprite = Sprite::create("content/common/decorate/public_zoom.png");
    itemSprite = Sprite::create(path);
    // All three parts are required, since the other methods use them without a null check.
    if (!closeButton || !zoomSprite || !itemSprite) {
        ELOGE(kTag, "the decoration %s cannot be shown in its frame", path.c_str());
        return false;
    }
    closeButton->setPreferredSize(kCloseSize);
    closeButton->setTouchUpInsideAction([this](Ref* sender, ControlButton::Event event) { deleteSelf(sender, event); });
    closeButton->setPosition(0.f, side);
    zoomSprite->setPosition(side, 0.f);
    itemSprite->setPosition(side / 2.f, side / 2.f);
    addChild(itemSprite);
    addChild(closeButton);
    addChild(zoomSprite);

    // The callable holds a bare pointer to this model, so the destructor must remove the observer.
    // "Yes" clears the flag, "No" sets it, and other texts leave it as it is.
    NotificationCenter::getInstance()->addObserver(this, kShotScreenEvent, [this](Ref* object) {
        auto* text = dynamic_cast<RefString*>(object);
        if (!text) return;
        if (text->getString() == "Yes") shotScreen = false;
        if (text->getString() == "No") shotScreen = true;
    });
    return true;
}

void FillMaterialModel::onEnter() {
    Sprite::onEnter();
    // The frame shows for 1.5 s after entry unless a touch cancels this timer first; a model
    // marked hidden loses its frame at once below.
    scheduleOnce([this](float dt) { updateTipsFrameStatus(dt); }, kAutoHideSeconds, kHideKey);
    shotScreen = false;
    if (isHidden) updateTipsFrameStatus(0.f);
}

void FillMaterialModel::onExit() {
    shotScreen = true;
    Sprite::onExit();
}

void FillMaterialModel::onExitTransitionDidStart() {
    // Set as soon as the exit transition starts, so if the leaving scene is still drawn during it,
    // the model appears without its frame.
    shotScreen = true;
    Sprite::onExitTransitionDidStart();
}

void FillMaterialModel::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (shotScreen) updateTipsFrameStatus(0.f);
    Sprite::visit(renderer, parentTransform, parentFlags);
}

void FillMaterialModel::showFrame(bool show) {
    closeButton->setVisible(show);
    zoomSprite->setVisible(show);
    if (!takePicture(this, show ? framePath : transparentPath))
        ELOGW(kTag, "frame picture %s cannot be loaded", (show ? framePath : transparentPath).c_str());
    // Follows the request even when the picture could not be loaded, as the button and the handle
    // have already changed.
    frameVisible = show;
}

void FillMaterialModel::updateTipsFrameStatus(float) { showFrame(false); }

void FillMaterialModel::updateTipsFrameStatusToVisibal() { showFrame(true); }

void FillMaterialModel::removeTouch() {
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

void FillMaterialModel::enableTouch() {
    // Registers a clone and keeps the original for further calls. Call it after removeTouch,
    // because it does not take away a listener that is already registered.
    RefPtr<EventListener> copy = touchListener->clone();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(copy.get(), this);
}

void FillMaterialModel::removeCloseBtn() {
    // Made transparent and disabled instead of removed: showFrame and scaleAndTurn still reach the
    // button, and making it visible again does not bring it back.
    closeButton->setOpacity(0);
    closeButton->setEnabled(false);
}

void FillMaterialModel::changeItemTexture(const std::string& path) {
    resourceName = path;
    itemSprite->setTexture(path);
}

void FillMaterialModel::deleteSelf(Ref*, ControlButton::Event) {
    // Keeps the model alive to the end of this method, even if onClose or the parent lets go of
    // the last other reference. onClose runs while the model still has its parent.
    RefPtr<FillMaterialModel> keep(this);
    if (onClose) {
        auto callback = onClose;
        callback();
    }
    removeFromParent();
}

Vec2 FillMaterialModel::worldCentre() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

bool FillMaterialModel::onTouchBegan(Touch* touch, Event*) {
    if (!enable) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size size = getContentSize();
    const Rect area =
        frameVisible ? Rect(-kFrameMargin, -kFrameMargin, size.width + 2 * kFrameMargin, size.height + 2 * kFrameMargin)
                     : itemSprite->getBoundingBox();
    if (!area.containsPoint(p)) return false;
    // The pending hide must not fire under the finger; the end of the touch starts it anew if the
    // frame stays.
    unschedule(kHideKey);
    // The flag flips before the picture does. A tap on a shown frame sets it to false and the end
    // hides the frame; a tap on a hidden one shows it now and the end starts the timer.
    frameVisible = !frameVisible;
    // Hiding waits for the end of the touch: a drag shows the frame again.
    if (frameVisible) updateTipsFrameStatusToVisibal();
    setLocalZOrder(getLocalZOrder() + kTouchRaise);
    // A touch on the handle leaves the mode undecided, and the first move then makes it scale and
    // turn.
    if (!zoomSprite->getBoundingBox().containsPoint(p)) touchMode = Move;
    startRotation = getRotation();
    return true;
}

void FillMaterialModel::turnAround(Touch* touch, Vec2 centre) {
    // The node turns clockwise-positive; the finger's angle is counter-clockwise.
    const float turned = signedAngle(touch->getStartLocation() - centre, touch->getLocation() - centre);
    setRotation(startRotation - turned * kDegreesPerRadian);
}

void FillMaterialModel::scaleAndTurn(Touch* touch) {
    // Both in world space: the model's parent may lie anywhere on the screen.
    const Vec2 centre = worldCentre();
    const Vec2 at = touch->getLocation();
    const float d = at.distance(centre);
    // Half the frame's diagonal, the distance from centre to corner at scale 1: about 219 for a
    // side of 310. A finger 263 away gives 1.2; one 100 away gives 0.46, below the minimum, so the
    // scale becomes 0.55 and the rotation stays.
    const float r = std::sqrt(static_cast<float>(frameSize) * frameSize * 0.5f);
    const float s = d / r;
    if (s < kMinScale) {
        setScale(kScaleBelowMin);
    } else if (s >= kMaxScale) {
        setScale(kScaleAboveMax);
    } else {
        setScale(s);
        turnAround(touch, centre);
    }
    // The handles keep their size on screen.
    closeButton->setScale(1.f / getScale());
    zoomSprite->setScale(1.f / getScale());
    ELOGD(kTag, " po %f, po%f, ", at.x, at.y);
    ELOGD(kTag, " getPositionX %f, getPositionY%f, ", getPositionX(), getPositionY());
    ELOGD(kTag, "distance %f", d);
    ELOGD(kTag, "m_ScaleB %f", s);
    ELOGD(kTag, "m_ScaleA %f", s);
}

void FillMaterialModel::onTouchMoved(Touch* touch, Event*) {
    // Any move means this was not a tap, so the end of the touch keeps the frame and starts the
    // timer.
    frameVisible = true;
    if (touchMode == Undecided) touchMode = ScaleAndTurn;
    switch (touchMode) {
    case ScaleAndTurn:
        scaleAndTurn(touch);
        break;
    case TurnOnly:
        turnAround(touch, worldCentre());
        break;
    case Move: {
        // With a limit reaching to x 600, a model at 595 ignores a step of 10 but takes a later
        // step of 3.
        const Vec2 next = getPosition() + touch->getDelta();
        // Outside the limit the move is dropped, not clamped.
        if (moveLimitRect.isZero() || moveLimitRect.containsPoint(next)) setPosition(next);
        break;
    }
    default:
        break;
    }
}

void FillMaterialModel::onTouchEnded(Touch*, Event*) {
    if (!frameVisible)
        updateTipsFrameStatus(0.f);
    else
        scheduleOnce([this](float dt) { updateTipsFrameStatus(dt); }, kAutoHideSeconds, kHideKey);
    touchMode = Undecided;
    // Undoes the raise made at the start of the touch. Cancelled touches come through here too, so
    // the order does not creep upward.
    setLocalZOrder(getLocalZOrder() - kTouchRaise);
}

void FillMaterialModel::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

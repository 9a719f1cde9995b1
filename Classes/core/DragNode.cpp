/*
 * Turns touches on a picture into callbacks and moves the picture's node with the finger. The
 * listener lives from onEnter to onExit; touchBegan tests the picture's box and resets the
 * per-touch state, touchMoved works out the new position, lets applyAxisRule hold it back and
 * checks the limit, and touchEnded reports a drag or a click from movedFlag. back sends the node
 * to its stored position when the owner calls it.
 */
#include "core/DragNode.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
const char* const kTag = "DragNode";

template <typename Init> RefPtr<DragNode> make(Init init) {
    // The RefPtr owns the new node before init runs, so a failed init frees it and the caller gets
    // null.
    RefPtr<DragNode> prop(new DragNode());
    if (!init(prop.get())) return nullptr;
    return prop;
}
} // namespace

RefPtr<DragNode> DragNode::create(const std::string& file) {
    return make([&](DragNode* p) { return p->initWithFile(file); });
}

RefPtr<DragNode> DragNode::createWithSpriteFrameName(const std::string& frameName) {
    return make([&](DragNode* p) { return p->initWithSpriteFrameName(frameName); });
}

RefPtr<DragNode> DragNode::create(Texture2D* texture) {
    return make([&](DragNode* p) { return p->initWithTexture(texture); });
}

DragNode::~DragNode() {
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

bool DragNode::init() {
    if (!Node::init()) return false;
    dragState = 0;
    movable_ = true;
    swallowTouches = true;
    axisMode = 0;
    suppressMovedCallback = false;
    return true;
}

bool DragNode::initWithFile(const std::string& file) {
    if (!init()) return false;
    return attachSprite(Sprite::create(file));
}

bool DragNode::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    return attachSprite(Sprite::createWithSpriteFrameName(frameName));
}

bool DragNode::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    return attachSprite(texture ? Sprite::createWithTexture(texture) : nullptr);
}

// A picture that cannot be loaded fails the creation, so callers get null instead of an empty prop.
bool DragNode::attachSprite(RefPtr<Sprite> sprite) {
    if (!sprite) {
        ELOGE(kTag, "no picture for the prop");
        return false;
    }
    dragSprite_ = sprite;
    addChild(sprite.get(), 0);
    // The point handed to the callbacks starts as the sprite's anchor, in the sprite's own space.
    // The node also takes over the sprite's size, which the touch test relies on.
    actionPoint_ = sprite->getAnchorPointInPoints();
    setContentSize(sprite->getContentSize());
    return true;
}

void DragNode::setDragSprite(Sprite* sprite) {
    if (!sprite) {
        ELOGE(kTag, "setDragSprite without a sprite: the old picture stays");
        return;
    }
    if (dragSprite_ && dragSprite_->getParent()) dragSprite_->removeFromParent();
    dragSprite_ = sprite;
    addChild(sprite, -1);
    setContentSize(sprite->getContentSize());
}

void DragNode::onEnter() {
    Node::onEnter();
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void DragNode::onExit() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        listener_ = nullptr;
    }
    Node::onExit();
}

Vec2 DragNode::getWorldSpaceActionPoint() const {
    if (dragSprite_) return dragSprite_->convertToWorldSpace(actionPoint_);
    return convertToWorldSpace(actionPoint_);
}

bool DragNode::touchBegan(Touch* touch, Event*) {
    if (!touchEnabled_) return false;
    movedFlag = false;
    movingFlag = false;
    Vec2 location = touch->getLocation();

    // The picture's rectangle around the prop's origin, in the parent's space; only its
    // origin is carried on to world space.
    const Size& size = getContentSize();
    Vec2 anchor = dragSprite_ ? dragSprite_->getAnchorPoint() : Vec2{};
    Rect local(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    // A 100 by 80 picture anchored at its middle gives the local box (-50, -40, 100, 80); for an
    // unscaled, unrotated prop at (200, 100) with its own anchor at zero this becomes (150, 60,
    // 100, 80).
    Rect box = getNodeToParentAffineTransform().apply(local);
    if (Node* parent = getParent()) box.origin = parent->convertToWorldSpace(box.origin);

    touchStartLocation = location;
    if (!box.containsPoint(location)) return false;

    ELOGD(kTag, "contain");
    axisUndecided = true;
    if (dragBeganCallback) dragBeganCallback(this, getWorldSpaceActionPoint());
    return true;
}

void DragNode::applyAxisRule(Vec2& target, const Vec2& d) {
    const Vec2 current = getPosition();
    // Mode 1 watches y as the pull axis, mode 2 watches x; the other axis is the cross axis.
    const bool vertical = axisMode == 1;
    const float pull = std::fabs(vertical ? d.y : d.x);
    const float cross = std::fabs(vertical ? d.x : d.y);
    const int pullAxis = vertical ? 1 : 2;
    const int crossAxis = vertical ? 2 : 1;

    // Distances are measured from where the touch began. In mode 1 an offset of (3, 6) decides for
    // the pull, and from then on the prop may follow the finger on both axes; (22, 4) decides
    // against it and holds the prop until the touch ends; (12, 4) holds it for now but leaves the
    // decision open.
    if (axisUndecided) {
        if (vertical)
            target.x = current.x;
        else
            target.y = current.y;
        // The pull is tested first, so an offset of (22, 6) reached in one step still counts as a
        // pull. With both distances below 5 the prop moves along the pull axis alone.
        if (pull >= 5.f) {
            axisUndecided = false;
            movingFlag = true;
            axisDecision = pullAxis;
        } else if (cross >= 20.f) {
            target = current;
            axisUndecided = false;
            axisDecision = crossAxis;
            movingFlag = false;
        } else if (cross >= 5.f) {
            target = current;
            movingFlag = false;
        } else {
            movingFlag = false;
        }
    } else if (axisDecision == pullAxis) {
        movingFlag = true;
    } else {
        target = current;
        movingFlag = false;
    }
}

void DragNode::touchMoved(Touch* touch, Event*) {
    // A prop that is not movable leaves here before movedFlag can be set, so its touch ends as a
    // click however far the finger went.
    if (!touchEnabled_ || !movable_) return;
    const Vec2 delta = touch->getDelta();
    Vec2 target = getPosition() + delta;
    // The limit is tested on the finger's target, before the axis rule holds the prop back.
    Vec2 worldTarget = getParent() ? getParent()->convertToWorldSpace(target) : target;

    const Vec2 d = touch->getLocation() - touchStartLocation;
    // movedFlag stays set once the finger has been more than 10 away, so coming back to the start
    // still ends as a drag. movingFlag is worked out anew at each move and may then be overruled
    // by the axis rule.
    if (std::fabs(d.x) > 10.f || std::fabs(d.y) > 10.f) movedFlag = true;
    movingFlag = std::fabs(d.x) >= 10.f || std::fabs(d.y) >= 10.f;

    if (axisMode == 1 || axisMode == 2) applyAxisRule(target, d);

    // A zero rectangle means no limit. A step whose target lies outside is dropped whole, without
    // a callback, rather than cut to the edge.
    if (limitRect_.isZero() || limitRect_.containsPoint(worldTarget)) {
        setPosition(target);
        lastMoveDelta = delta;
        if (!suppressMovedCallback && dragMovedCallback) dragMovedCallback(this, getWorldSpaceActionPoint());
    }
}

void DragNode::touchEnded(Touch*, Event*) {
    if (!touchEnabled_) return;
    if (movedFlag) {
        ELOGD(kTag, "=========dragNodeMoveEnd ===");
        if (dragEndedCallback) dragEndedCallback(this, getWorldSpaceActionPoint());
    } else {
        ELOGD(kTag, "=========dragNodeClicked ===");
        if (dragClickedCallback) dragClickedCallback(this, getWorldSpaceActionPoint());
    }
}

// A cancelled touch also leads to the ended or clicked callback, so the owner hears of the end
// either way.
void DragNode::touchCancelled(Touch* touch, Event* event) { touchEnded(touch, event); }

void DragNode::back(int zOrder, std::function<void()> done) {
    // A second call within the half second stops the first flight, and the first done is then not
    // run. The new z-order is set on arrival, so the node flies at its old one.
    stopAllActions();
    runAction(Sequence::create(MoveTo::create(0.5f, orgPosition_), CallFunc::create([this, zOrder, done]() {
                                   setLocalZOrder(zOrder);
                                   if (done) done();
                               })));
}

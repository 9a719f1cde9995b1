/*
 * Builds the tree that scenes are made of. A node keeps its own transform, tint, children and
 * components, and registers its timers, actions and listeners with the director's services under
 * its own address. Setters only mark the transform dirty and the matrix is rebuilt on the next
 * read, while displayed opacity and colour are pushed down the tree at once. Adding a child to a
 * running node makes it enter and removing it makes it leave, which also resumes or pauses what it
 * has registered. Drawing starts at visit, which sorts the children by z and arrival before
 * walking them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeComponent.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr const char* kTag = "Node";
// Angles are kept in degrees; std::tan and the matrix rotations are given radians.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr const char* kUpdateKey = "__node_update";

// One rising counter shared by all nodes. It breaks ties between siblings of equal z: the later
// number is drawn later.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Looked up on each call, so a node keeps no pointer that would dangle if the director replaced
// one of these objects.
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

} // namespace

Node::Node() = default;

// Components get onRemoved here but no onExit; they still have their owner during that call and
// lose it right after.
Node::~Node() {
    // Children outlive their parent only when something else holds them.
    for (auto& child : children_)
        child->parent_ = nullptr;
    for (auto& component : components_) {
        component->onRemoved();
        component->owner_ = nullptr;
    }
    // Scheduled callbacks capture a raw this, so they must be gone before the memory is.
    if (Scheduler* s = scheduler()) s->unscheduleAllForTarget(this);
    if (ActionManager* a = actionManager()) a->removeAllActionsFromTarget(this);
    if (EventDispatcher* d = dispatcher()) d->removeEventListenersForTarget(this);
}

RefPtr<Node> Node::create() { return createAndInit<Node>(); }

bool Node::init() { return true; }

// --- Transform ---

void Node::getPosition(float* x, float* y) const {
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    // The anchor in points depends on both size and anchor, so setContentSize recomputes it too. A
    // 200 by 100 node with anchor (0.5, 0.5) gets (100, 50).
    anchorInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    anchorInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
    // Stays set until the next visit reports it through processParentFlags.
    contentSizeDirty_ = true;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchor_) return;
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setRotation(float degrees) { setTransformValue(rotation_, degrees); }

void Node::setRotationX(float degrees) { setTransformValue(rotationX_, degrees); }

void Node::setRotationY(float degrees) { setTransformValue(rotationY_, degrees); }

void Node::setSkewX(float degrees) { setTransformValue(skewX_, degrees); }

void Node::setSkewY(float degrees) { setTransformValue(skewY_, degrees); }

// Shared by the rotation and skew setters. An equal value returns early and leaves the cached
// matrix valid.
void Node::setTransformValue(float& field, float value) {
    if (value == field) return;
    field = value;
    markTransformDirty();
}

// The two flags have different readers: transformDirty_ is cleared when the matrix is rebuilt,
// transformUpdated_ when a visit reports the change. With a single flag, reading the matrix
// between two frames would hide the move from drawing.
void Node::markTransformDirty() {
    transformDirty_ = true;
    transformUpdated_ = true;
}

const Mat4& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return nodeToParent_;
    // position · rotations · skew · scale · (−anchor): the anchor is the pivot and, unless the
    // anchor is ignored, the point placed at the position.
    Vec2 origin = position_;
    // Adding the anchor here cancels the final translate by −anchor for the corner, while the
    // anchor stays the pivot. For position (10, 20), size 100 by 50 and anchor (0.5, 0.5), the
    // corner lands at (-40, -5), or at (10, 20) when the anchor is ignored.
    if (ignoreAnchor_) origin += anchorInPoints_;
    Mat4 m = Mat4::createTranslation(origin.x, origin.y);
    if (rotationX_ != 0.f) m.rotateX(rotationX_ * kDegToRad);
    if (rotationY_ != 0.f) m.rotateY(rotationY_ * kDegToRad);
    // The sign is flipped, so rotation_ counts in the opposite direction to rotateZ's own angle.
    if (rotation_ != 0.f) m.rotateZ(-rotation_ * kDegToRad);
    // Only two cells are written, which relies on a default Mat4 being the identity. The tangent
    // is 1 at 45 degrees and grows without bound towards 90.
    if (skewX_ != 0.f || skewY_ != 0.f) {
        Mat4 skew;
        skew.m[4] = std::tan(skewX_ * kDegToRad);
        skew.m[1] = std::tan(skewY_ * kDegToRad);
        m *= skew;
    }
    if (scaleX_ != 1.f || scaleY_ != 1.f) m.scale(scaleX_, scaleY_);
    if (anchorInPoints_ != Vec2::ZERO) m.translate(-anchorInPoints_.x, -anchorInPoints_.y);
    nodeToParent_ = m;
    transformDirty_ = false;
    return nodeToParent_;
}

// Puts each ancestor's matrix on the left, up to the root. The product is not cached, so the cost
// grows with depth, but an ancestor's own matrix is rebuilt only if dirty.
Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// The AR variants measure from the anchor instead of the corner: in a 100 by 50 node anchored at
// its middle, node point (50, 25) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorInPoints_);
}

// A null touch gives (0, 0), which a caller cannot tell from a touch exactly on the corner.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// The result is in the parent's space and covers the content size only; children reaching outside
// it do not count.
Rect Node::getBoundingBox() const { return getNodeToParentAffineTransform().apply(Rect{Vec2::ZERO, contentSize_}); }

// --- Look ---

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(inheritedOpacity());
}

// 255 is the neutral factor, used for a root and below a parent that does not cascade.
uint8_t Node::inheritedOpacity() const {
    return (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
}

Color3B Node::inheritedColor() const {
    return (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
}

// Multiplies as fractions of 255 and cuts off the remainder: 128 under a parent's 128 gives 16384
// / 255, so 64. The product is an int, so 255 * 255 does not overflow. The push down the tree
// stops at a node that does not cascade.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
    for (auto& child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    if (enabled) {
        updateDisplayedOpacity(inheritedOpacity());
    } else {
        disableCascadeOpacity();
    }
}

void Node::disableCascadeOpacity() {
    displayedOpacity_ = opacity_;
    // With the neutral 255 the children show their own opacity again, and those that cascade pass
    // the new value on.
    for (auto& child : children_)
        child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(inheritedColor());
}

// Works per channel with the same rounding as opacity: 200 under a parent's 100 gives 20000 / 255,
// so 78.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = static_cast<uint8_t>(color_.r * parentColor.r / 255);
    displayedColor_.g = static_cast<uint8_t>(color_.g * parentColor.g / 255);
    displayedColor_.b = static_cast<uint8_t>(color_.b * parentColor.b / 255);
    if (cascadeColor_) cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
    for (auto& child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    if (enabled) {
        updateDisplayedColor(inheritedColor());
    } else {
        disableCascadeColor();
    }
}

void Node::disableCascadeColor() {
    displayedColor_ = color_;
    for (auto& child : children_)
        child->updateDisplayedColor(Color3B::WHITE);
}

// --- Tree ---

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // A fresh number moves the node behind its siblings of the same z in arrival order, even when
    // z itself is unchanged.
    orderOfArrival_ = nextArrival();
    // The list is only flagged here; it is sorted at the next getChildren or visit, so several
    // changes cost one sort.
    if (parent_) parent_->childrenUnsorted_ = true;
}

// Returns the live list in draw order. Adding or removing children while iterating over it
// invalidates the iterators; the lifecycle methods walk a snapshot for that reason.
const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const {
    if (!childrenUnsorted_) return;
    // Arrival numbers are unique, so no two children compare equal and it does not matter that
    // std::sort is not stable.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenUnsorted_ = false;
}

void Node::addChild(Node* child) {
    if (!child) {
        ELOGW(kTag, "addChild: no child given");
        return;
    }
    addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        ELOGW(kTag, "addChild: no child given");
        return;
    }
    // Passes the child's own name, so name and tag stay as they were. The parameter then refers to
    // name_ itself, and the later assignment is a self-assignment, which std::string allows.
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        ELOGW(kTag, "addChild: no child given");
        return;
    }
    // Checked before tag_ is written, so a child refused here keeps its old tag.
    if (child->parent_) {
        ELOGW(kTag, "addChild: the child already has a parent");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        ELOGW(kTag, "addChild: no child given");
        return;
    }
    if (child->parent_) {
        ELOGW(kTag, "addChild: the child already has a parent");
        return;
    }
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // Finding the child on the way to the root means it is this node or an ancestor. Linking it
    // would close a loop, and walks along parent_ would never end.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            ELOGW(kTag, "addChild: a node cannot be its own descendant");
            return;
        }
    }
    // Keeps the child alive to the end of the method, even if its enter hook removes it and drops
    // the last other reference.
    RefPtr<Node> hold(child);
    children_.push_back(hold);
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival();
    childrenUnsorted_ = true;
    // The child's own values are unchanged, but under a new parent its place in the world differs,
    // so the next visit has to report it.
    child->markTransformDirty();
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // A child joining a running node catches up at once. If the transition is still going, the
    // second hook is left to this node's onEnterTransitionDidFinish.
    if (running_) {
        child->onEnter();
        // The child may have been removed again by its own enter hook.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only; a node that is not among them is ignored without a log line.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // A copy, not a reference into the list: the hooks may reallocate children_, and the erase may
    // drop the list's last hold on the child.
    RefPtr<Node> child = children_[index];
    // The exit hooks run while the child is still linked, so they can reach the parent, and only
    // for a child that has entered.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers, actions and listeners stay registered, paused by onExit, and go
    // on when the child enters again.
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the child list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    // A hook may have given the child a new parent by now, and that link must stay.
    if (child->parent_ == this) child->parent_ = nullptr;
    if (cascadeOpacity_) child->updateDisplayedOpacity(255);
    if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Removal changes children_, so the loop walks a copy. A child already taken out by another's
    // hook is simply not found by removeChild.
    for (const RefPtr<Node>& child : childrenSnapshot())
        removeChild(child.get(), cleanup);
}

// Among children with the same tag, the one with the lowest z wins, then the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name matches nothing, so it cannot pick out some unnamed child.
    if (name.empty()) return nullptr;
    for (const auto& child : getChildren())
        if (child->name_ == name) return child.get();
    return nullptr;
}

// --- Stage lifecycle ---

void Node::onEnter() {
    // An enter hook may remove this node from its parent; the reference keeps it alive until the
    // method returns.
    RefPtr<Node> hold(this);
    transitionFinished_ = false;
    // Set before the children enter, so that insertChild enters a child added by one of the hooks.
    // The running_ test in the loop then keeps a child that was removed and added back from
    // entering twice.
    running_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && !child->running_) child->onEnter();
    for (const auto& component : std::vector<RefPtr<NodeComponent>>(components_))
        component->onEnter();
    // Comes last, so paused timers, actions and listeners start only after children and components
    // have entered. It also lifts a pause made by hand before entering.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    RefPtr<Node> hold(this);
    // From here on insertChild sends both enter hooks to a new child.
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefPtr<Node> hold(this);
    // The node is still running at this point, so a child added during the outgoing transition
    // gets onEnter but not the second hook.
    transitionFinished_ = false;
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    RefPtr<Node> hold(this);
    pause();
    // Cleared before any exit hook runs, so a child added by one of them is not entered into a
    // node that is leaving.
    running_ = false;
    for (const auto& component : std::vector<RefPtr<NodeComponent>>(components_))
        component->onExit();
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    // Drops what this node has registered, then does the same down the subtree. Children and
    // components stay attached, so the node can be used again, but its callbacks must be scheduled
    // anew.
    RefPtr<Node> hold(this);
    stopAllActions();
    unscheduleAllCallbacks();
    if (EventDispatcher* d = dispatcher()) d->removeEventListenersForTarget(this);
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->cleanup();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        ELOGW(kTag, "runAction: no action given");
        return nullptr;
    }
    // Off stage the action is added paused; the resume() in onEnter sets it going.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
    if (action) actionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- Timers ---

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(
        [this](float dt) {
            // If update() removes the node and drops its last reference, destruction waits until
            // the call is over.
            RefPtr<Node> hold(this);
            update(dt);
        },
        this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

// Does nothing until overridden, and is called only after scheduleUpdateWithPriority.
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // Calling an empty std::function would throw, so it is not scheduled at all.
    if (!callback) return;
    scheduler()->schedule(
        [this, callback = std::move(callback)](float dt) {
            // The node's destructor unschedules this very lambda. As hold is declared before keep,
            // it is destroyed after it, so a node released by its own callback goes only when the
            // call is done.
            RefPtr<Node> hold(this);
            auto keep = callback; // survives an unschedule from inside the call
            keep(dt);
        },
        this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave a single call, made after the delay.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// Acts on this node alone; a subtree is paused by onExit, which visits the children itself.
// running_ is unchanged, and that is what new timers and actions go by.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    dispatcher()->resumeEventListenersForTarget(this);
}

// --- Components ---

bool Node::addComponent(NodeComponent* component) {
    // A component has at most one owner, so it must be removed from its old node before it is
    // added to another.
    if (!component || component->owner_) {
        ELOGW(kTag, "addComponent: no component, or it already has an owner");
        return false;
    }
    components_.emplace_back(component);
    // Set before onAdded, so the hook already finds the component owned and in the list.
    component->owner_ = this;
    component->onAdded(this);
    if (running_) component->onEnter();
    return true;
}

bool Node::removeComponent(NodeComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return false;
    // Erasing ends the iterator and may drop the last reference, yet the hooks still have to run.
    RefPtr<NodeComponent> hold = *it;
    // Taken out before the hooks, so a hook that removes the component again gets false instead of
    // recursing. owner_ is cleared last and stays readable in both hooks.
    components_.erase(it);
    if (running_) hold->onExit();
    hold->onRemoved();
    hold->owner_ = nullptr;
    return true;
}

void Node::removeAllComponents() {
    // Reads the back anew each round, since a hook may remove other components itself. The latest
    // added goes first.
    while (!components_.empty())
        removeComponent(components_.back().get());
}

// --- Drawing ---

uint32_t Node::processParentFlags(uint32_t parentFlags) {
    // Starting from the parent's flags lets a moved node mark its whole visited subtree as dirty.
    // The node's own flags are cleared as they are merged, so a change is reported in one visit
    // only.
    uint32_t flags = parentFlags;
    if (transformUpdated_) flags |= kFlagTransformDirty;
    if (contentSizeDirty_) flags |= kFlagContentSizeDirty;
    transformUpdated_ = false;
    contentSizeDirty_ = false;
    return flags;
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Hidden nodes skip their whole subtree and return before the flags are cleared, so changes
    // made meanwhile are reported once they are visible again.
    if (!visible_) return;
    uint32_t flags = processParentFlags(parentFlags);
    visitContent(renderer, parentTransform * getNodeToParentTransform(), flags);
}

void Node::visitContent(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    sortAllChildren();
    // Both loops share the index: children below zero are drawn under the node, the rest over it.
    // With z values -1, 0 and 2 the order is -1, the node itself, 0, 2.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, transform, flags);
    draw(renderer, transform, flags);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, transform, flags);
}

// A plain node shows nothing of its own; its children are still drawn by visitContent.
void Node::draw(Renderer&, const Mat4&, uint32_t) {}

} // namespace engine

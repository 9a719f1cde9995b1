#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class NodeComponent;
class Renderer;
class Touch;

// An element of the scene graph: a transform (position, anchor, scale, rotation, skew) relative
// to its parent, children ordered by local z then arrival, and the stage lifecycle (enter, exit,
// cleanup) that starts and stops its timers, actions and touch listeners.
//
// Coordinates are design units, y up. Rotation is in degrees, clockwise positive. The anchor is
// normalised over the content size: it is the point placed at the position and the point the
// node turns and scales about.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // visit() flags, passed down to children.
    static constexpr uint32_t kFlagTransformDirty = 1u << 0;
    static constexpr uint32_t kFlagContentSizeDirty = 1u << 1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- Transform ---
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    // The anchor in content units.
    const Vec2& getAnchorPointInPoints() const { return anchorInPoints_; }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    // Placed by the lower-left corner instead of the anchor (layers); still turns and scales
    // about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Uniform scale; getScale returns the x scale. Negative scales mirror.
    float getScale() const { return scaleX_; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);

    // Degrees, clockwise positive.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    // Degrees about the x and y axes (drawn in perspective), right-handed about each axis.
    float getRotationX() const { return rotationX_; }
    float getRotationY() const { return rotationY_; }
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);
    // Degrees: x' = x + tan(skewX)·y, y' = y + tan(skewY)·x.
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);

    // Content space to the parent's space.
    virtual const Mat4& getNodeToParentTransform() const;
    AffineTransform getNodeToParentAffineTransform() const { return getNodeToParentTransform().toAffine(); }
    Mat4 getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    // Content space to the root of the tree (the scene: world, design units).
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor instead of the lower-left corner of the content.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle under the node-to-parent transform, axis-aligned, in parent space.
    Rect getBoundingBox() const;

    // --- Look ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }

    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // With cascading on, children's displayed opacity is multiplied by this node's displayed one.
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Identity ---
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserObject(RefPtr<Ref> object) { userObject_ = std::move(object); }

    // --- Tree ---
    int getLocalZOrder() const { return localZOrder_; }
    // Also moves the node behind its siblings of the same z (it arrives again).
    virtual void setLocalZOrder(int z);
    // Drawing order among siblings of equal z: later arrivals draw on top.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    Node* getParent() const { return parent_; }
    // Sorted by local z, then arrival (the drawing order).
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // A child that already has a parent, or null, is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Cleanup stops the child's actions, timers and listeners (its whole subtree); without it
    // they survive, so the child can move to another parent.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Direct children only; the first in drawing order.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void sortAllChildren() const;

    // --- Stage lifecycle (recursive) ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    // --- Actions (through the director's action manager) ---
    // Runs only while the node is on the stage: queued until it enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Timers (through the director's scheduler), paused while off stage ---
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // `repeat` + 1 calls in all (Scheduler::kRepeatForever for ever), every `interval` s after `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key) {
        schedule(std::move(callback), 0.f, key);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Timers, actions and listeners of this node alone (not its children).
    virtual void pause();
    virtual void resume();

    // --- Components ---
    // Refused (false) when null or already on a node.
    bool addComponent(NodeComponent* component);
    bool removeComponent(NodeComponent* component);
    void removeAllComponents();
    const std::vector<RefPtr<NodeComponent>>& getComponents() const { return components_; }
    template <typename T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // --- Drawing ---
    // Sorts the children, visits those with z < 0, draws itself, visits the rest; skips
    // invisible nodes and their subtrees. `parentTransform` maps the parent to the screen's
    // design space.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Draws this node alone (nothing for a plain node). `transform` maps content to design space.
    virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags);
    // The flags a visit passes down: the parent's plus this node's own changes since its last visit.
    uint32_t processParentFlags(uint32_t parentFlags);

protected:
    // What visit() does once this node's transform and flags are known: sorts the children,
    // visits those with z < 0, draws itself, visits the rest.
    void visitContent(Renderer& renderer, const Mat4& transform, uint32_t flags);
    // The transform changed: cached matrices are stale.
    void markTransformDirty();
    // Sets one of the transform's numbers, marking the transform dirty when it changes.
    void setTransformValue(float& field, float value);
    // True while between onEnterTransitionDidFinish and onExitTransitionDidStart.
    bool isTransitionFinished() const { return transitionFinished_; }

private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void cascadeOpacityToChildren();
    void cascadeColorToChildren();
    // What the parent passes down: its displayed value when it cascades, otherwise full.
    uint8_t inheritedOpacity() const;
    Color3B inheritedColor() const;
    void disableCascadeOpacity();
    void disableCascadeColor();
    std::vector<RefPtr<Node>> childrenSnapshot() const { return children_; }

    Vec2 position_;
    Vec2 anchorPoint_;
    Vec2 anchorInPoints_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f, rotationX_ = 0.f, rotationY_ = 0.f;
    float skewX_ = 0.f, skewY_ = 0.f;
    mutable Mat4 nodeToParent_;
    mutable bool transformDirty_ = true;
    bool transformUpdated_ = true;
    bool contentSizeDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenUnsorted_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;

    std::vector<RefPtr<NodeComponent>> components_;
};

} // namespace engine

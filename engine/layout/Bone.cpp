/*
 * Holds a bone's local pose and its displays, of which at most one is attached as a child at a
 * time. Poses come in through setPose, and applyWorldTransform then combines them with the parent
 * bone's result. That is done by hand because bones are children of the armature, not of their
 * parent bone. Display changes end in showDisplay, which keeps shown_ and the attached child in
 * step.
 */
#include "engine/layout/Bone.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/layout/Armature.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr const char* kTag = "armature";
}

RefPtr<Bone> Bone::create(const std::string& name) {
    BoneData data;
    data.name = name;
    return create(data);
}

RefPtr<Bone> Bone::create(const BoneData& data) {
    RefPtr<Bone> bone(new Bone());
    if (!bone->initWithData(data)) return nullptr;
    return bone;
}

bool Bone::initWithData(const BoneData& data) {
    if (!Node::init()) return false;
    setName(data.name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    parentName_ = data.parent;
    rest_ = data.rest;
    for (size_t i = 0; i < data.displays.size(); ++i)
        addDisplay(data.displays[i], static_cast<int>(i));
    pose_ = rest_;
    Node::setLocalZOrder(pose_.zOrder);
    // Also swaps or takes off a display that addDisplay attached while the slots were being
    // filled.
    showDisplay(pose_.displayIndex);
    return true;
}

void Bone::setPose(const BonePose& pose) {
    int previousDisplay = pose_.displayIndex;
    int previousZ = pose_.zOrder;
    pose_ = pose;
    // A forced display holds against the animation until changeDisplayWithIndex is called without
    // force.
    if (displayForced_) pose_.displayIndex = previousDisplay;
    if (pose_.zOrder != previousZ) Node::setLocalZOrder(pose_.zOrder);
    if (pose_.displayIndex != previousDisplay) showDisplay(pose_.displayIndex);
    setOpacity(pose_.opacity);
}

void Bone::setLocalZOrder(int z) {
    // Recorded so that setPose compares with the real value: after a 5 set here, a pose with z 0
    // puts it back to 0.
    pose_.zOrder = z;
    Node::setLocalZOrder(z);
}

Vec2 Bone::getWorldPoint() const {
    return armature_ ? armature_->convertToWorldSpace(worldInfo_.position) : worldInfo_.position;
}

void Bone::addDisplay(Node* display, int index) {
    if (!display) {
        ELOGW(kTag, "bone %s: null display ignored", getName().c_str());
        return;
    }
    // An index outside the list, negative ones included, appends: 7 with two displays becomes slot
    // 2. Both lists grow together, as they share their indexes.
    if (index < 0 || index >= static_cast<int>(displays_.size())) {
        index = static_cast<int>(displays_.size());
        displays_.emplace_back();
        displayNames_.emplace_back();
    }
    bool replacingShown = displays_[index] && displays_[index].get() == shown_;
    // Detached before the slot is overwritten, since the slot's reference may be what keeps the
    // node alive.
    if (replacingShown) {
        removeChild(shown_, true);
        shown_ = nullptr;
    }
    displays_[index] = display;
    displayNames_[index].clear();
    if (replacingShown || (index == pose_.displayIndex && !shown_)) showDisplay(index);
}

void Bone::addDisplay(const std::string& frameName, int index) {
    RefPtr<Node> display = Sprite::createWithSpriteFrameName(frameName);
    if (!display) {
        ELOGW(kTag, "bone %s: no sprite frame %s", getName().c_str(), frameName.c_str());
        // An empty node fills the slot, so later displays keep their indexes.
        display = Node::create();
    }
    addDisplay(display.get(), index);
    // Works out the slot addDisplay used, from the size after any append. The name is stored
    // afterwards because addDisplay clears it.
    int stored =
        index < 0 || index >= static_cast<int>(displays_.size()) ? static_cast<int>(displays_.size()) - 1 : index;
    displayNames_[stored] = frameName;
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    displayForced_ = force;
    if (index >= static_cast<int>(displays_.size())) {
        ELOGW(kTag, "bone %s has no display %d", getName().c_str(), index);
        return;
    }
    pose_.displayIndex = index < 0 ? -1 : index;
    showDisplay(pose_.displayIndex);
}

bool Bone::changeDisplayWithName(const std::string& frameName, bool force) {
    for (size_t i = 0; i < displayNames_.size(); ++i) {
        if (displayNames_[i] == frameName) {
            changeDisplayWithIndex(static_cast<int>(i), force);
            return true;
        }
    }
    ELOGW(kTag, "bone %s has no display %s", getName().c_str(), frameName.c_str());
    return false;
}

Node* Bone::getDisplayNode() const { return shown_; }

std::string Bone::getDisplayName(int index) const {
    if (index < 0 || index >= static_cast<int>(displayNames_.size())) return {};
    return displayNames_[index];
}

void Bone::showDisplay(int index) {
    Node* wanted = index >= 0 && index < static_cast<int>(displays_.size()) ? displays_[index].get() : nullptr;
    if (wanted == shown_) return;
    // The node stays referenced by displays_, so it can be shown again later.
    if (shown_) removeChild(shown_, true);
    shown_ = nullptr;
    if (!wanted) return;
    if (wanted->getParent()) {
        ELOGW(kTag, "bone %s: display already has a parent", getName().c_str());
        return;
    }
    addChild(wanted);
    shown_ = wanted;
}

// The parent bone must have been placed first. Example: a parent at (100, 0) with rotation 90 and
// scale 2 takes a bone at (10, 0) to (20, 0) by scale, to (0, -20) by rotation, and so to (100,
// -20).
void Bone::applyWorldTransform() {
    BoneTransform parent = parentBone_ ? parentBone_->worldInfo_ : BoneTransform{};
    Vec2 local(pose_.position.x * parent.scaleX, pose_.position.y * parent.scaleY);
    // Clockwise degrees; Vec2::rotated turns counter-clockwise.
    float radians = -parent.rotation * std::numbers::pi_v<float> / 180.f;
    worldInfo_.position = parent.position + local.rotated(radians);
    worldInfo_.rotation = parent.rotation + pose_.rotation;
    worldInfo_.scaleX = parent.scaleX * pose_.scaleX;
    worldInfo_.scaleY = parent.scaleY * pose_.scaleY;
    setPosition(worldInfo_.position);
    setRotation(worldInfo_.rotation);
    setScale(worldInfo_.scaleX, worldInfo_.scaleY);
}

} // namespace engine

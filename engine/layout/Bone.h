#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/layout/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature;

// Where a bone is, in its armature's space.
struct BoneTransform {
    Vec2 position;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
};

// One bone of an armature. Bones form their own hierarchy (a parent bone by name), but every
// bone node is a direct child of the armature, placed at its armature-space transform and
// ordered by its z, so any bone can be drawn above or below any other. The bone shows one of
// its displays (atlas frames or nodes) as its child; other children added to it follow it.
class Bone : public Node {
public:
    // A bone with no displays and a rest pose at the parent bone's origin.
    static RefPtr<Bone> create(const std::string& name);
    static RefPtr<Bone> create(const BoneData& data);

    Bone* getParentBone() const { return parentBone_; }
    Armature* getArmature() const { return armature_; }

    // The pose the movements set, relative to the parent bone.
    const BonePose& getPose() const { return pose_; }
    void setPose(const BonePose& pose);
    const BonePose& getRestPose() const { return rest_; }
    const BoneTransform& getWorldInfo() const { return worldInfo_; }
    // The bone's origin in world space (through the armature's node transform).
    Vec2 getWorldPoint() const;

    // Index beyond the end appends; the node replaces whatever display had that index.
    void addDisplay(Node* display, int index);
    // A display showing the named sprite frame (an empty node when the frame is unknown).
    void addDisplay(const std::string& frameName, int index);
    // -1 shows nothing. With `force`, movements no longer change the display.
    void changeDisplayWithIndex(int index, bool force);
    // Shows the display with that frame name; false when the bone has none.
    bool changeDisplayWithName(const std::string& frameName, bool force);
    int getDisplayIndex() const { return pose_.displayIndex; }
    size_t getDisplayCount() const { return displays_.size(); }
    // The display shown now, or null.
    Node* getDisplayNode() const;
    // The frame name of a display; empty for node displays and unknown indices.
    std::string getDisplayName(int index) const;

    // While set, movements leave this bone's pose alone.
    void setIgnoreMovementBoneData(bool ignore) { ignoreMovementBoneData_ = ignore; }
    bool isIgnoreMovementBoneData() const { return ignoreMovementBoneData_; }
    bool isDisplayForced() const { return displayForced_; }

    // The bone's z among all bones of its armature.
    void setLocalZOrder(int z) override;

private:
    friend class Armature;
    Bone() = default;
    bool initWithData(const BoneData& data);
    void showDisplay(int index);
    // Places the node from the parent bone's world transform and the pose.
    void applyWorldTransform();

    Armature* armature_ = nullptr;
    Bone* parentBone_ = nullptr;
    std::string parentName_;
    BonePose rest_;
    BonePose pose_;
    BoneTransform worldInfo_;
    std::vector<RefPtr<Node>> displays_;
    std::vector<std::string> displayNames_;
    Node* shown_ = nullptr;
    bool ignoreMovementBoneData_ = false;
    bool displayForced_ = false;
};

} // namespace engine

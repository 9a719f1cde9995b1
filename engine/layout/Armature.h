#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/layout/ArmatureAnimation.h"
#include "engine/layout/ArmatureData.h"
#include "engine/layout/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

// A skeletal figure made from an armature registered with the ArmatureDataManager. Its bones
// are its children (see Bone); its animation plays the movements.
class Armature : public Node {
public:
    // Null, with a log line, when no registered description holds that armature.
    static RefPtr<Armature> create(const std::string& name);

    const std::string& getArmatureName() const { return data_->name; }
    const ArmatureData& getArmatureData() const { return *data_; }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }

    // By the name the bone was added with, in constant time (an armature may have thousands).
    Bone* getBone(const std::string& name) const;
    // In the order they were added; a parent always before its children.
    const std::vector<RefPtr<Bone>>& getBones() const { return bones_; }
    // Adds the bone under the named parent bone (none when the name is empty). Refused with a
    // log line when a bone of that name exists or the parent is unknown.
    bool addBone(Bone* bone, const std::string& parentName);

    void onEnter() override;
    void update(float dt) override;
    // Places every bone from its pose (done by each update; call it after changing poses).
    void updateBoneTransforms();

private:
    Armature() = default;
    bool initWithData(std::shared_ptr<const ArmatureData> data);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<RefPtr<Bone>> bones_;
    std::unordered_map<std::string, Bone*> bonesByName_;
    RefPtr<ArmatureAnimation> animation_;
};

} // namespace engine

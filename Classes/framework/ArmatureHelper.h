#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/layout/Bone.h"

namespace engine {
class Armature;
class Sprite;
} // namespace engine

// Bones of an editor-exported armature. A missing armature or bone gives null, an empty name,
// the origin or a rest record, with a log line.
class ArmatureHelper {
public:
    ArmatureHelper() = delete;

    // Made and added under the parent bone when the armature has no bone of that name.
    static engine::Bone* getBone(engine::Armature* armature, const std::string& boneName,
                                 const std::string& parentName);
    static engine::BoneTransform getBoneWorldInfo(const engine::Armature* armature, const std::string& boneName);
    // In the armature's own coordinates.
    static engine::Vec2 getBonePoint(const engine::Armature* armature, const std::string& boneName);
    static engine::Vec2 getBoneWorlPoint(const engine::Armature* armature, const std::string& boneName);
    // The picture the bone shows first.
    static std::string getBoneName(const engine::Armature* armature, const std::string& boneName);
    static engine::RefPtr<engine::Sprite> getBoneSprite(const engine::Armature* armature, const std::string& boneName);
};

#pragma once

#include <string>

#include "engine/layout/ArmatureData.h"

namespace testing_support {

// An armature "tree" of `boneCount` bones "b0", "b1", ..., bone i held by bone (i - 1) / 2,
// with one movement "wave" of 10 frames turning every `trackEvery`-th bone by its index.
inline engine::ArmatureFileData treeArmature(int boneCount, int trackEvery) {
    engine::ArmatureData armature;
    armature.name = "tree";
    armature.bones.reserve(static_cast<size_t>(boneCount));
    engine::MovementData wave;
    wave.name = "wave";
    wave.durationFrames = 10;
    wave.loop = false;
    for (int i = 0; i < boneCount; ++i) {
        engine::BoneData bone;
        bone.name = "b" + std::to_string(i);
        if (i > 0) bone.parent = "b" + std::to_string((i - 1) / 2);
        bone.rest.position = {1.f, 0.f};
        bone.rest.zOrder = i % 5;
        if (i % trackEvery == 0) {
            engine::BoneKeyframe start{0, bone.rest, true};
            engine::BoneKeyframe end{10, bone.rest, true};
            end.pose.rotation = static_cast<float>(i % 360);
            wave.tracks.push_back({bone.name, {start, end}});
        }
        armature.bones.push_back(std::move(bone));
    }
    armature.movements.push_back(std::move(wave));
    engine::ArmatureFileData file;
    file.armatures.push_back(std::move(armature));
    return file;
}

} // namespace testing_support

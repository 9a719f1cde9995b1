#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

// Plain data of an ".ExportJson" armature file as FORMATS.md describes it.

// A bone's local state relative to its parent bone.
struct BonePose {
    Vec2 position;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    uint8_t opacity = 255;
    // -1 shows no display.
    int displayIndex = 0;
    int zOrder = 0;

    bool operator==(const BonePose&) const = default;
};

struct BoneData {
    std::string name;
    // Empty for a bone of the armature itself.
    std::string parent;
    BonePose rest;
    // Frame names of the displays, in display-index order.
    std::vector<std::string> displays;

    bool operator==(const BoneData&) const = default;
};

struct BoneKeyframe {
    int frame = 0;
    BonePose pose;
    bool tween = true;

    bool operator==(const BoneKeyframe&) const = default;
};

struct MovementBoneTrack {
    std::string bone;
    std::vector<BoneKeyframe> keyframes;

    bool operator==(const MovementBoneTrack&) const = default;
};

struct MovementData {
    std::string name;
    int durationFrames = 1;
    bool loop = true;
    int blendFrames = 0;
    std::vector<MovementBoneTrack> tracks;

    // A linear search, for tools and tests; the animation resolves each bone's track once.
    const MovementBoneTrack* findTrack(const std::string& bone) const {
        for (const auto& t : tracks)
            if (t.bone == bone) return &t;
        return nullptr;
    }
    bool operator==(const MovementData&) const = default;
};

struct ArmatureData {
    std::string name;
    // Movement frames per second (the file's).
    float frameRate = 60.f;
    // Parents come before their children.
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    // A linear search, for tools and tests; the reader and Armature keep indexes by name.
    const BoneData* findBone(const std::string& bone) const {
        for (const auto& b : bones)
            if (b.name == bone) return &b;
        return nullptr;
    }
    // -1 when there is none.
    int movementIndex(const std::string& movement) const {
        for (size_t i = 0; i < movements.size(); ++i)
            if (movements[i].name == movement) return static_cast<int>(i);
        return -1;
    }
    bool operator==(const ArmatureData&) const = default;
};

struct ArmatureAtlasData {
    std::string picture;
    std::string frames;

    bool operator==(const ArmatureAtlasData&) const = default;
};

struct ArmatureFileData {
    float frameRate = 60.f;
    std::vector<ArmatureAtlasData> atlases;
    std::vector<ArmatureData> armatures;

    bool operator==(const ArmatureFileData&) const = default;
};

} // namespace engine

/*
 * Reads armature JSON into plain data and checks it on the way, so that the animation can rely on
 * it. parseDocument goes down through armatures to bones and movements, and each level passes on
 * the JSON path for its error messages. A broken rule throws JsonFormatError, which ends the whole
 * parse, so no half-read file comes out. An armature's bones are read before its movements,
 * because tracks refer to bones by name and keyframes start from the bone's rest pose.
 */
#include "engine/layout/ArmatureReader.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/layout/JsonFields.h"

namespace engine {

using namespace json_fields;

namespace {

constexpr const char* kTag = "armature";

// Reads the pose keys present in json over `base`.
BonePose parsePose(const Json& json, const JsonPath& path, const BonePose& base) {
    // Each missing key falls back on its own. If a bone rests at rotation 30, a keyframe that
    // gives only a position still has rotation 30.
    BonePose pose = base;
    pose.position = optionalPoint(json, "position", path).value_or(base.position);
    pose.rotation = optionalNumber(json, "rotation", path, base.rotation);
    Vec2 scale = optionalScale(json, "scale", path).value_or(Vec2(base.scaleX, base.scaleY));
    pose.scaleX = scale.x;
    pose.scaleY = scale.y;
    pose.opacity = static_cast<uint8_t>(optionalOpacity(json, "opacity", path).value_or(base.opacity));
    pose.displayIndex = optionalInt(json, "display", path, base.displayIndex);
    pose.zOrder = optionalInt(json, "z", path, base.zOrder);
    return pose;
}

// -1 hides the display and is valid for any bone. With three displays the range is -1..2. A bone
// without displays may also have 0, the default index, so its file need not mention a display. The
// size is cast to int because comparing -1 with an unsigned size would make it a huge number.
void checkDisplayIndex(const BonePose& pose, const BoneData& bone, const JsonPath& path) {
    bool inRange =
        pose.displayIndex >= -1 &&
        (bone.displays.empty() ? pose.displayIndex <= 0 : pose.displayIndex < static_cast<int>(bone.displays.size()));
    if (!inRange) throw JsonFormatError(child(path, "display"), "no display " + std::to_string(pose.displayIndex));
}

// The bones read so far by name: an armature may have tens of thousands.
using BoneIndex = std::unordered_map<std::string, size_t>;

BoneData parseBone(const Json& json, const JsonPath& path, const BoneIndex& earlier) {
    requireObject(json, path);
    BoneData bone;
    bone.name = requireString(json, "name", path);
    if (bone.name.empty()) throw JsonFormatError(child(path, "name"), "cannot be empty");
    if (earlier.count(bone.name)) throw JsonFormatError(child(path, "name"), "duplicate bone \"" + bone.name + "\"");
    bone.parent = optionalString(json, "parent", path, "");
    // The parent must already be in the index. This puts parents before children and also rules
    // out cycles and a bone that is its own parent.
    if (!bone.parent.empty() && !earlier.count(bone.parent))
        throw JsonFormatError(child(path, "parent"), "no earlier bone \"" + bone.parent + "\"");
    BonePose rest;
    rest.zOrder = 0;
    bone.rest = parsePose(json, path, rest);
    forEachItem(json, "displays", path, [&](const Json& display, const JsonPath& p) {
        bone.displays.push_back(requireString(requireObject(display, p), "frame", p));
    });
    // Has to follow the displays loop, since the valid range depends on how many were read.
    checkDisplayIndex(bone.rest, bone, path);
    return bone;
}

// `bones` maps each name to its position in armature.bones, which must be complete by now.
// `movementNames` is shared by all movements of one armature and grows with each call.
MovementData parseMovement(const Json& json, const JsonPath& path, const ArmatureData& armature, const BoneIndex& bones,
                           std::unordered_set<std::string>& movementNames) {
    requireObject(json, path);
    MovementData movement;
    movement.name = requireString(json, "name", path);
    // insert reports false for a name already there, so one call both tests and records it.
    // Movements are looked up by name, and a second one of that name could not be reached that
    // way.
    if (!movementNames.insert(movement.name).second)
        throw JsonFormatError(child(path, "name"), "duplicate movement \"" + movement.name + "\"");
    movement.durationFrames = requireInt(json, "duration", path);
    // The animation subtracts the duration until the frame falls below it, and a duration of 0
    // would keep that loop from ending.
    if (movement.durationFrames <= 0) throw JsonFormatError(child(path, "duration"), "must be positive");
    movement.loop = optionalBool(json, "loop", path, true);
    movement.blendFrames = optionalInt(json, "blend", path, 0);
    if (movement.blendFrames < 0) throw JsonFormatError(child(path, "blend"), "cannot be negative");
    std::unordered_set<std::string> tracked;
    forEachItem(json, "tracks", path, [&](const Json& t, const JsonPath& p) {
        requireObject(t, p);
        MovementBoneTrack track;
        track.bone = requireString(t, "bone", p);
        auto found = bones.find(track.bone);
        if (found == bones.end()) throw JsonFormatError(child(p, "bone"), "no bone \"" + track.bone + "\"");
        // The pointer stays valid because no bones are added while movements are read.
        const BoneData* bone = &armature.bones[found->second];
        if (!tracked.insert(track.bone).second)
            throw JsonFormatError(child(p, "bone"), "second track for \"" + track.bone + "\"");
        forEachRequiredItem(t, "keyframes", p, "needs a keyframe", [&](const Json& kf, const JsonPath& kp) {
            requireObject(kf, kp);
            BoneKeyframe keyframe;
            keyframe.frame = requireInt(kf, "frame", kp);
            // Both ends are allowed: with duration 60 a keyframe may sit at 0 and at 60, the frame
            // a movement played once ends on.
            if (keyframe.frame < 0 || keyframe.frame > movement.durationFrames)
                throw JsonFormatError(child(kp, "frame"), "outside 0..duration");
            // Equal frames are refused too, as the animation divides by the distance between
            // neighbouring keyframes.
            if (!track.keyframes.empty() && keyframe.frame <= track.keyframes.back().frame)
                throw JsonFormatError(child(kp, "frame"), "frames must increase");
            keyframe.pose = parsePose(kf, kp, bone->rest);
            checkDisplayIndex(keyframe.pose, *bone, kp);
            keyframe.tween = optionalBool(kf, "tween", kp, true);
            track.keyframes.push_back(keyframe);
        });
        movement.tracks.push_back(std::move(track));
    });
    return movement;
}

ArmatureData parseArmature(const Json& json, const JsonPath& path, float frameRate) {
    requireObject(json, path);
    ArmatureData armature;
    armature.name = requireString(json, "name", path);
    if (armature.name.empty()) throw JsonFormatError(child(path, "name"), "cannot be empty");
    // The file has one rate for all its armatures; each keeps a copy, since the animation sees
    // only its own armature's data.
    armature.frameRate = frameRate;
    BoneIndex bones;
    forEachItem(json, "bones", path, [&](const Json& bone, const JsonPath& p) {
        armature.bones.push_back(parseBone(bone, p, bones));
        // Added only after parseBone returns, so a bone is not among its own earlier bones. The
        // first bone gets index 0.
        bones.emplace(armature.bones.back().name, armature.bones.size() - 1);
    });
    std::unordered_set<std::string> movementNames;
    forEachItem(json, "movements", path, [&](const Json& movement, const JsonPath& p) {
        armature.movements.push_back(parseMovement(movement, p, armature, bones, movementNames));
    });
    return armature;
}

ArmatureFileData parseDocument(std::string_view text) {
    Json document = parseJson(text);
    requireHeader(document, "tovanu-armature", 1);
    ArmatureFileData file;
    const JsonPath top;
    file.frameRate = optionalNumber(document, "frameRate", top, 60.f);
    // Time is multiplied by this rate, so 0 would freeze each movement and a negative rate would
    // run it backwards.
    if (file.frameRate <= 0.f) throw JsonFormatError(top.child("frameRate"), "must be positive");
    forEachItem(document, "atlases", top, [&](const Json& a, const JsonPath& p) {
        requireObject(a, p);
        file.atlases.push_back({requireString(a, "picture", p), requireString(a, "frames", p)});
    });
    std::set<std::string> names;
    forEachRequiredItem(document, "armatures", top, "needs an armature", [&](const Json& a, const JsonPath& p) {
        ArmatureData armature = parseArmature(a, p, file.frameRate);
        // Names must differ within one file, because the armature store finds armatures by name
        // alone.
        if (!names.insert(armature.name).second)
            throw JsonFormatError(child(p, "name"), "duplicate armature \"" + armature.name + "\"");
        file.armatures.push_back(std::move(armature));
    });
    return file;
}

} // namespace

std::optional<ArmatureFileData> ArmatureReader::parseWithError(std::string_view text, std::string* error) {
    return parseOrExplain(parseDocument, text, error);
}

std::optional<ArmatureFileData> ArmatureReader::parse(std::string_view text, std::string_view source) {
    std::string error;
    auto file = parseWithError(text, &error);
    // A string_view need not end in a null character, so its length is passed to the format along
    // with the pointer.
    if (!file) ELOGE(kTag, "bad armature %.*s: %s", static_cast<int>(source.size()), source.data(), error.c_str());
    return file;
}

} // namespace engine

/*
 * Builds a JSON tree from armature data and writes it as text, mirroring the keys and defaults of
 * the reader. Inner arrays are filled first and then moved into the object that holds them, from
 * keyframes up to the document. A change to a key or default here needs the same change in
 * ArmatureReader.
 */
#include "engine/layout/ArmatureWriter.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/layout/JsonFields.h"

namespace engine {

using json_fields::Json;

namespace {

// Writes each value even when it equals the default. The reader fills a keyframe's missing keys
// from the bone's rest pose, so leaving out rotation 0 for a bone resting at 30 would read back as
// 30.
void putPose(Json& json, const BonePose& pose) {
    json["position"] = json_fields::point(pose.position);
    json["rotation"] = pose.rotation;
    json["scale"] = json_fields::scale(pose.scaleX, pose.scaleY);
    json["opacity"] = pose.opacity;
    json["display"] = pose.displayIndex;
    json["z"] = pose.zOrder;
}

Json armatureJson(const ArmatureData& armature) {
    Json bones = Json::array();
    for (const auto& b : armature.bones) {
        Json bone = {{"name", b.name}};
        if (!b.parent.empty()) bone["parent"] = b.parent;
        putPose(bone, b.rest);
        Json displays = Json::array();
        for (const auto& d : b.displays)
            displays.push_back({{"frame", d}});
        bone["displays"] = std::move(displays);
        bones.push_back(std::move(bone));
    }
    Json movements = Json::array();
    for (const auto& m : armature.movements) {
        Json tracks = Json::array();
        for (const auto& t : m.tracks) {
            Json keyframes = Json::array();
            for (const auto& k : t.keyframes) {
                Json kf = {{"frame", k.frame}};
                putPose(kf, k.pose);
                // Left out when true, which is what the reader assumes for a missing key.
                if (!k.tween) kf["tween"] = false;
                keyframes.push_back(std::move(kf));
            }
            tracks.push_back({{"bone", t.bone}, {"keyframes", std::move(keyframes)}});
        }
        movements.push_back({{"name", m.name},
                             {"duration", m.durationFrames},
                             {"loop", m.loop},
                             {"blend", m.blendFrames},
                             {"tracks", std::move(tracks)}});
    }
    return {{"name", armature.name}, {"bones", std::move(bones)}, {"movements", std::move(movements)}};
}

} // namespace

std::string ArmatureWriter::toJson(const ArmatureFileData& file) {
    Json atlases = Json::array();
    for (const auto& a : file.atlases)
        atlases.push_back({{"picture", a.picture}, {"frames", a.frames}});
    Json armatures = Json::array();
    for (const auto& a : file.armatures)
        armatures.push_back(armatureJson(a));
    // The frame rate is written once, from the file. An armature's own frameRate is not written,
    // so it should equal the file's to survive a round trip.
    Json document = {{"format", "tovanu-armature"},
                     {"version", 1},
                     {"frameRate", file.frameRate},
                     {"atlases", std::move(atlases)},
                     {"armatures", std::move(armatures)}};
    return document.dump(2);
}

bool ArmatureWriter::writeFile(const ArmatureFileData& file, const std::string& path) {
    // Binary mode keeps line ends as written on each platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson(file) << '\n';
    // A failed open skips the write above and ends up here as well.
    if (!out) {
        ELOGE("armature", "cannot write armature %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine

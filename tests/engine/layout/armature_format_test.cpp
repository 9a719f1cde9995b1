/*
 * Parses armature descriptions from text and checks the data that comes out, the errors for
 * malformed input, and that written data reads back equal. No files are involved: the name passed
 * to the reader serves to label its messages. One good description feeds both the reading test and
 * the round trip, while the malformed ones are assembled from small builders so that each holds a
 * single mistake.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/layout/ArmatureReader.h"
#include "engine/layout/ArmatureWriter.h"

using namespace engine;

namespace {

// Many keys are left out on purpose so the defaults can be seen. "idle" has no loop, blend or
// tracks, "empty" has no displays or position, and each keyframe names just some of its pose. The
// arm has rest values unlike the usual defaults, so a keyframe that wrongly fell back to zero
// would show.
const char* kArmature = R"({
  "format": "tovanu-armature", "version": 1, "frameRate": 30,
  "atlases": [ { "picture": "loading0.png", "frames": "loading0.plist" } ],
  "armatures": [ {
    "name": "loading",
    "bones": [
      { "name": "body", "z": 2, "position": [10, 20], "displays": [ { "frame": "body.png" }, { "frame": "body2.png" } ] },
      { "name": "arm", "parent": "body", "z": 5, "position": [40, 10], "rotation": 15, "scale": 2, "opacity": 200,
        "displays": [ { "frame": "arm.png" } ] },
      { "name": "empty", "display": -1 }
    ],
    "movements": [
      { "name": "play", "duration": 60, "loop": false, "blend": 6, "tracks": [
        { "bone": "arm", "keyframes": [ { "frame": 0 }, { "frame": 30, "rotation": 90, "tween": false },
                                        { "frame": 60, "position": [0, 0], "display": -1 } ] } ] },
      { "name": "idle", "duration": 10 }
    ]
  } ]
})";

} // namespace

TEST(ArmatureFormat, ReadsBonesAndMovementsWithRestDefaults) {
    auto file = ArmatureReader::parse(kArmature, "loading.ExportJson");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frameRate, 30.f);
    ASSERT_EQ(file->atlases.size(), 1u);
    EXPECT_EQ(file->atlases[0].frames, "loading0.plist");
    ASSERT_EQ(file->armatures.size(), 1u);
    const ArmatureData& armature = file->armatures[0];
    EXPECT_EQ(armature.name, "loading");
    // The rate is written once for the file and repeated in the armature, which can then be played
    // without the file's data.
    EXPECT_EQ(armature.frameRate, 30.f);

    ASSERT_EQ(armature.bones.size(), 3u);
    const BoneData* arm = armature.findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->parent, "body");
    EXPECT_EQ(arm->rest.zOrder, 5);
    EXPECT_EQ(arm->rest.position, Vec2(40, 10));
    // A single "scale" number sets both axes.
    EXPECT_EQ(arm->rest.scaleX, 2.f);
    EXPECT_EQ(arm->rest.scaleY, 2.f);
    EXPECT_EQ(arm->rest.opacity, 200);
    // The arm names no "display", so it shows its first one; "empty" asks for -1, which means
    // showing nothing.
    EXPECT_EQ(arm->rest.displayIndex, 0);
    EXPECT_EQ(arm->displays, std::vector<std::string>{"arm.png"});
    EXPECT_EQ(armature.findBone("body")->displays.size(), 2u);
    EXPECT_EQ(armature.findBone("empty")->rest.displayIndex, -1);
    // An unknown bone gives null, not an error.
    EXPECT_FALSE(armature.findBone("leg"));

    // The index is the place in the list, so "idle" as the second movement is 1, and an unknown
    // name gives -1.
    EXPECT_EQ(armature.movementIndex("idle"), 1);
    EXPECT_EQ(armature.movementIndex("walk"), -1);
    const MovementData& play = armature.movements[0];
    EXPECT_EQ(play.durationFrames, 60);
    EXPECT_FALSE(play.loop);
    EXPECT_EQ(play.blendFrames, 6);
    // Looping is the default: "idle" does not mention it, while "play" has to switch it off.
    EXPECT_TRUE(armature.movements[1].loop);
    const MovementBoneTrack* track = play.findTrack("arm");
    ASSERT_TRUE(track);
    ASSERT_EQ(track->keyframes.size(), 3u);
    // Keys left out take the bone's rest values.
    EXPECT_EQ(track->keyframes[0].pose, arm->rest);
    // Keyframe 30 sets its rotation but no position, so it takes the arm's rest position (40, 10),
    // not that of the keyframe before it.
    EXPECT_EQ(track->keyframes[1].pose.rotation, 90.f);
    EXPECT_EQ(track->keyframes[1].pose.position, Vec2(40, 10));
    EXPECT_FALSE(track->keyframes[1].tween);
    EXPECT_EQ(track->keyframes[2].pose.displayIndex, -1);
    // Back to the arm's resting 15°, although the keyframe before had 90°: missing keys do not
    // carry over from earlier keyframes.
    EXPECT_EQ(track->keyframes[2].pose.rotation, 15.f);
    // A bone the movement does not animate has no track, and callers get null for it.
    EXPECT_FALSE(play.findTrack("body"));
}

TEST(ArmatureFormat, MalformedFilesGiveNothingAndSayWhere) {
    // The text lands inside the array brackets, so it may hold several armatures separated by
    // commas, as the duplicate case does.
    auto withArmature = [](const std::string& armature) {
        return R"({"format": "tovanu-armature", "version": 1, "armatures": [)" + armature + "]}";
    };
    // Movements default to an empty list, so the bone cases can fail only on their bones.
    auto withBones = [&](const std::string& bones, const std::string& movements = "[]") {
        return withArmature(R"({"name": "a", "bones": )" + bones + R"(, "movements": )" + movements + "}");
    };
    // A valid bone with a single display, so the movement cases get past the bones and fail on the
    // movement. Display 4 is out of range for it, as 0 is its only index.
    const std::string oneBone = R"([{"name": "b", "displays": [{"frame": "b.png"}]}])";
    struct Case {
        const char* what;
        std::string text;
        // Part of the expected message, mostly the path to the bad value, such as
        // movements[0].duration.
        const char* reason;
    };
    // The number cases lie beyond what an int or float can hold, and must be refused before
    // narrowing. Cut to 32 bits, 4294967297 (2^32 + 1) would become 1 and pass as a valid version,
    // and 9223372036854775807 would become a z of -1. Order matters too: a parent must come before
    // its children, and keyframes must rise within 0..duration. With a duration of 5, frame 6 is
    // past the end; the good description above has a keyframe at its very last frame, 60.
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\"", "not JSON"},
        {"other format", R"({"format": "tovanu-layout", "version": 1, "armatures": []})", "format"},
        {"no armatures", R"({"format": "tovanu-armature", "version": 1})", "armatures"},
        {"empty armatures", R"({"format": "tovanu-armature", "version": 1, "armatures": []})", "needs an armature"},
        {"zero frame rate",
         R"({"format": "tovanu-armature", "version": 1, "frameRate": 0, "armatures": [{"name": "a"}]})", "frameRate"},
        {"atlas without frames",
         R"({"format": "tovanu-armature", "version": 1, "atlases": [{"picture": "a.png"}], "armatures": [{"name": "a"}]})",
         "atlases[0].frames"},
        {"armature without name", withArmature(R"({"bones": []})"), "armatures[0].name"},
        {"duplicate armature", withArmature(R"({"name": "a"}, {"name": "a"})"), "duplicate armature"},
        {"bone without name", withBones(R"([{"z": 1}])"), "bones[0].name"},
        {"duplicate bone", withBones(R"([{"name": "b"}, {"name": "b"}])"), "duplicate bone"},
        {"parent listed later", withBones(R"([{"name": "c", "parent": "b"}, {"name": "b"}])"), "bones[0].parent"},
        {"display as text", withBones(R"([{"name": "b", "displays": ["b.png"]}])"), "displays[0]"},
        {"display index out of range", withBones(R"([{"name": "b", "display": 1, "displays": [{"frame": "b.png"}]}])"),
         "no display 1"},
        {"zero duration", withBones(oneBone, R"([{"name": "m", "duration": 0}])"), "duration"},
        {"missing duration", withBones(oneBone, R"([{"name": "m"}])"), "movements[0].duration"},
        {"negative blend", withBones(oneBone, R"([{"name": "m", "duration": 5, "blend": -1}])"), "blend"},
        {"duplicate movement", withBones(oneBone, R"([{"name": "m", "duration": 5}, {"name": "m", "duration": 5}])"),
         "duplicate movement"},
        {"track of unknown bone",
         withBones(oneBone,
                   R"([{"name": "m", "duration": 5, "tracks": [{"bone": "x", "keyframes": [{"frame": 0}]}]}])"),
         "tracks[0].bone"},
        {"keyframe past the end",
         withBones(oneBone,
                   R"([{"name": "m", "duration": 5, "tracks": [{"bone": "b", "keyframes": [{"frame": 6}]}]}])"),
         "outside 0..duration"},
        {"keyframes out of order",
         withBones(
             oneBone,
             R"([{"name": "m", "duration": 5, "tracks": [{"bone": "b", "keyframes": [{"frame": 3}, {"frame": 1}]}]}])"),
         "frames must increase"},
        {"keyframe display out of range",
         withBones(
             oneBone,
             R"([{"name": "m", "duration": 5, "tracks": [{"bone": "b", "keyframes": [{"frame": 0, "display": 4}]}]}])"),
         "keyframes[0].display"},
        {"scale as text",
         withBones(
             oneBone,
             R"([{"name": "m", "duration": 5, "tracks": [{"bone": "b", "keyframes": [{"frame": 0, "scale": "2"}]}]}])"),
         "keyframes[0].scale"},
        {"version beyond 32 bits",
         R"({"format": "tovanu-armature", "version": 4294967297, "armatures": [{"name": "a"}]})",
         "version: outside the range of an int"},
        {"duration beyond int", withBones(oneBone, R"([{"name": "m", "duration": 1e10}])"),
         "movements[0].duration: outside the range"},
        {"display index beyond int", withBones(R"([{"name": "b", "display": -2147483649}])"),
         "bones[0].display: outside the range"},
        {"z beyond int",
         withBones(
             oneBone,
             R"([{"name": "m", "duration": 5, "tracks": [{"bone": "b", "keyframes": [{"frame": 0, "z": 9223372036854775807}]}]}])"),
         "keyframes[0].z: outside the range"},
        {"frame rate beyond a float",
         R"({"format": "tovanu-armature", "version": 1, "frameRate": 1e40, "armatures": [{"name": "a"}]})",
         "frameRate: outside the range of a float"},
        {"nested too deep",
         withBones(R"([{"name": "b", "extra": )" + std::string(70, '[') + std::string(70, ']') + "}]"),
         "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so one line means one line from this parse.
        LogCapture log;
        EXPECT_FALSE(ArmatureReader::parse(c.text, "res/bad.ExportJson"));
        // Every case is reported, not only the first that fails.
        if (log.lines().size() != 1u) {
            // Leaving the case here also protects the checks below, which read the first line and
            // would index an empty list if nothing had been logged.
            ADD_FAILURE() << log.lines().size() << " log lines";
            continue;
        }
        EXPECT_EQ(log.lines()[0].priority, LogPriority::Error);
        // The message must name the file it was given, since the path inside the description alone
        // does not tell which asset is at fault.
        EXPECT_NE(log.lines()[0].message.find("res/bad.ExportJson"), std::string::npos) << log.lines()[0].message;
        EXPECT_NE(log.lines()[0].message.find(c.reason), std::string::npos) << log.lines()[0].message;
    }
}

TEST(ArmatureFormat, WriterOutputReadsBackTheSameData) {
    auto file = ArmatureReader::parse(kArmature, "loading.ExportJson");
    ASSERT_TRUE(file);
    auto again = ArmatureReader::parse(ArmatureWriter::toJson(*file), "written.ExportJson");
    ASSERT_TRUE(again);
    // The data is compared, not the text, so the writer may spell out defaults the source left
    // out. The two parses were given different file names, so the name must not take part in
    // equality.
    EXPECT_EQ(*again, *file);
}

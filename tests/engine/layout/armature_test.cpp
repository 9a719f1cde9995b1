/*
 * Plays armatures on a running scene and checks their events, poses, displays and registration.
 * Descriptions and atlases are written to the temporary folder, registered with the shared
 * manager, and turned into armatures by name. Stepping frames then moves the animation, which
 * reports through a callback into a list the tests read. The description runs at 60 frames per
 * second and the expected frame numbers take one animation frame per stepped frame, so a change to
 * either rate shifts nearly all of them.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/layout/ArmatureWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/engine/layout/ArmatureFixture.h"
#include "tests/support/GeneratedArmature.h"

using namespace engine;

namespace {

// Two armatures: "loading" (frames from two atlases, a once-played movement 0 of 60 frames and
// a looping one) at 60 frames per second.
const char* kDescription = R"({
  "format": "tovanu-armature", "version": 1, "frameRate": 60,
  "armatures": [ {
    "name": "loading",
    "bones": [
      { "name": "body", "z": 1, "position": [10, 20], "displays": [ { "frame": "body.png" }, { "frame": "body2.png" } ] },
      { "name": "arm", "parent": "body", "z": 3, "position": [40, 0], "displays": [ { "frame": "arm.png" } ] }
    ],
    "movements": [
      { "name": "intro", "duration": 60, "loop": false, "tracks": [
        { "bone": "body", "keyframes": [ { "frame": 0, "rotation": 0 }, { "frame": 60, "rotation": 90 } ] },
        { "bone": "arm", "keyframes": [ { "frame": 0 }, { "frame": 40, "display": -1, "z": 0 } ] } ] },
      { "name": "idle", "duration": 30, "loop": true }
    ]
  } ]
})";

// One callback call, with the number of the stepped frame it came in, so tests can check when an
// event was sent as well as which.
struct Event {
    MovementEventType type;
    std::string movement;
    uint64_t frame;
};

// Adds the two-atlas description and an event log to the running scene. Files are only written
// during set-up; each test registers them itself, which lets some tests begin with an empty
// manager.
class ArmatureTest : public ArmatureFixture {
protected:
    void SetUp() override {
        ArmatureFixture::SetUp();
        // After the base set-up, which has made the temporary folder the asset root.
        writeText("loading.ExportJson", kDescription);
        writeAtlas("loading0", "body.png", "body2.png");
        writeAtlas("loading1", "arm.png", "other.png");
    }

    // One description shared by two atlases is registered once for each atlas. Calling this again
    // in the same test is harmless, as known atlases add nothing. A failed assertion only leaves
    // this helper, so callers still have to check what they create.
    void registerBoth() {
        auto* store = ArmatureDataManager::getInstance();
        ASSERT_TRUE(store->addArmatureFileInfo("loading0.png", "loading0.plist", "loading.ExportJson"));
        ASSERT_TRUE(store->addArmatureFileInfo("loading1.png", "loading1.plist", "loading.ExportJson"));
    }

    RefPtr<Armature> makeOnStage() {
        registerBoth();
        RefPtr<Armature> armature = Armature::create("loading");
        // A fatal assertion cannot be used in a function that returns a value, so failure is
        // recorded here and null returned for the caller to assert on.
        EXPECT_TRUE(armature);
        if (!armature) return nullptr;
        scene->addChild(armature);
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                // Writes into the fixture, which is why the log is shared by all armatures made
                // within one test.
                events.push_back({type, id, framesStepped});
            });
        return armature;
    }

    void step(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so events sent during the first frame carry 1, not 0.
            ++framesStepped;
            stepFrames(1);
        }
    }

    size_t countOf(MovementEventType type) const {
        size_t n = 0;
        for (const auto& e : events)
            n += e.type == type;
        return n;
    }

    // Grows through the whole test; a test that plays several cases has to clear it between them.
    std::vector<Event> events;
    uint64_t framesStepped = 0;
};

} // namespace

TEST_F(ArmatureTest, DescriptionRegisteredPerAtlasIsReadOnceAndRemovedWhole) {
    auto* store = ArmatureDataManager::getInstance();
    auto* frames = SpriteFrameCache::getInstance();
    registerBoth();
    auto data = store->getArmatureData("loading");
    ASSERT_TRUE(data);
    // A third registration with a known atlas adds nothing and keeps the same data.
    ASSERT_TRUE(store->addArmatureFileInfo("loading1.png", "loading1.plist", "loading.ExportJson"));
    EXPECT_EQ(store->getArmatureData("loading"), data);
    EXPECT_EQ(store->getAtlasCount("loading.ExportJson"), 2u);
    EXPECT_TRUE(frames->hasSpriteFrame("body.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("arm.png"));

    RefPtr<Armature> made = Armature::create("loading");
    ASSERT_TRUE(made);
    // Removal goes by description and takes the frames of both atlases with it: body.png from the
    // first and arm.png from the second.
    store->removeArmatureFileInfo("loading.ExportJson");
    EXPECT_FALSE(store->isDescriptionRegistered("loading.ExportJson"));
    EXPECT_FALSE(store->getArmatureData("loading"));
    EXPECT_FALSE(frames->hasSpriteFrame("body.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("arm.png"));
    // An armature made before the removal keeps its data.
    EXPECT_EQ(made->getArmatureData().bones.size(), 2u);

    // Capturing starts after the removal, so the name can only be found in the message from the
    // failed create.
    LogCapture log;
    EXPECT_FALSE(Armature::create("loading"));
    EXPECT_TRUE(log.contains("loading"));
}

TEST_F(ArmatureTest, MissingOrMalformedDescriptionRegistersNothing) {
    // Format and version are right, so parsing gets as far as the name, which is a number where
    // text is needed.
    writeText("broken.ExportJson", R"({"format": "tovanu-armature", "version": 1, "armatures": [{"name": 3}]})");
    struct Case {
        const char* description;
        const char* logged;
    };
    const std::vector<Case> cases = {{"missing.ExportJson", "missing.ExportJson"},
                                     {"broken.ExportJson", "armatures[0].name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        LogCapture log;
        // The atlas is a good one in both cases, so the description alone causes the refusal.
        EXPECT_FALSE(
            ArmatureDataManager::getInstance()->addArmatureFileInfo("loading0.png", "loading0.plist", c.description));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(ArmatureDataManager::getInstance()->isDescriptionRegistered(c.description));
    }
    LogCapture log;
    EXPECT_FALSE(Armature::create("nobody"));
    EXPECT_TRUE(log.contains("nobody"));
}

TEST_F(ArmatureTest, MovementZeroPlayedOnceCompletesOnceWithoutLoopComplete) {
    RefPtr<Armature> armature = makeOnStage();
    ASSERT_TRUE(armature);
    // The last argument is the loop choice, and 0 plays once. Index 0 is "intro", 60 frames long.
    armature->getAnimation()->playWithIndex(0, -1, 0);
    // Nothing is told from inside play.
    EXPECT_TRUE(events.empty());
    step(59);
    EXPECT_EQ(countOf(MovementEventType::Complete), 0u);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    // 59 + 121 = 180 frames, three times the length, so a movement that started over or completed
    // again would add events.
    step(121);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, MovementEventType::Start);
    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[1].type, MovementEventType::Complete);
    EXPECT_EQ(events[1].movement, "intro");
    // The first step already advances to frame 1, so the 60th step reaches the end.
    EXPECT_EQ(events[1].frame, 60u);
    EXPECT_EQ(countOf(MovementEventType::LoopComplete), 0u);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    // After the end the last keyframe's pose stays.
    EXPECT_FLOAT_EQ(armature->getBone("body")->getPose().rotation, 90.f);
}

TEST_F(ArmatureTest, LoopCountChoosesBetweenOnceAndEndless) {
    struct Case {
        const char* movement;
        // -1 follows the movement's own flag, 0 plays once, and 1 loops.
        int loop;
        size_t completes;
        size_t loopCompletes;
    };
    // 100 frames: "idle" is 30 frames long, "intro" 60.
    const std::vector<Case> cases = {
        {"idle", -1, 0, 3}, // its own flag: loops
        {"idle", 0, 1, 0},  // once
        {"intro", -1, 1, 0},
        {"intro", 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop));
        RefPtr<Armature> armature = makeOnStage();
        ASSERT_TRUE(armature);
        // Events of the case before are still in the shared list.
        events.clear();
        armature->getAnimation()->play(c.movement, -1, c.loop);
        // Looping "idle" wraps at frames 30, 60 and 90, hence three loop completions. Looping
        // "intro" wraps at 60 alone, as its next end would be frame 120.
        step(100);
        EXPECT_EQ(countOf(MovementEventType::Start), 1u);
        EXPECT_EQ(countOf(MovementEventType::Complete), c.completes);
        EXPECT_EQ(countOf(MovementEventType::LoopComplete), c.loopCompletes);
        for (const auto& e : events)
            EXPECT_EQ(e.movement, c.movement);
        // Off the stage it no longer advances, so it cannot add events to the next case.
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, BonesFollowKeyframesAndParents) {
    RefPtr<Armature> armature = makeOnStage();
    ASSERT_TRUE(armature);
    armature->setPosition(100, 200);
    Bone* body = armature->getBone("body");
    Bone* arm = armature->getBone("arm");
    ASSERT_TRUE(body && arm);
    EXPECT_FALSE(armature->getBone("leg"));
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(body->getDisplayName(0), "body.png");
    EXPECT_EQ(arm->getDisplayName(0), "arm.png");
    // At rest: the arm sits 40 to the right of the body.
    EXPECT_EQ(arm->getWorldInfo().position, Vec2(50, 20));

    armature->getAnimation()->play("intro", -1, 0);
    // Halfway through the 60 frames, so the body is halfway from 0° to 90°.
    step(30);
    EXPECT_NEAR(body->getPose().rotation, 45.f, 0.01f);
    // The body has turned 45° clockwise, carrying the arm down and to the right.
    Vec2 armAt = arm->getWorldInfo().position;
    // 40 * cos 45° is 28.28, which puts the arm at about (38.28, -8.28). Positive rotation is
    // clockwise while y points up, hence the minus in the next line.
    EXPECT_NEAR(armAt.x, 10 + 40 * std::cos(M_PI / 4), 0.01);
    EXPECT_NEAR(armAt.y, 20 - 40 * std::sin(M_PI / 4), 0.01);
    EXPECT_NEAR(arm->getWorldInfo().rotation, 45.f, 0.01f);
    Vec2 world = arm->getWorldPoint();
    // getWorldInfo is relative to the armature; getWorldPoint adds the armature's own position,
    // giving about (138.28, 191.72).
    EXPECT_NEAR(world.x, 100 + armAt.x, 0.01);
    EXPECT_NEAR(world.y, 200 + armAt.y, 0.01);
    EXPECT_TRUE(arm->getDisplayNode());

    // From frame 40 the arm shows nothing and moves below the body.
    step(15);
    // Now at frame 45. The arm's z of 0 is below the body's 1.
    EXPECT_EQ(arm->getDisplayIndex(), -1);
    EXPECT_FALSE(arm->getDisplayNode());
    EXPECT_EQ(arm->getLocalZOrder(), 0);
}

TEST_F(ArmatureTest, PauseAtFrameAndStopHoldThePose) {
    RefPtr<Armature> armature = makeOnStage();
    ASSERT_TRUE(armature);
    ArmatureAnimation* animation = armature->getAnimation();
    animation->play("intro", -1, 0);
    step(1);
    // Frame 20 of 60 gives 20 / 60 * 90 = 30°, and the 30 steps that follow must not change it.
    animation->gotoAndPause(20);
    step(30);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 20.f);
    EXPECT_NEAR(armature->getBone("body")->getPose().rotation, 30.f, 0.01f);
    EXPECT_FALSE(animation->isPlaying());
    animation->resume();
    // Play goes on from frame 20, so exactly 40 steps reach the end at 60.
    step(40);
    EXPECT_EQ(countOf(MovementEventType::Complete), 1u);

    animation->play("idle");
    step(10);
    animation->stop();
    float held = animation->getCurrentFrame();
    // Without the stop, these 60 frames would have run past the 30-frame end of "idle" and logged
    // a loop completion.
    step(60);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), held);
    EXPECT_EQ(countOf(MovementEventType::LoopComplete), 0u);
}

TEST_F(ArmatureTest, AddedBonesAndSwappedDisplays) {
    RefPtr<Armature> armature = makeOnStage();
    ASSERT_TRUE(armature);
    RefPtr<Bone> hand = Bone::create("hand");
    // The second argument names the parent, which must already be in the armature.
    ASSERT_TRUE(armature->addBone(hand, "arm"));
    EXPECT_EQ(armature->getBone("hand"), hand.get());
    EXPECT_EQ(hand->getParentBone(), armature->getBone("arm"));
    // A new bone sits at its parent's origin.
    EXPECT_EQ(hand->getWorldInfo().position, Vec2(50, 20));
    EXPECT_EQ(hand->getDisplayName(0), "");

    LogCapture log;
    // A name already taken and a parent that does not exist are both refused, each with one log
    // line.
    EXPECT_FALSE(armature->addBone(Bone::create("hand"), "arm"));
    EXPECT_FALSE(armature->addBone(Bone::create("finger"), "nothing"));
    EXPECT_EQ(log.lines().size(), 2u);

    Bone* body = armature->getBone("body");
    // Passing true forces the choice, which keeps keyframes from changing it later.
    body->changeDisplayWithIndex(1, true);
    EXPECT_EQ(body->getDisplayIndex(), 1);
    RefPtr<Node> food = Node::create();
    // Replaces the display in place 0 while place 1 is showing, so the node appears only after the
    // switch back below.
    body->addDisplay(food, 0);
    body->changeDisplayWithIndex(0, true);
    EXPECT_EQ(body->getDisplayNode(), food.get());
    EXPECT_EQ(food->getParent(), body);
    EXPECT_TRUE(body->changeDisplayWithName("body2.png", true));
    // The display swapped out is detached from the bone. The test's own reference keeps it alive,
    // so it can still be asked for its parent.
    EXPECT_EQ(food->getParent(), nullptr);
    // A forced display survives the movements' own display keys.
    armature->getAnimation()->play("intro", -1, 0);
    step(5);
    EXPECT_EQ(body->getDisplayIndex(), 1);
}

TEST_F(ArmatureTest, ArmatureOffStageDoesNotAdvance) {
    registerBoth();
    RefPtr<Armature> armature = Armature::create("loading");
    ASSERT_TRUE(armature);
    // The callback is set by hand because makeOnStage would add the armature to the scene. Frame
    // numbers are not checked here, so 0 is stored.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& id) {
            events.push_back({type, id, 0});
        });
    armature->getAnimation()->playWithIndex(0, -1, 0);
    step(120);
    EXPECT_TRUE(events.empty());
    scene->addChild(armature);
    // The 120 frames spent off the stage did not count: the movement still needs its full 60, and
    // one more is stepped for slack.
    step(61);
    EXPECT_EQ(countOf(MovementEventType::Complete), 1u);
}

TEST_F(ArmatureTest, BlendEasesFromThePreviousPose) {
    RefPtr<Armature> armature = makeOnStage();
    ASSERT_TRUE(armature);
    Bone* body = armature->getBone("body");
    armature->getAnimation()->play("intro", -1, 0);
    step(30);
    ASSERT_NEAR(body->getPose().rotation, 45.f, 0.01f);
    // "idle" has no track for the body: it goes back to rest (0°) over 10 frames.
    armature->getAnimation()->play("idle", 10, 1);
    // Starting a blend does not move the pose; it eases from where the body was.
    EXPECT_NEAR(body->getPose().rotation, 45.f, 0.01f);
    step(5);
    // Five of ten blend frames leave half of the 45°.
    EXPECT_NEAR(body->getPose().rotation, 22.5f, 0.01f);
    step(5);
    EXPECT_NEAR(body->getPose().rotation, 0.f, 0.01f);
    // Without blend the new pose applies at once.
    armature->getAnimation()->play("intro", 0, 0);
    // The pose is applied by the jump itself, so no frame needs to be stepped before the check.
    armature->getAnimation()->gotoAndPause(60);
    EXPECT_NEAR(body->getPose().rotation, 90.f, 0.01f);
    armature->getAnimation()->play("idle", 0, 1);
    EXPECT_NEAR(body->getPose().rotation, 0.f, 0.01f);
}

// Bones and tracks are found by name in constant time: an armature of 40,000 bones loads, plays
// and finds its bones at once (a search per bone took seconds). The cost is measured in
// bench/armature_bench.cpp.
TEST_F(ArmatureTest, AnArmatureOfFortyThousandBonesLoadsAndPlays) {
    // Names run from b0 to b39999, so b40000, looked up further down, is the first one that must
    // not be found.
    constexpr int kBones = 40000;
    writeText("tree.ExportJson", ArmatureWriter::toJson(testing_support::treeArmature(kBones, 7)));
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("", "", "tree.ExportJson"));
    RefPtr<Armature> tree = Armature::create("tree");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->getBones().size(), static_cast<size_t>(kBones));
    scene->addChild(tree);
    for (int i : {1, 2, 7, 8, 12345, kBones - 1}) {
        Bone* bone = tree->getBone("b" + std::to_string(i));
        ASSERT_TRUE(bone) << i;
        // The bones form a binary tree in which bone i hangs from (i - 1) / 2: 7 and 8 both belong
        // to 3, and 12345 belongs to 6172.
        EXPECT_EQ(bone->getParentBone(), tree->getBone("b" + std::to_string((i - 1) / 2))) << i;
    }
    EXPECT_FALSE(tree->getBone("b40000"));

    tree->getAnimation()->play("wave", 0, 0);
    // stepFrames is enough, as no events are logged here. Twelve frames must bring "wave" to its
    // end.
    stepFrames(12);
    EXPECT_TRUE(tree->getAnimation()->isComplete());
    // Bones whose number divides by 7 end at i % 360 degrees, the others stay at 0. 12345 * 7 %
    // 40000 is 6415, which 7 does not divide, so 0 is expected; 39998 is 7 * 5714 and ends at 38°.
    for (int i : {0, 7, 14, 12345 * 7 % kBones, kBones - 2})
        EXPECT_FLOAT_EQ(tree->getBone("b" + std::to_string(i))->getPose().rotation,
                        i % 7 == 0 ? static_cast<float>(i % 360) : 0.f)
            << i;
    EXPECT_FLOAT_EQ(tree->getBone("b8")->getPose().rotation, 0.f) << "a bone without a track keeps its rest";
}

/*
 * Drives OvenNode through its door, dials and bake, and checks both its state and the frame on
 * which each callback arrives. The fixture stores callbacks with the value of a frame counter that
 * step and touchAt advance, so delays can be measured as differences between frames. A full run
 * opens the panel, strokes both dials until they are set, lifts the finger and waits for the bake
 * to start and end. The dial test repeats that run for several settings.
 */
#include <ostream>
#include <string>
#include <vector>

#include "Unit/OvenNode.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

const std::string kBake = "content/make/common/bake/";

// Texture identity stands for the picture here as well, but the sprite must not be null.
bool shows(Sprite* sprite, const std::string& picture) {
    return sprite->getTexture() == TextureCache::getInstance()->addImage(kBake + picture).get();
}

class OvenTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        recorder().clear();
        oven = OvenNode::create();
        ASSERT_TRUE(oven);
        oven->setPosition(320, 480);
        scene->addChild(oven);
        // The door state is read during the call, so the record holds what the owner would see at
        // that moment.
        oven->onDoorCallback = [this](OvenNode* o) { doorCalls.push_back({frame, o->getIsOpen()}); };
        oven->onBakeCallback = [this](OvenNode*, int stage) { bakeCalls.push_back({frame, stage}); };
    }
    // Runs single frames and counts each one first, so a callback is stamped with the frame it
    // fires in. Running them all in one go would give every callback the same number.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            frames(1);
        }
    }
    // A touch counts as one frame. Touches sent through plain tap() bypass this counter.
    void touchAt(TouchPhase phase, Vec2 at) {
        ++frame;
        touch(phase, at);
    }
    // The panel in place at the oven's origin, dials live.
    void openPanel() {
        // A failed ASSERT in here ends only this helper, and the calling test carries on.
        oven->showControlFrame();
        step(100);
        ASSERT_TRUE(oven->isDialMode());
        ASSERT_EQ(oven->getControlPanel()->getPosition(), Vec2(0, 0));
    }
    // Moves inside an area one at a time until `done` or `limit`; the number of moves made.
    template <typename Done> int strokeUntil(Vec2 centre, Done done, int limit = 200) {
        touchAt(TouchPhase::Began, centre);
        int moves = 0;
        while (!done() && moves < limit) {
            // Alternates between 10 left and 10 right of the centre, starting on the left, so the
            // touch stays near the dial however many moves are needed.
            touchAt(TouchPhase::Moved, centre + Vec2{moves % 2 ? 10.f : -10.f, 0.f});
            ++moves;
        }
        return moves;
    }

    struct Call {
        int frame;
        // The door state as 0 or 1 for door calls, and the stage for bake calls, where 0 is the
        // start and 1 the end.
        int value;
        // Needed to compare a whole vector of calls in one expectation.
        bool operator==(const Call&) const = default;
    };
    RefPtr<OvenNode> oven;
    std::vector<Call> doorCalls, bakeCalls;
    int frame = 0;
    // World centres of the dials with the panel at the oven's origin.
    const Vec2 tempCentre{320 - 130, 480 - 10}, timeCentre{320 + 130, 480 - 10};
    // Inside the closed door, and inside the band under the oven.
    const Vec2 onDoor{320, 450}, onBand{320, 150}, offDoor{20, 900};
};

TEST_F(OvenTest, BuildsFromTheLayoutClosedAndIdle) {
    EXPECT_FALSE(oven->getIsOpen());
    EXPECT_FALSE(oven->getTouchEnable());
    EXPECT_FALSE(oven->getBaked());
    EXPECT_FALSE(oven->isDialMode());
    EXPECT_TRUE(shows(oven->getOvenSprite(), "oven0.png"));
    EXPECT_TRUE(oven->getDoorClosedSprite()->isVisible());
    EXPECT_FALSE(oven->getDoorOpenSprite()->isVisible());
    EXPECT_EQ(oven->getDoorClosedSprite()->getLocalZOrder(), 5);
    EXPECT_EQ(oven->getDoorClosedSprite()->getAnchorPoint(), Vec2(0.5f, 0.f));
    EXPECT_EQ(oven->getControlPanel()->getLocalZOrder(), 10);
    // Position and scale are relative to the oven. This is the small resting panel, to which it
    // must return after a bake.
    EXPECT_EQ(oven->getControlPanel()->getPosition(), Vec2(40, 245));
    EXPECT_FLOAT_EQ(oven->getControlPanel()->getScale(), 0.3f);
    EXPECT_FALSE(oven->getPanelFrame()->isVisible());
    EXPECT_EQ(oven->getTempDial()->getPosition(), Vec2(-130, -10));
    EXPECT_EQ(oven->getTimeDial()->getPosition(), Vec2(130, -10));
    EXPECT_EQ(oven->getTempKnob()->getRotation(), -108.f);
    EXPECT_EQ(oven->getTimeKnob()->getRotation(), -102.f);
    EXPECT_EQ(oven->getLightClip()->getLocalZOrder(), 4);
    EXPECT_EQ(oven->getTempTarget(), 180.f);
    EXPECT_EQ(oven->getTimeTarget(), 175.f);
    // The gauge fills its stencil: placed by its lower-left corner.
    EXPECT_EQ(oven->getTempGauge()->getBoundingBox().origin, Vec2(-100, -100));

    Rect door = oven->getDoorWorldRect();
    EXPECT_EQ(door.origin, Vec2(110, 245));
    EXPECT_EQ(door.size, Size(500, 420));
    // While the door is closed, touches are tested from the same corner as the door. Opening it
    // moves the touch area down to the band.
    EXPECT_EQ(oven->getDoorTouchWorldRect().origin, door.origin);

    // Neither door taps nor dials react until the owner turns them on.
    tap(onDoor);
    // Longer than the 96 frames of the latest door callback, so an empty list means that none was
    // pending.
    step(120);
    EXPECT_FALSE(oven->getIsOpen());
    EXPECT_TRUE(doorCalls.empty());
}

TEST_F(OvenTest, DoorTaps) {
    struct Case {
        const char* name;
        bool startOpen;
        bool taps;
        Vec2 at;
        bool openAfter;
        // The first call comes 60 frames after the touch even for a miss. A second follows only if
        // the door moved, at 96 frames for opening and 90 for closing.
        std::vector<Call> calls; // frames after the touch ended, door state at the call
    } cases[] = {
        {"tap opens", false, true, {320, 450}, true, {{60, 1}, {96, 1}}},
        {"miss", false, true, {20, 900}, false, {{60, 0}}},
        {"band closes", true, true, {320, 150}, false, {{60, 0}, {90, 0}}},
        {"open door, tap above the band", true, true, {320, 450}, true, {{60, 1}}},
        {"taps off", false, false, {320, 450}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<OvenNode> o = OvenNode::create();
        // The old oven must leave the scene before the pointer changes, or it would go on
        // receiving frames and touches beside the new one.
        oven->removeFromParent();
        oven = o;
        oven->setPosition(320, 480);
        scene->addChild(oven);
        std::vector<Call> calls;
        int ended = 0;
        // Replaces the fixture's callback and refers to locals of this row. No frame may run
        // between the end of a row and the removal of its oven.
        oven->onDoorCallback = [&](OvenNode* x) { calls.push_back({frame - ended, x->getIsOpen()}); };
        if (c.startOpen) {
            oven->openDoor();
            step(120);
            // Drops whatever the preparatory opening reported, so only the tap's own calls are
            // compared.
            calls.clear();
        }
        oven->setTouchEnable(c.taps);
        touchAt(TouchPhase::Began, c.at);
        touchAt(TouchPhase::Ended, c.at);
        ended = frame;
        EXPECT_EQ(oven->getIsOpen(), c.openAfter);
        // A tap that moves the door also turns door taps off, and the owner has to enable them
        // again.
        if (c.openAfter != c.startOpen) {
            EXPECT_FALSE(oven->getTouchEnable());
        }
        step(150);
        // Equal sizes are required before the loop indexes both lists.
        ASSERT_EQ(calls.size(), c.calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_NEAR(calls[i].frame, c.calls[i].frame, 1) << i;
            EXPECT_EQ(calls[i].value, c.calls[i].value) << i;
        }
        EXPECT_EQ(oven->getDoorOpenSprite()->isVisible(), c.openAfter);
        EXPECT_EQ(oven->getDoorClosedSprite()->isVisible(), !c.openAfter);
    }
    EXPECT_GE(plays("fridge_on.mp3"), 1u);
    EXPECT_GE(plays("fridge_off.mp3"), 1u);
}

TEST_F(OvenTest, DoorSwingsAboutItsHinge) {
    oven->openDoor();
    EXPECT_TRUE(oven->getIsOpen());
    step(30);
    EXPECT_NEAR(oven->getDoorClosedSprite()->getRotationX(), 40.f, 2.f);
    // Frame 61 is just past the swing of 60 frames, when the closed sprite gives way to the open
    // one.
    step(31);
    EXPECT_FALSE(oven->getDoorClosedSprite()->isVisible());
    EXPECT_TRUE(oven->getDoorOpenSprite()->isVisible());
    EXPECT_EQ(oven->getDoorTouchWorldRect().origin, Vec2(110, 80));
    EXPECT_EQ(oven->getDoorTouchWorldRect().size, Size(500, 200));
    oven->closeDoor();
    // The closed sprite is back as soon as closing starts, because it is the one that swings shut.
    EXPECT_TRUE(oven->getDoorClosedSprite()->isVisible());
    step(61);
    EXPECT_NEAR(oven->getDoorClosedSprite()->getRotationX(), 0.f, 0.01f);
}

// One case per test: each bakes for fifteen seconds of frames, so the runner spreads them.
struct DialCase {
    // Also becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // When false the oven keeps its built-in settings, and the two numbers after it are ignored.
    bool settings;
    int temperature, time;
    const char* dialArt;
    float tempTarget, timeTarget;
    // A move turns the knob by 4° unless that would pass the target, and the move that would pass
    // it sets the dial instead. For 180 that is 45 turns and a 46th move, for 175 it is 43 and a
    // 44th, and for 105 it is 26 and a 27th.
    int tempMoves, timeMoves;
    const char* voice;
};

const DialCase kDialCases[] = {
    {"defaults", false, 0, 0, "k_temp350.png", 180, 175, 46, 44, "vo_bake_temprature.mp3"},
    {"pizza", true, 250, 8, "k_temp250.png", 105, 170, 27, 43, "vo_bake_temprature_pizza.mp3"},
    {"other_values", true, 300, 5, "k_temp350.png", 180, 175, 46, 44, "vo_bake_temprature.mp3"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DialCase. Failures
// then print the name and not raw bytes.
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so TEST_P can use the helpers of OvenTest.
class OvenDialTest : public OvenTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(OvenDialTest, DialsNeedTheirMoveCountsAndBakeOnLift) {
    const DialCase& c = GetParam();
    if (c.settings) oven->setOvenSettings(c.temperature, c.time);
    EXPECT_TRUE(shows(oven->getTempDial(), c.dialArt));
    EXPECT_EQ(oven->getTempTarget(), c.tempTarget);
    EXPECT_EQ(oven->getTimeTarget(), c.timeTarget);
    EXPECT_EQ(oven->getTempKnob()->getRotation(), -108.f);

    openPanel();
    EXPECT_EQ(plays(c.voice), 1u);
    EXPECT_EQ(plays("vo_bake_8minuts.mp3"), 0u);
    EXPECT_TRUE(oven->getControlPanel()->getChildByName("guide_temp"));
    EXPECT_TRUE(oven->getControlPanel()->getChildByName("guide_time"));

    EXPECT_EQ(strokeUntil(tempCentre, [&] { return oven->isTempSet(); }), c.tempMoves);
    // The final move sets the dial without turning it, hence the minus one. With 46 moves the knob
    // ends at -108 + 180 = 72.
    EXPECT_FLOAT_EQ(oven->getTempKnob()->getRotation(), -108.f + 4.f * static_cast<float>(c.tempMoves - 1));
    EXPECT_FALSE(oven->getControlPanel()->getChildByName("guide_temp"));
    // Lifting with one dial set changes nothing.
    touchAt(TouchPhase::Ended, tempCentre);
    EXPECT_TRUE(oven->isDialMode());
    // Twice the 30 frames that separate a valid lift from the start of the bake, so a bake begun
    // too early would show up here.
    step(60);
    EXPECT_TRUE(bakeCalls.empty());
    // The cover turns away: 80° on the 250 dial, 135° otherwise.
    EXPECT_FLOAT_EQ(oven->getTempCover()->getRotation(), c.tempTarget == 105 ? 80.f : 135.f);

    EXPECT_EQ(strokeUntil(timeCentre, [&] { return oven->isTimeSet(); }), c.timeMoves);
    EXPECT_FLOAT_EQ(oven->getTimeKnob()->getRotation(), -102.f + 4.f * static_cast<float>(c.timeMoves - 1));
    EXPECT_FALSE(oven->getControlPanel()->getChildByName("guide_time"));
    touchAt(TouchPhase::Ended, timeCentre);
    // Taken right after the lift, as the base for measuring the delay until the bake starts.
    const int lifted = frame;
    EXPECT_FALSE(oven->isDialMode());

    step(40);
    ASSERT_EQ(bakeCalls.size(), 1u);
    EXPECT_EQ(bakeCalls[0].value, 0);
    EXPECT_NEAR(bakeCalls[0].frame - lifted, 30, 1);
    EXPECT_TRUE(shows(oven->getOvenSprite(), "oven1.png"));
    EXPECT_TRUE(oven->getLightClip()->getChildByName("light"));
    EXPECT_EQ(plays("vo_bake_8minuts.mp3"), 1u);
    // The bake turns the time knob back by 180° as it runs. With the default settings it goes from
    // 70 to -110.
    const float knobAtStart = -102.f + 4.f * static_cast<float>(c.timeMoves - 1);
    // The bake lasts 900 frames from its first callback, and the extra 10 leave room for the
    // second one to arrive.
    step(15 * 60 + 10);
    ASSERT_EQ(bakeCalls.size(), 2u);
    EXPECT_EQ(bakeCalls[1].value, 1);
    EXPECT_NEAR(bakeCalls[1].frame - bakeCalls[0].frame, 900, 2);
    EXPECT_TRUE(oven->getBaked());
    EXPECT_TRUE(shows(oven->getOvenSprite(), "oven0.png"));
    EXPECT_FALSE(oven->getLightClip()->getChildByName("light"));
    EXPECT_NEAR(oven->getTimeKnob()->getRotation(), knobAtStart - 180.f, 0.01f);
    // The panel went back to its resting place.
    EXPECT_EQ(oven->getControlPanel()->getPosition(), Vec2(40, 245));
    EXPECT_FALSE(oven->getPanelFrame()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Settings, OvenDialTest, ::testing::ValuesIn(kDialCases),
                         [](const ::testing::TestParamInfo<DialCase>& info) { return std::string(info.param.name); });

TEST_F(OvenTest, DialMovesDoNothingWhileDoorTapsAreOn) {
    openPanel();
    oven->setTouchEnable(true);
    // Sixty moves are more than either dial needs, so only the enabled door taps can explain knobs
    // that have not turned.
    strokeUntil(
        tempCentre, [] { return false; }, 60);
    strokeUntil(
        timeCentre, [] { return false; }, 60);
    EXPECT_EQ(oven->getTempKnob()->getRotation(), -108.f);
    EXPECT_EQ(oven->getTimeKnob()->getRotation(), -102.f);
    EXPECT_FALSE(oven->isTempSet());
    // Moves off both dials turn nothing either.
    oven->setTouchEnable(false);
    strokeUntil(
        offDoor, [] { return false; }, 20);
    EXPECT_EQ(oven->getTempKnob()->getRotation(), -108.f);
}

TEST_F(OvenTest, StopBakeWithoutLightStillReports) {
    oven->stopBake();
    EXPECT_TRUE(oven->getBaked());
    // No frame has been stepped, so the only record is stage 1 at frame 0.
    EXPECT_EQ(bakeCalls, (std::vector<Call>{{0, 1}}));

    // A direct bake runs in full; a pending door callback dies with the bake's end.
    bakeCalls.clear();
    oven->setTouchEnable(true);
    // Even a miss schedules a door callback 60 frames later, which gives the end of the bake
    // something to cancel.
    tap(offDoor);
    oven->doBake();
    oven->stopBake();
    // Runs past those 60 frames, so a callback that had survived would have been recorded.
    step(90);
    EXPECT_TRUE(doorCalls.empty());
    EXPECT_EQ(bakeCalls.size(), 2u);
}

// The switch is never attached: both of its operations are skipped.
TEST_F(OvenTest, SwitchOperationsWithoutSwitchAreSkipped) {
    oven->setSwitchEnable(true);
    oven->setSwitchEnable(false);
    // Called directly with no sender. The test expects neither value to start or finish a bake.
    oven->_onButtonCallbak(nullptr, 2);
    oven->_onButtonCallbak(nullptr, 0);
    step(10);
    EXPECT_TRUE(bakeCalls.empty());
    EXPECT_FALSE(oven->getBaked());
}

TEST_F(OvenTest, Screenshot) {
    // The scale moves the dials away from the fixture's fixed centres, so their world positions
    // are worked out from the panel further down.
    oven->setScale(0.85f);
    screenshot("oven_closed");
    oven->openDoor();
    step(30);
    screenshot("oven_door_swinging");
    // Together with the 30 frames before it this passes the 60 of the swing, so the picture shows
    // the door fully open.
    step(40);
    screenshot("oven_open");
    oven->closeDoor();
    step(80);
    oven->setOvenSettings(250, 8);
    oven->showControlFrame();
    step(100);
    screenshot("oven_panel");
    Node* panel = oven->getControlPanel();
    Vec2 temp = panel->convertToWorldSpace(oven->getTempDial()->getPosition());
    Vec2 time = panel->convertToWorldSpace(oven->getTimeDial()->getPosition());
    strokeUntil(temp, [&] { return oven->isTempSet(); });
    strokeUntil(time, [&] { return oven->isTimeSet(); });
    step(30);
    screenshot("oven_dials_set");
    touchAt(TouchPhase::Ended, time);
    // The bake starts about 30 frames after the lift and lasts 900, so this picture is taken while
    // it is still running.
    step(200);
    screenshot("oven_baking");
}

} // namespace

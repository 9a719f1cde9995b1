/*
 * Checks the timed actions that move, turn, scale, fade, tint or blink a node, by comparing one
 * value of the node after an exact number of 1/60 s frames. Most checks are table rows that name
 * how to prepare a fresh node, which action to make, how long to step and what to read. Further
 * tests cover the frame in which an action ends, actions that share a node, clones and reverses,
 * and arguments that are refused. Expected values follow from the elapsed share of the duration,
 * so 30 frames of a 1 s action mean progress 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "tests/support/SceneStage.h"

using namespace engine;
using testing_support::SceneStage;

namespace {

using Prepare = std::function<void(Node&)>;
using Make = std::function<RefPtr<Action>()>;
using Read = std::function<float(const Node&)>;

float posX(const Node& n) { return n.getPositionX(); }
float posY(const Node& n) { return n.getPositionY(); }
float scaleX(const Node& n) { return n.getScaleX(); }
float scaleY(const Node& n) { return n.getScaleY(); }
float rotation(const Node& n) { return n.getRotation(); }
float rotationX(const Node& n) { return n.getRotationX(); }
float rotationY(const Node& n) { return n.getRotationY(); }
float opacity(const Node& n) { return n.getOpacity(); }
float red(const Node& n) { return n.getColor().r; }
float green(const Node& n) { return n.getColor().g; }
float blue(const Node& n) { return n.getColor().b; }
// Turned into a number so that visibility fits the same table and the same comparison as positions
// and colours.
float visible(const Node& n) { return n.isVisible() ? 1.f : 0.f; }

void nothing(Node&) {}

struct ValueCase {
    std::string name;
    Prepare prepare;
    Make make;
    int frames;
    Read read;
    float expected;
    // Rows that leave this out allow for float rounding. Rows that give 0 demand the exact value,
    // mostly where an action must land on its target or where the node stores whole numbers.
    float tolerance = 1e-3f;
};

} // namespace

class IntervalActions : public SceneStage {
protected:
    // Each case on a fresh node at the origin; the value read after the given frames.
    void check(const std::vector<ValueCase>& cases) {
        for (const ValueCase& c : cases) {
            auto node = onStage();
            c.prepare(*node);
            node->runAction(c.make());
            frames(c.frames);
            EXPECT_NEAR(c.read(*node), c.expected, c.tolerance) << c.name << " after " << c.frames << " frames";
            // Takes the node off the stage before the next case, so that an action stopped halfway
            // by the frame count is not stepped any further.
            node->removeFromParentAndCleanup(true);
        }
    }
};

TEST_F(IntervalActions, MovesJumpsAndCurvesAtChosenFrames) {
    auto at = [](float x, float y) { return [x, y](Node& n) { n.setPosition(x, y); }; };
    auto moveTo = [] { return MoveTo::create(1.f, {100.f, 50.f}); };
    auto moveBy = [] { return MoveBy::create(1.f, {60.f, -30.f}); };
    auto hopInPlace = [] { return JumpBy::create(1.f, {0.f, 0.f}, 50.f, 1); };
    auto twoHops = [] { return JumpBy::create(1.f, {120.f, 0.f}, 10.f, 2); };
    auto jumpTo = [] { return JumpTo::create(1.f, {100.f, 0.f}, 20.f, 1); };
    // The first two points are the controls and the third is the end. Halfway, the curve is (3 *
    // c1 + 3 * c2 + end) / 8 from a start of 0, so x is (0 + 300 + 100) / 8 = 50 and y is (300 +
    // 300 + 0) / 8 = 75. The absolute points are the same curve shifted by (10, 10), which gives
    // 60 and 85 from a node at (10, 10).
    BezierConfig relative{{0.f, 100.f}, {100.f, 100.f}, {100.f, 0.f}};
    BezierConfig absolute{{10.f, 110.f}, {110.f, 110.f}, {110.f, 10.f}};
    auto bezierBy = [relative] { return BezierBy::create(1.f, relative); };
    auto bezierTo = [absolute] { return BezierTo::create(1.f, absolute); };
    // A hop follows height * 4 * p * (1 - p), where p is the progress within that hop: 50 * 4 *
    // 0.25 * 0.75 = 37.5 at a quarter. With two hops in 60 frames each takes 30, so frame 15 is a
    // top and frame 30 is back on the ground. Relative moves count from the prepared position, as
    // in 10 + 60 / 3 = 30.
    check({
        {"MoveTo halfway x", nothing, moveTo, 30, posX, 50.f},
        {"MoveTo end y", nothing, moveTo, 60, posY, 50.f, 0.f},
        {"MoveTo of no duration lands in the first frame", nothing,
         [] {
             return MoveTo::create(0.f, {7.f, 8.f});
         },
         1, posY, 8.f, 0.f},
        {"MoveBy third x", at(10, 10), moveBy, 20, posX, 30.f},
        {"MoveBy end y", at(10, 10), moveBy, 60, posY, -20.f},
        {"MoveBy stops at its end", at(10, 10), moveBy, 90, posY, -20.f},
        {"hop in place, quarter", nothing, hopInPlace, 15, posY, 37.5f},
        {"hop in place, top", nothing, hopInPlace, 30, posY, 50.f},
        {"hop in place, back down", nothing, hopInPlace, 60, posY, 0.f},
        {"two hops: top of the first", nothing, twoHops, 15, posY, 10.f},
        {"two hops: between them", nothing, twoHops, 30, posY, 0.f},
        {"two hops: linear x", nothing, twoHops, 30, posX, 60.f},
        {"three hops: top of the first", nothing, [] { return JumpBy::create(0.6f, {}, 10.f, 3); }, 6, posY, 10.f},
        {"JumpTo halfway is at the top", nothing, jumpTo, 30, posY, 20.f},
        {"JumpTo ends on its point", nothing, jumpTo, 60, posX, 100.f, 0.f},
        {"BezierBy halfway x", nothing, bezierBy, 30, posX, 50.f},
        {"BezierBy halfway y", nothing, bezierBy, 30, posY, 75.f},
        {"BezierTo halfway x", at(10, 10), bezierTo, 30, posX, 60.f},
        {"BezierTo halfway y", at(10, 10), bezierTo, 30, posY, 85.f},
        {"BezierTo end", at(10, 10), bezierTo, 60, posX, 110.f, 0.f},
    });
}

TEST_F(IntervalActions, ScalesAndTurnsAtChosenFrames) {
    auto scaled = [](float sx, float sy) { return [sx, sy](Node& n) { n.setScale(sx, sy); }; };
    auto turned = [](float degrees) { return [degrees](Node& n) { n.setRotation(degrees); }; };
    auto scaleTo2 = [] { return ScaleTo::create(1.f, 2.f); };
    auto scaleToXY = [] { return ScaleTo::create(1.f, 0.5f, -1.f); };
    // RotateTo goes the shorter way round and then settles on the angle it was given. From 350 to
    // 90 that is 100 degrees forward, so halfway reads 400, and the end reads 90, not 450. From
    // -180 to 0 both ways are equally long, so that row compares the size of the angle and leaves
    // the direction open. RotateBy does not wrap: 10 + 720 stays 730.
    check({
        {"ScaleTo uniform halfway", nothing, scaleTo2, 30, scaleY, 1.5f},
        {"ScaleTo x/y halfway: y through 0", nothing, scaleToXY, 30, scaleY, 0.f},
        {"ScaleTo x/y end x", nothing, scaleToXY, 60, scaleX, 0.5f, 0.f},
        {"ScaleTo x/y end y", nothing, scaleToXY, 60, scaleY, -1.f, 0.f},
        {"ScaleTo from a mirrored scale", scaled(-1, 1), [] { return ScaleTo::create(1.f, 1.f); }, 30, scaleX, 0.f},
        {"ScaleTo tiny", nothing, [] { return ScaleTo::create(0.3f, 0.001f); }, 18, scaleX, 0.001f, 0.f},
        {"ScaleBy multiplies the start", scaled(1.5f, 1.5f), [] { return ScaleBy::create(1.f, 2.f); }, 60, scaleX, 3.f},
        {"ScaleBy x/y", scaled(1, 2), [] { return ScaleBy::create(1.f, 2.f, 0.5f); }, 60, scaleY, 1.f},
        {"RotateTo from -180 reaches 0", turned(-180), [] { return RotateTo::create(1.f, 0.f); }, 60, rotation, 0.f,
         0.f},
        {"RotateTo from -180 half way is a quarter turn", turned(-180), [] { return RotateTo::create(1.f, 0.f); }, 30,
         [](const Node& n) { return std::abs(n.getRotation()); }, 90.f},
        {"RotateTo takes the short way", turned(350), [] { return RotateTo::create(1.f, 90.f); }, 30, rotation, 400.f},
        {"RotateTo lands on the angle asked", turned(350), [] { return RotateTo::create(1.f, 90.f); }, 60, rotation,
         90.f, 0.f},
        {"RotateTo 3D about x", nothing,
         [] {
             return RotateTo::create(0.5f, Vec3{90.f, -40.f, 0.f});
         },
         30, rotationX, 90.f, 0.f},
        {"RotateTo 3D about y", nothing,
         [] {
             return RotateTo::create(0.5f, Vec3{90.f, -40.f, 0.f});
         },
         30, rotationY, -40.f, 0.f},
        {"RotateBy quarter", nothing, [] { return RotateBy::create(1.f, 720.f); }, 15, rotation, 180.f},
        {"RotateBy end", turned(10), [] { return RotateBy::create(1.f, 720.f); }, 60, rotation, 730.f},
        {"RotateBy 3D about x", nothing,
         [] {
             return RotateBy::create(1.f, Vec3{90.f, 0.f, 0.f});
         },
         30, rotationX, 45.f},
        {"RotateBy 2D leaves x alone", [](Node& n) { n.setRotationX(30); }, [] { return RotateBy::create(1.f, 90.f); },
         60, rotationX, 30.f, 0.f},
    });
}

TEST_F(IntervalActions, FadesTintsAndBlinksAtChosenFrames) {
    auto opaque = [](uint8_t o) { return [o](Node& n) { n.setOpacity(o); }; };
    auto colored = [](Color3B c) { return [c](Node& n) { n.setColor(c); }; };
    auto tintTo = [] { return TintTo::create(1.f, {0, 100, 255}); };
    auto tintBy = [] { return TintBy::create(1.f, -100, 50, 0); };
    auto blink = [] { return Blink::create(1.f, 2); };
    // Opacity and colours are whole numbers, so results are rounded: 127.5 becomes 128, and red
    // going from 255 to 0 is 191.25 at a quarter, read as 191. TintBy is limited to the channel's
    // range: green at 250 + 25 gives 255. Two blinks in 60 frames take 30 each, hidden for the
    // first 15, so frames 10 and 40 are hidden and frame 20 is shown. Frame 61 lies past the end,
    // where the earlier visibility is back.
    check({
        {"FadeIn from 0 halfway", opaque(0), [] { return FadeIn::create(1.f); }, 30, opacity, 128.f, 0.f},
        {"FadeIn from the current opacity", opaque(155), [] { return FadeIn::create(1.f); }, 30, opacity, 205.f, 0.f},
        {"FadeIn end", opaque(0), [] { return FadeIn::create(1.f); }, 60, opacity, 255.f, 0.f},
        {"FadeOut from 200 halfway", opaque(200), [] { return FadeOut::create(0.5f); }, 15, opacity, 100.f, 0.f},
        {"FadeOut end", opaque(200), [] { return FadeOut::create(0.5f); }, 30, opacity, 0.f, 0.f},
        {"FadeTo halfway", opaque(200), [] { return FadeTo::create(1.f, 100); }, 30, opacity, 150.f, 0.f},
        {"TintTo red quarter", nothing, tintTo, 15, red, 191.f, 0.f},
        {"TintTo green quarter", nothing, tintTo, 15, green, 216.f, 0.f},
        {"TintTo blue", nothing, tintTo, 30, blue, 255.f, 0.f},
        {"TintBy red end", colored({200, 250, 10}), tintBy, 60, red, 100.f, 0.f},
        {"TintBy green clamps", colored({200, 250, 10}), tintBy, 30, green, 255.f, 0.f},
        {"TintBy blue untouched", colored({200, 250, 10}), tintBy, 60, blue, 10.f, 0.f},
        {"Blink hidden in the first half of a blink", nothing, blink, 10, visible, 0.f, 0.f},
        {"Blink shown in its second half", nothing, blink, 20, visible, 1.f, 0.f},
        {"Blink hidden again in the next blink", nothing, blink, 40, visible, 0.f, 0.f},
        {"Blink restores the visibility at its end", nothing, blink, 61, visible, 1.f, 0.f},
        {"Blink restores hidden too", [](Node& n) { n.setVisible(false); }, blink, 61, visible, 0.f, 0.f},
    });
}

TEST_F(IntervalActions, ActionsOfNFramesFinishInFrameN) {
    struct Case {
        const char* name;
        Make make;
        int frames;
    };
    // The long cases guard against drift. 1/60 has no exact float value, and a small error added
    // up over 1200 steps could end the action one frame early or late.
    const Case cases[] = {
        {"delay 0.5 s", [] { return DelayTime::create(0.5f); }, 30},
        {"move 1 s",
         [] {
             return MoveBy::create(1.f, {1.f, 1.f});
         },
         60},
        {"5 s", [] { return DelayTime::create(5.f); }, 300},
        {"20 s", [] { return RotateBy::create(20.f, 360.f); }, 1200},
        {"no duration", [] { return DelayTime::create(0.f); }, 1},
    };
    for (const Case& c : cases) {
        auto node = onStage();
        node->runAction(c.make());
        // Stops one frame short of the end, where the action must still be running. For the case
        // without a duration this steps 0 frames and shows that runAction alone does not finish
        // it.
        frames(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

// Relative actions have to add their own share to wherever the node is now. If one wrote its start
// plus its offset instead, it would wipe out what the other action or the drag had done since the
// last frame.
TEST_F(IntervalActions, RelativeMovesStackWithOtherMoves) {
    struct Case {
        const char* name;
        std::vector<Make> actions;
        // Applied at frame 30, like a finger dragging the node.
        Vec2 dragAtHalf;
        // Read right after the drag, so it already includes it.
        Vec2 atHalf;
        Vec2 atEnd;
    };
    // For the MoveBy with a drag, x is 50 at half time, 70 after the drag of 20, and 120 once the
    // other 50 is added. MoveTo ends on its absolute point, so there the drag shows at half time
    // and is gone at the end.
    const Case cases[] = {
        {"two MoveBy",
         {[] {
              return MoveBy::create(1.f, {100.f, 0.f});
          },
          [] {
              return MoveBy::create(1.f, {0.f, 50.f});
          }},
         {},
         {50.f, 25.f},
         {100.f, 50.f}},
        {"MoveBy and a drag",
         {[] {
             return MoveBy::create(1.f, {100.f, 0.f});
         }},
         {20.f, -5.f},
         {70.f, -5.f},
         {120.f, -5.f}},
        {"JumpBy and MoveBy",
         {[] { return JumpBy::create(1.f, {}, 50.f, 1); },
          [] {
              return MoveBy::create(1.f, {60.f, 0.f});
          }},
         {},
         {30.f, 50.f},
         {60.f, 0.f}},
        {"BezierBy and a drag",
         {[] {
             return BezierBy::create(1.f, {{0.f, 100.f}, {100.f, 100.f}, {100.f, 0.f}});
         }},
         {0.f, 10.f},
         {50.f, 85.f},
         {100.f, 10.f}},
        {"MoveTo ignores the drag and lands on its point",
         {[] {
             return MoveTo::create(1.f, {100.f, 0.f});
         }},
         {0.f, 30.f},
         {50.f, 30.f},
         {100.f, 0.f}},
    };
    for (const Case& c : cases) {
        auto node = onStage();
        for (const auto& make : c.actions)
            node->runAction(make());
        frames(30);
        node->setPosition(node->getPosition() + c.dragAtHalf);
        EXPECT_NEAR(node->getPositionX(), c.atHalf.x, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.atHalf.y, 1e-3) << c.name;
        frames(30);
        EXPECT_NEAR(node->getPositionX(), c.atEnd.x, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.atEnd.y, 1e-3) << c.name;
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(IntervalActions, TwoRotateByStack) {
    auto node = onStage();
    node->runAction(RotateBy::create(1.f, 360.f));
    // This turn ends at frame 30 while the other goes on to 60, so the sum is 360 - 30 = 330.
    node->runAction(RotateBy::create(0.5f, -30.f));
    frames(60);
    EXPECT_NEAR(node->getRotation(), 330.f, 1e-3);
}

TEST_F(IntervalActions, ReverseUndoesTheActionAndCloneRepeatsIt) {
    struct Case {
        const char* name;
        Make make;
    };
    // The cases change something that can be undone. TintBy uses negative amounts because the
    // node's colour starts at 255 per channel: adding to that would be cut off and leave nothing
    // to reverse. Cases with a duration last 0.5 s in total, such as the Repeat with 4 * 0.125 s,
    // so one frame count serves them.
    const Case cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {40.f, -20.f});
         }},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5f, {30.f, 0.f}, 20.f, 2);
         }},
        {"BezierBy",
         [] {
             return BezierBy::create(0.5f, {{0.f, 50.f}, {50.f, 50.f}, {80.f, 10.f}});
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2.f, 4.f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 135.f); }},
        {"RotateBy 3D",
         [] {
             return RotateBy::create(0.5f, Vec3{20.f, -40.f, 60.f});
         }},
        {"TintBy", [] { return TintBy::create(0.5f, -50, -20, -10); }},
        {"Sequence",
         [] {
             return Sequence::create(MoveBy::create(0.25f, {10.f, 0.f}), ScaleBy::create(0.25f, 3.f));
         }},
        {"Spawn",
         [] {
             return Spawn::create(MoveBy::create(0.5f, {10.f, 5.f}), RotateBy::create(0.25f, 90.f));
         }},
        {"Repeat",
         [] {
             return Repeat::create(MoveBy::create(0.125f, {4.f, 4.f}), 4);
         }},
        {"Hide", [] { return Hide::create(); }},
    };
    auto state = [](const Node& n) {
        return std::vector<float>{n.getPositionX(), n.getPositionY(), n.getScaleX(),    n.getScaleY(),
                                  n.getRotation(),  n.getRotationX(), n.getRotationY(), visible(n),
                                  red(n),           green(n),         blue(n)};
    };
    // The ASSERT leaves just this lambda, not the test, and keeps the loop from indexing past the
    // shorter list.
    auto expectNear = [](const std::vector<float>& a, const std::vector<float>& b, const char* what) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 1e-3) << what << " value " << i;
    };
    for (const Case& c : cases) {
        // Both nodes start at the same place, because their full states are compared with each
        // other later.
        auto node = onStage({5.f, 5.f});
        auto copy = onStage({5.f, 5.f});
        const auto start = state(*node);
        RefPtr<Action> action = c.make();
        ASSERT_TRUE(action) << c.name;
        // The clone and the reverse are taken before the action has run, so neither can depend on
        // values picked up from a target.
        RefPtr<Action> clone = action->clone();
        RefPtr<Action> reverse = action->reverse();
        ASSERT_TRUE(clone) << c.name;
        ASSERT_TRUE(reverse) << c.name;
        node->runAction(action);
        copy->runAction(clone);
        // 30 frames for the 0.5 s and one more, so a step past the end would show up in the
        // comparison.
        frames(31);
        expectNear(state(*copy), state(*node), c.name);
        // Without this check an action that did nothing would also pass the undo check below.
        EXPECT_NE(state(*node), start) << c.name;
        node->runAction(reverse);
        frames(31);
        expectNear(state(*node), start, c.name);
        node->removeFromParentAndCleanup(true);
        copy->removeFromParentAndCleanup(true);
    }
}

// An action that heads for an absolute value does not know beforehand where it will start, so it
// has nothing to go back to and gives null. One such member is enough to make a whole Sequence
// irreversible. Pairs such as FadeIn and FadeOut, or Hide and Show, turn into each other.
TEST_F(IntervalActions, ActionsWithoutAReverseGiveNull) {
    EXPECT_FALSE(MoveTo::create(1.f, {})->reverse());
    EXPECT_FALSE(ScaleTo::create(1.f, 2.f)->reverse());
    EXPECT_FALSE(RotateTo::create(1.f, 2.f)->reverse());
    EXPECT_FALSE(FadeTo::create(1.f, 2)->reverse());
    EXPECT_FALSE(RemoveSelf::create()->reverse());
    EXPECT_FALSE(Sequence::create(MoveBy::create(1.f, {}), MoveTo::create(1.f, {}))->reverse());
    EXPECT_TRUE(refCast<FadeOut>(FadeIn::create(1.f)->reverse()));
    EXPECT_TRUE(refCast<Show>(Hide::create()->reverse()));
}

TEST_F(IntervalActions, BadArgumentsAreLoggedAndGiveNullOrASafeValue) {
    LogCapture log;
    EXPECT_FALSE(MoveBy::create(-1.f, {}));
    EXPECT_FALSE(DelayTime::create(NAN));
    EXPECT_TRUE(log.contains("duration"));
    EXPECT_FALSE(CallFunc::create(nullptr));
    EXPECT_FALSE(Sequence::create(FiniteTimeActionList{}));
    // One null member refuses the whole sequence, instead of being skipped.
    EXPECT_FALSE(Sequence::create(DelayTime::create(1.f), RefPtr<FiniteTimeAction>()));
    EXPECT_FALSE(Spawn::create(FiniteTimeActionList{}));
    EXPECT_FALSE(Repeat::create(DelayTime::create(1.f), 0));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    EXPECT_FALSE(Speed::create(DelayTime::create(1.f), -1.f));
    // Scaling by 0 is not what fails here: the undo would need the factor 1 / 0, so just the
    // reverse is null.
    EXPECT_FALSE(ScaleBy::create(1.f, 0.f)->reverse());
    EXPECT_TRUE(log.contains("no actions given"));
    EXPECT_TRUE(log.contains("null action"));

    auto jump = JumpBy::create(1.f, {}, 10.f, -2);
    ASSERT_TRUE(jump);
    EXPECT_TRUE(log.contains("jump count -2 refused"));
    auto node = onStage();
    node->runAction(jump);
    frames(30);
    // Halfway through, the node is at the full height of 10, as it is with a single hop. A
    // replacement count of 2 would put it back on the ground at this frame, so the check tells the
    // two apart.
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3);
}

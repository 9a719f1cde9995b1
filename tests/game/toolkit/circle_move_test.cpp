/*
 * Checks the spiral action frame by frame against positions worked out from radius and angle. The
 * radius goes evenly from the node's distance to the centre to the end radius while the angle
 * grows from 0, whichever side the node was on. The start radius is known only once the action
 * runs on a node, so the tests place the node before running it.
 */
#include <cmath>
#include <numbers>

#include "Unit/CircleMove.h"
#include "engine/actions/ActionComposite.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

class CircleMoveTest : public ToolkitFixture {
protected:
    RefPtr<Node> prop(Vec2 at) {
        RefPtr<Node> node = Node::create();
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
    // Angles count from the +x side towards +y, so radius 100 at 90 degrees round the origin is
    // (0, 100).
    static Vec2 polar(Vec2 centre, float radius, float degrees) {
        double t = degrees * std::numbers::pi / 180.0;
        return centre + Vec2{static_cast<float>(std::cos(t)) * radius, static_cast<float>(std::sin(t)) * radius};
    }
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The path after N frames: it starts at angle 0 on the +x side whatever side the target was on.
TEST_F(CircleMoveTest, PathAfterFrames) {
    // Frames last 1/60 s, so 2 s are 120 frames. One frame of the first case gives radius 50 + 50
    // / 120 = 50.41667 and angle 360 / 120 = 3. In the inward case the radius falls from 200 to
    // 50, and half way it is 125.
    struct Case {
        const char* name;
        Vec2 start;
        Vec2 centre;
        float endRadius, degrees, duration;
        int frames;
        float radius, angle; // expected after `frames`
    } cases[] = {
        {"outward, first frame", {50, 0}, {0, 0}, 100, 360, 2, 1, 50.41667f, 3},
        {"outward, from above", {0, 50}, {0, 0}, 100, 360, 2, 1, 50.41667f, 3},
        {"outward, half way", {50, 0}, {0, 0}, 100, 360, 2, 60, 75, 180},
        {"outward, at the end", {50, 0}, {0, 0}, 100, 360, 2, 120, 100, 360},
        {"circle on the end radius", {300, 200}, {200, 200}, 100, 720, 1, 45, 100, 540},
        {"inward", {400, 500}, {200, 500}, 50, 180, 1, 30, 125, 90},
        {"clockwise", {250, 300}, {200, 300}, 50, -90, 0.5f, 15, 50, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = prop(c.start);
        RefPtr<CircleMove> move = CircleMove::create(c.duration, c.centre, c.endRadius, c.degrees);
        node->runAction(move);
        frames(c.frames);
        expectNear(node->getPosition(), polar(c.centre, c.radius, c.angle), 0.02f);
        node->removeFromParent();
    }
    // The first frame of the 2 s outward spiral, as numbers.
    RefPtr<Node> node = prop({50, 0});
    node->runAction(CircleMove::create(2, {0, 0}, 100, 360));
    frames(1);
    // 50.41667 * cos 3° = 50.35 and 50.41667 * sin 3° = 2.64.
    expectNear(node->getPosition(), {50.35f, 2.64f}, 0.01f);
}

TEST_F(CircleMoveTest, StepsAndTheActionsEnd) {
    RefPtr<Node> node = prop({50, 0});
    RefPtr<CircleMove> move = CircleMove::create(2, {0, 0}, 100, 360);
    // The angle step needs only duration and degrees, so it can be read before the action runs.
    // The radius step also needs the start radius and is read after the first frame.
    EXPECT_FLOAT_EQ(move->getAngleStep(), 3.f);
    node->runAction(move);
    frames(1);
    EXPECT_FLOAT_EQ(move->getStartRadius(), 50.f);
    EXPECT_NEAR(move->getRadiusStep(), 0.41667f, 1e-4f);
    frames(119);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Further frames must not move the node once the action is done.
    frames(10);
    expectNear(node->getPosition(), {100, 0}, 0.02f);
}

// In an endless repeat every run starts at angle 0 again, and after the first run the radius
// stays at the end radius.
TEST_F(CircleMoveTest, RepeatedRunsCircleTheEndRadius) {
    RefPtr<Node> node = prop({0, 60});
    node->runAction(RepeatForever::create(CircleMove::create(1, {0, 0}, 100, 360)));
    // The first run goes from radius 60 to 100. The second starts at 100, so its radius step is 0:
    // 15 frames reach 90 degrees, and 45 more close the circle.
    frames(60);
    expectNear(node->getPosition(), {100, 0}, 0.05f);
    frames(15);
    expectNear(node->getPosition(), polar({0, 0}, 100, 90), 0.05f);
    frames(45);
    expectNear(node->getPosition(), {100, 0}, 0.05f);
}

TEST_F(CircleMoveTest, CloneCopiesAndReverseIsRefused) {
    RefPtr<CircleMove> move = CircleMove::create(2, {10, 20}, 80, 270);
    RefPtr<CircleMove> copy = refCast<CircleMove>(move->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), move.get());
    EXPECT_EQ(copy->getDuration(), 2.f);
    EXPECT_EQ(copy->getCentre(), Vec2(10, 20));
    EXPECT_EQ(copy->getAngleStep(), move->getAngleStep());

    // Both nodes start 20 from the centre. Running the original and the copy together shows that
    // neither disturbs the other's progress.
    RefPtr<Node> a = prop({30, 20}), b = prop({30, 20});
    a->runAction(move);
    b->runAction(copy);
    frames(33);
    EXPECT_EQ(a->getPosition(), b->getPosition());

    LogCapture log;
    EXPECT_EQ(move->reverse(), nullptr);
    EXPECT_TRUE(log.contains("Assert failed: reverse() not supported in CircleMove"));
}

// A zero duration would divide by zero: the single update lands on the end of the spiral.
TEST_F(CircleMoveTest, ZeroDurationLandsOnTheEnd) {
    RefPtr<Node> node = prop({50, 0});
    node->runAction(CircleMove::create(0, {0, 0}, 100, 90));
    frames(2);
    expectNear(node->getPosition(), {0, 100}, 0.01f);
}

TEST_F(CircleMoveTest, Screenshot) {
    // A trail of dots along one outward spiral.
    RefPtr<Sprite> dot = Sprite::create("content/make/brush.png");
    ASSERT_TRUE(dot);
    dot->setPosition(420, 480);
    scene->addChild(dot);
    dot->runAction(CircleMove::create(2, {320, 480}, 250, 720));
    // 24 rounds of 5 frames are 120 frames, the full 2 s of the spiral, with one mark left after
    // each round.
    for (int i = 0; i < 24; ++i) {
        frames(5);
        RefPtr<Sprite> mark = Sprite::create("content/make/brush.png");
        mark->setPosition(dot->getPosition());
        mark->setScale(0.5f);
        scene->addChild(mark);
    }
    screenshot("circle_move_spiral");
}

} // namespace

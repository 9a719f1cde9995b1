/*
 * Puts a knife node into a running scene and checks how its parts are placed, how a cut moves and
 * turns it, and what still works when its layout cannot be found. The cases build the knife
 * through one fixture helper, step the scene with frames() and read back positions, rotations and
 * running actions. A cut starts from wherever the knife stands, so the position given to the
 * helper decides the path.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "Unit/KnifeNode.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

class KnifeTest : public PeripheryTest {
protected:
    // The knife joins the scene so that frames() can drive its actions. EXPECT is used because
    // gtest's ASSERT macros need a function that returns void.
    RefPtr<KnifeNode> make(Vec2 at) {
        RefPtr<KnifeNode> knife = KnifeNode::create();
        EXPECT_TRUE(knife);
        knife->setPosition(at);
        scene->addChild(knife.get());
        return knife;
    }
};

TEST_F(KnifeTest, PartsArePlacedFromTheLayout) {
    RefPtr<KnifeNode> knife = make({300, 400});
    ClippingNode* clip = knife->getBladeClip();
    EXPECT_EQ(clip->getLocalZOrder(), 1);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 1.f);
    ASSERT_TRUE(clip->getStencil());
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(0, 0));

    // "knife2" sits at the middle of the 40 × 40 mask, so both blades turn about the origin.
    EXPECT_EQ(knife->getSpinningBlade()->getParent(), clip);
    EXPECT_EQ(knife->getSpinningBlade()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(knife->getSpinningBlade()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(knife->getRestingBlade()->getParent(), knife.get());
    EXPECT_EQ(knife->getRestingBlade()->getLocalZOrder(), 0);
    EXPECT_EQ(knife->getRestingBlade()->getPosition(), knife->getSpinningBlade()->getPosition());
    EXPECT_TRUE(knife->getRestingBlade()->isVisible());

    Sprite* handle = knife->getHandle();
    EXPECT_EQ(handle->getLocalZOrder(), 5);
    EXPECT_EQ(handle->getRotation(), -90.f);
    EXPECT_NEAR(handle->getAnchorPoint().y, 1 - 28.f / 230.f, 1e-5);
    EXPECT_GT(handle->getContentSize().height, 0.f) << "the handle picture is loaded";
}

TEST_F(KnifeTest, CutSpinsTheBladeAlongASpiralThenStops) {
    const Vec2 centre(300, 400);
    RefPtr<KnifeNode> knife = make({400, 400});
    frames(1);
    knife->cut(centre, 200);

    std::vector<float> radii, angles;
    int frame = 0;
    // The cap of 120 frames ends the loop if the blade never stops; the check on the frame count
    // then fails.
    while (knife->getSpinningBlade()->getNumberOfRunningActions() > 0 && frame < 120) {
        frames(1);
        ++frame;
        Vec2 d = knife->getPosition() - centre;
        radii.push_back(d.length());
        float angle = std::atan2(d.y, d.x) * 180 / kPi;
        // atan2 jumps from 180 to -180 halfway round, so the second half is shifted to keep the
        // angles rising: -90 becomes 270. The margin of 1 leaves a tiny negative reading near the
        // start alone.
        angles.push_back(angle < -1 ? angle + 360 : angle);
        if (frame == 30) {
            EXPECT_NEAR(knife->getSpinningBlade()->getRotation(), 180, 12) << "360 degrees a second";
            EXPECT_NEAR(knife->getRotation(), 180, 12);
            EXPECT_NEAR(radii.back(), 150, 6) << "halfway out";
        }
    }
    ASSERT_GE(frame, 60);
    EXPECT_LE(frame, 63) << "the spiral takes a second";
    // The last sample is left out: the knife is back in its starting direction, where the angle
    // can read about 0 instead of 360.
    for (size_t i = 1; i + 1 < radii.size(); ++i) {
        EXPECT_GE(radii[i], radii[i - 1] - 1e-3) << "the radius only grows, frame " << i;
        EXPECT_GT(angles[i], angles[i - 1]) << "the knife circles counter-clockwise, frame " << i;
    }
    EXPECT_NEAR(knife->getPositionX(), 500, 0.5);
    EXPECT_NEAR(knife->getPositionY(), 400, 0.5);
    EXPECT_NEAR(std::fmod(knife->getRotation(), 360.f), 0, 0.01) << "one whole turn of the knife";
    EXPECT_TRUE(knife->getRestingBlade()->isVisible());

    float rest = knife->getSpinningBlade()->getRotation();
    frames(10);
    EXPECT_EQ(knife->getSpinningBlade()->getRotation(), rest) << "the blade stays still after the cut";
}

TEST_F(KnifeTest, StopWorkWithoutStartOnlyShowsTheRestingBlade) {
    RefPtr<KnifeNode> knife = make({300, 400});
    // Hidden first, so that the check below shows stopWork() bringing it back.
    knife->getRestingBlade()->setVisible(false);
    knife->stopWork();
    frames(5);
    EXPECT_TRUE(knife->getRestingBlade()->isVisible());
    EXPECT_EQ(knife->getSpinningBlade()->getRotation(), 0);
    EXPECT_EQ(knife->getRotation(), 0);
    EXPECT_EQ(knife->getPosition(), Vec2(300, 400));
}

TEST_F(KnifeTest, MissingLayoutStillGivesAWorkingKnife) {
    FileUtils::getInstance()->setSearchPaths({});
    LogCapture log;
    RefPtr<KnifeNode> knife = make({300, 400});
    EXPECT_TRUE(log.contains("KnifeNode.csb has no node knife_mask"));
    EXPECT_EQ(knife->getSpinningBlade()->getPosition(), Vec2(0, 0));
    // This spiral runs inwards, from 100 away to a radius of 50, so after one turn x is 200 + 50 =
    // 250.
    knife->cut({200, 400}, 50);
    frames(70);
    EXPECT_EQ(knife->getSpinningBlade()->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(knife->getPositionX(), 250, 0.5);
}

} // namespace

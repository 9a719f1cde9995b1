/*
 * Checks the easing curves first as plain functions from progress to eased progress, then as
 * actions that wrap another action and bend its timing. The curve tests compare chosen points,
 * both ends and the joins between bounce arcs. The action tests step a node on the stage and
 * compare its state with the inner action's formula fed with the eased progress. The rest covers
 * reversing, cloning and what becomes of parameters that are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "tests/support/SceneStage.h"

using namespace engine;
using testing_support::SceneStage;

namespace {

struct Curve {
    const char* name;
    std::function<float(float)> f;
};

// Gives the curves one common signature, so a test can loop over them; those that need a rate or
// period are wrapped in a lambda that fixes it. The list is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const std::vector<Curve>& allCurves() {
    static const std::vector<Curve> curves = {
        {"rateIn 3", [](float t) { return easing::rateIn(t, 3.f); }},
        {"rateOut 3", [](float t) { return easing::rateOut(t, 3.f); }},
        {"rateInOut 3", [](float t) { return easing::rateInOut(t, 3.f); }},
        {"sineIn", easing::sineIn},
        {"sineOut", easing::sineOut},
        {"sineInOut", easing::sineInOut},
        {"exponentialIn", easing::exponentialIn},
        {"exponentialOut", easing::exponentialOut},
        {"exponentialInOut", easing::exponentialInOut},
        {"backIn", easing::backIn},
        {"backOut", easing::backOut},
        {"backInOut", easing::backInOut},
        {"bounceIn", easing::bounceIn},
        {"bounceOut", easing::bounceOut},
        {"bounceInOut", easing::bounceInOut},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }},
        {"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.45f); }},
    };
    return curves;
}

} // namespace

TEST(EaseCurves, ValuesAtChosenPoints) {
    struct Case {
        const char* name;
        std::function<float(float)> f;
        float t;
        float expected;
    };
    // The expected values can be worked out by hand. rateIn 2 squares its input, 0.5 to 0.25, and
    // rateOut 2 takes the root, 0.25 to 0.5. exponentialIn at 0.5 is 2^-5 = 0.03125, and the
    // in-out form at 0.25 is half of that. elasticOut at 0.5 is 1 plus 2^-5 times a sine, which is
    // 0.5 for period 0.3 and -0.5 for period 0.6, so the two periods land on opposite sides of 1.
    const Case cases[] = {
        // Bounce out: each of the four arcs, and in = 1 - out(1 - t).
        {"bounceOut first arc", easing::bounceOut, 0.2f, 0.3025f},
        {"bounceOut second arc", easing::bounceOut, 0.5f, 0.765625f},
        {"bounceOut third arc", easing::bounceOut, 0.8f, 0.94f},
        {"bounceOut last arc", easing::bounceOut, 0.95f, 0.98453125f},
        {"bounceIn", easing::bounceIn, 0.3f, 0.069375f},
        {"bounceInOut first half", easing::bounceInOut, 0.25f, 0.1171875f},
        // Back: overshoot with s = 1.70158.
        {"backOut overshoots", easing::backOut, 0.5f, 1.0876975f},
        {"backOut early", easing::backOut, 0.2f, 0.70580224f},
        {"backIn dips below 0", easing::backIn, 0.5f, -0.0876975f},
        {"backInOut", easing::backInOut, 0.25f, -0.09968184f},
        {"sineIn", easing::sineIn, 0.5f, 0.29289322f},
        {"sineOut", easing::sineOut, 0.5f, 0.70710678f},
        {"sineInOut", easing::sineInOut, 0.25f, 0.14644661f},
        {"rateIn 2", [](float t) { return easing::rateIn(t, 2.f); }, 0.5f, 0.25f},
        {"rateOut 2", [](float t) { return easing::rateOut(t, 2.f); }, 0.25f, 0.5f},
        {"rateInOut 2 first half", [](float t) { return easing::rateInOut(t, 2.f); }, 0.25f, 0.125f},
        {"rateInOut 2 second half", [](float t) { return easing::rateInOut(t, 2.f); }, 0.75f, 0.875f},
        {"exponentialIn", easing::exponentialIn, 0.5f, 0.03125f},
        {"exponentialOut", easing::exponentialOut, 0.5f, 0.96875f},
        {"exponentialInOut", easing::exponentialInOut, 0.25f, 0.015625f},
        {"elasticOut period 0.3", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
        {"elasticOut period 0.6", [](float t) { return easing::elasticOut(t, 0.6f); }, 0.5f, 0.984375f},
        {"elasticIn period 0.3", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.f(c.t), c.expected, 1e-5) << c.name << " at " << c.t;
}

// An eased action takes its first and last state from these two points, so a curve that missed
// them would start with a jump or stop beside its target.
TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& c : allCurves()) {
        EXPECT_NEAR(c.f(0.f), 0.f, 1e-6) << c.name;
        EXPECT_NEAR(c.f(1.f), 1.f, 1e-6) << c.name;
    }
}

TEST(EaseCurves, BounceIsContinuousAcrossItsArcs) {
    // The three places where one arc hands over to the next. The steepest slope here is about 5.5,
    // so 1e-4 to the side changes the value by roughly 0.00055, well inside 2e-3, while a real gap
    // between arcs would exceed it.
    for (float edge : {1.f / 2.75f, 2.f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(easing::bounceOut(edge - 1e-4f), easing::bounceOut(edge + 1e-4f), 2e-3) << edge;
        EXPECT_NEAR(easing::bounceOut(edge), 1.f, 1e-5) << edge; // each arc touches the ground at 1
    }
}

class EasedActions : public SceneStage {};

TEST_F(EasedActions, EaseMapsTheInnerActionsProgress) {
    struct Case {
        std::string name;
        std::function<void(Node&)> prepare;
        std::function<RefPtr<Action>()> make;
        int frames;
        std::function<float(const Node&)> read;
        float expected;
    };
    auto posX = [](const Node& n) { return n.getPositionX(); };
    auto posY = [](const Node& n) { return n.getPositionY(); };
    // Expected values put the eased progress into the inner action's own formula. Bounce-in at
    // half time is 0.234375, so scaling from 1 to 1.1 gives 1 + 0.1 * 0.234375 = 1.0234375, and
    // the jump of height 50 gives 50 * 4 * p * (1 - p) with that p. Bounce-out at half is
    // 0.765625, and 255 times that is 195.23, stored as the whole number 195.
    const Case cases[] = {
        {"back-out MoveBy overshoots at half", [](Node&) {},
         [] {
             return EaseBackOut::create(MoveBy::create(1.f, {100.f, 0.f}));
         },
         30, posX, 108.76975f},
        {"back-out MoveBy settles on its end", [](Node&) {},
         [] {
             return EaseBackOut::create(MoveBy::create(1.f, {100.f, 0.f}));
         },
         60, posX, 100.f},
        {"bounce-in ScaleTo", [](Node&) {}, [] { return EaseBounceIn::create(ScaleTo::create(0.5f, 1.1f)); }, 15,
         [](const Node& n) { return n.getScale(); }, 1.0234375f},
        {"bounce-out FadeIn", [](Node& n) { n.setOpacity(0); },
         [] { return EaseBounceOut::create(FadeIn::create(1.f)); }, 30,
         [](const Node& n) { return float(n.getOpacity()); }, 195.f},
        {"bounce-in JumpBy", [](Node&) {}, [] { return EaseBounceIn::create(JumpBy::create(1.f, {}, 50.f, 1)); }, 30,
         posY, 50.f * 4.f * 0.234375f * (1.f - 0.234375f)},
        {"sine-out MoveTo", [](Node&) {},
         [] {
             return EaseSineOut::create(MoveTo::create(1.f, {0.f, 100.f}));
         },
         30, posY, 70.710678f},
        {"in rate 2 MoveBy", [](Node&) {},
         [] {
             return EaseIn::create(MoveBy::create(1.f, {0.f, 100.f}), 2.f);
         },
         30, posY, 25.f},
        {"elastic-out period 0.6", [](Node&) {},
         [] {
             return EaseElasticOut::create(MoveBy::create(1.f, {100.f, 0.f}), 0.6f);
         },
         30, posX, 98.4375f},
    };
    for (const Case& c : cases) {
        auto node = onStage();
        c.prepare(*node);
        node->runAction(c.make());
        frames(c.frames);
        EXPECT_NEAR(c.read(*node), c.expected, 2e-3) << c.name;
        node->removeFromParentAndCleanup(true);
    }
}

// Reversing swaps an in curve for its out curve and back, while an in-out curve stays the same
// type. The inner action is reversed as well, so an ease around something that has no reverse
// gives null.
TEST_F(EasedActions, ReverseMirrorsTheEaseAndKeepsItsParameters) {
    auto move = [] { return MoveBy::create(1.f, {10.f, 0.f}); };
    EXPECT_TRUE(refCast<EaseSineOut>(EaseSineIn::create(move())->reverse()));
    EXPECT_TRUE(refCast<EaseBackIn>(EaseBackOut::create(move())->reverse()));
    EXPECT_TRUE(refCast<EaseBounceOut>(EaseBounceIn::create(move())->reverse()));
    EXPECT_TRUE(refCast<EaseExponentialInOut>(EaseExponentialInOut::create(move())->reverse()));
    auto rateOut = refCast<EaseOut>(EaseIn::create(move(), 3.f)->reverse());
    ASSERT_TRUE(rateOut);
    EXPECT_FLOAT_EQ(rateOut->getRate(), 3.f);
    auto elastic = refCast<EaseElasticIn>(EaseElasticOut::create(move(), 0.6f)->reverse());
    ASSERT_TRUE(elastic);
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.6f);
    auto clone = refCast<EaseElasticOut>(EaseElasticOut::create(move(), 0.6f)->clone());
    ASSERT_TRUE(clone);
    EXPECT_FLOAT_EQ(clone->getPeriod(), 0.6f);
    // No reverse inside, no reverse outside.
    EXPECT_FALSE(EaseSineIn::create(MoveTo::create(1.f, {}))->reverse());

    // The reversed ease brings the node back where it started.
    auto node = onStage({3.f, 4.f});
    auto eased = EaseBackOut::create(MoveBy::create(0.5f, {50.f, 20.f}));
    node->runAction(eased);
    frames(30);
    // The node started at (3, 4), away from the origin, so a reverse that led to (0, 0) instead of
    // the starting point would show.
    node->runAction(eased->reverse());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 3.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 4.f, 1e-3);
}

TEST_F(EasedActions, BadParametersAreLoggedAndReplaced) {
    LogCapture log;
    EXPECT_FALSE(EaseSineIn::create(nullptr));
    EXPECT_TRUE(log.contains("no action given"));
    // A negative rate does not make creation fail: the action is made with rate 1 in its place,
    // and a period of 0 below becomes the default period. A missing inner action, as above, gives
    // null.
    auto rate = EaseIn::create(MoveBy::create(1.f, {}), -2.f);
    ASSERT_TRUE(rate);
    EXPECT_FLOAT_EQ(rate->getRate(), 1.f);
    auto elastic = EaseElasticInOut::create(MoveBy::create(1.f, {}), 0.f);
    ASSERT_TRUE(elastic);
    EXPECT_FLOAT_EQ(elastic->getPeriod(), easing::kDefaultElasticPeriod);
    EXPECT_TRUE(log.contains("refused"));
}

/*
 * Checks how a 640 × 960 design is fitted onto screens of other shapes, and how points, rects and
 * nodes are then moved from design to visible coordinates. Installing a headless view and then
 * calling setupVisibleRect fills static state, which the conversions read. A table of screens
 * covers the fit itself; a fixture with one tall screen covers the conversions. The last two tests
 * look at the state with no fit made.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "framework/KDVisibleRect.h"
#include "tests/support/HeadlessView.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using K = KDVisibleRect;

namespace {

// Must stay above the rounding of the expected values: 1920 / 1.6875 is 1137.7778, written below
// as 1137.78.
constexpr float kEps = 0.01f;

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

struct Screen {
    float frameW, frameH;
    Size visible;
    Vec2 offset;
    float realScale;
};

class ScreenFit : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenFit, DesignFillsTheScreenWithoutCuttingAndCentred) {
    const Screen& s = GetParam();
    ASSERT_NE(testing_support::installHeadlessView(s.frameW, s.frameH), nullptr);
    K::setupVisibleRect(640, 960);

    Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(visible.width, s.visible.width, kEps);
    EXPECT_NEAR(visible.height, s.visible.height, kEps);
    EXPECT_NEAR(K::getRealDesignSize().width, s.visible.width, kEps);
    EXPECT_NEAR(K::getRealDesignSize().height, s.visible.height, kEps);
    expectNear(K::getDesignOffset(), s.offset, "offset");
    // Design units per screen pixel, 640 / 1080 = 0.5926 on the first screen; kEps would be coarse
    // for values of 1 and less.
    EXPECT_NEAR(K::getRealDesignScale(), s.realScale, 1e-4f);
    EXPECT_EQ(K::getDesignSize(), Size(640, 960));
    expectNear(K::getDesignCenter(), {320, 480}, "design centre");
    // The design centre stays fixed while the scene centre follows the visible size: (320, 568.89)
    // on 1080 × 1920.
    expectNear(K::getCenterOfScene(), visible.toVec2() * 0.5f, "scene centre");
    // Nothing fills it: stays zero.
    EXPECT_EQ(K::getFrameSize(), Size());
}

// The smaller frame-to-design ratio is the zoom; the other axis gets the spare room, half of it as
// offset. For 1536 × 2048 the ratios are 2.4 and 2.1333, so the visible width is 1536 / 2.1333 =
// 720 and the offset (720 - 640) / 2 = 40.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         ::testing::Values(Screen{1080, 1920, {640, 1137.78f}, {0, 88.89f}, 1 / 1.6875f},
                                           Screen{1536, 2048, {720, 960}, {40, 0}, 960.0f / 2048},
                                           Screen{640, 960, {640, 960}, {0, 0}, 1.0f},
                                           Screen{2048, 1536, {1280, 960}, {320, 0}, 1 / 1.6f}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores.
                             // The cast to int drops the decimals, and with them the dot, that
                             // to_string gives a float; two rows with the same frame size would
                             // clash.
                             return std::to_string(int(info.param.frameW)) + "x" +
                                    std::to_string(int(info.param.frameH));
                         });

// A 1080 × 1920 phone: offset (0, 88.89), visible 640 × 1137.78.
class ScreenFitOnPhone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::installHeadlessView(1080, 1920), nullptr);
        K::setupVisibleRect(640, 960);
        node = engine::Node::create();
        node->setContentSize({100, 50});
        node->setAnchorPoint({0.5f, 0.5f});
    }
    engine::RefPtr<engine::Node> node;
};

constexpr int C = K::Center, L = K::Left, R = K::Right, T = K::Top, B = K::Bottom;

// Left and Bottom add nothing, Center adds the offset once, Right and Top add it twice: 930 + 2 ×
// 88.89 = 1107.78. The x offset is 0 on this screen, so only the y values tell the flags apart.
TEST_F(ScreenFitOnPhone, GetPositionAdaptedPinsToTheDesignBoxSides) {
    struct Case {
        Vec2 p;
        int bx, by;
        Vec2 expected;
    } cases[] = {
        {{320, 480}, C, C, {320, 568.89f}},      {{10, 30}, L, B, {10, 30}},
        {{630, 930}, R, T, {630, 1107.78f}},     {{10, 30}, 0, 0, {10, 118.89f}}, // no flag: the plain offset
        {{10, 30}, L | R, T | B, {10, 207.78f}},                                  // Left and Top are tested first
        {{10, 30}, R | C, B | C, {10, 30}},
    };
    for (const Case& c : cases) {
        expectNear(K::getPositionAdapted(c.p, c.bx, c.by), c.expected, "getPositionAdapted");
        // The node's size and anchor play no part here, unlike in setPosition: the centred 100 ×
        // 50 node lands on the very same point.
        K::setPositionAdapted(node, c.p.x, c.p.y, c.bx, c.by);
        expectNear(node->getPosition(), c.expected, "setPositionAdapted");
    }
}

// Distances run from the visible edge to the node's near edge, so half the node's size comes in
// through the centred anchor. Right gives 640 - 10 - 50 = 580, Top 1137.78 - 30 - 25 = 1082.78,
// Left 10 + 50 = 60. Center ignores the size and adds the plain offset.
TEST_F(ScreenFitOnPhone, SetPositionMeasuresFromTheNodesEdges) {
    struct Case {
        Vec2 p;
        int bx, by;
        Vec2 expected;
    } cases[] = {
        {{10, 30}, R, T, {580, 1082.78f}},       {{10, 30}, L, B, {60, 55}},
        {{10, 30}, C, C, {10, 118.89f}},         {{10, 30}, 0, 0, {10, 30}}, // no flag: unchanged
        {{10, 30}, C | L, B | C, {10, 118.89f}},                             // Center first
        {{10, 30}, L | R, B | T, {60, 55}},                                  // then Left, then Bottom
    };
    for (const Case& c : cases) {
        K::setPosition(node, c.p, c.bx, c.by);
        expectNear(node->getPosition(), c.expected, "setPosition");
    }
    // The unscaled size counts.
    node->setScale(0.8f);
    // Counting the scaled 80 × 40 would give (50, 50) instead.
    K::setPosition(node, 10, 30, L, B);
    expectNear(node->getPosition(), {60, 55}, "scaled node");
}

// Right and Top count back from the far edge, 640 - 10 = 630 and 1137.78 - 30 = 1107.78, with no
// node size involved. Without a flag the point comes back as it is, where getPositionAdapted adds
// the offset.
TEST_F(ScreenFitOnPhone, GetPositionMeasuresFromTheVisibleEdges) {
    struct Case {
        Vec2 p;
        int bx, by;
        Vec2 expected;
    } cases[] = {
        {{10, 30}, R, T, {630, 1107.78f}},       {{10, 30}, L, B, {10, 30}},
        {{10, 30}, C, C, {10, 118.89f}},         {{10, 30}, 0, 0, {10, 30}},
        {{10, 30}, C | R, C | T, {10, 118.89f}},
    };
    for (const Case& c : cases)
        expectNear(K::getPosition(c.p.x, c.p.y, c.bx, c.by), c.expected, "getPosition");
}

TEST_F(ScreenFitOnPhone, RectsAndListsConvertInPlaceExceptGetRealRects) {
    Rect r = K::getRectAdapted(10, 30, 100, 50, R, T);
    expectNear(r.origin, {10, 207.78f}, "rect origin");
    EXPECT_EQ(r.size, Size(100, 50));

    std::vector<Vec2> points{{0, 0}, {320, 480}};
    K::getPositionAdapted(points, C, C);
    expectNear(points[1], {320, 568.89f}, "points in place");
    std::vector<Vec2> corners{{10, 30}};
    K::getPosition(corners, R, T);
    expectNear(corners[0], {630, 1107.78f}, "getPosition list in place");
    std::vector<Rect> rects{Rect(0, 0, 5, 5)};
    K::getRectAdapted(rects, C, C);
    expectNear(rects[0].origin, {0, 88.89f}, "rect list in place");

    std::vector<Rect> original{Rect(0, 0, 5, 5), Rect(10, 10, 1, 1)};
    std::vector<Rect> converted = K::getRealRects(original, true);
    EXPECT_EQ(original[0], Rect(0, 0, 5, 5));
    expectNear(converted[0].origin, {0, 177.78f}, "getRealRects top");

    std::vector<Vec2> zb{{1, 1}};
    // The list is both overwritten and returned, so a caller that still needs the design points
    // has to keep its own copy.
    std::vector<Vec2> copy = K::getRealPositionForDesignPosition(zb, false, true);
    expectNear(zb[0], {1, 1}, "bottom cancels the offset, in place");
    expectNear(copy[0], zb[0], "returned copy");
}

TEST_F(ScreenFitOnPhone, ZbFormsMatchTheFlaggedAdaptedForms) {
    // The four flags stand for top, bottom, left and right, in this order.
    expectNear(K::getRealPositionForDesignPosition({630, 930}, true, false, false, true),
               K::getPositionAdapted({630, 930}, R, T), "top right");
    expectNear(K::getRealPositionForDesignPosition({10, 30}, false, true, true, false),
               K::getPositionAdapted({10, 30}, L, B), "bottom left");
    K::setPositionZB(node, 5, 5);
    expectNear(node->getPosition(), {5, 93.89f}, "setPositionZB");
    // Its flags adjust by a point nothing sets.
    expectNear(K::getRealPoint(5, 5, true, false, true, false), {5, 93.89f}, "getRealPoint");
    // The flag is top: 5 + 2 × 88.89 = 182.78.
    expectNear(K::getRealRect(5, 5, 1, 1, true).origin, {5, 182.78f}, "getRealRect");
}

TEST_F(ScreenFitOnPhone, MoveRectHoldsLowestAndHighestPositions) {
    // The size fields hold the highest position, not an extent: 640 - 50 = 590 and 1137.78 - 25 =
    // 1112.78.
    Rect m = K::getMoveRect(node);
    EXPECT_NEAR(m.origin.x, 50, kEps);
    EXPECT_NEAR(m.origin.y, 25, kEps);
    EXPECT_NEAR(m.size.width, 590, kEps);
    EXPECT_NEAR(m.size.height, 1112.78f, kEps);
}

// Needs the conversion state still at its defaults. After a 1080 × 1920 setup, Right and Top would
// turn (5, 6) into (5, 183.78).
TEST(ScreenFitBeforeSetup, ConversionsReturnTheirInput) {
    EXPECT_FLOAT_EQ(K::getRealDesignScale(), 1.0f);
    expectNear(K::getPositionAdapted({5, 6}, R, T), {5, 6}, "adapted");
    expectNear(K::getRealPositionForDesignPosition({5, 6}, true), {5, 6}, "zb");
}

TEST(ScreenFitWithoutScreen, SetupIsRefusedAndTheStateStays) {
    engine::Director::getInstance()->reset();
    // The capture has to exist before the call for the refusal's message to land in it.
    engine::LogCapture log;
    K::setupVisibleRect(640, 960);
    EXPECT_TRUE(log.contains("no screen to fit"));
    EXPECT_FLOAT_EQ(K::getRealDesignScale(), 1.0f);
    expectNear(K::getDesignOffset(), {0, 0}, "offset");
}

} // namespace

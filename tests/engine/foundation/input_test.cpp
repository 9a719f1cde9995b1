/*
 * Feeds touches and keys to the director and checks what listeners receive, then checks the tilt
 * that held arrow keys produce. The touch and size tests share one fitting helper, which derives
 * the design resolution from the frame size and so decides the units of every expected location.
 * Input goes in through onTouch or onKey, a frame is stepped, and only then are the recorded
 * events compared. The tilt test needs no director: it advances its source directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/TiltSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// A copy of what a listener was told, kept because the checks run after the callbacks have
// returned.
struct Seen {
    int id;
    TouchPhase phase;
    Vec2 location;
};

// The game's fit: the design resolution takes the frame's own aspect, 640 × 960 fitting inside.
void fitDesign(engine::GLView& view) {
    engine::Size frame = view.getFrameSize();
    // The smaller ratio wins, so 640 × 960 fits in both directions: a 1080 × 1920 frame gives
    // min(1.6875, 2) and a design of 640 × 1137.78, a 1536 × 2048 frame gives min(2.4, 2.133) and
    // 720 × 960.
    float scale = std::min(frame.width / 640.f, frame.height / 960.f);
    view.setDesignResolutionSize(frame.width / scale, frame.height / scale, engine::ResolutionPolicy::NoBorder);
}

} // namespace

TEST(Input, TouchesArriveInDesignUnitsForTwoFrameSizes) {
    struct Case {
        float frameW, frameH;
        Vec2 framePixel;
        Vec2 design;
    };
    // Frame pixels count y down from the top, design units count it up from the bottom. Pixel (0,
    // 1920) is therefore design (0, 0), and pixel (1080, 0) is the top right corner.
    const Case cases[] = {
        {1080, 1920, {0, 1920}, {0, 0}},          {1080, 1920, {1080, 0}, {640, 1137.78f}},
        {1080, 1920, {540, 960}, {320, 568.89f}}, {1536, 2048, {0, 2048}, {0, 0}},
        {1536, 2048, {1536, 0}, {720, 960}},      {1536, 2048, {768, 1024}, {360, 480}},
    };
    for (const Case& c : cases) {
        engine::GLView* view = testing_support::installHeadlessView(c.frameW, c.frameH);
        ASSERT_NE(view, nullptr);
        fitDesign(*view);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(engine::Scene::create());
        // Declared inside the loop, so the count of two below belongs to this case alone.
        std::vector<Seen> seen;
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
            seen.push_back({t->getId(), TouchPhase::Began, t->getLocation()});
            return true;
        };
        listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) {
            seen.push_back({t->getId(), TouchPhase::Ended, t->getLocation()});
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        director->onTouch({3, TouchPhase::Began, c.framePixel});
        director->onTouch({3, TouchPhase::Ended, c.framePixel});
        director->stepFrame();
        // Fatal on a wrong count, since the lines below index both entries.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].phase, TouchPhase::Began);
        EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
        EXPECT_EQ(seen[0].id, 3);
        EXPECT_TRUE(seen[0].location.fuzzyEquals(c.design, 0.01f))
            << c.frameW << "x" << c.frameH << " -> " << seen[0].location.x << "," << seen[0].location.y;
    }
}

TEST(Input, VisibleSizeFollowsTheFit) {
    struct Case {
        float frameW, frameH, visibleW, visibleH;
    };
    // The last case is wider than 2:3, so height limits the scale: min(3.2, 1.6) = 1.6 gives 1280
    // × 960.
    for (Case c : {Case{1080, 1920, 640, 1137.78f}, Case{1536, 2048, 720, 960}, Case{640, 960, 640, 960},
                   Case{2048, 1536, 1280, 960}}) {
        engine::GLView* view = testing_support::installHeadlessView(c.frameW, c.frameH);
        ASSERT_NE(view, nullptr);
        fitDesign(*view);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(visible.width, c.visibleW, 0.01f);
        EXPECT_NEAR(visible.height, c.visibleH, 0.01f);
        // Design and frame have the same aspect, so nothing is cut off and the visible area starts
        // at zero.
        EXPECT_EQ(engine::Director::getInstance()->getVisibleOrigin(), Vec2::ZERO);
    }
}

TEST(Input, KeysArriveWithTheirCodesAndBackIsSix) {
    ASSERT_NE(testing_support::installHeadlessView(16, 16), nullptr);
    engine::Director* director = engine::Director::getInstance();
    std::vector<std::pair<int, bool>> seen;
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode code, engine::Event*) {
        seen.push_back({static_cast<int>(code), true});
    };
    listener->onKeyReleased = [&](engine::KeyCode code, engine::Event*) {
        seen.push_back({static_cast<int>(code), false});
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    director->onKey({engine::KeyCode::Back, true});
    director->onKey({engine::KeyCode::Back, false});
    director->stepFrame();
    ASSERT_EQ(seen.size(), 2u);
    // The number itself is checked, not the enumerator, so renumbering the key codes fails here.
    EXPECT_EQ(seen[0], std::make_pair(6, true));
    EXPECT_EQ(seen[1], std::make_pair(6, false));
}

TEST(Input, ArrowKeysTiltGravityAndLetGoReturnsUpright) {
    engine::TiltSource tilt;
    auto upright = tilt.current(0);
    EXPECT_NEAR(upright.x, 0, 1e-9);
    EXPECT_NEAR(upright.y, -1, 1e-9);
    EXPECT_NEAR(upright.z, 0, 1e-9);

    tilt.setKeyHeld(engine::KeyCode::Right, true);
    engine::AccelerationInput a{};
    // One second of held key in 60 steps. The second argument is the running time, which the
    // release loop below carries on from 1. Only the last reading is checked.
    for (int i = 0; i < 60; ++i)
        a = tilt.advance(1.0 / 60, i / 60.0);
    // A tilt of more than 30°, as sin 30° = 0.5, yet short of lying flat, as y stays negative. The
    // length stays 1: the keys turn gravity and do not strengthen it.
    EXPECT_GT(a.x, 0.5);
    EXPECT_LT(a.y, 0.0);
    EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 1e-6);

    tilt.setKeyHeld(engine::KeyCode::Right, false);
    for (int i = 0; i < 60; ++i)
        a = tilt.advance(1.0 / 60, 1 + i / 60.0);
    // The tolerance is tight enough that the tilt has to arrive at upright within the second, not
    // merely draw near it.
    EXPECT_NEAR(a.x, 0, 1e-9);
    EXPECT_NEAR(a.y, -1, 1e-9);
}

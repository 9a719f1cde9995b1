/*
 * Checks how a ScrollView moves its inner container by jumps, timed scrolls, drags and flicks, and
 * how it shares touches with buttons inside it. Nearly all results are read through inner(), the
 * container's position relative to the view: x runs from -600 to 0 and y from -400, the top of the
 * content, to 0, the bottom. Tests step frames themselves, so they can look at the position
 * between two moments of a scroll.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using Type = Widget::TouchEventType;

namespace {

// A 400 × 200 view at (100, 300) over a 1000 × 600 container.
class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = ScrollView::create();
        ASSERT_TRUE(view);
        view->setContentSize({400, 200});
        // The anchor is (0, 0), so this is the lower left corner: the view covers x 100..500 and y
        // 300..500 on screen.
        view->setPosition(100, 300);
        view->setInnerContainerSize({1000, 600});
        scene->addChild(view);
    }

    Vec2 inner() const { return view->getInnerContainerPosition(); }

    RefPtr<ScrollView> view;
};

} // namespace

TEST_F(ScrollViewTest, InnerContainerNeverSmallerThanTheViewAndStartsAtTheTop) {
    EXPECT_EQ(view->getInnerContainerSize(), Size(1000, 600));
    // Top edge of the content at the top of the view.
    EXPECT_EQ(inner(), Vec2(0, -400));
    view->setInnerContainerSize({100, 50});
    // The requested 100 × 50 is raised to the view's own size, which leaves no room to scroll,
    // hence position (0, 0).
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 200));
    EXPECT_EQ(inner(), Vec2(0, 0));
    view->setContentSize({500, 300});
    // Enlarging the view takes the container along, from 400 × 200 to 500 × 300.
    EXPECT_EQ(view->getInnerContainerSize(), Size(500, 300));
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, PercentsCountFromTheLeftAndTheTop) {
    view->setDirection(ScrollView::Direction::Both);
    struct Case {
        const char* what;
        std::function<void()> jump;
        Vec2 expected;
    };
    // The order matters: each jump changes one axis and keeps the other, so the last three expect
    // the x of -150 left by "25 % across". That is 25 % of the 600 to travel; 75 % down is -400 +
    // 300 = -100.
    const std::vector<Case> cases = {
        {"left", [&] { view->jumpToLeft(); }, {0, -400}},
        {"right", [&] { view->jumpToRight(); }, {-600, -400}},
        {"25 % across", [&] { view->jumpToPercentHorizontal(25); }, {-150, -400}},
        {"bottom", [&] { view->jumpToBottom(); }, {-150, 0}},
        {"top", [&] { view->jumpToTop(); }, {-150, -400}},
        {"75 % down", [&] { view->jumpToPercentVertical(75); }, {-150, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.jump();
        EXPECT_EQ(inner(), c.expected);
    }
}

TEST_F(ScrollViewTest, TimedScrollLandsAfterItsTimeAndNotBeforeTheNextFrame) {
    struct Case {
        ScrollView::Direction direction;
        bool attenuated;
    };
    for (const Case c : {Case{ScrollView::Direction::Horizontal, true}, Case{ScrollView::Direction::Horizontal, false},
                         Case{ScrollView::Direction::Vertical, true}, Case{ScrollView::Direction::Vertical, false}}) {
        bool horizontal = c.direction == ScrollView::Direction::Horizontal;
        SCOPED_TRACE(std::string(horizontal ? "horizontal" : "vertical") + (c.attenuated ? " decelerating" : ""));
        view->setDirection(c.direction);
        // The case before leaves the container at its target, so both axes are brought back to the
        // start.
        view->jumpToLeft();
        view->jumpToTop();
        const Vec2 start = inner();
        // 80 %: 480 of the 600 to the left, or 320 of the 400 down from the top.
        const Vec2 target = horizontal ? Vec2(-480, -400) : Vec2(0, -80);
        if (horizontal)
            view->scrollToPercentHorizontal(80, 1.f, c.attenuated);
        else
            view->scrollToPercentVertical(80, 1.f, c.attenuated);
        // Starting the scroll must not move anything by itself; the first step comes with the next
        // frame.
        EXPECT_EQ(inner(), start);
        EXPECT_TRUE(view->isAutoScrolling());
        stepFrames(1);
        EXPECT_NE(inner(), start);
        EXPECT_NE(inner(), target);
        if (!c.attenuated) {
            // One second takes 60 frames, and a linear scroll covers 1/60 of the way in each: 480
            // / 60 = 8 units horizontally.
            EXPECT_NEAR((inner() - start).length(), (target - start).length() / 60, 0.01f);
        }
        // 1 + 58 frames are one short of the full second, so the target may be reached only by the
        // single step after this.
        stepFrames(58);
        EXPECT_NE(inner(), target);
        stepFrames(1);
        EXPECT_EQ(inner(), target);
        EXPECT_FALSE(view->isAutoScrolling());
        // Once there, the container must stay put.
        stepFrames(5);
        EXPECT_EQ(inner(), target);
    }
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndCancelsItsPress) {
    view->setDirection(ScrollView::Direction::Horizontal);
    RefPtr<Button> button = Button::create("btn.png");
    ASSERT_TRUE(button);
    // In the container at (150, 500): on screen at (250, 400) while the container is at (0, -400).
    button->setPosition(150, 500);
    view->addChild(button);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EventLog events;
    events.attach(button);

    // The finger stays down, so the container is checked before any glide can start. It has
    // followed the finger by the full 100 units.
    drag({250, 400}, {150, 400}, 5, false);
    EXPECT_FLOAT_EQ(inner().x, -100.f);
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::Ended, {150, 400});
    EXPECT_FALSE(events.has(Type::Ended));
    EXPECT_EQ(events.types.front(), Type::Began);
    EXPECT_EQ(events.types.back(), Type::Canceled);

    // Coming back over the button does not make it a press again.
    events.types.clear();
    // Taken anew from the button's centre, as the container has moved by -100 since the button was
    // placed.
    Vec2 on = button->convertToWorldSpace({50, 25});
    drag(on, on + Vec2(40, 0), 4, false);
    touch(TouchPhase::Moved, on);
    touch(TouchPhase::Ended, on);
    EXPECT_FALSE(events.has(Type::Ended));

    // A tap that hardly moves is still the button's.
    events.types.clear();
    on = button->convertToWorldSpace({50, 25});
    Vec2 before = inner();
    // 3 units still count as a tap while the 40 above did not, so the limit lies between them. The
    // container follows even this small move.
    drag(on, on + Vec2(3, 0), 1);
    EXPECT_EQ(events.types.back(), Type::Ended);
    EXPECT_NEAR(inner().x, before.x + 3, 0.01f);
}

TEST_F(ScrollViewTest, DragAlongTheDirectionOnly) {
    struct Case {
        ScrollView::Direction direction;
        Vec2 moved;
    };
    const std::vector<Case> cases = {
        {ScrollView::Direction::Horizontal, {-50, 0}},
        {ScrollView::Direction::Vertical, {0, 30}},
        {ScrollView::Direction::Both, {-50, 30}},
        {ScrollView::Direction::None, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        view->setDirection(c.direction);
        // Far enough from every edge that a move of -50 or 30 meets no limit.
        view->setInnerContainerPosition({-100, -200});
        view->setInertiaScrollEnabled(false);
        Vec2 before = inner();
        // Slowly, so nothing glides on.
        drag({300, 400}, {250, 430}, 10);
        // With inertia off, these frames must add nothing to the drag.
        stepFrames(30);
        EXPECT_EQ(inner() - before, c.moved);
    }
}

TEST_F(ScrollViewTest, FlickGlidesOnAndEdgesBounceBack) {
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setInnerContainerPosition({-300, -400});
    // 60 units in two frames is fast enough to leave speed at the lift.
    drag({400, 400}, {340, 400}, 2);
    float released = inner().x;
    stepFrames(10);
    EXPECT_LT(inner().x, released);
    // Long enough for the glide to die out; the two equal readings that follow confirm it has
    // stopped.
    stepFrames(300);
    float rest = inner().x;
    stepFrames(10);
    EXPECT_EQ(inner().x, rest);
    // The right end of the content is at 400 - 1000 = -600, and the glide may not rest beyond it.
    EXPECT_GE(rest, -600.f);

    // Dragged past the left edge: it follows partly, then returns to the edge.
    view->jumpToLeft();
    drag({200, 400}, {300, 400}, 20, false);
    EXPECT_GT(inner().x, 0.f);
    EXPECT_LT(inner().x, 100.f);
    // The finger rests here while still down, so the return to 0 is checked from a held position
    // rather than from a flick.
    stepFrames(30);
    touch(TouchPhase::Ended, {300, 400});
    stepFrames(30);
    EXPECT_EQ(inner().x, 0.f);

    // Without bounce the content stops at the edge.
    view->setBounceEnabled(false);
    drag({200, 400}, {300, 400}, 20);
    // Read without stepping a frame: the content never left the edge, so there is nothing to
    // return from.
    EXPECT_EQ(inner().x, 0.f);
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheViewAreNotHit) {
    view->setDirection(ScrollView::Direction::Horizontal);
    RefPtr<Button> button = Button::create("btn.png");
    ASSERT_TRUE(button);
    button->setPosition(150, 500);
    view->addChild(button);
    EventLog events;
    events.attach(button);
    // Moved left by 150: the button's centre is at x 100 of the screen, its right half inside.
    view->setInnerContainerPosition({-150, -400});
    // x 80 is on the button, which spans 50..150, but left of the view's edge at 100. x 120 is
    // inside both.
    tap({80, 400});
    EXPECT_TRUE(events.types.empty());
    tap({120, 400});
    EXPECT_EQ(events.types.back(), Type::Ended);
}

TEST_F(ScrollViewTest, DrawsOnlyInsideItsRectangle) {
    writePicture("big.png", 600, 300);
    RefPtr<Sprite> big = Sprite::create("big.png");
    ASSERT_TRUE(big);
    // Covers the whole view and far beyond it on every side.
    big->setPosition(200, 500);
    view->addChild(big);
    stepFrames(1);
    GLView* glView = Director::getInstance()->getOpenGLView();
    RefPtr<Image> shot = captureScreen(*glView);
    ASSERT_TRUE(shot);
    auto lit = [&](int x, int y) {
        // Image rows run from the top while y counts from the bottom, hence the flip. `shot` is
        // captured by reference, so after the second capture lit() reads the new image.
        const uint8_t* p =
            shot->getData() + (static_cast<size_t>(shot->getHeight() - 1 - y) * shot->getWidth() + x) * 4;
        return p[0] > 100;
    };
    EXPECT_TRUE(lit(300, 400));
    EXPECT_TRUE(lit(105, 305));
    EXPECT_FALSE(lit(95, 400));
    EXPECT_FALSE(lit(300, 295));
    EXPECT_FALSE(lit(300, 505));

    view->setClippingEnabled(false);
    // The change shows only in a newly drawn frame, so one is stepped before capturing again.
    stepFrames(1);
    shot = captureScreen(*glView);
    EXPECT_TRUE(lit(95, 400));
}

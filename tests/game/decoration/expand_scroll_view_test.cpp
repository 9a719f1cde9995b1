/*
 * Checks the flag by which a scroll view tells a drag from a tap, and its percentage when there is
 * nothing to scroll. The flag is read at two moments: inside the handling of the touch's end,
 * where it must still describe this touch, and after the release, where it must be cleared. A
 * listener on a child node covers the case of a cell that asks the view whether it was tapped or
 * dragged.
 */
#include <vector>

#include "decoration/ExpandScrollView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

class ExpandScrollViewTest : public ToolkitFixture {
protected:
    // The view covers world 100 to 400 on both axes, and its content is three times as large, so
    // either direction has 600 points to scroll.
    void SetUp() override {
        ToolkitFixture::SetUp();
        view = ExpandScrollView::create();
        ASSERT_TRUE(view);
        view->setPosition(100, 100);
        view->setContentSize({300, 300});
        view->setInnerContainerSize({900, 900});
        scene->addChild(view);
        frames(1);
    }
    // Began at the view's middle, moved through the offsets, lifted at the last one; the flag as
    // the view's ended handling first sees it.
    bool scrolledAtRelease(const std::vector<Vec2>& path) {
        // The path needs at least one offset, as its last one is also the place of the lift. The
        // callback refers to the local atRelease and is therefore removed before returning.
        bool atRelease = false;
        view->onTouchPhase = [&](ExpandScrollView* v, int phase) {
            if (phase == 2) atRelease = v->isScrolled();
        };
        const Vec2 start(250, 250);
        touch(TouchPhase::Began, start);
        for (Vec2 offset : path)
            touch(TouchPhase::Moved, start + offset);
        touch(TouchPhase::Ended, start + path.back());
        view->onTouchPhase = nullptr;
        return atRelease;
    }

    RefPtr<ExpandScrollView> view;
};

TEST_F(ExpandScrollViewTest, ScrollFlagByDirectionAndPath) {
    using D = ScrollView::Direction;
    // More than 15 points along an axis the view scrolls sets the flag: 15 does not, 16 does. Axes
    // are measured singly, so (15, -15) stays below although the distance is about 21. Once set,
    // the flag holds until the release even if the finger returns to its start.
    struct Case {
        const char* name;
        D direction;
        std::vector<Vec2> path;
        bool scrolled;
    } cases[] = {
        {"vertical drag on a horizontal view", D::Horizontal, {{5, 50}, {10, 100}}, false},
        {"out past the threshold and back", D::Horizontal, {{8, 0}, {16, 0}, {8, 0}, {0, 0}}, true},
        {"exactly the threshold", D::Horizontal, {{7, 0}, {15, 0}}, false},
        {"one point past it, leftwards", D::Horizontal, {{-16, 0}}, true},
        {"no direction", D::None, {{60, 60}, {120, 120}}, false},
        {"both, vertical only", D::Both, {{0, 16}}, true},
        {"both, small", D::Both, {{15, -15}}, false},
        {"vertical, down", D::Vertical, {{0, -16}}, true},
        {"vertical, sideways", D::Vertical, {{100, 10}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setDirection(c.direction);
        EXPECT_EQ(scrolledAtRelease(c.path), c.scrolled);
        EXPECT_FALSE(view->isScrolled());
    }
}

// A cell inside the view (front-most, not swallowing) hears the end first and still reads the
// flag of this touch; a timer after the release reads it cleared.
TEST_F(ExpandScrollViewTest, ChildHearsTheEndBeforeTheFlagIsCleared) {
    view->setDirection(ScrollView::Direction::Horizontal);
    auto cell = Node::create();
    cell->setContentSize({100, 100});
    cell->setPosition(150, 150);
    view->addChild(cell);
    std::vector<bool> atCellEnd;
    auto listener = EventListenerTouchOneByOne::create();
    // Without swallowing, the touch goes on to the view behind the cell; onTouchBegan must return
    // true for the cell to be told of the end.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&](Touch*, Event*) { atCellEnd.push_back(view->isScrolled()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cell);

    // Starts as true so that the check below fails if the probe never runs.
    bool afterRelease = true;
    drag({250, 250}, {150, 250}, 4);
    view->scheduleOnce([&](float) { afterRelease = view->isScrolled(); }, 0.1f, "probe");
    seconds(0.2f);
    // The first drag covers 100 points and counts as scrolling, this one covers 10 and does not,
    // hence true and then false.
    drag({250, 250}, {260, 250}, 2);
    EXPECT_EQ(atCellEnd, (std::vector<bool>{true, false}));
    EXPECT_FALSE(afterRelease);
    // The drag moved the content with the finger.
    EXPECT_LT(view->getInnerContainerPosition().x, -50.f);
}

TEST_F(ExpandScrollViewTest, PercentOfAColumnThatDoesNotScrollIsZero) {
    // Content as large as the view leaves a range of zero, by which a percentage cannot be
    // divided.
    view->setInnerContainerSize({300, 300});
    EXPECT_EQ(view->getPercent(false), 0);
    EXPECT_EQ(view->scrollToPre(false), 0);
    // A column that scrolls: 0 at the top, 100 at the bottom.
    view->setInnerContainerSize({300, 900});
    view->jumpToTop();
    EXPECT_EQ(view->getPercent(false), 0);
    view->jumpToBottom();
    EXPECT_EQ(view->getPercent(false), 100);
}

} // namespace

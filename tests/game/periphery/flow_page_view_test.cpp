/*
 * Checks a paged view in which the current page rests in the middle and its neighbours shrink with
 * distance. Pages are turned either by scroll calls or by touches, and both ways end in an
 * automatic scroll that runs over several frames. The page change callback is told when a scroll
 * begins and the turning event when it ends, so the tests record the two separately. Most of the
 * expected positions follow from the rest at (640 - 400) / 2 = 120, with the other pages 400
 * apart.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "Unit/FlowPageView.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

// A 640 × 300 view at (0, 300) with 400-wide pages, each holding one 100 × 100 child whose
// scale shows the flow (0.8 at the sides, 1.0 in the middle).
class FlowPageViewTest : public PeripheryTest {
protected:
    // Builds a view ready for use. The current page is chosen before the callbacks are connected,
    // so `changes` records just what the test does later. The final frame runs the layout, which
    // gives the pages their size and place; before it their positions mean nothing.
    RefPtr<FlowPageView> make(int pages, int current, float offsetX = 0.f) {
        RefPtr<FlowPageView> view = FlowPageView::create();
        EXPECT_TRUE(view);
        view->setContentSize(Size(640, 300));
        view->setPosition(0, 300);
        view->pageSize = Size(400, 300);
        view->pageOffset = Vec2(offsetX, 0);
        view->minScale = 0.8f;
        view->maxScale = 1.0f;
        for (int i = 0; i < pages; ++i) {
            RefPtr<Widget> page = Widget::create();
            RefPtr<Node> content = Node::create();
            content->setContentSize(Size(100, 100));
            page->addChild(content.get());
            view->addPage(page.get());
        }
        view->setCurPageIndex(current);
        view->onPageChanged = [this](int index) { changes.push_back(index); };
        view->addEventListener([this](Ref*, FlowPageView::EventType) { ++turned; });
        scene->addChild(view.get());
        frames(1);
        return view;
    }
    static std::vector<float> xs(const FlowPageView& view) {
        std::vector<float> out;
        for (const auto& page : view.getPages())
            out.push_back(page->getPositionX());
        return out;
    }
    // The scale is applied to the page's content and not to the page, so the first child is read.
    // A page without children must not be passed in here.
    static std::vector<float> scales(const FlowPageView& view) {
        std::vector<float> out;
        for (const auto& page : view.getPages())
            out.push_back(page->getChildren().front()->getScale());
        return out;
    }
    // A drag of dx along x in one move, from the middle of the view; 0 is a plain tap.
    void drag(float dx) {
        // Starts at the centre of the view, which covers y 300 to 600. The single move makes the
        // whole dx arrive as one step.
        touch(TouchPhase::Began, {320, 450});
        if (dx != 0.f) touch(TouchPhase::Moved, {320 + dx, 450});
        touch(TouchPhase::Ended, {320 + dx, 450});
    }
    // The assertion on the sizes comes first because the loop indexes both lists by the length of
    // the first.
    static void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-3) << "at " << i;
    }

    // Shared by the views made within one test, so it has to be cleared before a case expects
    // exact contents.
    std::vector<int> changes;
    // Goes up when an automatic scroll has finished, in contrast to `changes`, which is filled at
    // its start.
    int turned = 0;
};

// With page 1 of three current, page i rests at 120 + 400 * (i - 1). A drag moves the pages
// together, and the scale falls from 1.0 at the rest to 0.8 at a page width away.
TEST_F(FlowPageViewTest, PagesFlowAroundTheMiddle) {
    RefPtr<FlowPageView> view = make(3, 1);
    EXPECT_EQ(xs(*view), (std::vector<float>{-280, 120, 520}));
    EXPECT_EQ(scales(*view), (std::vector<float>{0.8f, 1.0f, 0.8f}));
    for (const auto& page : view->getPages()) {
        EXPECT_EQ(page->getContentSize(), Size(400, 300));
        EXPECT_EQ(page->getPositionY(), 0);
    }

    // Held 200 to the right of its rest, the page is halfway between the two scales.
    touch(TouchPhase::Began, {320, 450});
    touch(TouchPhase::Moved, {520, 450});
    EXPECT_EQ(xs(*view), (std::vector<float>{-80, 320, 720}));
    // Pages 0 and 1 are both 200 from the rest at 120, half a page width, so both get 1.0 - 0.2 *
    // 0.5 = 0.9. Page 2 at 720 is 600 away and is held at the minimum.
    std::vector<float> held = scales(*view);
    EXPECT_FLOAT_EQ(held[0], 0.9f);
    EXPECT_FLOAT_EQ(held[1], 0.9f);
    EXPECT_FLOAT_EQ(held[2], 0.8f) << "more than a page width away";
}

TEST_F(FlowPageViewTest, ScrollSettlesTheTargetPageInTheMiddle) {
    RefPtr<FlowPageView> view = make(3, 1);
    view->scrollToPage(2);
    // The index and the callback change at once, while the pages are still on their way; the
    // turning event follows when they arrive.
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(view->getCurPageIndex(), 2);
    frames(6);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_EQ(turned, 0);
    frames(8);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(turned, 1);
    expectNear(xs(*view), {-680, -280, 120});
    // The last step is held at the end page; the scales still follow it.
    expectNear(scales(*view), {0.8f, 0.8f, 1.0f});

    view->scrollToPageAnimation(0, 0.5f);
    // The given duration replaces the default one: 14 frames finished the first scroll, but 25 are
    // not enough for this one.
    frames(25);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(10);
    expectNear(xs(*view), {120, 520, 920});
    expectNear(scales(*view), {1.0f, 0.8f, 0.8f});

    changes.clear();
    // Valid indexes are 0 to 2. Requests on either side are dropped without a callback or a
    // scroll.
    view->scrollToPage(-1);
    view->scrollToPage(3);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(FlowPageViewTest, LiftedFingerPicksThePage) {
    struct Case {
        // In one-page mode the choice depends on the current page's x when the finger lifts, in
        // the other mode on the dragged distance d.
        const char* what;
        bool onePage;
        int pages, current;
        float offsetX, dx;
        int target;
    };
    // In one-page mode the page is at 120 + offsetX + dx: a drag of -30 gives 90 and of 200 gives
    // 320. Otherwise d is measured in page widths of 400, to the nearest whole page: 500 is 1.25
    // and turns one, 700 is 1.75 and turns two. From page 3, two forward would be 5, which is held
    // at the last page, 4.
    const Case cases[] = {
        {"one page: x 90 turns to the next", true, 3, 1, 0, -30, 2},
        {"one page: x 320 turns back", true, 3, 1, 0, 200, 0},
        {"one page: x 200 stays", true, 3, 1, 0, 80, 1},
        // The offset places the current page at the layout; a tap then lifts the finger there.
        {"one page: the last page at x 90 goes to page 0", true, 3, 2, -30, 0, 0},
        {"one page: the last page at x -230 stays", true, 3, 2, -350, 0, 2},
        {"one page: the first page at x 320 stays first", true, 3, 0, 200, 0, 0},
        {"several: d 500 turns one back", false, 5, 2, 0, 500, 1},
        {"several: d 700 turns two back", false, 5, 2, 0, 700, 0},
        {"several: d -650 turns two forward", false, 5, 2, 0, -650, 4},
        {"several: d 5 stays", false, 5, 2, 0, 5, 2},
        {"several: never past the last page", false, 5, 3, 0, -650, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.clear();
        RefPtr<FlowPageView> view = make(c.pages, c.current, c.offsetX);
        view->turnOnePage = c.onePage;
        drag(c.dx);
        EXPECT_EQ(changes, (std::vector<int>{c.target})) << "told even when the page stays";
        frames(20);
        EXPECT_EQ(view->getCurPageIndex(), c.target);
        // A scroll brings the page to the middle, (640 - 400) / 2, whatever the offset.
        EXPECT_NEAR(view->getPages()[static_cast<size_t>(c.target)]->getPositionX(), 120, 1e-3);
        // Takes the view off the scene, so that the next case's touches reach its own view and not
        // this one lying in the same place.
        view->removeFromParent();
    }
}

// The last page cannot go left of its rest nor the first page right of it. The second view lies at
// y 0 to 300, so touches at y 150 miss the first one above it.
TEST_F(FlowPageViewTest, EndPagesCannotBeDraggedPastTheirRest) {
    RefPtr<FlowPageView> view = make(3, 2);
    touch(TouchPhase::Began, {320, 450});
    touch(TouchPhase::Moved, {200, 450});
    EXPECT_EQ(xs(*view), (std::vector<float>{-680, -280, 120}));
    // Steps are added to where the pages really are. The move from 200 to 260 adds 60 to the held
    // position, 120 + 60 = 180, although the finger is still left of where it began.
    touch(TouchPhase::Moved, {260, 450});
    EXPECT_EQ(xs(*view), (std::vector<float>{-620, -220, 180}));
    touch(TouchPhase::Ended, {260, 450});

    RefPtr<FlowPageView> first = make(3, 0);
    first->setPosition(0, 0);
    touch(TouchPhase::Began, {320, 150});
    touch(TouchPhase::Moved, {420, 150});
    EXPECT_EQ(xs(*first), (std::vector<float>{120, 520, 920}));
    touch(TouchPhase::Ended, {420, 150});
}

TEST_F(FlowPageViewTest, OnlyDragStepsOverThreeUnitsCountAsMoved) {
    RefPtr<FlowPageView> view = make(3, 1);
    // The limit is on the size of the step in either direction, and exactly 3 still counts as not
    // moved.
    const std::pair<float, bool> cases[] = {{2, false}, {-3, false}, {4, true}, {-10, true}};
    for (const auto& [dx, moved] : cases) {
        SCOPED_TRACE(dx);
        touch(TouchPhase::Began, {320, 450});
        EXPECT_FALSE(view->isMoved) << "cleared when a touch begins";
        touch(TouchPhase::Moved, {320 + dx, 450});
        EXPECT_EQ(view->isMoved, moved);
        touch(TouchPhase::Ended, {320 + dx, 450});
        // Lets the scroll started by the lifted finger end before the next touch begins.
        frames(20);
    }
}

TEST_F(FlowPageViewTest, EmptyViewAndZeroPageSizeAreHarmless) {
    RefPtr<FlowPageView> view = FlowPageView::create();
    view->setContentSize(Size(640, 300));
    scene->addChild(view.get());
    frames(2);
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_EQ(view->pageSize, Size(640, 300)) << "taken from the view at the first layout";
    // Without pages there is nothing to move, and the call reports that by returning false.
    EXPECT_FALSE(view->scrollPages(Vec2(10, 0)));
    view->scrollToPage(0);
    EXPECT_FALSE(view->isAutoScrolling());

    // A width of 0 leaves nothing to measure distances by. Several-page mode is chosen because it
    // compares the drag with the page width; the view must still end on its one page.
    view->pageSize = Size(0, 0.5f);
    RefPtr<Widget> page = Widget::create();
    page->addChild(Node::create().get());
    view->addPage(page.get());
    view->turnOnePage = false;
    frames(1);
    touch(TouchPhase::Began, {320, 150});
    touch(TouchPhase::Moved, {500, 150});
    touch(TouchPhase::Ended, {500, 150});
    frames(20);
    EXPECT_EQ(view->getCurPageIndex(), 0);
}

} // namespace

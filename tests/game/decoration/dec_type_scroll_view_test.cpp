/*
 * Runs the category bar through layout, selection, scrolling and reloading on a simulated stage.
 * Each test builds a bar with makeBar, fills it with loadType and then taps, drags or calls
 * selectBtn; what the bar reports through onTypeSelected collects in told. The look of a button is
 * judged by the file name of its current texture. Time is advanced by hand, and tests that touch a
 * bar first let the opening scroll hint run out, because it moves the buttons.
 */
#include <string>
#include <vector>

#include "decoration/DecTypeScrollView.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

// One call of onTypeSelected, reduced to what the tests compare. The defaulted equality lets whole
// lists be checked at once, and the stream operator makes a failed comparison readable.
struct Told {
    int index;
    std::string icon;
    bool flag;
    bool operator==(const Told&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Told& t) {
    return out << "(" << t.index << ", " << t.icon << ", " << t.flag << ")";
}

// Bars of 100 × 100 category buttons over pictures written for the test, as the pages set them up.
class DecTypeScrollViewTest : public ToolkitFixture {
protected:
    // Each icon gets a normal picture and an "_h" one for the selected state. Seven icons are
    // enough for the longest list used, six records. The three frame pictures serve the look in
    // which the icon sits inside a box.
    void SetUp() override {
        ToolkitFixture::SetUp();
        for (int i = 0; i < 7; ++i) {
            const std::string name = "icon_" + std::to_string(i);
            writePicture(name + ".png", 100, 100, Color4B{200, 80, 40, 255});
            writePicture(name + "_h.png", 100, 100, Color4B{250, 200, 40, 255});
        }
        for (const char* frame : {"box_1_1.png", "box_1_2.png", "dec_icon_h.png"})
            writePicture(frame, 120, 120, Color4B{90, 160, 220, 255});
    }
    // Names carry the record's index, so a reported icon name shows which record came back. The
    // icon name has neither folder nor extension; the folder comes from the bar's iconPath.
    static std::vector<DecorateTypeConfigData> records(int n) {
        std::vector<DecorateTypeConfigData> list(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            list[static_cast<size_t>(i)].decTypeName = "type" + std::to_string(i);
            list[static_cast<size_t>(i)].decIconName = "icon_" + std::to_string(i);
        }
        return list;
    }
    // The callback and the look are set before the caller runs loadType, which builds the buttons.
    // EXPECT is used because a googletest ASSERT cannot return from a function with a result. Two
    // bars made in one test share told.
    RefPtr<DecTypeScrollView> makeBar(Size size, DecTypeScrollView::Direction direction, float margin) {
        RefPtr<DecTypeScrollView> made = DecTypeScrollView::createWithSize(size);
        EXPECT_TRUE(made);
        scene->addChild(made);
        made->setPosition(0, 300);
        made->onTypeSelected = [this](int i, DecorateTypeConfigData record, bool flag) {
            told.push_back({i, record.decIconName, flag});
        };
        made->iconPath = dir.path() + "/";
        made->setDirection(direction);
        made->setSingleAsset(true);
        made->setMargin(margin);
        return made;
    }
    // Buttons are tagged with their record's index. The result is null when the bar has no such
    // button, and only the bar held in the fixture is searched.
    Button* button(int tag) const {
        return dynamic_cast<Button*>(bar->getScrollView()->getInnerContainer()->getChildByTag(tag));
    }
    // File name of the texture drawn now. Without a slash find_last_of gives npos, and npos + 1
    // wraps to 0, so the whole path is returned.
    static std::string shown(Button* b) {
        const std::string& path = b->getRendererNormal()->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    }

    RefPtr<DecTypeScrollView> bar;
    std::vector<Told> told;
};

TEST_F(DecTypeScrollViewTest, LayoutByNumberOfCategories) {
    // Expected layout for one to six records. The row outgrows its 640 points from four records
    // on: 50 + 160 × 4 = 690. The column outgrows its 400 from five on: 120 × 5 + 20 = 620. Below
    // that the content keeps the size of the view.
    struct Case {
        int n;
        float rowFirstLeft;
        bool rowScrolls, columnScrolls;
    } cases[] = {
        {1, 60, false, false}, {2, 140, false, false}, {3, 80, false, false},
        {4, 60, true, false},  {5, 70, true, true},    {6, 70, true, true},
    };
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    RefPtr<DecTypeScrollView> column = makeBar({130, 400}, DecTypeScrollView::Vertical, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        bar->loadType(records(c.n));
        EXPECT_FLOAT_EQ(button(0)->getBoundingBox().getMinX(), c.rowFirstLeft);
        // Half the bar's height of 130, as the position is the button's middle.
        EXPECT_FLOAT_EQ(button(0)->getPositionY(), 65);
        for (int i = 1; i < c.n; ++i)
            EXPECT_FLOAT_EQ(button(i)->getBoundingBox().getMinX(), button(i - 1)->getBoundingBox().getMaxX() + 60);
        const float rowWidth = c.rowScrolls ? 50.f + 160.f * static_cast<float>(c.n) : 640.f;
        EXPECT_FLOAT_EQ(bar->getScrollView()->getInnerContainerSize().width, rowWidth);

        column->loadType(records(c.n));
        // The first record on top, the last 20 above the bottom.
        EXPECT_FLOAT_EQ(
            dynamic_cast<Button*>(column->getScrollView()->getInnerContainer()->getChildByTag(c.n - 1))->getPositionY(),
            70);
        const float columnHeight = c.columnScrolls ? 120.f * static_cast<float>(c.n) + 20.f : 400.f;
        EXPECT_FLOAT_EQ(column->getScrollView()->getInnerContainerSize().height, columnHeight);
    }
}

TEST_F(DecTypeScrollViewTest, TapSelectsAndTellsOnce) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->loadType(records(3));
    seconds(2.5f);
    tapNode(button(1));
    EXPECT_EQ(told, (std::vector<Told>{{1, "icon_1", true}}));
    EXPECT_EQ(shown(button(1)), "icon_1_h.png");
    // The selected one again: nothing.
    tapNode(button(1));
    EXPECT_EQ(told.size(), 1u);
    tapNode(button(2));
    EXPECT_EQ(told.back(), (Told{2, "icon_2", true}));
    EXPECT_EQ(shown(button(1)), "icon_1.png");
    EXPECT_EQ(shown(button(2)), "icon_2_h.png");
    EXPECT_EQ(bar->getSelectedButton(), button(2));
}

TEST_F(DecTypeScrollViewTest, DragScrollsAndSelectsNothing) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->loadType(records(6));
    // The hint is over after 2.3 s; a touch before that would meet moving content.
    seconds(2.5f);
    ASSERT_FLOAT_EQ(bar->getScrollView()->getInnerContainerPosition().x, 0);
    const Vec2 from = middleOf(button(1));
    drag(from, from - Vec2(200, 0), 8);
    EXPECT_TRUE(told.empty());
    EXPECT_LT(bar->getScrollView()->getInnerContainerPosition().x, -100.f);
    EXPECT_EQ(shown(button(1)), "icon_1.png");
}

// Out to 80 % at once in 0.1 s, back to the left edge from 0.3 s on in 2 s.
TEST_F(DecTypeScrollViewTest, ScrollHint) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->loadType(records(6));
    ScrollView* view = bar->getScrollView();
    // Six records make a content of 50 + 160 × 6 = 1010, so the range is 370 and the hint's far
    // point is -296. The checks fall at 0.2 s (waiting there), 0.5 s (on the way back) and 2.4 s
    // (home again).
    const float range = view->getInnerContainerSize().width - 640.f;
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0) << "a timed scroll starts with the next frame";
    seconds(0.2f);
    EXPECT_NEAR(view->getInnerContainerPosition().x, -0.8f * range, 0.5f);
    seconds(0.3f);
    const float gliding = view->getInnerContainerPosition().x;
    EXPECT_GT(gliding, -0.8f * range);
    EXPECT_LT(gliding, 0.f);
    seconds(1.9f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(DecTypeScrollViewTest, SelectBtnRightAfterLoadTypeSelectsTheFirst) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->loadType(records(6));
    // No frame has run since loadType, so the hint has not moved the first button out of view yet.
    bar->selectBtn(0);
    EXPECT_EQ(told, (std::vector<Told>{{0, "icon_0", true}}));
    EXPECT_EQ(shown(button(0)), "icon_0_h.png");
}

TEST_F(DecTypeScrollViewTest, SelectBtnRefusesMissingAndHiddenButtons) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->loadType(records(6));
    seconds(2.5f);
    // Six records have the indices 0 to 5, so 6 and -1 name no button.
    bar->selectBtn(6);
    bar->selectBtn(-1);
    EXPECT_TRUE(told.empty());
    // At the right end the content stands at -370. Button 0, at 70 to 170 in the content, is then
    // left of the view and refused with one log line, while button 5, at 870 to 970, shows at 500
    // to 600 and can be selected.
    bar->getScrollView()->jumpToRight();
    LogCapture log;
    bar->selectBtn(0);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(shown(button(0)), "icon_0.png");
    EXPECT_EQ(log.count("touch no in scrollview"), 1u);
    bar->selectBtn(5);
    EXPECT_EQ(told, (std::vector<Told>{{5, "icon_5", true}}));
}

TEST_F(DecTypeScrollViewTest, FrameLookHighlightsByHowItWasSelected) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    // In this look the button's own texture is the box and the icon is a child named "content". A
    // call of selectBtn and a tap lead to different highlight pictures; losing the selection
    // restores the plain box in either case.
    bar->setSingleAsset(false);
    bar->loadType(records(3));
    ASSERT_TRUE(button(0)->getChildByName("content"));
    EXPECT_EQ(shown(button(0)), "box_1_1.png");
    bar->selectBtn(0);
    EXPECT_EQ(shown(button(0)), "dec_icon_h.png");
    seconds(2.5f);
    tapNode(button(2));
    EXPECT_EQ(shown(button(2)), "box_1_2.png");
    EXPECT_EQ(shown(button(0)), "box_1_1.png");
}

TEST_F(DecTypeScrollViewTest, SelectedButtonRisesAndFallsBack) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->setSelectedAnimate(true);
    bar->loadType(records(3));
    seconds(2.5f);
    tapNode(button(0));
    seconds(0.6f);
    // Selected buttons rise by 40, from 65 to 105; 0.6 s is enough for the movement to end.
    EXPECT_FLOAT_EQ(button(0)->getPositionY(), 105);
    tapNode(button(1));
    seconds(0.6f);
    EXPECT_FLOAT_EQ(button(0)->getPositionY(), 65);
    EXPECT_FLOAT_EQ(button(1)->getPositionY(), 105);
}

TEST_F(DecTypeScrollViewTest, LoadingAgainKeepsOneBackground) {
    bar = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    bar->bgPath = writePicture("bar_bg.png", 640, 130, Color4B{255, 255, 255, 255});
    bar->loadType(records(3));
    // The pointer is kept to prove that the second load uses the same sprite instead of stacking
    // another one. Selection and buttons do not survive the load: five new ones stand in place of
    // the old three.
    Sprite* first = bar->getBgSprite();
    bar->selectBtn(0);
    bar->loadType(records(5));
    EXPECT_EQ(bar->getBgSprite(), first);
    int backgrounds = 0;
    for (const auto& child : bar->getChildren())
        backgrounds += dynamic_cast<Sprite*>(child.get()) != nullptr;
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(bar->getSelectedButton(), nullptr);
    EXPECT_EQ(bar->getScrollView()->getInnerContainer()->getChildrenCount(), 5u);
    EXPECT_FLOAT_EQ(first->getPositionX(), 320);
    EXPECT_FLOAT_EQ(first->getPositionY(), 65);
}

// A column that does not scroll has no range to page through: 0, not a division by zero.
TEST_F(DecTypeScrollViewTest, PagingABarThatDoesNotScroll) {
    bar = makeBar({130, 400}, DecTypeScrollView::Vertical, 20);
    bar->loadType(records(3));
    seconds(2.5f);
    EXPECT_EQ(bar->getPercent(), 0);
    bar->scrollToPre();
    EXPECT_EQ(bar->getPercent(), 0);
    seconds(1.1f);
    EXPECT_FLOAT_EQ(bar->getScrollView()->getInnerContainerPosition().y, 0);

    // A row at its left edge: the view's right edge is 640 of 1010 along.
    RefPtr<DecTypeScrollView> row = makeBar({640, 130}, DecTypeScrollView::Horizontal, 60);
    row->loadType(records(6));
    seconds(2.5f);
    // 640 / 1010 is 0.6337, which gives 63 as a whole number.
    EXPECT_EQ(row->getPercent(), 63);
}

} // namespace

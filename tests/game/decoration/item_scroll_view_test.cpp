/*
 * Runs the item strip through building, selecting, scrolling and reloading, as a row, a column and
 * a table. A category record gives the first item number and the count; reloadData turns it into
 * cells tagged with their item numbers, and a tap on an item picture reports number and record
 * through onItemSelected. The fixture keeps these reports in told and toldRecord. Record, paths,
 * margin and direction are set before reloadData, and tests that touch a scrolling strip first
 * wait for its opening hint to end.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "decoration/ItemScrollView.h"
#include "engine/render/Texture2D.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

// A strip of items 3–6 as the pages build it: 80 × 80 item pictures on 160 × 100 cell backgrounds,
// 30 apart, with a highlight and a front picture.
class ItemScrollViewTest : public ToolkitFixture {
protected:
    // The pictures 3.png to 6.png match the record: four items starting at number 3.
    void SetUp() override {
        ToolkitFixture::SetUp();
        for (int n = 3; n <= 6; ++n)
            writePicture(std::to_string(n) + ".png", 80, 80, Color4B{60, 170, 80, 255});
        bg = writePicture("cell_bg.png", 160, 100, Color4B{255, 255, 255, 120});
        selected = writePicture("c.png", 110, 110, Color4B{255, 220, 60, 255});
        front = writePicture("front.png", 60, 60, Color4B{255, 255, 255, 200});
        category.name = "herbs";
        category.typeName = "herbs";
        category.beginIndex = 3;
        category.totalCount = 4;
        category.rotatable = false;
    }
    // The strip gets the category as it is at this moment, so a test that wants another one
    // changes it before calling or assigns the record again and reloads. The call of reloadData
    // stands last because it builds the cells from the settings above it.
    RefPtr<ItemScrollView> makeStrip(Size size, ItemScrollView::Direction direction) {
        RefPtr<ItemScrollView> made = ItemScrollView::createWithSize(size, false);
        EXPECT_TRUE(made);
        scene->addChild(made);
        made->record = category;
        made->setDirection(direction);
        made->onItemSelected = [this](int n, DecorateConfigData record) {
            told.push_back(n);
            toldRecord = record;
        };
        made->setPosition(0, 200);
        made->iconPath = dir.path() + "/";
        made->cellBgPath = bg;
        made->cellSelectedPath = selected;
        made->cellFrontPath = front;
        made->setMargin(30);
        made->reloadData(true);
        return made;
    }
    // Looks a cell up by item number, not by place in the strip, and gives null when there is
    // none. iconOf uses the result unchecked, so it may be asked only for items that exist.
    ItemCell* cell(int n) const {
        return dynamic_cast<ItemCell*>(strip->getScrollView()->getInnerContainer()->getChildByTag(n));
    }
    // The middle of a cell's item picture, as drawn.
    Vec2 iconOf(int n) const { return cell(n)->convertToWorldSpace(Vec2::ZERO); }

    std::string bg, selected, front;
    DecorateConfigData category;
    RefPtr<ItemScrollView> strip;
    std::vector<int> told;
    DecorateConfigData toldRecord;
};

TEST_F(ItemScrollViewTest, CellsAreNumberedFromTheRecordAndReportTheirItem) {
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    ASSERT_EQ(strip->getCells().size(), 4u);
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(cell(n));
        const std::string& path = cell(n)->getIconButton()->getRendererNormal()->getTexture()->getPath();
        EXPECT_EQ(path.substr(path.find_last_of('/') + 1), std::to_string(n) + ".png");
        EXPECT_EQ(cell(n)->getContentSize(), Size(160, 100));
        EXPECT_FLOAT_EQ(cell(n)->getPositionY(), 60);
    }
    // The first left edge at the margin, each further one a margin after the previous.
    EXPECT_FLOAT_EQ(cell(3)->getPositionX(), 110);
    EXPECT_FLOAT_EQ(cell(4)->getPositionX(), 300);
    EXPECT_FLOAT_EQ(strip->getScrollView()->getInnerContainerSize().width, 680 + 160);
    // The hint lasts until 1.2 s after loading; tapping later keeps the cells where iconOf finds
    // them.
    seconds(1.5f);
    tap(iconOf(5));
    EXPECT_EQ(told, std::vector<int>{5});
    EXPECT_EQ(toldRecord.name, "herbs");
    EXPECT_EQ(toldRecord.beginIndex, 3);
    EXPECT_EQ(toldRecord.totalCount, 4);
    EXPECT_FALSE(toldRecord.rotatable);
    // On the selected cell the highlight takes the place of the background; selecting another cell
    // swaps them back.
    EXPECT_TRUE(cell(5)->getSelectedSprite()->isVisible());
    EXPECT_FALSE(cell(5)->getBgSprite()->isVisible());
    // The selected cell again: told again.
    tap(iconOf(5));
    EXPECT_EQ(told, (std::vector<int>{5, 5}));
    tap(iconOf(4));
    EXPECT_EQ(told.back(), 4);
    EXPECT_FALSE(cell(5)->getSelectedSprite()->isVisible());
    EXPECT_TRUE(cell(5)->getBgSprite()->isVisible());
}

TEST_F(ItemScrollViewTest, DragOverACellSelectsOnlyWithinTheThreshold) {
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    // A drag of 15 points still counts as a tap, one of 16 does not, whether it comes in one move
    // or in two.
    struct Case {
        float dx;
        int moves;
        bool selects;
    } cases[] = {{-15, 3, true}, {-16, 2, false}, {-16, 1, false}, {-100, 5, false}, {-5, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // The cases share one strip, so each starts from the left edge, at rest and with an empty
        // list of reports. The touch point is worked out only after that.
        strip->getScrollView()->jumpToLeft();
        seconds(1.5f);
        told.clear();
        const Vec2 from = iconOf(4);
        drag(from, from + Vec2(c.dx, 0), c.moves);
        EXPECT_EQ(told.size(), c.selects ? 1u : 0u);
    }
}

TEST_F(ItemScrollViewTest, TouchOnTheBackgroundScrollsButDoesNotSelect) {
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    seconds(1.5f);
    // Right of the item picture, on the cell's background.
    const Vec2 beside = iconOf(4) + Vec2(65, 0);
    tap(beside);
    EXPECT_TRUE(told.empty());
    drag(beside, beside - Vec2(100, 0), 5);
    EXPECT_TRUE(told.empty());
    EXPECT_LT(strip->getScrollView()->getInnerContainerPosition().x, -50.f);
}

TEST_F(ItemScrollViewTest, ColumnPutsTheFirstItemOnTop) {
    strip = makeStrip({200, 400}, ItemScrollView::Vertical);
    // The last item is lowest: margin 30 plus half the cell height of 100. Each earlier item is
    // 130 higher, which puts item 3 at 470 and makes the content 470 + 50 + 30 = 550 high.
    EXPECT_FLOAT_EQ(cell(6)->getPositionY(), 30 + 50);
    EXPECT_FLOAT_EQ(cell(5)->getPositionY(), 80 + 130);
    EXPECT_GT(cell(3)->getPositionY(), cell(4)->getPositionY());
    EXPECT_FLOAT_EQ(cell(3)->getPositionX(), 81);
    const Size inner = strip->getScrollView()->getInnerContainerSize();
    EXPECT_FLOAT_EQ(inner.height, cell(3)->getPositionY() + 50 + 30);
    seconds(1.f);
    // The hint ends at the top: the first item shows at the top of the strip.
    EXPECT_GT(iconOf(3).y, 200 + 400 - 100);
    tap(iconOf(3));
    EXPECT_EQ(told, std::vector<int>{3});
}

TEST_F(ItemScrollViewTest, HighlightComesBackOnTheSameCell) {
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    seconds(1.5f);
    tap(iconOf(4));
    // Only the look is switched off here. The strip still knows its cell, so switching it on again
    // needs no new tap.
    strip->setSelected(false);
    EXPECT_FALSE(cell(4)->getSelectedSprite()->isVisible());
    EXPECT_FALSE(cell(4)->getFrontSprite()->isVisible());
    EXPECT_TRUE(cell(4)->getBgSprite()->isVisible());
    strip->setSelected(true);
    EXPECT_EQ(strip->getSelectedCell(), cell(4));
    EXPECT_TRUE(cell(4)->getSelectedSprite()->isVisible());
    EXPECT_TRUE(cell(4)->getFrontSprite()->isVisible());
    EXPECT_FALSE(cell(4)->getBgSprite()->isVisible());
}

// 0.1 s after loading, out to 20 % in 1 s; at 1.1 s straight back in 0.1 s.
TEST_F(ItemScrollViewTest, RowScrollHint) {
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    ScrollView* view = strip->getScrollView();
    // The content is 840 wide in a view of 640, so 20 % of the range is 40 points to the left.
    const float twenty = -0.2f * (840 - 640);
    seconds(0.05f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    seconds(0.55f);
    // At 0.6 s the hint is half way in time. The bounds, between -10 and -40, are wide enough not
    // to demand an even speed.
    EXPECT_LT(view->getInnerContainerPosition().x, 0.5f * twenty * 0.5f);
    EXPECT_GT(view->getInnerContainerPosition().x, twenty);
    seconds(0.45f);
    // Read at 1.05 s, just before the way out ends, hence the tolerance of one point. The last
    // check at 1.3 s comes after the return is done.
    EXPECT_NEAR(view->getInnerContainerPosition().x, twenty, 1.f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ItemScrollViewTest, EmptyCategoryBuildsNoCells) {
    category.totalCount = 0;
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    EXPECT_TRUE(strip->getCells().empty());
    // Without cells the content is as large as the strip itself.
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(640, 120));
    seconds(1.5f);
    // A point inside the strip, where a cell would otherwise stand.
    tap({100, 260});
    EXPECT_TRUE(told.empty());
}

TEST_F(ItemScrollViewTest, ReloadWithAnotherCategoryStartsOver) {
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    seconds(1.5f);
    tap(iconOf(4));
    // The pointer is kept to show that reloading uses the same background sprite again. The old
    // selection is dropped, and the cells are numbered anew from 5.
    Sprite* background = strip->getBgSprite();
    category.beginIndex = 5;
    category.totalCount = 2;
    category.name = "nuts";
    strip->record = category;
    strip->reloadData(true);
    EXPECT_EQ(strip->getSelectedCell(), nullptr);
    EXPECT_EQ(strip->getBgSprite(), background);
    ASSERT_EQ(strip->getCells().size(), 2u);
    EXPECT_EQ(strip->getCells()[0]->getTag(), 5);
    seconds(1.5f);
    tap(iconOf(6));
    EXPECT_EQ(told.back(), 6);
    EXPECT_EQ(toldRecord.name, "nuts");
}

TEST_F(ItemScrollViewTest, OtherCategoriesGoBeforeOrAfterAndReportTheirOwnRecord) {
    // The other category's pictures lie in a folder with that category's name, below the strip's
    // own iconPath.
    std::filesystem::create_directories(dir.file("nuts"));
    for (int n = 1; n <= 2; ++n)
        writePicture("nuts/" + std::to_string(n) + ".png", 80, 80, Color4B{150, 100, 50, 255});
    strip = makeStrip({640, 120}, ItemScrollView::Horizontal);
    DecorateConfigData nuts;
    nuts.name = "nuts";
    nuts.beginIndex = 1;
    nuts.totalCount = 2;
    strip->insertOthers(nuts, false, true);
    ASSERT_EQ(strip->getCells().size(), 6u);
    // The two new cells come first and the strip's own item 3 moves to index 2. The row is laid
    // out again from the left margin, so the first cell is once more at 110.
    EXPECT_EQ(strip->getCells()[0]->getTag(), 1);
    EXPECT_EQ(strip->getCells()[2]->getTag(), 3);
    EXPECT_FLOAT_EQ(strip->getCells()[0]->getPositionX(), 110);
    seconds(1.5f);
    // Item numbers alone do not tell categories apart, so each cell has to report the record it
    // was built from: nuts for the inserted one, herbs for the strip's own.
    tap(strip->getCells()[1]->convertToWorldSpace(Vec2::ZERO));
    EXPECT_EQ(told, std::vector<int>{2});
    EXPECT_EQ(toldRecord.name, "nuts");
    tap(strip->getCells()[2]->convertToWorldSpace(Vec2::ZERO));
    EXPECT_EQ(toldRecord.name, "herbs");
}

// The table form: a row per item plus an empty last one, the cells reporting the strip's record.
TEST_F(ItemScrollViewTest, TableFormReportsTappedCells) {
    strip = ItemScrollView::createWithSize({640, 400}, true);
    ASSERT_TRUE(strip);
    scene->addChild(strip);
    strip->setPosition(0, 200);
    strip->record = category;
    strip->iconPath = dir.path() + "/";
    strip->onItemSelected = [this](int n, DecorateConfigData record) {
        told.push_back(n);
        toldRecord = record;
    };
    strip->reloadData(true);
    ASSERT_TRUE(strip->getTableView());
    // Four items and the empty last row.
    EXPECT_EQ(strip->numberOfCellsInTableView(strip->getTableView()), 5u);
    // Lets the table put its rows in place before one is asked for.
    frames(1);
    TableViewCell* top = strip->getTableView()->cellAtIndex(0);
    ASSERT_TRUE(top);
    // The row holds the item cell as a child, tagged with the item number as in the strip form.
    auto* item = dynamic_cast<ItemCell*>(top->getChildByTag(3));
    ASSERT_TRUE(item);
    const Vec2 at = item->convertToWorldSpace(Vec2::ZERO);
    tap(at);
    EXPECT_EQ(told, std::vector<int>{3});
    EXPECT_EQ(toldRecord.name, "herbs");
    // 60 points are well past what still counts as a tap, so the number of reports stays at one.
    drag(at, at + Vec2(0, 60), 4);
    EXPECT_EQ(told.size(), 1u) << "a drag of the table selects nothing";
}

} // namespace

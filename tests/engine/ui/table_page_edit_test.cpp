/*
 * Drives the table, page and edit box widgets with taps, drags and frame steps in a scene, then
 * checks what they show and report. The table and page fixtures place their widget at (100, 300)
 * before a test runs, so expected world positions are plain sums, while the edit box tests build
 * their own box. Callbacks write into lists that are mostly compared whole, which checks the order
 * of events and also that no extra one came.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TableView.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// 20 cells of 400 × 50 in a 400 × 200 view at (100, 300).
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return {400, 50}; }
    size_t numberOfCellsInTableView(TableView*) override { return 20; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) override {
        asked.push_back(idx);
        RefPtr<TableViewCell> cell = table->dequeueCell();
        // dequeueCell() gives null when no cell is free for reuse. Counting just the creations
        // makes this the number of distinct cells, which the reuse test holds at 4.
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    std::vector<size_t> asked;
    std::vector<size_t> touched;
    int made = 0;
};

class TableViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The table gets the address of rows as its data source here and as its delegate below, so
        // rows has to stay in place while the table is in use.
        table = TableView::create(&rows, {400, 200});
        ASSERT_TRUE(table);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setDelegate(&rows);
        table->setPosition(100, 300);
        scene->addChild(table);
    }

    // cellAtIndex() gives null for a row without a cell, so each comparison adds 0 or 1. The 20
    // repeats the row count of the data source and has to change with it.
    size_t shownCount() const {
        size_t n = 0;
        for (size_t i = 0; i < 20; ++i)
            n += table->cellAtIndex(i) != nullptr;
        return n;
    }

    Rows rows;
    RefPtr<TableView> table;
};

} // namespace

TEST_F(TableViewTest, OnlyCellsInViewExistAndScrolledOutOnesAreReused) {
    EXPECT_EQ(table->getInnerContainerSize(), Size(400, 1000));
    // Top down: cell 0 at the top of the view.
    ASSERT_TRUE(table->cellAtIndex(0));
    // The view spans y 300 to 500 and a cell is 50 high, so the lower left corner of the top row
    // is at 500 - 50 = 450.
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2::ZERO), Vec2(100, 450));
    EXPECT_EQ(shownCount(), 4u);
    EXPECT_FALSE(table->cellAtIndex(4));

    table->jumpToBottom();
    stepFrames(1);
    EXPECT_EQ(shownCount(), 4u);
    ASSERT_TRUE(table->cellAtIndex(19));
    EXPECT_EQ(table->cellAtIndex(19)->getIdx(), 19u);
    EXPECT_EQ(table->cellAtIndex(19)->convertToWorldSpace(Vec2::ZERO), Vec2(100, 300));
    EXPECT_FALSE(table->cellAtIndex(0));
    // The four cells made first came back for the last four rows.
    EXPECT_EQ(rows.made, 4);

    // A reload that dropped its cells and created new ones would raise the count above 4.
    table->reloadData();
    EXPECT_EQ(shownCount(), 4u);
    EXPECT_EQ(rows.made, 4);
}

TEST_F(TableViewTest, TouchedCellOnlyForATapThatDidNotScroll) {
    // y 430 is 70 below the top edge at 500, and rows are 50 high, so the tap lands in row 1.
    tap({300, 430});
    EXPECT_EQ(rows.touched, std::vector<size_t>{1});
    // The drag starts on the same cell but travels 50 upwards, so it counts as a scroll and adds
    // no second touch.
    drag({300, 430}, {300, 480}, 5);
    EXPECT_TRUE(table->isTouchMoved());
    EXPECT_EQ(rows.touched.size(), 1u);
}

namespace {
class PageViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        pages = PageView::create();
        pages->setContentSize({400, 200});
        pages->setPosition(100, 300);
        for (int i = 0; i < 3; ++i)
            pages->addPage(Widget::create());
        // Stores the page index at each event, whatever its type, so the list shows how often the
        // view reported as well as where it went.
        pages->addEventListener([this](Ref*, PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });
        scene->addChild(pages);
    }
    RefPtr<PageView> pages;
    std::vector<int> turns;
};
} // namespace

TEST_F(PageViewTest, DragTurnsPagesPastAFifthOfTheView) {
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getInnerContainerSize(), Size(1200, 200));
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(800, 0));

    // The cases share one view and build on each other, starting at page 0. A fifth of 400 is 80,
    // so -100 turns to page 1, -60 falls back to 1, -100 gives 2, the next -100 has no page left,
    // and 100 returns to 1.
    struct Case {
        float dx;
        int page;
    };
    // Right to left turns forward; 60 is under a fifth of 400; the last page stays the last.
    for (const Case c : {Case{-100, 1}, Case{-60, 1}, Case{-100, 2}, Case{-100, 2}, Case{100, 1}}) {
        SCOPED_TRACE(c.dx);
        drag({300, 400}, {300 + c.dx, 400}, 5);
        stepFrames(30);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page);
        EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400.f * c.page);
    }
    // Five drags but three entries: a drag that ends on the page it began on reports nothing.
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 1}));

    pages->scrollToPage(0);
    stepFrames(30);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0.f);
    // Unlike scrollToPage() above, this takes effect at once, so the offset is read without
    // stepping frames.
    pages->setCurrentPageIndex(2);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -800.f);
    // The removed page is the current one, so the index has to fall back from 2 to the new last
    // page.
    pages->removePageAtIndex(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getPages().size(), 2u);
}

namespace {
class EditBoxTest : public UiFixture {
protected:
    void TearDown() override {
        // The setting is static and would otherwise carry over into the next test.
        EditBox::setKeyboardAvailable(false);
        UiFixture::TearDown();
    }
};
} // namespace

TEST_F(EditBoxTest, TapOpensTheKeyboardOnlyWhereOneExists) {
    RefPtr<EditBox> box = EditBox::create({200, 60}, "btn.png", "btn_down.png");
    ASSERT_TRUE(box);
    box->setPosition(320, 480);
    scene->addChild(box);
    int began = 0;
    std::vector<std::string> changes;
    box->setCallbacks({[&](EditBox*) { ++began; }, [&](EditBox*, const std::string& t) { changes.push_back(t); }, {}});

    // Without a keyboard the tap starts no editing, and text inserted outside editing is dropped.
    tap({320, 480});
    EXPECT_FALSE(box->isEditing());
    box->insertText("5");
    EXPECT_EQ(box->getText(), "");

    EditBox::setKeyboardAvailable(true);
    tap({320, 480});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(began, 1);
    box->setMaxLength(3);
    box->insertText("12");
    // Only one character still fits under the limit of 3, so "34" is cut to "3". The change
    // callback then gets the whole text, not the inserted part.
    box->insertText("34");
    EXPECT_EQ(box->getText(), "123");
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123", "12"}));
    // A line break ends the editing.
    box->insertText("\n");
    EXPECT_FALSE(box->isEditing());

    box->setEnabled(false);
    EXPECT_FALSE(box->openKeyboard());
}

TEST_F(EditBoxTest, MissingBackgroundIsLeftOut) {
    // The capture has to exist before create(), which is where the missing picture is logged.
    LogCapture log;
    RefPtr<EditBox> box = EditBox::create({200, 60}, "nothing.png");
    ASSERT_TRUE(box);
    EXPECT_TRUE(log.contains("nothing.png"));
    box->setPlaceHolder("price");
    EXPECT_EQ(box->getText(), "");
}

#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableView;

// What a TableView shows: how many cells, how big, and the cell for an index (made new or
// taken from TableView::dequeueCell).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) = 0;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A touch began and ended on the cell without moving the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

// A scroll view of cells from a data source, one line per cell along its direction (vertical
// by default). Only cells in view exist; cells scrolled out go to a queue for reuse.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // The data source is not owned and must outlive the table (or be reset to null).
    static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything.
    void reloadData();
    // A cell from the reuse queue, or null.
    RefPtr<TableViewCell> dequeueCell();
    // The cell shown for that index, or null when it is not in view.
    TableViewCell* cellAtIndex(size_t idx) const;
    // The touch in progress (or the last one) moved the table.
    bool isTouchMoved() const { return touchMoved_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void update(float dt) override;

private:
    bool horizontal() const { return getDirection() == Direction::Horizontal; }
    Vec2 cellPosition(size_t idx) const;
    void refreshCells();
    void recycle(size_t idx);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<float> offsets_;
    std::vector<Size> sizes_;
    std::vector<RefPtr<TableViewCell>> shown_;
    std::vector<RefPtr<TableViewCell>> reusable_;
    bool touchMoved_ = false;
};

} // namespace engine

/*
 * Shows a long list with few nodes: reloadData measures all cells up front, and refreshCells
 * builds those that overlap the view and recycles the others. offsets_, sizes_ and shown_ run in
 * parallel by cell index, and a null in shown_ means that index has no cell at the moment.
 * refreshCells runs after a reload, on touch moves and on updates, so scrolling without a finger
 * is followed too. Recycled cells wait in reusable_ until the data source takes them back through
 * dequeueCell.
 */
#include "engine/ui/TableView.h"

#include "engine/events/Touch.h"

namespace engine {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    RefPtr<TableView> table = createAndInit<TableView>();
    if (!table) return nullptr;
    // The size must be set before the reload, which uses it for the container and to decide which
    // cells are in view.
    table->setContentSize(viewSize);
    table->dataSource_ = dataSource;
    table->reloadData();
    return table;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    reloadData();
}

void TableView::reloadData() {
    // Shown cells are children of the inner container, so they are detached here, before shown_ is
    // overwritten and their indices are lost.
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i]) recycle(i);
    offsets_.clear();
    sizes_.clear();
    // Without a data source the count is 0, so a reload simply empties the table.
    size_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    float total = 0.f;
    for (size_t i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        // Each offset is the sum of the sizes before it: heights 40, 60 and 50 give offsets 0, 40
        // and 100 and a total of 150.
        offsets_.push_back(total);
        sizes_.push_back(size);
        total += horizontal() ? size.width : size.height;
    }
    shown_.assign(count, nullptr);
    setInnerContainerSize(horizontal() ? Size(total, getContentSize().height) : Size(getContentSize().width, total));
    refreshCells();
}

RefPtr<TableViewCell> TableView::dequeueCell() {
    if (reusable_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = reusable_.back();
    reusable_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t idx) const { return idx < shown_.size() ? shown_[idx].get() : nullptr; }

Vec2 TableView::cellPosition(size_t idx) const {
    if (horizontal()) return {offsets_[idx], 0.f};
    if (fillOrder_ == VerticalFillOrder::BottomUp) return {0.f, offsets_[idx]};
    // y grows upwards, so top-down order measures from the container's top. In a container 150
    // high, cells of 40, 60 and 50 land at y 110, 50 and 0.
    return {0.f, getInnerContainerSize().height - offsets_[idx] - sizes_[idx].height};
}

void TableView::recycle(size_t idx) {
    // The slot must hold a cell. Taking over its reference keeps the cell alive when the parent
    // lets go of it.
    RefPtr<TableViewCell> cell = std::move(shown_[idx]);
    shown_[idx] = nullptr;
    cell->removeFromParentAndCleanup(true);
    cell->reset();
    reusable_.push_back(std::move(cell));
}

void TableView::refreshCells() {
    if (!dataSource_) return;
    Vec2 inner = getInnerContainerPosition();
    const Size& view = getContentSize();
    // The part of the container in view.
    float low = horizontal() ? -inner.x : -inner.y;
    float high = low + (horizontal() ? view.width : view.height);
    // Cells recycled early in this pass are already in the queue when a later index asks the data
    // source for one.
    for (size_t i = 0; i < shown_.size(); ++i) {
        Vec2 at = cellPosition(i);
        float start = horizontal() ? at.x : at.y;
        float end = start + (horizontal() ? sizes_[i].width : sizes_[i].height);
        // Both comparisons are strict, so a cell that only touches the edge is out. With the view
        // covering 40 to 140, a cell from 0 to 40 is recycled and one from 40 to 100 is shown.
        bool inView = end > low && start < high;
        if (!inView && shown_[i]) recycle(i);
        if (inView && !shown_[i]) {
            RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, i);
            // The slot stays null, so the data source is asked for this index again on the next
            // refresh.
            if (!cell) continue;
            cell->setIdx(i);
            cell->setAnchorPoint(Vec2::ZERO);
            cell->setContentSize(sizes_[i]);
            cell->setPosition(at);
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            getInnerContainer()->addChild(cell.get());
            shown_[i] = cell;
        }
    }
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    touchMoved_ = false;
    return ScrollView::onTouchBegan(touch, event);
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    // Measured from where the touch started and not cleared until the next touch begins, so
    // dragging away and back is still no tap.
    if ((touch->getLocation() - touch->getStartLocation()).length() > kChildPressCancelDistance) touchMoved_ = true;
    ScrollView::onTouchMoved(touch, event);
    refreshCells();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // Held while the delegate runs: it may drop the table.
    RefPtr<TableView> keep(this);
    if (!touchMoved_ && delegate_) {
        for (const auto& cell : shown_) {
            if (!cell) continue;
            Vec2 local = cell->convertToNodeSpace(touch->getLocation());
            const Size& size = cell->getContentSize();
            if (local.x >= 0.f && local.x <= size.width && local.y >= 0.f && local.y <= size.height) {
                // The delegate may reload the table, which empties the slot that the loop variable
                // refers to. This second reference keeps the cell valid, and the break leaves the
                // loop before a changed shown_ is walked further.
                RefPtr<TableViewCell> touched = cell;
                delegate_->tableCellTouched(this, touched.get());
                break;
            }
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::update(float dt) {
    ScrollView::update(dt);
    refreshCells();
}

} // namespace engine

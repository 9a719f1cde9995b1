/*
 * Shows numbered decoration pictures as a strip, in one of two forms fixed at creation: a scroll
 * view with all its cells built at once, or a table that asks for rows as it needs them. The owner
 * sets the paths and the record, then calls reloadData; insertOthers can add further sets to the
 * scroll form afterwards. A touched cell comes back through _itemSelected, which drops scrolls and
 * cells out of view, moves the highlight and tells the owner the item number with a copy of its
 * record.
 */
#include "decoration/ItemScrollView.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
const char* const kHintKey = "scroll_hint";
const char* const kHintBackKey = "scroll_hint_back";
const Size kTableCellSize(640, 130);
} // namespace

RefPtr<ItemScrollView> ItemScrollView::createWithSize(const Size& size, bool table) {
    RefPtr<ItemScrollView> strip(new ItemScrollView());
    if (!strip->initWithSize(size, table)) return nullptr;
    return strip;
}

ItemScrollView::~ItemScrollView() {
    // The table may outlive the strip in someone else's hands; it must not ask a dead source.
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

bool ItemScrollView::initWithSize(const Size& size, bool table) {
    if (!Layer::init()) return false;
    record = DecorateConfigData();
    onItemSelected = nullptr;
    useTable = table;
    // One form is built and the other pointer stays null, which setDirection, getPercent and the
    // paging methods test before use.
    if (useTable) {
        tableView = TableView::create(this, size);
        if (!tableView) return false;
        addChild(tableView);
        tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        tableView->setDirection(ScrollView::Direction::Vertical);
        tableView->setDelegate(this);
        tableView->setSwallowTouches(true);
    } else {
        scrollView = ExpandScrollView::create();
        if (!scrollView) return false;
        scrollView->setContentSize(size);
        addChild(scrollView);
        scrollView->setDirection(ScrollView::Direction::Vertical);
        scrollView->setScrollBarEnabled(false);
        percent = 0;
    }
    setContentSize(size);
    // Claims every touch and lets it through, as the pages expect of the strip.
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Cells already in place are not moved by this; they follow at the next reloadData or
// insertOthers. A direction set here keeps the strip's own value and the view's axis alike, and
// layout relies on both.
void ItemScrollView::setDirection(Direction value) {
    direction = value;
    const auto axis = isRow() ? ScrollView::Direction::Horizontal : ScrollView::Direction::Vertical;
    if (scrollView) scrollView->setDirection(axis);
    if (tableView) tableView->setDirection(axis);
}

void ItemScrollView::addCells(const DecorateConfigData& source, int index, const std::string& folder,
                              std::vector<RefPtr<ItemCell>>& into) {
    const int count = std::max(0, source.totalCount);
    for (int j = 0; j < count; ++j) {
        // A column is built from the last item up, so the first item ends on top.
        const int k = isRow() ? j : count - 1 - j;
        // With a count of 3 and a first number of 10, a row builds 10, 11, 12 and a column 12, 11,
        // 10.
        const int n = k + source.beginIndex;
        // asset-ignore: .png
        RefPtr<ItemCell> cell =
            ItemCell::create(cellBgPath, cellSelectedPath, cellFrontPath, folder + std::to_string(n) + ".png");
        // A picture that cannot be loaded leaves no gap, since layout places just the cells that
        // were made.
        if (!cell) continue;
        cell->setTag(n);
        cell->recordIndex = index;
        scrollView->addChild(cell);
        cell->onCellTouched = [this](ItemCell* touched) { _itemSelected(touched); };
        into.push_back(cell);
    }
}

void ItemScrollView::reloadData(bool) {
    // The cells are about to be rebuilt, so the old selection must not be highlighted or cleared
    // later.
    selectedCell = nullptr;
    if (useTable) {
        tableView->reloadData();
        return;
    }
    // Sets added by insertOthers go too: the strip's own record takes slot 0, the index its cells
    // are given below.
    records.clear();
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    records.push_back(DecorateConfigData::copy(record));
    // Made at the first reload and kept, so a later change of bgPath has no effect. An empty
    // sprite is used when there is no picture, so the positions below can be set either way.
    if (!bgSprite) {
        bgSprite = bgPath.empty() ? Sprite::create() : Sprite::create(bgPath);
        if (!bgSprite) bgSprite = Sprite::create();
        addChild(bgSprite, -1);
    }
    addCells(record, 0, iconPath, cells);
    layout();

    const Size& size = getContentSize();
    // Hints still waiting from an earlier reload would otherwise move the new content.
    unschedule(kHintKey);
    unschedule(kHintBackKey);
    if (scrollView->getDirection() == ScrollView::Direction::Horizontal) {
        bgSprite->setPosition(size.width / 2, size.height / 2);
        // Shows the player that the strip scrolls: a little way out, then straight back.
        scheduleOnce([this](float) { scrollView->scrollToPercentHorizontal(20.f, 1.f, true); }, 0.1f, kHintKey);
        // The way out starts at 0.1 s and takes 1 s, so this begins just as it arrives.
        scheduleOnce([this](float) { scrollView->scrollToLeft(0.1f, false); }, 1.1f, kHintBackKey);
    } else {
        bgSprite->setPosition(bgSprite->getContentSize().width / 2, size.height / 2);
        // A column jumps half way down first, then rolls up to the top, where the first item is.
        scrollView->scrollToPercentVertical(50.f, 0.1f, false);
        scheduleOnce([this](float) { scrollView->scrollToTop(0.5f, true); }, 0.2f, kHintKey);
    }
}

// Places the cells in list order, each by its centre, and sizes the inner container to match. In a
// column y grows upward, so the last cell in the list is the topmost.
void ItemScrollView::layout() {
    Vec2 previous;
    Size previousSize;
    for (const RefPtr<ItemCell>& cell : cells) {
        const Size& size = cell->getContentSize();
        // Half of the previous cell, the margin and half of this one separate two centres. With a
        // margin of 10 and heights of 100, a column's centres lie at 60 and 170, and the inner
        // height for those two becomes 170 + 50 + 10 = 230.
        if (isRow())
            cell->setPosition(previous.x + margin + previousSize.width / 2 + size.width / 2, size.height / 2 + 10);
        else
            cell->setPosition(size.width / 2 + 1, previous.y + margin + previousSize.height / 2 + size.height / 2);
        previous = cell->getPosition();
        previousSize = size;
    }
    const Size& view = scrollView->getContentSize();
    if (scrollView->getDirection() == ScrollView::Direction::Horizontal)
        scrollView->setInnerContainerSize(Size(previous.x + previousSize.width, view.height));
    else
        scrollView->setInnerContainerSize(Size(view.width, previous.y + previousSize.height / 2 + margin));
}

// The callable gets a copy of the record, so it may call reloadData, which empties the list that
// the original can lie in.
void ItemScrollView::tellSelected(int itemNumber, const DecorateConfigData& chosen) {
    if (!onItemSelected) return;
    auto callback = onItemSelected;
    callback(itemNumber, DecorateConfigData::copy(chosen));
}

void ItemScrollView::_itemSelected(ItemCell* cell) {
    if (!cell) return;
    // The end of a scroll reaches the cell as well, and must not select it.
    if (useTable ? tableView->isTouchMoved() : scrollView->isScrolled()) return;

    ScrollView* area = useTable ? static_cast<ScrollView*>(tableView.get()) : scrollView.get();
    // A cell tests touches against its own icon, not against the view, so one scrolled out of
    // sight can still report a touch. This box, moved into world space, sorts those out.
    Rect box = area->getBoundingBox();
    box.origin = convertToWorldSpace(box.origin);
    const Size& size = cell->getContentSize();
    bool visible = false;
    if (useTable) {
        Node* row = cell->getParent();
        visible = row && box.containsPoint(row->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    } else {
        // Two points are tried, 0.3 of the height above and below the cell's position, and one
        // inside is enough: a cell partly cut off at the edge can still be chosen.
        visible = box.containsPoint(cell->convertToWorldSpace(Vec2(0.5f * size.width, 0.3f * size.height))) ||
                  box.containsPoint(cell->convertToWorldSpace(Vec2(0.5f * size.width, -0.3f * size.height)));
    }
    if (!visible) {
        logMessage(LogPriority::Info, "ItemScrollView", "touch no in scrollview");
        return;
    }
    // The old highlight goes first; in the other order, touching the selected cell again would
    // leave it without one.
    if (selectedCell) selectedCell->setSelected(false);
    cell->setSelected(true);
    selectedCell = cell;
    if (useTable) {
        tellSelected(cell->getTag(), record);
    } else if (cell->recordIndex >= 0 && static_cast<size_t>(cell->recordIndex) < records.size()) {
        tellSelected(cell->getTag(), records[static_cast<size_t>(cell->recordIndex)]);
    }
}

// Switches the highlight without forgetting the cell, so it can be turned off and on again.
void ItemScrollView::setSelected(bool on) {
    if (selectedCell) selectedCell->setSelected(on);
}

void ItemScrollView::insertOthers(const DecorateConfigData& other, bool, bool front) {
    if (useTable) {
        tableView->reloadData();
        return;
    }
    records.push_back(DecorateConfigData::copy(other));
    std::vector<RefPtr<ItemCell>> added;
    // The new cells point at the slot just added: the first set inserted after a reload gets index
    // 1. Its pictures come from a subfolder named after the set.
    addCells(other, static_cast<int>(records.size()) - 1, iconPath + other.name + "/", added);
    // The front of the list is the left end of a row but the bottom of a column.
    cells.insert(front ? cells.begin() : cells.end(), added.begin(), added.end());
    layout();
}

int ItemScrollView::getPercent() {
    // The table form keeps no percentage.
    if (scrollView) percent = scrollView->getPercent(isRow());
    return percent;
}

// Stores the percent being scrolled to, not the one reached so far. The table form does nothing
// here.
void ItemScrollView::scrollToPre() {
    if (scrollView) percent = scrollView->scrollToPre(isRow());
}

void ItemScrollView::scrollToNext() {
    if (scrollView) percent = scrollView->scrollToNext(isRow());
}

void ItemScrollView::_onButtonCallback(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended) return;
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    // Disabled for half a second so that a quick second tap does not page twice. The action holds
    // a reference to the button until it has enabled it again.
    button->setEnabled(false);
    RefPtr<Widget> hold(button);
    button->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([hold] { hold->setEnabled(true); })));
    if (button->getName() == "up") {
        scrollToPre();
    } else if (button->getName() == "down") {
        scrollToNext();
    } else if (button->getName() == "ok" && onOk) {
        auto callback = onOk;
        callback();
    }
}

Size ItemScrollView::tableCellSizeForIndex(TableView*, size_t) { return kTableCellSize; }

Size ItemScrollView::cellSizeForTable(TableView*) { return kTableCellSize; }

RefPtr<TableViewCell> ItemScrollView::tableCellAtIndex(TableView* table, size_t idx) {
    RefPtr<TableViewCell> row = table->dequeueCell();
    if (row)
        row->removeAllChildrenWithCleanup(true);
    else
        row = TableViewCell::create();
    logMessage(LogPriority::Debug, "ItemScrollView", "idx = %zd", idx);
    // The index past the last item gives an empty row, and so does a picture that cannot be
    // loaded, which keeps row and item numbers in step.
    if (idx < static_cast<size_t>(std::max(0, record.totalCount))) {
        const int n = static_cast<int>(idx) + record.beginIndex;
        // asset-ignore: .png
        RefPtr<ItemCell> cell =
            ItemCell::create(cellBgPath, cellSelectedPath, cellFrontPath, iconPath + std::to_string(n) + ".png");
        if (cell) {
            cell->setTag(n);
            cell->setPosition(85, 60);
            cell->onCellTouched = [this](ItemCell* touched) { _itemSelected(touched); };
            row->addChild(cell);
        }
    }
    return row;
}

size_t ItemScrollView::numberOfCellsInTableView(TableView*) {
    // One empty row after the last item.
    return static_cast<size_t>(std::max(0, record.totalCount)) + 1;
}

// Selection comes from the cell's own listener through _itemSelected, so the table's report is
// just logged.
void ItemScrollView::tableCellTouched(TableView*, TableViewCell*) {
    logMessage(LogPriority::Debug, "ItemScrollView", "=====");
}

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DecorateConfigData.h"
#include "decoration/ExpandScrollView.h"
#include "decoration/ItemCell.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

// The strip of decoration items of one category: one cell per item, numbered from the record's
// beginIndex, in a row or a column that scrolls. A cell tapped without scrolling is highlighted
// and the owner told its item number and the category record.
class ItemScrollView : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Horizontal lays the cells out in a row; any other value in a column.
    enum Direction { Vertical = 0, Horizontal = 1 };
    using ItemSelectedCallback = std::function<void(int itemNumber, DecorateConfigData record)>;

    // `table`: the table form (cells made as they scroll in) instead of the scroll form.
    static engine::RefPtr<ItemScrollView> createWithSize(const engine::Size& size, bool table);
    ~ItemScrollView() override;
    virtual bool initWithSize(const engine::Size& size, bool table);

    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, size_t idx) override;
    size_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void setDirection(Direction value);
    void setMargin(float value) { margin = value; }
    // Rebuilds the cells from `record`, with nothing selected, and hints that the strip scrolls.
    // The flag changes nothing.
    void reloadData(bool animated);
    // Shows or hides the highlight of the selected cell, which stays the selected one.
    void setSelected(bool on);
    void _itemSelected(ItemCell* cell);

    // Adds the items of another category (pictures iconPath + its name + "/" + number + ".png"),
    // before the others when `front`.
    void insertOthers(const DecorateConfigData& other, bool flag, bool front);
    void scrollToNext();
    void scrollToPre();
    int getPercent();
    // For paging buttons named "up", "down" and "ok".
    void _onButtonCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

    ExpandScrollView* getScrollView() const { return scrollView.get(); }
    engine::TableView* getTableView() const { return tableView.get(); }
    ItemCell* getSelectedCell() const { return selectedCell.get(); }
    const std::vector<engine::RefPtr<ItemCell>>& getCells() const { return cells; }
    engine::Sprite* getBgSprite() const { return bgSprite.get(); }

    ItemSelectedCallback onItemSelected;
    std::function<void()> onOk;
    // Pictures of every cell; empty leaves them out.
    std::string cellBgPath;
    std::string cellSelectedPath;
    std::string cellFrontPath;
    // Folder of the item pictures, with a trailing slash.
    std::string iconPath;
    // Empty: an empty background sprite.
    std::string bgPath;
    // The category shown; read by reloadData.
    DecorateConfigData record;

private:
    bool isRow() const { return direction == Horizontal; }
    void addCells(const DecorateConfigData& source, int index, const std::string& folder,
                  std::vector<engine::RefPtr<ItemCell>>& into);
    void layout();
    void tellSelected(int itemNumber, const DecorateConfigData& chosen);

    engine::RefPtr<engine::TableView> tableView;
    engine::RefPtr<ExpandScrollView> scrollView;
    bool useTable = false;
    int percent = 0;
    Direction direction = Vertical;
    engine::RefPtr<engine::Sprite> bgSprite;
    float margin = 0.f;
    engine::RefPtr<ItemCell> selectedCell;
    std::vector<DecorateConfigData> records;
    std::vector<engine::RefPtr<ItemCell>> cells;
};

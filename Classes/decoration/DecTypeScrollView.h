#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DecorateTypeConfigData.h"
#include "decoration/ExpandScrollView.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

// The bar of decoration categories of a page: one button per category record in a row (or a
// column) that scrolls when it holds more than fits. A tap on a category highlights it and tells
// the owner, which then fills its item strip.
class DecTypeScrollView : public engine::Layer {
public:
    // Horizontal lays the buttons out in a row; any other value in a column.
    enum Direction { Vertical = 0, Horizontal = 1 };
    using TypeSelectedCallback = std::function<void(int index, DecorateTypeConfigData record, bool selected)>;

    static engine::RefPtr<DecTypeScrollView> createWithSize(const engine::Size& size);
    ~DecTypeScrollView() override = default;
    virtual bool initWithSize(const engine::Size& size);

    void setDirection(Direction value) { direction = value; }
    void setSingleAsset(bool value) { singleAsset = value; }
    void setMargin(float value) { margin = value; }
    void setSelectedAnimate(bool value) { selectedAnimate = value; }

    // Rebuilds every button from the records, with nothing selected, and hints that it scrolls.
    void loadType(const std::vector<DecorateTypeConfigData>& records);
    // Selects from code; refused while the button lies outside the visible part of the bar.
    void selectBtn(int index);
    void showSelectedAnimation();
    void _itemSelected(engine::Ref* sender, engine::Widget::TouchEventType type);

    // Buttons fall in from above; hideAll puts them back up there.
    void showAll();
    void hideAll();
    void scrollToNext();
    void scrollToPre();
    int getPercent();
    // For paging buttons named "up" and "down".
    void _onButtonCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

    ExpandScrollView* getScrollView() const { return scrollView.get(); }
    engine::Button* getSelectedButton() const { return selectedButton.get(); }
    engine::Sprite* getBgSprite() const { return bgSprite.get(); }

    TypeSelectedCallback onTypeSelected;
    // Folder of the category pictures, with a trailing slash.
    std::string iconPath;
    // Empty: an empty background sprite.
    std::string bgPath;

private:
    bool isRow() const { return direction == Horizontal; }
    std::string normalPicture(const DecorateTypeConfigData& record) const;
    void tellSelected(int index);

    engine::RefPtr<engine::Sprite> bgSprite;
    int percent = 0;
    engine::RefPtr<engine::Button> selectedButton;
    std::vector<DecorateTypeConfigData> types;
    engine::RefPtr<ExpandScrollView> scrollView;
    Direction direction = Horizontal;
    bool singleAsset = true;
    float margin = 0.f;
    bool selectedAnimate = false;
};

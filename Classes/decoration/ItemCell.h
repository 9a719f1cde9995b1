#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// One item of the decoration strip: its picture, with an optional background that a highlight
// (and a front picture) replaces while the cell is selected. Every picture is centred on the
// cell's position; the tag is the item number. It hears touches that begin on the item picture
// without swallowing them, so the strip around it still scrolls.
class ItemCell : public engine::Node {
public:
    using CellTouchedCallback = std::function<void(ItemCell* cell)>;

    // Empty paths leave that picture out; so do pictures that cannot be loaded.
    static engine::RefPtr<ItemCell> create(const std::string& bgPath, const std::string& selectedPath,
                                           const std::string& frontPath, const std::string& iconPath);
    ~ItemCell() override = default;

    void setSelected(bool on);

    engine::Button* getIconButton() const { return iconButton.get(); }
    engine::Sprite* getBgSprite() const { return bgSprite.get(); }
    engine::Sprite* getSelectedSprite() const { return selectedSprite.get(); }
    engine::Sprite* getFrontSprite() const { return frontSprite.get(); }

    // Index into the strip's records.
    int recordIndex = 0;
    CellTouchedCallback onCellTouched;

private:
    bool initWithPictures(const std::string& bg, const std::string& selected, const std::string& front,
                          const std::string& icon);
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);

    engine::RefPtr<engine::Sprite> bgSprite;
    engine::RefPtr<engine::Sprite> selectedSprite;
    engine::RefPtr<engine::Sprite> frontSprite;
    engine::RefPtr<engine::Button> iconButton;
    std::string bgPath, selectedPath, frontPath;
};

/*
 * Builds one strip item from up to four pictures and reports touches that began on its icon. The
 * icon is the one picture a cell cannot do without; the other three may be missing, and the
 * highlight skips those that are. The cell does not judge whether a touch was a tap or a scroll:
 * it passes itself to the owner's callable, which decides.
 */
#include "decoration/ItemCell.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using namespace engine;

RefPtr<ItemCell> ItemCell::create(const std::string& bgPath, const std::string& selectedPath,
                                  const std::string& frontPath, const std::string& iconPath) {
    RefPtr<ItemCell> cell(new ItemCell());
    if (!cell->initWithPictures(bgPath, selectedPath, frontPath, iconPath)) return nullptr;
    return cell;
}

bool ItemCell::initWithPictures(const std::string& bg, const std::string& selected, const std::string& front,
                                const std::string& icon) {
    if (!Node::init()) return false;
    bgPath = bg;
    selectedPath = selected;
    frontPath = front;
    if (!bg.empty() && (bgSprite = Sprite::create(bg))) addChild(bgSprite);
    if (!selected.empty() && (selectedSprite = Sprite::create(selected))) {
        selectedSprite->setVisible(false);
        addChild(selectedSprite);
    }
    if (!front.empty() && (frontSprite = Sprite::create(front))) {
        frontSprite->setVisible(false);
        // Drawn above the icon, which is added with the default order.
        addChild(frontSprite, 2);
    }
    // A picture only: the cell's own listener decides about touches.
    iconButton = Button::create(icon, icon, icon);
    if (!iconButton) return false;
    iconButton->setPressedActionEnabled(false);
    iconButton->setTouchEnabled(false);
    addChild(iconButton);

    const Size button = iconButton->getContentSize();
    // Width alone decides: a background 120 wide round an icon 100 wide gives the background's
    // size, while one no wider than the icon gives the icon's size, whatever the heights.
    setContentSize(bgSprite && bgSprite->getContentSize().width > button.width ? bgSprite->getContentSize() : button);

    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return touchBegan(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { touchEnded(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool ItemCell::touchBegan(Touch* touch, Event*) {
    // A refused touch brings no end, so touchEnded runs for touches that began on the icon,
    // wherever the finger lifts.
    if (!iconButton->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    logMessage(LogPriority::Debug, "ItemCell", "contain");
    return true;
}

void ItemCell::touchEnded(Touch*, Event*) {
    if (!onCellTouched) return;
    // The strip may rebuild its cells (this one included) from inside the callable.
    RefPtr<ItemCell> keep(this);
    auto callback = onCellTouched;
    callback(this);
}

void ItemCell::setSelected(bool on) {
    // The background gives way to the highlight; a cell without a highlight picture shows no
    // background while selected.
    if (bgSprite) bgSprite->setVisible(!on);
    if (selectedSprite) selectedSprite->setVisible(on);
    if (frontSprite) frontSprite->setVisible(on);
}

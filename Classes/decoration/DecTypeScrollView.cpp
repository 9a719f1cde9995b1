/*
 * Builds a scrolling strip of category buttons and keeps track of the selected one. loadType gives
 * each button its record's index as tag; a tap (_itemSelected) or selectBtn uses that index to
 * reach the record, changes the picture and ends in tellSelected, which calls the owner.
 * Placement, inner size and scrolling all follow isRow(), so direction, margin, paths and
 * singleAsset have to be set before loadType.
 */
#include "decoration/DecTypeScrollView.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
// The rise on selection and the drop on deselection use this same distance, so a button returns to
// its place.
constexpr float kSelectedRise = 40.f;
constexpr float kSelectedRiseSeconds = 0.5f;
const char* const kHintKey = "scroll_hint";

// Where the first button of a row starts, by the number of buttons.
float rowStart(size_t n) {
    // Five or more buttons start at 10, two at 80, three at 20; one or four start at the very
    // edge.
    if (n > 4) return 10.f;
    if (n == 2) return 80.f;
    if (n == 3) return 20.f;
    return 0.f;
}
} // namespace

RefPtr<DecTypeScrollView> DecTypeScrollView::createWithSize(const Size& size) {
    RefPtr<DecTypeScrollView> bar(new DecTypeScrollView());
    if (!bar->initWithSize(size)) return nullptr;
    return bar;
}

// Puts direction, callback, animation flag and percent back to their defaults, so set these after
// createWithSize, which calls this.
bool DecTypeScrollView::initWithSize(const Size& size) {
    if (!Layer::init()) return false;
    direction = Horizontal;
    onTypeSelected = nullptr;
    selectedAnimate = false;
    percent = 0;
    scrollView = ExpandScrollView::create();
    if (!scrollView) return false;
    scrollView->setPosition(Vec2::ZERO);
    scrollView->setContentSize(size);
    scrollView->setDirection(ScrollView::Direction::Horizontal);
    scrollView->setScrollBarEnabled(false);
    addChild(scrollView);
    setContentSize(size);
    return true;
}

// With singleAsset each category has a picture of its own; otherwise all share one frame and
// loadType lays the category's icon on it.
std::string DecTypeScrollView::normalPicture(const DecorateTypeConfigData& record) const {
    // asset-ignore: box_1_1.png
    return iconPath + (singleAsset ? record.decIconName + ".png" : std::string("box_1_1.png"));
}

void DecTypeScrollView::loadType(const std::vector<DecorateTypeConfigData>& records) {
    types = records;
    scrollView->removeAllChildrenWithCleanup(true);
    // The old selection belongs to the removed buttons, and its tag would be read against the new
    // records on the next tap.
    selectedButton = nullptr;
    const size_t n = types.size();
    float s = isRow() ? rowStart(n) : 0.f;

    // Made on the first load and kept by later ones. A picture that fails to load gives way to an
    // empty sprite, because the placement below uses bgSprite unchecked.
    if (!bgSprite) {
        bgSprite = bgPath.empty() ? Sprite::create() : Sprite::create(bgPath);
        if (!bgSprite) bgSprite = Sprite::create();
        addChild(bgSprite, -1);
    }

    const Size& bar = getContentSize();
    Size last;
    for (size_t i = 0; i < n; ++i) {
        const DecorateTypeConfigData& record = types[i];
        RefPtr<Button> button = Button::create(normalPicture(record), normalPicture(record));
        // A button that cannot be made is left out; the others still carry their own record index,
        // so taps keep matching.
        if (!button) continue;
        if (!singleAsset) {
            // asset-ignore: .png
            RefPtr<Sprite> content = Sprite::create(iconPath + record.decIconName + ".png");
            if (content) {
                content->setName("content");
                content->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
                button->addChild(content);
            }
        }
        scrollView->addChild(button);
        last = button->getContentSize();
        const float w = last.width, h = last.height;
        if (isRow()) {
            // s is the right edge of the previous button. With a start of 10, margin 5 and width
            // 100 the first centre is at 65 and its edge at 115, so the next centre is at 170.
            button->setPosition(s + margin + w / 2, bar.height / 2);
            s = button->getBoundingBox().getMaxX();
        } else {
            // y grows upwards, so the first record gets the highest place: three buttons of height
            // 100 with margin 10 stand at 290, 180 and 70.
            button->setPosition(bar.width / 2, h / 2 + 20 + (h + margin) * static_cast<float>(n - 1 - i));
        }
        button->setTag(static_cast<int>(i));
        button->addTouchEventListener(
            [this](Ref* sender, Widget::TouchEventType type) { _itemSelected(sender, type); });
    }

    // The last button made stands for the size of all of them; without any button this is zero.
    const float w = last.width, h = last.height;
    const Size& view = scrollView->getContentSize();
    // A hint still waiting from an earlier load is dropped before the new one is set up.
    unschedule(kHintKey);
    if (isRow()) {
        scrollView->setDirection(ScrollView::Direction::Horizontal);
        // Up to three buttons get the plain view size. Five of width 100 with margin 10 get 50 +
        // 110 × 5 = 600.
        scrollView->setInnerContainerSize(n > 3 ? Size(w / 2 + (w + margin) * static_cast<float>(n), h) : view);
        bgSprite->setPosition(view.width / 2, bgSprite->getContentSize().height / 2);
        // Shows the player that the bar scrolls: out at once, then slowly back.
        scrollView->scrollToPercentHorizontal(80.f, 0.1f, false);
        // By 0.3 s the 0.1 s scroll outwards is over, so the way back does not cut it short.
        scheduleOnce([this](float) { scrollView->scrollToLeft(2.f, true); }, 0.3f, kHintKey);
    } else {
        scrollView->setDirection(ScrollView::Direction::Vertical);
        // Five buttons of height 100 with margin 10 need 570: the top one ends at 560 and one
        // margin stays above it.
        scrollView->setInnerContainerSize(n > 4 ? Size(w, (h + margin) * static_cast<float>(n) + 20) : view);
        bgSprite->setPosition(bgSprite->getContentSize().width / 2, view.height / 2);
        scrollView->scrollToPercentVertical(80.f, 0.1f, false);
        scheduleOnce([this](float) { scrollView->scrollToTop(2.f, true); }, 0.3f, kHintKey);
    }
}

// The index must be valid; both callers check it first. The callable is copied so that an owner
// may replace onTypeSelected from inside the call without destroying what is running.
void DecTypeScrollView::tellSelected(int index) {
    if (!onTypeSelected) return;
    auto callback = onTypeSelected;
    callback(index, types[static_cast<size_t>(index)], true);
}

void DecTypeScrollView::_itemSelected(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended) return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    const int i = button->getTag();
    if (i < 0 || static_cast<size_t>(i) >= types.size()) return;
    // Tapping the selected category again would raise it a second time and tell the owner twice.
    if (button == selectedButton.get()) return;
    if (selectedButton) {
        const int old = selectedButton->getTag();
        if (old >= 0 && static_cast<size_t>(old) < types.size())
            selectedButton->loadTextureNormal(normalPicture(types[static_cast<size_t>(old)]));
        // Undoes the rise this button got when it was selected.
        if (selectedAnimate) selectedButton->runAction(MoveBy::create(kSelectedRiseSeconds, Vec2(0, -kSelectedRise)));
    }
    // asset-ignore: _h.png
    // asset-ignore: box_1_2.png
    button->loadTextureNormal(
        iconPath + (singleAsset ? types[static_cast<size_t>(i)].decIconName + "_h.png" : std::string("box_1_2.png")));
    if (selectedAnimate) button->runAction(MoveBy::create(kSelectedRiseSeconds, Vec2(0, kSelectedRise)));
    selectedButton = button;
    tellSelected(i);
}

void DecTypeScrollView::selectBtn(int index) {
    auto* button = dynamic_cast<Button*>(scrollView->getInnerContainer()->getChildByTag(index));
    if (!button || index < 0 || static_cast<size_t>(index) >= types.size()) return;
    Rect box = scrollView->getBoundingBox();
    box.origin = convertToWorldSpace(box.origin);
    const Size& size = button->getContentSize();
    const float w = size.width, h = size.height;
    // Two probe points in the button's own space, whose origin is its lower left corner: in a row
    // of 100 wide buttons they lie at x -30 and 30, at half height. One of them inside the bar's
    // world box is enough.
    const Vec2 a = button->convertToWorldSpace(isRow() ? Vec2(-0.3f * w, 0.5f * h) : Vec2(0.5f * w, 0.3f * h));
    const Vec2 b = button->convertToWorldSpace(isRow() ? Vec2(0.3f * w, 0.5f * h) : Vec2(0.5f * w, -0.3f * h));
    if (!box.containsPoint(a) && !box.containsPoint(b)) {
        logMessage(LogPriority::Info, "DecTypeScrollView", "touch no in scrollview");
        return;
    }
    if (selectedButton) selectedButton->stopAllActions();
    selectedButton = button;
    // asset-ignore: dec_icon_h.png
    button->loadTextureNormal(iconPath + (singleAsset ? types[static_cast<size_t>(index)].decIconName + "_h.png"
                                                      : std::string("dec_icon_h.png")));
    tellSelected(index);
}

// selectBtn changes the picture without moving the button; this adds the rise. The move is
// relative, so a second call lifts the button another 40.
void DecTypeScrollView::showSelectedAnimation() {
    if (selectedAnimate && selectedButton)
        selectedButton->runAction(MoveBy::create(kSelectedRiseSeconds, Vec2(0, kSelectedRise)));
}

// The fall is relative and matches the lift of hideAll, so hideAll has to come first or the
// buttons drop below the bar. Each button is disabled until it has landed, and the callback's
// reference keeps it alive until then.
void DecTypeScrollView::showAll() {
    const float drop = Director::getInstance()->getVisibleSize().height * 2.f;
    for (const RefPtr<Node>& child : scrollView->getInnerContainer()->getChildren()) {
        auto* button = dynamic_cast<Button*>(child.get());
        if (!button) continue;
        button->setEnabled(false);
        RefPtr<Button> hold(button);
        button->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(3.f, Vec2(0, -drop))),
                                           CallFunc::create([hold] { hold->setEnabled(true); })));
    }
}

// Moves at once, without an action. Two calls in a row would need two falls to bring the buttons
// back.
void DecTypeScrollView::hideAll() {
    const float rise = Director::getInstance()->getVisibleSize().height * 2.f;
    for (const RefPtr<Node>& child : scrollView->getInnerContainer()->getChildren())
        if (auto* button = dynamic_cast<Button*>(child.get())) button->setPositionY(button->getPositionY() + rise);
}

int DecTypeScrollView::getPercent() {
    percent = scrollView->getPercent(isRow());
    return percent;
}

void DecTypeScrollView::scrollToPre() { percent = scrollView->scrollToPre(isRow()); }

void DecTypeScrollView::scrollToNext() { percent = scrollView->scrollToNext(isRow()); }

void DecTypeScrollView::_onButtonCallback(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended) return;
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    // Half a second without touches keeps quick taps from paging again while the bar still moves.
    button->setEnabled(false);
    RefPtr<Widget> hold(button);
    button->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([hold] { hold->setEnabled(true); })));
    if (button->getName() == "up")
        scrollToPre();
    else if (button->getName() == "down")
        scrollToNext();
}

/*
 * Places a row of pages around a centred current page and scrolls by moving the pages themselves.
 * Changes to the pages, index or size only mark the layout dirty; doLayout settles them in one
 * pass, run from update, from visit and before a programmed scroll. Drags and automatic scrolling
 * both go through scrollPages, which holds the row at its ends and rescales it. On release a
 * target page is picked from where the current page stands, scrollToPage records the distance, and
 * update feeds autoScroll until that distance is used up and the listener is told.
 */
#include "Unit/FlowPageView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

using namespace engine;

namespace {
constexpr const char* kTag = "FlowPageView";
constexpr float kDefaultScrollSeconds = 0.2f;
constexpr float kMoveThreshold = 3.f;
} // namespace

RefPtr<FlowPageView> FlowPageView::create() {
    RefPtr<FlowPageView> view(new FlowPageView());
    if (!view->init()) return nullptr;
    return view;
}

bool FlowPageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Horizontal);
    setBounceEnabled(false);
    setInertiaScrollEnabled(false);
    return true;
}

void FlowPageView::addPage(Widget* page) { insertPage(page, static_cast<int>(pages_.size())); }

void FlowPageView::insertPage(Widget* page, int index) {
    // A null page or one already in the list is ignored. The current index is left alone, so
    // inserting at or before it brings a different page to the middle at the next layout.
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::clamp(index, 0, static_cast<int>(pages_.size()));
    pages_.insert(pages_.begin() + index, page);
    page->setAnchorPoint(Vec2::ZERO);
    if (!page->getParent()) addChild(page);
    layoutDirty_ = true;
}

void FlowPageView::removePage(Widget* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(static_cast<int>(it - pages_.begin()));
}

void FlowPageView::removePageAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    // Holds the page past the erase, which gives up the list's own reference before the page is
    // taken off its parent.
    RefPtr<Widget> page = pages_[static_cast<size_t>(index)];
    pages_.erase(pages_.begin() + index);
    page->removeFromParent();
    layoutDirty_ = true;
}

void FlowPageView::removeAllPages() {
    for (const auto& page : pages_)
        page->removeFromParent();
    pages_.clear();
    layoutDirty_ = true;
}

Widget* FlowPageView::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

void FlowPageView::setCurPageIndex(int index) {
    // Only the lower end is clamped here; the upper end waits for the layout pass, so an index can
    // be set before its pages are added. A pass over an empty list resets it to 0.
    curPageIdx_ = std::max(index, 0);
    layoutDirty_ = true;
}

void FlowPageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutDirty_ = true;
}

float FlowPageView::sideSpace() const { return (getContentSize().width - pageSize.width) / 2; }

float FlowPageView::restX() const { return sideSpace() + pageOffset.x; }

void FlowPageView::doLayout() {
    if (!layoutDirty_) return;
    if (pageSize.width == 0.f && pageSize.height == 0.f) pageSize = getContentSize();
    // Pages are placed in the view's own coordinates.
    setInnerContainerSize(getContentSize());
    setInnerContainerPosition(Vec2::ZERO);
    updateAllPagesPosition();
    updateAllPagesSize();
    refresh();
    layoutDirty_ = false;
}

void FlowPageView::updateAllPagesSize() {
    for (const auto& page : pages_)
        page->setContentSize(pageSize);
}

void FlowPageView::updateAllPagesPosition() {
    if (pages_.empty()) {
        curPageIdx_ = 0;
        return;
    }
    curPageIdx_ = std::clamp(curPageIdx_, 0, static_cast<int>(pages_.size()) - 1);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // With a view 600 wide, pages of 400 and no offset, sideSpace is 100; with page 1 current,
        // pages 0, 1 and 2 land at -300, 100 and 500.
        float x = static_cast<float>(static_cast<int>(i) - curPageIdx_) * pageSize.width + sideSpace() + pageOffset.x;
        pages_[i]->setPosition(x, pageOffset.y);
    }
}

void FlowPageView::refresh() {
    const float w = pageSize.width;
    for (const auto& page : pages_) {
        if (page->getChildrenCount() == 0) continue;
        float d = std::abs(page->getPositionX() - sideSpace());
        float scale;
        // The scale falls in a straight line from maxScale in the middle to minScale one page
        // width away: with 1 and 0.8, width 400 and distance 100 it is 1 - 0.25 * 0.2 = 0.95. Zero
        // width is split off because the formula divides by it.
        if (w <= 0.f)
            scale = d > 0.f ? minScale : maxScale;
        else
            scale = d > w ? minScale : maxScale - d / w * (maxScale - minScale);
        page->getChildren().front()->setScale(scale);
    }
}

void FlowPageView::movePages(Vec2 delta) {
    for (const auto& page : pages_)
        page->setPosition(page->getPosition() + delta);
}

bool FlowPageView::scrollPages(Vec2 delta) {
    if (pages_.empty()) return false;
    // Judged step by step and not summed, so a slow drag in steps of 3 or less leaves the flag
    // alone. Automatic scroll steps pass here too and can set it.
    if (std::abs(delta.x) > kMoveThreshold) isMoved = true;
    const float side = sideSpace();
    const float leftBoundary = 0.f;
    const float rightBoundary = getContentSize().width;
    if (dragDirection_ == DragDirection::Left) {
        float lastRight = pages_.back()->getBoundingBox().getMaxX();
        // Once the last page would pass the middle, the step is cut to what is left. View 600,
        // page 400, side 100: with the right edge at 520, a delta of -40 gives 580, so the pages
        // move only -20 and the last one rests at x = 100.
        if (lastRight + side + delta.x <= rightBoundary) {
            movePages(Vec2(rightBoundary - lastRight - side, delta.y));
            // Rescaled here too, so a scroll that ends at the last page leaves no stale scales.
            refresh();
            return false;
        }
    } else {
        float firstLeft = pages_.front()->getBoundingBox().getMinX();
        if (leftBoundary <= firstLeft - side + delta.x) {
            movePages(Vec2(leftBoundary - firstLeft + side, delta.y));
            refresh();
            return false;
        }
    }
    movePages(delta);
    refresh();
    return true;
}

void FlowPageView::scrollToPage(int index) { scrollToPageAnimation(index, kDefaultScrollSeconds); }

void FlowPageView::scrollToPageAnimation(int index, float seconds) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    // A pending layout must run while the old index still holds: the distance is measured from the
    // placed pages, and a pass after the index changed would put the new page in the middle at
    // once.
    doLayout();
    curPageIdx_ = index;
    autoScrollDistance_ = sideSpace() - pages_[static_cast<size_t>(index)]->getPositionX();
    if (seconds > 0.f) {
        // A distance of -400 in 0.2 s gives a speed of 2000, so a frame of 0.016 s moves the pages
        // by -32 and leaves -368.
        autoScrollSpeed_ = std::abs(autoScrollDistance_) / seconds;
    } else {
        ELOGW(kTag, "scrollToPageAnimation: %f seconds; the page jumps", seconds);
        autoScrollSpeed_ = std::numeric_limits<float>::max();
    }
    autoScrollDirection_ = autoScrollDistance_ > 0.f ? 1 : 0;
    autoScrolling_ = true;
    // Called as the scroll starts, also when the index is unchanged; the Turning event comes at
    // its end.
    if (onPageChanged) onPageChanged(index);
}

void FlowPageView::autoScroll(float dt) {
    if (!autoScrolling_) return;
    const float step = autoScrollSpeed_ * dt;
    float move;
    if (autoScrollDirection_ == 1) {
        // scrollPages chooses which end to hold by this direction, so it has to match the sign of
        // the move.
        dragDirection_ = DragDirection::Right;
        if (autoScrollDistance_ - step > 0.f) {
            autoScrollDistance_ -= step;
            move = step;
        } else {
            move = autoScrollDistance_;
            autoScrollDistance_ = 0.f;
            autoScrolling_ = false;
        }
    } else {
        dragDirection_ = DragDirection::Left;
        if (autoScrollDistance_ + step < 0.f) {
            autoScrollDistance_ += step;
            move = -step;
        } else {
            move = autoScrollDistance_;
            autoScrollDistance_ = 0.f;
            autoScrolling_ = false;
        }
    }
    scrollPages(Vec2(move, 0.f));
    if (!autoScrolling_ && eventCallback_) {
        // This reference and the copied function let the callback release the view or set another
        // listener while it runs. autoScrolling_ is already false, so the callback may also start
        // a new scroll.
        RefPtr<FlowPageView> keep(this);
        auto callback = eventCallback_;
        callback(this, EventType::Turning);
    }
}

void FlowPageView::update(float dt) {
    doLayout();
    autoScroll(dt);
}

void FlowPageView::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    doLayout();
    ScrollView::visit(renderer, parentTransform, parentFlags);
}

void FlowPageView::handlePressLogic(Touch*) { isMoved = false; }

void FlowPageView::handleMoveLogic(Touch* touch) {
    float offset = touch->getLocation().x - touch->getPreviousLocation().x;
    if (offset < 0.f)
        dragDirection_ = DragDirection::Left;
    else if (offset > 0.f)
        dragDirection_ = DragDirection::Right;
    scrollPages(Vec2(offset, 0.f));
}

void FlowPageView::handleReleaseLogic(Touch*) {
    if (pages_.empty()) return;
    const int count = static_cast<int>(pages_.size());
    const int last = count - 1;
    const float w = pageSize.width;
    const float half = w / 2;
    const float x = pages_[static_cast<size_t>(curPageIdx_)]->getPositionX();
    int target = curPageIdx_;
    // The bands apply to x itself. For pages 400 wide, x up to -220 turns forward and stops at the
    // last page, above that up to 100 turns forward and wraps from the last page to the first,
    // between 100 and 300 stays, and from 300 on goes back, stopping at page 0.
    if (turnOnePage) {
        if (x <= -half - 20.f)
            target = std::min(curPageIdx_ + 1, last);
        else if (x <= half / 2)
            target = curPageIdx_ < last ? curPageIdx_ + 1 : 0;
        else if (x < half * 1.5f)
            target = curPageIdx_;
        else
            target = curPageIdx_ > 0 ? curPageIdx_ - 1 : 0;
    } else {
        const float d = x - restX();
        auto pagesFor = [w](float distance) {
            // With half a page added by the callers this rounds to the nearest page, but to no
            // less than one: for pages of 400, a drag of 250 gives floor(450 / 400) = 1 and one of
            // 700 gives floor(900 / 400) = 2. Drags of 10 or less keep the current page.
            return w > 0.f ? std::max(1, static_cast<int>(std::floor(distance / w))) : 1;
        };
        if (d > 10.f)
            target = std::max(curPageIdx_ - pagesFor(half + d), 0);
        else if (d < -10.f)
            target = std::min(curPageIdx_ + pagesFor(std::abs(d - half)), last);
    }
    scrollToPage(target);
}

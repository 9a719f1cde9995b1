/*
 * Lines up pages side by side in the scroll view's inner container and settles on one of them
 * after a drag. The pages and the current index are kept in step through insertions and removals,
 * after which layoutPages() places everything anew. Releasing a drag picks a target page, glides
 * there through the base class's percentage scrolling and reports a change of index to the
 * listener.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace engine {

RefPtr<PageView> PageView::create() { return createAndInit<PageView>(); }

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Horizontal);
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::addPage(Widget* page) { insertPage(page, pages_.size()); }

void PageView::insertPage(Widget* page, size_t index) {
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
    if (!page->getParent()) addChild(page);
    // The first page becomes the current one. Later, a page put at or before the current index
    // pushes it up by one: with index 1 current, inserting at 0 makes it 2, still the same page.
    if (current_ < 0)
        current_ = 0;
    else if (static_cast<int>(index) <= current_ && pages_.size() > 1)
        ++current_;
    layoutPages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(static_cast<size_t>(it - pages_.begin()));
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) return;
    RefPtr<Widget> page = pages_[index];
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    page->removeFromParent();
    // Removing an earlier page moves the current one down by one. If the last page was current and
    // goes, the clamp picks the new last one, or -1 when none is left.
    if (static_cast<int>(index) < current_) --current_;
    current_ = clampIndex(current_);
    layoutPages();
}

void PageView::removeAllPages() {
    for (const auto& page : pages_)
        page->removeFromParent();
    pages_.clear();
    current_ = -1;
    layoutPages();
}

int PageView::clampIndex(int index) const {
    if (pages_.empty()) return -1;
    return std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setAnchorPoint(Vec2::ZERO);
        pages_[i]->setContentSize(view);
        pages_[i]->setPosition(view.width * static_cast<float>(i), 0.f);
    }
    setInnerContainerSize({view.width * static_cast<float>(pages_.size()), view.height});
    // Comes after the resize, which may have moved the container. With a view 300 wide and page 1
    // current, x is -300.
    if (current_ >= 0) setInnerContainerPosition({-view.width * static_cast<float>(current_), 0.f});
}

void PageView::turnTo(int index) {
    int previous = current_;
    // The index is stored before the call, so the listener reads the new page. It may also release
    // the view or replace itself, hence the reference and the copy.
    current_ = clampIndex(index);
    if (current_ != previous && eventCallback_) {
        RefPtr<PageView> keep(this);
        auto callback = eventCallback_;
        callback(this, EventType::Turning);
    }
}

void PageView::scrollToPage(int index, float seconds) {
    index = clampIndex(index);
    if (index < 0) return;
    // Spreads the pages evenly over 0 to 100 %: page 1 of three is 50 %. A single page has no
    // range to divide by and stays at 0.
    float percent = pages_.size() > 1 ? 100.f * static_cast<float>(index) / static_cast<float>(pages_.size() - 1) : 0.f;
    scrollToPercentHorizontal(percent, seconds, true);
    // Runs after the glide has started, so a scroll begun by the listener replaces it.
    turnTo(index);
}

void PageView::setCurrentPageIndex(int index) {
    index = clampIndex(index);
    if (index < 0) return;
    // Set directly and not through turnTo(), so the listener is not told.
    current_ = index;
    jumpToPercentHorizontal(
        pages_.size() > 1 ? 100.f * static_cast<float>(index) / static_cast<float>(pages_.size() - 1) : 0.f);
}

void PageView::handlePressLogic(Touch* touch) {
    ScrollView::handlePressLogic(touch);
    pressInnerX_ = getInnerContainerPosition().x;
}

void PageView::handleReleaseLogic(Touch* touch) {
    // The base may start a bounce back; scrollToPage() below replaces it with its own glide.
    ScrollView::handleReleaseLogic(touch);
    if (pages_.empty()) return;
    // Negative when the content moved left, towards the next page. In a view 300 wide the
    // threshold is about 60: -80 turns forward, -40 glides back. Past the first or last page
    // scrollToPage() clamps the target.
    float dragged = getInnerContainerPosition().x - pressInnerX_;
    float threshold = getContentSize().width * kTurnShare;
    int target = current_;
    if (dragged < -threshold)
        ++target;
    else if (dragged > threshold)
        --target;
    scrollToPage(target);
}

} // namespace engine

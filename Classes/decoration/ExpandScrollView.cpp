/*
 * Wraps the engine's touch handling with a flag that tells a scroll from a tap, a phase report to
 * the owner, and paging by percent. Each touch handler updates its own state and reports the phase
 * first, then hands the touch to the base class. The flag lasts from the first far enough move
 * until the release step, and paging turns the present percent into a new target that the base
 * class scrolls to.
 */
#include "decoration/ExpandScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

using namespace engine;

RefPtr<ExpandScrollView> ExpandScrollView::create() { return createAndInit<ExpandScrollView>(); }

bool ExpandScrollView::init() { return ScrollView::init(); }

void ExpandScrollView::tellPhase(int phase) {
    if (!onTouchPhase) return;
    // Called through a copy, so the callable may replace or clear onTouchPhase while it runs.
    auto callback = onTouchPhase;
    callback(this, phase);
}

bool ExpandScrollView::onTouchBegan(Touch* touch, Event* event) {
    scrolled = false;
    tellPhase(0);
    touchBeganLocation = touch->getLocation();
    return ScrollView::onTouchBegan(touch, event);
}

void ExpandScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Measured from the start of the touch: a slow drag adds up, and coming back still counts.
    const Vec2 d = touch->getLocation() - touchBeganLocation;
    // Strictly more than the threshold: 15 points along the axis is still a tap, and two moves of
    // 10 and 6 points the same way make 16, a scroll.
    const bool far_x = std::fabs(d.x) > kScrollThreshold, far_y = std::fabs(d.y) > kScrollThreshold;
    switch (getDirection()) {
    case Direction::Vertical:
        scrolled = scrolled || far_y;
        break;
    case Direction::Horizontal:
        scrolled = scrolled || far_x;
        break;
    case Direction::Both:
        scrolled = scrolled || far_x || far_y;
        break;
    case Direction::None:
        break;
    }
    // Told after the flag is updated, so a callable that reads isScrolled sees this move counted.
    tellPhase(1);
    ScrollView::onTouchMoved(touch, event);
}

void ExpandScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Told before the base class ends the touch, while the flag still describes it.
    tellPhase(2);
    ScrollView::onTouchEnded(touch, event);
}

void ExpandScrollView::onTouchCancelled(Touch* touch, Event* event) {
    tellPhase(2);
    ScrollView::onTouchCancelled(touch, event);
}

void ExpandScrollView::handleReleaseLogic(Touch* touch) {
    scrolled = false;
    ScrollView::handleReleaseLogic(touch);
}

int ExpandScrollView::getPercent(bool row) const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    const Vec2& at = getInnerContainerPosition();
    if (row) {
        if (inner.width <= 0.f) return 0;
        // With a view 640 wide on content 1280 wide, an inner x of 0 gives 50 and -640 gives 100.
        return static_cast<int>((view.width - at.x) * 100.f / inner.width);
    }
    // A column that does not scroll has no range to divide by.
    const float range = inner.height - view.height;
    if (range <= 0.f) return 0;
    // The inner y is negative at the top and 0 at the bottom: view 400 and content 1000 give a
    // range of 600, so -600 gives 0 and -150 gives 75.
    return static_cast<int>(100.f - (-at.y) * 100.f / range);
}

void ExpandScrollView::scrollToPercent(bool row, float percent) {
    if (row)
        scrollToPercentHorizontal(percent, 1.f, true);
    else
        scrollToPercentVertical(percent, 1.f, true);
}

int ExpandScrollView::scrollToPre(bool row) {
    const float inner = getInnerContainerSize().height;
    const float step = row ? 10.f : (inner > 0.f ? getContentSize().height * 100.f / inner : 0.f);
    // The 400 by 1000 column has a page of 40, so 75 goes back to 35, and from 20 it stops at 0.
    const float p = std::max(0.f, static_cast<float>(getPercent(row)) - step);
    scrollToPercent(row, p);
    return static_cast<int>(p);
}

int ExpandScrollView::scrollToNext(bool row) {
    const float inner = getInnerContainerSize().height;
    // A row has no step forward: it scrolls to where it is.
    const float step = row ? 0.f : (inner > 0.f ? getContentSize().height * 100.f / inner : 0.f);
    const float p = std::min(100.f, static_cast<float>(getPercent(row)) + step);
    scrollToPercent(row, p);
    return static_cast<int>(p);
}

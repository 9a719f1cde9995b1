#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/ui/ScrollView.h"

// The engine's scroll view that also tells, for the touch in progress, whether the finger has
// gone far enough along a scroll axis to count as a scroll. Cells inside it hear the end of a
// touch before the view does, so they read the flag of this touch; the view clears it in its
// end-of-drag step.
class ExpandScrollView : public engine::ScrollView {
public:
    // Phases: 0 began, 1 moved, 2 ended or cancelled.
    using TouchPhaseCallback = std::function<void(ExpandScrollView* view, int phase)>;

    static engine::RefPtr<ExpandScrollView> create();
    bool init() override;

    bool isScrolled() const { return scrolled; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The paging helpers of the bar and the strip. Row: how far along the content the view's
    // right edge has come; column: 0 at the top, 100 at the bottom, 0 when it does not scroll.
    int getPercent(bool row) const;
    // One page (column) or ten points of percent (row) back, not below 0; in 1 s.
    int scrollToPre(bool row);
    // One page further down a column, not past 100; a row stays where it is. In 1 s.
    int scrollToNext(bool row);

    TouchPhaseCallback onTouchPhase;

    // More than this many points from where the touch began is a scroll.
    static constexpr float kScrollThreshold = 15.f;

protected:
    void handleReleaseLogic(engine::Touch* touch) override;

private:
    void tellPhase(int phase);
    void scrollToPercent(bool row, float percent);

    bool scrolled = false;
    engine::Vec2 touchBeganLocation;
};

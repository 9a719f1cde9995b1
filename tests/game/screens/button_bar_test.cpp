/*
 * Checks where the button bar places its buttons, how it shows, hides and animates them, and which
 * presses it passes on. The fixture puts a fresh bar on a running scene and records the tag of
 * each pressed button in order; tests look buttons up by tag, run the clock and compare that list.
 * A button is made when a layout first needs it and is then reused, so a pointer to it stays good
 * across hide and show. Moments in the animations count from the call that showed the layout.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "engine/render/Label.h"
#include "engine/scene/Layer.h"
#include "framework/KDVisibleRect.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace engine;

namespace {

using B = KDVisibleRect::BorderType;

class ButtonBarTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        bar = GameUILayoutLayer::create();
        ASSERT_TRUE(bar);
        // A press that arrives without a button is recorded as -1, so it shows up in the list
        // instead of crashing the test.
        bar->buttonCallback = [this](Button* b) { pressed.push_back(b ? b->getTag() : -1); };
        scene->addChild(bar.get(), 10);
    }
    // Null when the bar has no node with this tag, and also when the node is not a Button.
    Button* button(int tag) { return dynamic_cast<Button*>(bar->getButton(tag)); }

    // How far the button's unscaled picture lies from the visible area's edges.
    struct Edges {
        float left, right, top, bottom;
    };
    // Works from position, anchor and content size. A picture 100 wide with anchor 0.5 at x = 60
    // has its left edge at 60 - 50 = 10, and its right edge lies the visible width less 110 from
    // the right border.
    static Edges edgesOf(Node* n) {
        const Size s = n->getContentSize();
        const Vec2 a = n->getAnchorPoint(), p = n->getPosition();
        return {p.x - s.width * a.x, visibleSize.width - (p.x + s.width * (1 - a.x)),
                visibleSize.height - (p.y + s.height * (1 - a.y)), p.y - s.height * a.y};
    }

    RefPtr<GameUILayoutLayer> bar;
    std::vector<int> pressed;
};

// A place measured from two borders, or (Center, Center) for a design point that moves with the
// centred design.
struct Place {
    int tag;
    // Holds a border type and decides how the rest is read: with Center here, x and y are a design
    // point and by is not looked at; otherwise they are distances from the two named borders.
    int bx;
    float x;
    int by;
    float y;
};

TEST_F(ButtonBarTest, LayoutsPlaceTheirButtonsAgainstTheVisibleBorders) {
    struct Case {
        const char* name;
        std::function<void(GameUILayoutLayer&)> show;
        std::vector<Place> places;
    };
    // Each row shows one layout on an empty bar. Variants of a button differ by their offsets:
    // next stands 10 below the top border, while the second next stands at 110. The arriving and
    // standing rows use design points instead of borders.
    const std::vector<Case> cases = {
        {"normal",
         [](auto& b) { b.showNormalLayout(true); },
         {{14, B::Left, 10, B::Top, 30}, {20, B::Left, 10, B::Top, 100}}},
        {"next top", [](auto& b) { b.showNextLayout(false, true); }, {{7, B::Right, 10, B::Top, 10}}},
        {"next bottom", [](auto& b) { b.showNextLayout(false, false); }, {{7, B::Right, 10, B::Bottom, 110}}},
        {"second next top, clear of the photo button",
         [](auto& b) { b.showNextLayout2(false, true); },
         {{7, B::Right, 10, B::Top, 110}}},
        {"second next bottom", [](auto& b) { b.showNextLayout2(false, false); }, {{7, B::Right, 10, B::Bottom, 210}}},
        {"back top", [](auto& b) { b.showBackLayout(false, true); }, {{6, B::Left, 10, B::Top, 10}}},
        {"back bottom", [](auto& b) { b.showBackLayout(false, false); }, {{6, B::Left, 10, B::Bottom, 110}}},
        {"reset top", [](auto& b) { b.showResetLayout(false, true); }, {{8, B::Right, 10, B::Top, 90}}},
        {"reset bottom", [](auto& b) { b.showResetLayout(false, false); }, {{8, B::Right, 10, B::Bottom, 190}}},
        {"make",
         [](auto& b) { b.showMakeUILayout(false); },
         {{7, B::Right, 10, B::Top, 10}, {6, B::Left, 10, B::Bottom, 110}}},
        {"eat", [](auto& b) { b.showEatLayout(false); }, {{16, B::Right, 10, B::Top, 120}}},
        {"serve", [](auto& b) { b.showSaleLayout(false); }, {{17, B::Right, 10, B::Top, 260}}},
        {"share",
         [](auto& b) { b.showShareUILayout(true); },
         {{10, B::Right, 10, B::Top, 30}, {14, B::Left, 10, B::Top, 30}}},
        {"serve bar",
         [](auto& b) { b.showServeUILayout(true); },
         {{10, B::Right, 10, B::Top, 90}, {14, B::Right, 10, B::Top, 30}}},
        {"home",
         [](auto& b) { b.showHomeUILayout(true); },
         {{0, B::Center, 320, B::Center, 400}, {5, B::Right, 15, B::Top, 15}, {19, B::Left, 5, B::Top, 5}}},
        {"eat arriving", [](auto& b) { b.showEatLayout(true); }, {{16, B::Center, 420, B::Center, 750}}},
        {"serve arriving", [](auto& b) { b.showSaleLayout(true); }, {{17, B::Center, 220, B::Center, 750}}},
        {"eat again standing",
         [](auto& b) { b.showEatAgainLayout(true, false); },
         {{15, B::Center, 480, B::Center, 420}}},
        {"coins", [](auto& b) { b.showCointLayout(true); }, {{23, B::Left, 10, B::Top, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new bar; on a shared one, a button made by an earlier case could
        // answer for a layout that failed to make its own.
        bar->removeFromParent();
        SetUp();
        c.show(*bar);
        for (const Place& p : c.places) {
            SCOPED_TRACE(p.tag);
            Node* n = bar->getButton(p.tag);
            ASSERT_TRUE(n);
            EXPECT_GT(n->getContentSize().width, 0.f) << "its picture is missing";
            if (p.bx == B::Center) {
                // A design point moves with the centred design, so the offset is added to both
                // coordinates: (320, 400) is expected at the offset plus (320, 400).
                const Vec2 want = KDVisibleRect::getDesignOffset() + Vec2(p.x, p.y);
                EXPECT_NEAR(n->getPositionX(), want.x, 0.01f);
                EXPECT_NEAR(n->getPositionY(), want.y, 0.01f);
                continue;
            }
            const Edges e = edgesOf(n);
            // The row's border picks the edge to measure, so one distance serves both sides of the
            // screen.
            EXPECT_NEAR(p.bx == B::Left ? e.left : e.right, p.x, 0.01f);
            EXPECT_NEAR(p.by == B::Top ? e.top : e.bottom, p.y, 0.01f);
        }
    }
    // Coins, next, back, reset and the rest all fit on one screen for a look.
    bar->showNormalLayout(true);
    bar->showNextLayout(false, true);
    bar->showResetLayout(false, true);
    bar->showBackLayout(false, false);
    frames(1);
    screenshot("button_bar_step");
}

TEST_F(ButtonBarTest, RecipeCardButtonIsScaledAndStaysHiddenThroughNormalLayout) {
    bar->showNormalLayout(true);
    EXPECT_FLOAT_EQ(button(20)->getScale(), 0.8f);
    bar->hideButton(20);
    // Showing the normal layout again must not bring back a recipe card button that was hidden on
    // purpose. Next behaves differently: showing its layout makes it visible again.
    bar->showNormalLayout(true);
    EXPECT_FALSE(button(20)->isVisible());
    EXPECT_FALSE(button(20)->isEnabled());
}

TEST_F(ButtonBarTest, APressCountsOnlyWhenLiftedOnTheButton) {
    bar->showNextLayout(false, true);
    frames(1);
    Button* next = button(7);
    tapNode(next);
    EXPECT_EQ(pressed, (std::vector<int>{7}));
    // The touch begins on the button but is lifted far from it, in the middle of the screen, so
    // the count must stay at 1.
    touch(TouchPhase::Began, middleOf(next));
    touch(TouchPhase::Moved, {320, 500});
    touch(TouchPhase::Ended, {320, 500});
    EXPECT_EQ(pressed.size(), 1u);
    bar->hideNext();
    // The button still exists after hideNext, but a tap where it stands must no longer count.
    tapNode(next);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(ButtonBarTest, HideAndShowReuseTheSameButtons) {
    // Hiding before anything was shown must not create the button as a side effect, hence the null
    // and the child count of 0.
    bar->hideNext();
    EXPECT_EQ(bar->getButton(7), nullptr);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    bar->showNextLayout(true, true);
    Button* next = button(7);
    bar->hideNext();
    EXPECT_FALSE(next->isVisible());
    bar->showNextLayout(true, true);
    EXPECT_EQ(button(7), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    // Showing twice must replace the running pulse; a second one on top would make the count 2.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u) << "one pulse, restarted";

    EXPECT_FALSE(bar->eatAgainIsShow());
    bar->showEatAgainLayout(true, false);
    EXPECT_TRUE(bar->eatAgainIsShow());
    bar->hideButton(15);
    EXPECT_FALSE(bar->eatAgainIsShow());

    bar->showShareUILayout(true);
    // The share and serve bars both use tags 10 and 14, so switching between them moves the
    // existing buttons and the child count stays put. Button 14 goes from the left border to 10
    // units from the right.
    const size_t count = bar->getChildrenCount();
    Node* home = bar->getButton(14);
    bar->showServeUILayout(true);
    EXPECT_EQ(bar->getChildrenCount(), count);
    EXPECT_EQ(bar->getButton(14), home);
    EXPECT_NEAR(edgesOf(home).right, 10.f, 0.01f);

    bar->hideButton(99); // nothing there: nothing happens
    bar->hideBack();
    bar->hideReset();
    bar->showQNRMore();
    bar->showQNRMore();
    // The hide calls above had no back or reset button to find and must not make one, so the only
    // child added is the more-games button, in spite of two calls.
    EXPECT_EQ(bar->getChildrenCount(), count + 1) << "one more-games button, made once";
}

TEST_F(ButtonBarTest, PulseAndHopRepeatFromTheirPlace) {
    bar->showNextLayout(true, true);
    bar->showResetLayout(true, true);
    Button* next = button(7);
    Button* reset = button(8);
    const float resetY = reset->getPositionY();
    seconds(0.5f);
    EXPECT_NEAR(next->getScale(), 1.1f, 1e-3f);
    seconds(1.f);
    // A hop follows height × 4 × t × (1 - t), with t running from 0 to 1. At t = 0.5 and height 10
    // that is 10 above the start; the wide tolerance of 6 leaves room for the exact moment within
    // the hop.
    EXPECT_NEAR(reset->getPositionY(), resetY + 10.f * 4 * 0.5f * 0.5f, 6.f) << "mid-hop";
    seconds(1.f); // 2.5 s: in the pulse's pause
    EXPECT_NEAR(next->getScale(), 1.f, 1e-3f);
    seconds(0.7f); // 3.2 s: the second pulse
    EXPECT_GT(next->getScale(), 1.f);
    EXPECT_NEAR(reset->getPositionY(), resetY, 1e-3f) << "the hop ends where it began";
    // A new call stops the pulse where it stands and starts it again.
    bar->showNextLayout(false, true);
    // With false as the first argument nothing is started in place of the stopped pulse, so no
    // action remains.
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
}

TEST_F(ButtonBarTest, EatAgainDropsDisabledAndWorksOnceItLands) {
    bar->showEatAgainLayout(false, true);
    Button* again = button(15);
    frames(1);
    EXPECT_FALSE(again->isEnabled());
    seconds(0.4f);
    // Still above its resting place after 0.4 s, so the tap that follows hits a falling button and
    // must be ignored.
    EXPECT_GT(again->getPositionY(), KDVisibleRect::getPositionAdapted({320, 600}).y);
    tapNode(again);
    EXPECT_TRUE(pressed.empty());
    // About 2.1 s after the call the fall is over. The button must then stand exactly on its place
    // and accept the same tap that was refused before.
    seconds(1.7f);
    const Vec2 rest = KDVisibleRect::getPositionAdapted({320, 600});
    EXPECT_NEAR(again->getPositionX(), rest.x, 0.01f);
    EXPECT_NEAR(again->getPositionY(), rest.y, 0.01f);
    EXPECT_TRUE(again->isEnabled());
    tapNode(again);
    EXPECT_EQ(pressed, (std::vector<int>{15}));
}

TEST_F(ButtonBarTest, HomeEntranceFadesInAndEnablesEachButtonAtItsTime) {
    bar->showHomeUILayout(true);
    Button* start = button(0);
    Button* rate = button(5);
    Button* privacy = button(19);
    frames(1);
    for (Button* b : {start, rate, privacy})
        EXPECT_EQ(b->getOpacity(), 0);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(rate->isEnabled());
    EXPECT_TRUE(privacy->isEnabled()) << "privacy can be pressed while still transparent";
    // All three are tapped while fully transparent. Only privacy is enabled, so the list must hold
    // 19 alone; opacity by itself does not block a press.
    tapNode(start);
    tapNode(rate);
    tapNode(privacy);
    EXPECT_EQ(pressed, (std::vector<int>{19}));
    // The buttons are enabled at different times: rate is ready just after 1 s while start is
    // still closed, and start follows by about 1.55 s.
    seconds(1.05f);
    EXPECT_EQ(rate->getOpacity(), 255);
    EXPECT_TRUE(rate->isEnabled());
    EXPECT_FALSE(start->isEnabled());
    seconds(0.5f); // 1.55 s
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->getOpacity(), 255);
    EXPECT_NEAR(start->getScale(), 1.f, 1e-4f);
    // The entrance turns the button twice and leaves the angle at 720, which looks the same as 0;
    // it is not set back.
    EXPECT_NEAR(start->getRotation(), 720.f, 1e-3f);
    pressed.clear();
    seconds(4.f); // its jumps run; it still answers
    tapNode(start);
    EXPECT_EQ(pressed, (std::vector<int>{0}));
}

TEST_F(ButtonBarTest, ArrivalJumpsThenPulses) {
    bar->showEatLayout(true);
    Button* eat = button(16);
    const float y = eat->getPositionY();
    float highest = y;
    // 63 frames cover a little more than the first second, in which the jumps run. The highest
    // position is kept frame by frame because the peak lies somewhere inside that time.
    for (int i = 0; i < 63; ++i) {
        frames(1);
        highest = std::max(highest, eat->getPositionY());
    }
    EXPECT_NEAR(highest, y + 50.f, 2.f);
    // The jumps must end where they began, or each arrival would leave the button off its place.
    EXPECT_NEAR(eat->getPositionY(), y, 1e-3f);
    seconds(0.45f); // 0.5 s into the pulse
    EXPECT_NEAR(eat->getScale(), 1.1f, 0.02f);
}

TEST_F(ButtonBarTest, CoinsShowTheSavedCountAsAWholeNumber) {
    GameDataManager::getInstance()->setCoint(37.8f);
    bar->showCointLayout(true);
    Node* frame = bar->getButton(23);
    ASSERT_TRUE(frame);
    EXPECT_EQ(bar->getButton(22), nullptr) << "the label sits on the frame";
    auto* label = dynamic_cast<Label*>(frame->getChildByTag(22));
    ASSERT_TRUE(label);
    // The fraction is cut off, not rounded: 37.8 shows as 37, where rounding would give 38.
    EXPECT_EQ(label->getString(), "37");
    EXPECT_EQ(label->getPosition(), Vec2(125, 50));
    GameDataManager::getInstance()->setCoint(40.f);
    // Here the label is refreshed by an explicit call after the saved count changes. The same
    // update also pulses the frame, which peaks at 1.2 after 0.5 s and is back to 1 by about 1.05
    // s.
    bar->updateCoint();
    EXPECT_EQ(label->getString(), "40");
    seconds(0.5f);
    EXPECT_NEAR(frame->getScale(), 1.2f, 1e-3f);
    seconds(0.55f);
    EXPECT_NEAR(frame->getScale(), 1.f, 1e-3f);
}

} // namespace

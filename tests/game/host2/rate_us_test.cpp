// The rate-us popup: it asks, remembers "rated" on disk at once, reports once and keeps nothing.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/GameApplication.h"
#include "core/GameUIEvent.h"
#include "core/RateUsManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "tests/game/host2/HostFixture.h"

using namespace engine;

namespace {

// Drives the popup through the shared manager and real taps, and gathers its reports in results. A
// case calls listen(), shows the popup, answers it and compares the whole list, so a missing or
// doubled report shows up as well as a wrong one.
class RateUs : public HostFixture {
protected:
    RateUsManager* manager() { return RateUsManager::getInstance(); }
    void SetUp() override {
        HostFixture::SetUp();
        manager()->resultCallback = nullptr;
    }
    // The manager is a singleton and outlives the case, while the callback from listen() captures
    // this fixture. Left in place, it would be called on a destroyed object.
    void TearDown() override {
        manager()->resultCallback = nullptr;
        HostFixture::TearDown();
    }
    // Has to be called again before each popup whose answer is to be recorded, since a report uses
    // the callback up. Results of earlier popups stay in the list.
    void listen() {
        manager()->resultCallback = [this](int result) { results.push_back(result); };
    }
    // Counts direct children of the running scene at z-order INT_MAX, where the popup is put. A
    // count, unlike a lookup, tells one popup from two stacked ones.
    size_t popups() {
        size_t n = 0;
        for (const auto& child : Director::getInstance()->getRunningScene()->getChildren())
            n += child->getLocalZOrder() == INT_MAX;
        return n;
    }
    // Sure stands on the right (370), not now on the left (160).
    Button* button(bool sure) {
        // The two buttons are told apart by their exact x within the popup, so moving them in the
        // layout makes this return null.
        Node* root = ratePopup();
        if (!root) return nullptr;
        for (Button* b : findAll<Button>(root))
            if (b->getPositionX() == (sure ? 370.f : 160.f)) return b;
        return nullptr;
    }
    // The assertion leaves only this helper: without a popup the failure is recorded and the
    // calling case goes on.
    void answer(bool sure) {
        Button* b = button(sure);
        ASSERT_TRUE(b) << "no popup to answer";
        tapNode(b);
        frames(1);
    }
    // "rated" as written in the store's file, not as held in memory.
    Value ratedOnDisk() {
        // Parses the file anew on each call. A missing key gives a null Value, which keeps "never
        // written" apart from a stored false.
        const ValueMap stored =
            FileUtils::getInstance()->getValueMapFromFile(UserDefault::getInstance()->getFilePath());
        auto it = stored.find("rated");
        return it == stored.end() ? Value() : it->second;
    }

    // Reports in order of arrival: 1 for sure, 0 for not now or for a question that was skipped.
    std::vector<int> results;
};

TEST_F(RateUs, SureIsReportedWrittenToDiskAtOnceAndSurvivesARestart) {
    listen();
    manager()->showRateUs(true);
    ASSERT_TRUE(ratePopup()) << "a fresh install is asked";
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ratePopup()->getPosition(), Director::getInstance()->getVisibleOrigin() + visibleSize.toVec2() * 0.5f);

    LogCapture log;
    answer(true);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_FALSE(ratePopup());
    EXPECT_TRUE(log.contains("SystemFunctionJNI::rateUs() failed!")) << "the rating page is asked for";
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("rated", false));
    // The value in memory would read true even without a flush, so the unsaved state and the file
    // itself are checked too.
    EXPECT_FALSE(UserDefault::getInstance()->hasUnsavedChanges()) << "rated was not flushed";
    EXPECT_TRUE(ratedOnDisk().asBool());

    UserDefault::destroyInstance(); // the next run reads the file again
    // The first answer cleared the callback. With a new one, the skipped question adds its 0 at
    // once, without a tap, which gives {1, 0}.
    listen();
    manager()->showRateUs(true);
    EXPECT_EQ(results, (std::vector<int>{1, 0})) << "a player who rated is not asked from the eat scene";
    EXPECT_FALSE(ratePopup());
    manager()->showRateUs(false);
    EXPECT_TRUE(ratePopup()) << "the rate button asks every time";
}

TEST_F(RateUs, NotNowReportsZeroAndAsksAgainNextTime) {
    listen();
    manager()->showRateUs(true);
    answer(false);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_FALSE(ratePopup());
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("rated", false));
    // Null rather than false: not now leaves the key out of the file altogether.
    EXPECT_TRUE(ratedOnDisk().isNull());
    listen();
    manager()->showRateUs(true);
    EXPECT_TRUE(ratePopup());
    answer(false);
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
}

TEST_F(RateUs, EachReportClearsTheCallbackSoALaterPopupRunsNoStaleOne) {
    enum class Way { Sure, NotNow, Skipped };
    for (Way way : {Way::Sure, Way::NotNow, Way::Skipped}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Each round ends by answering sure, which sets the flag. Without this reset the NotNow
        // round would be skipped instead of asked.
        UserDefault::getInstance()->setBoolForKey("rated", way == Way::Skipped);
        int calls = 0;
        manager()->resultCallback = [&calls](int) { ++calls; };
        manager()->showRateUs(true);
        if (way != Way::Skipped) answer(way == Way::Sure);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(manager()->resultCallback);
        // The rate button (tag 5) listens to nothing: the old callable stays silent.
        SingleTon<GameUIEvent>::getInstance()->onButtonCallback(5);
        ASSERT_TRUE(ratePopup());
        answer(true);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ratePopup());
    }
}

// The callable replaces itself and opens a second popup while the first is still being answered.
// The manager therefore has to take the callable out before running it: clearing afterwards would
// wipe out the successor, and running it in place would destroy it halfway. The second answer
// reads 10 + 1 = 11, which proves that the successor ran.
TEST_F(RateUs, ACallableThatAsksAgainKeepsItsSuccessor) {
    manager()->resultCallback = [this](int result) {
        results.push_back(result);
        manager()->resultCallback = [this](int next) { results.push_back(10 + next); };
        manager()->showRateUs(false);
    };
    manager()->showRateUs(false);
    answer(false);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(popups(), 1u) << "the first popup went, the second stands";
    answer(true);
    EXPECT_EQ(results, (std::vector<int>{0, 11}));
    EXPECT_EQ(popups(), 0u);
}

TEST_F(RateUs, TouchesOutsideTheButtonsReachNothingBelow) {
    int below = 0;
    RefPtr<Button> under = Button::create("content/common/button/btn_home.png");
    ASSERT_TRUE(under);
    under->setPosition(visibleSize.width / 2, visibleSize.height * 0.1f);
    under->addTouchEventListener([&below](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::Ended) ++below;
    });
    scene->addChild(under.get());
    listen();
    manager()->showRateUs(false);
    for (int i = 0; i < 3; ++i) {
        tapNode(under.get());
        tap({5, 5});
        tap(visibleSize.toVec2() * 0.5f);
    }
    frames(1);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ratePopup());
    // A touch that starts on sure and is lifted elsewhere answers nothing.
    touch(TouchPhase::Began, middleOf(button(true)));
    touch(TouchPhase::Moved, {5, 5});
    touch(TouchPhase::Ended, {5, 5});
    EXPECT_TRUE(results.empty());
    // The same tap on the same button counts once the popup has gone, so the zero above came from
    // the popup and not from a button out of reach.
    answer(false);
    tapNode(under.get());
    EXPECT_EQ(below, 1) << "the popup is gone and takes nothing any more";
}

// Blocking new touches is not enough here, because this touch began before the popup existed. The
// lower button has to receive Canceled in place of Ended, as Ended would count as a click.
TEST_F(RateUs, AFingerAlreadyDownBelowThePopupFiresNothing) {
    std::vector<Widget::TouchEventType> events;
    RefPtr<Button> under = Button::create("content/common/button/btn_home.png");
    ASSERT_TRUE(under);
    under->setPosition(visibleSize.width / 2, visibleSize.height * 0.1f);
    under->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { events.push_back(type); });
    scene->addChild(under.get());
    frames(1);
    const Vec2 at = middleOf(under.get());
    touch(TouchPhase::Began, at);
    listen();
    manager()->showRateUs(false);
    touch(TouchPhase::Ended, at);
    EXPECT_EQ(events,
              (std::vector<Widget::TouchEventType>{Widget::TouchEventType::Began, Widget::TouchEventType::Canceled}));
    EXPECT_TRUE(ratePopup());
    EXPECT_TRUE(results.empty());
}

TEST_F(RateUs, DuringATransitionThePopupGoesOnTheIncomingScene) {
    RefPtr<Scene> next = Scene::create();
    Director::getInstance()->replaceScene(TransitionScene::createWithKind(0, 0.5f, next.get()));
    frames(2);
    ASSERT_NE(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()), nullptr);
    // The running scene is now the transition, which lasts 0.5 s. A popup attached to it would be
    // lost when next takes over, and the full second below goes well past that moment.
    manager()->showRateUs(false);
    seconds(1.f);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next.get());
    EXPECT_TRUE(ratePopup());
}

TEST_F(RateUs, WithoutItsPicturesThePopupIsNotShownAndCountsAsNotNow) {
    // With an empty folder as asset root no picture can be loaded. The caller still gets its one
    // report, at once and without a popup.
    testing_support::TempDir empty;
    FileUtils::getInstance()->setAssetRoot(empty.path());
    LogCapture log;
    listen();
    manager()->showRateUs(false);
    EXPECT_EQ(results, std::vector<int>{0}) << "the eat scene would wait for ever";
    EXPECT_FALSE(ratePopup());
    EXPECT_FALSE(manager()->resultCallback);
    EXPECT_TRUE(log.contains("rate-us popup cannot be shown"));
}

} // namespace

/*
 * Runs a progress bar frame by frame and checks when its stages are reported, where the marker
 * stands and which picture it shows. The fixture's callback stores each stage with the number of
 * the update in which it came, so the tests compare whole sequences and notice missing, repeated
 * or late reports. Starting sets the step and the start picture, updates then move the marker by
 * that fixed step, and stage 3 marks the end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "Unit/ProgressBar.h"

using namespace engine;

namespace {

// A bar over a 200 × 40 background (40 × 200 upright); the marker pictures differ in size so
// the picture shown can be told apart.
class ProgressBarTest : public PeripheryTest {
protected:
    struct Report {
        int stage;
        int update;
        float p; // the marker's travel when reported
        // The floats are compared exactly, which works because the steps used here are whole
        // numbers.
        bool operator==(const Report&) const = default;
    };

    RefPtr<ProgressBar> make(int direction = 1) {
        std::string back = direction == 1 ? writePicture("back.png", 200, 40) : writePicture("back_up.png", 40, 200);
        RefPtr<ProgressBar> bar =
            ProgressBar::create(back, writePicture("m0.png", 10, 10), writePicture("m1.png", 12, 12),
                                writePicture("m2.png", 14, 14), direction);
        EXPECT_TRUE(bar);
        // The raw pointer is captured because a RefPtr held by the bar's own callback would keep
        // the bar alive for ever. A stage is reported before the marker moves in that update, so
        // the step is added to get the travel including it.
        bar->stageCallback = [this, bar = bar.get(), direction](int stage) {
            const Vec2& at = bar->getMarker()->getPosition();
            reports.push_back({stage, updates, (direction == 1 ? at.x : at.y) + bar->getStep()});
        };
        scene->addChild(bar.get());
        return bar;
    }
    // Frames until stage 3 or the limit; counts the frames as updates.
    void runFrames(int limit) {
        for (int i = 0; i < limit; ++i) {
            // Raised before the frame runs, so a report from the first frame carries update 1.
            ++updates;
            frames(1);
        }
    }

    std::vector<Report> reports;
    int updates = 0;
};

TEST_F(ProgressBarTest, FixedStepPerUpdateWithStagesAtThePercentages) {
    struct Case {
        const char* what;
        int direction;
        int first, second; // -1: left at the defaults (100 and 0)
        std::vector<Report> expected;
    };
    // With a step of 3 over a length of 200, half is 100: 33 updates give 99, and the 34th gives
    // 102 and reports stage 1. Likewise 80 percent is 160, passed at 54 × 3 = 162, and the end
    // comes at 67 × 3 = 201.
    const Case cases[] = {
        {"50 and 80 along x", 1, 50, 80, {{1, 34, 102}, {2, 54, 162}, {3, 67, 201}}},
        {"defaults: stage 1 only in the last update", 1, -1, -1, {{1, 67, 201}, {3, 67, 201}}},
        {"upright bar along y", 2, 50, 80, {{1, 34, 102}, {2, 54, 162}, {3, 67, 201}}},
        {"a threshold at 0 is never met", 1, 0, 10, {{2, 7, 21}, {3, 67, 201}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared by all rows, so the records are cleared for each, and the bar is
        // removed at the end so that it does not go on running beside the next.
        reports.clear();
        updates = 0;
        RefPtr<ProgressBar> bar = make(c.direction);
        if (c.first >= 0) bar->setPercentStage(c.first, c.second, 99);
        bar->beginProgress(2.f);
        EXPECT_FLOAT_EQ(bar->getStep(), 3.f);
        // The run goes well past update 67 to show that nothing more is reported after stage 3.
        runFrames(90);
        EXPECT_EQ(reports, c.expected);
        EXPECT_EQ(bar->getParent(), scene.get()) << "the bar stays when full";
        bar->removeFromParent();
    }
}

TEST_F(ProgressBarTest, MarkerPicturesFollowTheStages) {
    RefPtr<ProgressBar> bar = make();
    bar->setPercentStage(50, 80, 0);
    std::vector<float> widths;
    // This replaces the fixture's callback. The picture is already changed when a stage is
    // reported, so stage 1 sees width 12 and stage 2 sees 14, which stage 3 keeps.
    bar->stageCallback = [&](int) { widths.push_back(bar->getMarker()->getContentSize().width); };
    bar->beginProgress(2.f);
    EXPECT_EQ(bar->getMarker()->getPosition(), Vec2(0, 20));
    runFrames(90);
    EXPECT_EQ(widths, (std::vector<float>{12, 14, 14}));
    // The last step is not taken: the marker stops at 66 × 3 = 198 instead of going past the end
    // to 201.
    EXPECT_LT(bar->getMarker()->getPositionX(), 200.f);
    EXPECT_GT(bar->getMarker()->getPositionX(), 200.f - bar->getStep());

    bar->beginProgress(1.f);
    EXPECT_EQ(bar->getMarker()->getContentSize().width, 10) << "a restart shows the start picture";
    EXPECT_EQ(bar->getMarker()->getPosition(), Vec2(0, 20));
    EXPECT_FLOAT_EQ(bar->getStep(), 6.f);
}

TEST_F(ProgressBarTest, PauseFreezesTravelAndPulseUntilResumed) {
    RefPtr<ProgressBar> bar = make();
    bar->beginProgress(2.f);
    runFrames(20);
    // A copy is kept, so it can be compared with the marker's position after further frames.
    Vec2 at = bar->getMarker()->getPosition();
    float scale = bar->getMarker()->getScale();
    EXPECT_GT(at.x, 0.f);
    EXPECT_NE(scale, 1.f) << "the marker pulses";

    bar->pauseProgress();
    runFrames(30);
    EXPECT_EQ(bar->getMarker()->getPosition(), at);
    EXPECT_EQ(bar->getMarker()->getScale(), scale);
    EXPECT_TRUE(bar->getMarker()->isVisible());

    bar->resumeProgress();
    runFrames(5);
    EXPECT_FLOAT_EQ(bar->getMarker()->getPositionX(), at.x + 5 * bar->getStep());
    EXPECT_NE(bar->getMarker()->getScale(), scale);
}

TEST_F(ProgressBarTest, FullBarReportsOnceAndRestartsWithOnePulse) {
    RefPtr<ProgressBar> bar = make();
    bar->beginProgress(0.5f);
    runFrames(40);
    bar->resumeProgress();
    runFrames(10);
    int full = 0;
    for (const Report& r : reports)
        full += r.stage == 3;
    EXPECT_EQ(full, 1) << "a resume after the end does not run the bar on";

    // Started twice in a row: if the old pulse were not removed, two actions would be running on
    // the marker.
    bar->beginProgress(2.f);
    bar->beginProgress(2.f);
    runFrames(2);
    EXPECT_EQ(bar->getMarker()->getNumberOfRunningActions(), 1u) << "a restart replaces the pulse";

    bar->stopProgress();
    float x = bar->getMarker()->getPositionX();
    runFrames(5);
    EXPECT_EQ(bar->getMarker()->getPositionX(), x);
    // Called directly, doSchedule() makes one update even though the bar is stopped.
    bar->doSchedule();
    EXPECT_FLOAT_EQ(bar->getMarker()->getPositionX(), x + bar->getStep());
}

TEST_F(ProgressBarTest, MissingPicturesAndNoTimeStillFinish) {
    RefPtr<ProgressBar> bar = ProgressBar::create("nothing.png", "", "", "", 1);
    ASSERT_TRUE(bar);
    std::vector<int> stages;
    bar->stageCallback = [&](int stage) { stages.push_back(stage); };
    scene->addChild(bar.get());
    // With no pictures and zero seconds there is no usable length or duration, yet the bar reports
    // its end once, without stages 1 and 2.
    bar->beginProgress(0.f);
    runFrames(3);
    EXPECT_EQ(stages, (std::vector<int>{3}));
}

} // namespace

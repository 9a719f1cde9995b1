/*
 * Fills bars made from small generated pictures, or from the asset pack, and checks when stages
 * are reported, when the fill changes colour and when the bar leaves its parent. makeBar installs
 * a callback that logs stages with the update number and the progress p; runToEnd advances the
 * scene a frame at a time, counting updates and recording colours. Both work on the fixture's
 * members, so a test that runs several bars resets the ones it reads. The expected numbers fit a
 * step of 0.03 × length / seconds: 300 units in 3 s move 3 units an update.
 */
#include <string>
#include <vector>

#include "Unit/ProgressBarNew.h"
#include "engine/base/Log.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

const Color3B kC1{0, 200, 0}, kC2{230, 160, 0}, kC3{200, 0, 0};

class ProgressBarTest : public ToolkitFixture {
protected:
    struct Stage {
        int stage;
        int update;
        float p;
        bool operator==(const Stage&) const = default;
    };

    // Direction 1 lays the length along x, the other direction along y; the cross size stays 20.
    // The callback reads `length` when it fires, not when the bar is made, so with two bars
    // running at once the newer length would apply to both.
    RefPtr<ProgressBarNew> makeBar(int fillLength, int direction = 1) {
        const int w = direction == 1 ? fillLength : 20, h = direction == 1 ? 20 : fillLength;
        RefPtr<ProgressBarNew> bar =
            ProgressBarNew::create(writePicture("fill.png", w, h, {255, 255, 255, 255}),
                                   writePicture("back.png", w + 10, h + 10, {90, 60, 40, 255}),
                                   writePicture("mask.png", w, h, {255, 255, 255, 255}), direction);
        bar->setColorSegment(kC1, kC2, kC3);
        bar->onStageCallback = [this](ProgressBarNew* b, int stage) {
            // One coordinate of a running fill is 0, so x + y gives the offset for either
            // direction. With length 300 and step 3, the first update starts at x = -300 and gives
            // p = -300 + 300 + 3 = 3.
            Vec2 pos = b->getFill()->getPosition();
            // The fill moves after the callbacks: p is the old position plus one step.
            stages.push_back({stage, updates, pos.x + pos.y + length + b->getStep()});
            coloursAtCallback.push_back(b->getFill()->getColor());
        };
        length = static_cast<float>(fillLength);
        scene->addChild(bar);
        return bar;
    }
    // Frames until the bar leaves its parent (or `limit`), recording the fill colour after each.
    void runToEnd(ProgressBarNew* bar, int limit = 100000) {
        // `limit` is a total, not a number of further frames, because `updates` carries over from
        // earlier calls. The caller's RefPtr must keep the bar alive, since the colour is read
        // once more after the bar has left the scene.
        while (bar->getParent() && updates < limit) {
            ++updates;
            frames(1);
            colours.push_back(bar->getFill()->getColor());
        }
    }

    std::vector<Stage> stages;
    std::vector<Color3B> coloursAtCallback, colours;
    int updates = 0;
    float length = 0.f;
};

TEST_F(ProgressBarTest, ZonesReportEachBoundaryOnceAndRemoveTheBarWhenFull) {
    RefPtr<ProgressBarNew> bar = makeBar(300);
    bar->setFlag(120, 240, 2, 2, 1);
    bar->beginProgress(3.f);
    EXPECT_EQ(bar->getStep(), 3.f);
    EXPECT_EQ(bar->getFill()->getPosition(), Vec2(-300, 0));
    EXPECT_EQ(bar->getFill()->getColor(), kC1);
    runToEnd(bar);
    EXPECT_EQ(updates, 100);
    EXPECT_EQ(bar->getParent(), nullptr);
    // Two parts up to 120, two up to 240 and one up to 300 put the boundaries 60 apart, which is
    // 20 updates of 3 units.
    EXPECT_EQ(stages, (std::vector<Stage>{{1, 20, 60}, {2, 40, 120}, {3, 60, 180}, {4, 80, 240}, {5, 100, 300}}));
    // The callback comes before the recolouring of its boundary.
    EXPECT_EQ(coloursAtCallback, (std::vector<Color3B>{kC1, kC1, kC2, kC2, kC3}));
    ASSERT_EQ(colours.size(), 100u);
    EXPECT_EQ(colours[38], kC1); // update 39
    EXPECT_EQ(colours[39], kC2); // update 40: stage 2, the last part of zone one
    EXPECT_EQ(colours[78], kC2);
    EXPECT_EQ(colours[79], kC3); // update 80: stage 4
}

// A float position that steps over a boundary by a rounding error must neither skip nor repeat
// its stage: every stage comes once, in order, in the last update whose p does not pass it.
TEST_F(ProgressBarTest, SweepOfLengthsAndDurationsReportsEveryStageOnceInOrder) {
    struct Split {
        float first, second; // fractions of the length
        int p1, p2, p3;
    } splits[] = {
        {0.4f, 0.8f, 2, 2, 1}, {70.f / 180, 104.f / 180, 5, 2, 2}, {1.f / 3, 2.f / 3, 1, 1, 1}, {0.25f, 0.5f, 4, 3, 3}};
    // 25 lengths, 4 splits and 54 durations make 5400 runs; the count guards against loops that
    // silently do nothing.
    int checked = 0;
    for (int fillLength = 97; fillLength <= 420; fillLength += 13) {
        RefPtr<ProgressBarNew> bar = makeBar(fillLength);
        for (const Split& split : splits) {
            const float first = split.first * length, second = split.second * length;
            bar->setFlag(first, second, split.p1, split.p2, split.p3);
            for (int tenths = 7; tenths <= 60; tenths += 1) {
                const float seconds = static_cast<float>(tenths) / 10.f;
                SCOPED_TRACE(testing::Message()
                             << "length " << fillLength << ", " << seconds << " s, zones " << first << ", " << second
                             << ", " << split.p1 << ", " << split.p2 << ", " << split.p3);
                stages.clear();
                updates = 0;
                // A full bar has removed itself, so it goes back into the scene first; otherwise
                // the loop below would end at once.
                if (!bar->getParent()) scene->addChild(bar);
                bar->beginProgress(seconds);
                // Stopping right after beginning keeps the step and the empty start, and leaves
                // doSchedule below to move the bar.
                bar->stopProgress();
                while (bar->getParent() && updates < 10000) {
                    ++updates;
                    bar->doSchedule();
                }
                const int count = split.p1 + split.p2 + split.p3;
                std::vector<int> got, want;
                for (const Stage& s : stages)
                    got.push_back(s.stage);
                for (int n = 1; n <= count; ++n)
                    want.push_back(n);
                ASSERT_EQ(got, want);
                std::vector<float> boundaries;
                // Zones are cut into equal parts measured from the zone's own start. Length 110
                // split at 0.4 and 0.8 into 2, 2 and 1 parts gives 22, 44, 66, 88 and 110.
                for (int i = 1; i <= split.p1; ++i)
                    boundaries.push_back(first * i / split.p1);
                for (int j = 1; j <= split.p2; ++j)
                    boundaries.push_back(first + (second - first) * j / split.p2);
                for (int k = 1; k <= split.p3; ++k)
                    boundaries.push_back(second + (length - second) * k / split.p3);
                const float step = bar->getStep(), slack = 1e-3f;
                for (const Stage& s : stages) {
                    const float b = boundaries[static_cast<size_t>(s.stage) - 1];
                    SCOPED_TRACE(testing::Message() << "stage " << s.stage << " at p " << s.p << ", boundary " << b);
                    // In the last update whose p does not pass it (the full length's at the latest when full).
                    if (s.update < updates) {
                        EXPECT_LE(s.p, b + slack);
                    }
                    // One more step has to pass the boundary, which rules out a stage reported too
                    // early. With step 2 and boundary 87, p = 86 fits because 88 lies beyond,
                    // while p = 84 would not.
                    EXPECT_GT(s.p + step, b - slack);
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 800);
}

// The case that lost its last stage to a rounding error.
TEST_F(ProgressBarTest, LastStageOfAnUnevenLengthIsReported) {
    RefPtr<ProgressBarNew> bar = makeBar(149);
    bar->setFlag(59.6f, 119.2f, 2, 2, 1);
    // 3.9 s over 149 units gives a step of about 1.146, so the boundaries, 29.8 units apart, fall
    // 26 steps apart and the end comes at step 130. Rounding can then put p on either side of a
    // boundary.
    bar->beginProgress(3.9f);
    runToEnd(bar);
    std::vector<int> got;
    for (const Stage& s : stages)
        got.push_back(s.stage);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_EQ(colours.back(), kC3);
}

// In these cases a zone of two or more parts hands over to the next colour with its last part,
// while a zone of one part hands over one stage later. With 3, 1, 2 the first colour ends at stage
// 3, and the second, whose only part is stage 4, lasts until stage 5.
TEST_F(ProgressBarTest, ColourChangesByPartCounts) {
    struct Case {
        int p1, p2, p3;
        std::vector<Color3B> afterStage; // the fill's colour after each stage's update
    } cases[] = {
        {2, 2, 1, {kC1, kC2, kC2, kC3}},
        {1, 1, 1, {kC1, kC2, kC3}},
        {3, 1, 2, {kC1, kC1, kC2, kC2, kC3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << "," << c.p2 << "," << c.p3);
        stages.clear();
        colours.clear();
        updates = 0;
        RefPtr<ProgressBarNew> bar = makeBar(300);
        bar->setFlag(120, 240, c.p1, c.p2, c.p3);
        bar->beginProgress(3.f);
        runToEnd(bar);
        ASSERT_EQ(stages.size(), static_cast<size_t>(c.p1 + c.p2 + c.p3));
        for (size_t i = 0; i < c.afterStage.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(stages[i].stage, static_cast<int>(i) + 1);
            EXPECT_EQ(colours[static_cast<size_t>(stages[i].update) - 1], c.afterStage[i]);
        }
    }
}

TEST_F(ProgressBarTest, ColoursChangeWithoutACallback) {
    RefPtr<ProgressBarNew> bar = makeBar(300);
    bar->onStageCallback = nullptr;
    bar->setFlag(120, 240, 2, 2, 1);
    bar->beginProgress(3.f);
    runToEnd(bar);
    EXPECT_EQ(colours[39], kC2);
    EXPECT_EQ(colours[79], kC3);
    EXPECT_TRUE(stages.empty());
}

// The fries bar's split: (70, 104, 5, 2, 2) over the 180-unit fill of the asset pack.
TEST_F(ProgressBarTest, PackBarWithTheFriesSplit) {
    RefPtr<ProgressBarNew> bar =
        ProgressBarNew::create("content/common/progress/progress.png", "content/common/progress/progress_bar.png",
                               "content/common/progress/p_mask.png", 1);
    ASSERT_TRUE(bar);
    length = 180;
    bar->onStageCallback = [this](ProgressBarNew* b, int stage) {
        stages.push_back({stage, updates, b->getFill()->getPositionX() + length + b->getStep()});
    };
    bar->setFlag(70, 104, 5, 2, 2);
    bar->setColorSegment(kC1, kC2, kC3);
    scene->addChild(bar);
    bar->setPosition(320, 480);
    bar->beginProgress(2.7f); // step 2
    ASSERT_FLOAT_EQ(bar->getStep(), 2.f);
    runToEnd(bar);
    std::vector<float> at;
    for (const Stage& s : stages)
        at.push_back(s.p);
    // Zone one has five parts of 14 units, zone two has two of 17 and zone three two of 38. The
    // boundary at 87 is not a multiple of the step 2, so its stage comes at 86, the last position
    // not past it; the other boundaries are met exactly.
    EXPECT_EQ(at, (std::vector<float>{14, 28, 42, 56, 70, 86, 104, 142, 180}));
    EXPECT_EQ(updates, 90);
}

TEST_F(ProgressBarTest, PauseHidesAndHoldsResumeContinues) {
    RefPtr<ProgressBarNew> bar = makeBar(300);
    bar->setFlag(120, 240, 2, 2, 1);
    bar->beginProgress(3.f);
    updates = 0;
    runToEnd(bar, 10);
    const float x = bar->getFill()->getPositionX();
    EXPECT_FLOAT_EQ(x, -270.f);
    bar->pauseProgress();
    EXPECT_FALSE(bar->isVisible());
    frames(50);
    EXPECT_EQ(bar->getFill()->getPositionX(), x);
    EXPECT_TRUE(stages.empty());
    bar->resumeProgress();
    EXPECT_TRUE(bar->isVisible());
    // Twenty includes the ten updates made before the pause, so this runs ten more. Stage 1 at
    // update 20 shows that the pause neither lost nor added progress.
    runToEnd(bar, 20);
    EXPECT_EQ(stages, (std::vector<Stage>{{1, 20, 60}}));

    bar->stopProgress();
    frames(5);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getFill()->getPositionX(), -240.f);
}

// The frame time never scales the step.
TEST_F(ProgressBarTest, UpdatesIgnoreTheFrameTime) {
    RefPtr<ProgressBarNew> bar = makeBar(300);
    bar->setFlag(120, 240, 2, 2, 1);
    bar->beginProgress(3.f);
    bar->stopProgress();
    // Both frame times move the fill 3 units, as does doSchedule, which takes no time at all.
    // Stopping first does not block these direct calls.
    bar->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(bar->getFill()->getPositionX(), -297.f);
    bar->update(1.f / 30.f);
    EXPECT_FLOAT_EQ(bar->getFill()->getPositionX(), -294.f);
    bar->doSchedule();
    EXPECT_FLOAT_EQ(bar->getFill()->getPositionX(), -291.f);
}

TEST_F(ProgressBarTest, VerticalBarFillsAlongY) {
    RefPtr<ProgressBarNew> bar = makeBar(200, 2);
    bar->setFlag(100, 150, 1, 1, 1);
    // Before the start the fill is at x = 10, half the cross size; beginProgress moves it to x = 0
    // and a full length down.
    EXPECT_EQ(bar->getFill()->getPosition(), Vec2(10, 0));
    bar->beginProgress(2.f); // step 3
    EXPECT_EQ(bar->getFill()->getPosition(), Vec2(0, -200));
    runToEnd(bar);
    EXPECT_EQ(stages.size(), 3u);
    EXPECT_EQ(bar->getParent(), nullptr);
}

// Restarting empties the bar again; the scene holds no pointer when the bar removes itself.
TEST_F(ProgressBarTest, RestartAndUnheldSelfRemoval) {
    RefPtr<ProgressBarNew> bar = makeBar(300);
    bar->setFlag(120, 240, 2, 2, 1);
    bar->beginProgress(3.f);
    runToEnd(bar, 30);
    bar->beginProgress(3.f);
    EXPECT_EQ(bar->getFill()->getPosition(), Vec2(-300, 0));
    stages.clear();
    // The raw pointer is valid only while the scene holds the bar. The run takes 100 updates, so
    // after frames(200) only `seen` and the scene may be looked at.
    ProgressBarNew* raw = bar.get();
    bar = nullptr; // only the scene holds it now
    int seen = 0;
    raw->onStageCallback = [&seen](ProgressBarNew*, int) { ++seen; };
    frames(200);
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ProgressBarTest, MissingPicturesGiveAnEmptyBarThatStillEnds) {
    LogCapture log;
    RefPtr<ProgressBarNew> bar = ProgressBarNew::create("none/fill.png", "none/back.png", "none/mask.png", 1);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(log.contains("none/fill.png"));
    scene->addChild(bar);
    bar->setFlag(10, 20, 1, 1, 1);
    bar->beginProgress(3.f);
    // With a picture to fill, three seconds would be 100 updates; here three frames have to be
    // enough.
    frames(3);
    EXPECT_EQ(bar->getParent(), nullptr);
}

TEST_F(ProgressBarTest, Screenshot) {
    RefPtr<ProgressBarNew> bar =
        ProgressBarNew::create("content/common/progress/progress.png", "content/common/progress/progress_bar.png",
                               "content/common/progress/p_mask.png", 1);
    bar->setFlag(70, 104, 5, 2, 2);
    bar->setColorSegment({80, 200, 60}, {250, 180, 40}, {220, 60, 40});
    bar->setPosition(320, 480);
    bar->setScale(2.f);
    scene->addChild(bar);
    bar->beginProgress(2.7f);
    // Frames add up over both shots: 45 × 2 = 90 lies in zone two, 70 to 104, and 75 × 2 = 150 in
    // zone three, 104 to 180.
    frames(45); // p = 90: colour two
    screenshot("progress_bar_zone2");
    frames(30); // p = 150: colour three
    screenshot("progress_bar_zone3");
}

} // namespace

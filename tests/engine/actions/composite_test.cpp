/*
 * Checks how actions built from other actions share out frame time: sequences, spawns, repeats,
 * speed, eases and actions aimed at another node. A test puts a node on the stage, hands it an
 * action, steps a chosen number of 1/60 s frames and then reads the node or a log of what ran. Two
 * helpers do the logging: one makes callbacks that note their name with the stage's current frame,
 * the other records the updates and stops of a timed action. Frame numbers keep growing within a
 * test, so a later run has to be read relative to its own start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "tests/support/SceneStage.h"

using namespace engine;
using testing_support::SceneStage;

namespace {

// Notes "name@frame" when it runs.
class Journal {
public:
    explicit Journal(const int& frame) : frame_(frame) {}
    RefPtr<CallFunc> call(const std::string& name) {
        // The frame is read when the callback runs, not when it is made: built at frame 0 and run
        // at frame 30, it notes "a@30". The lambda holds a bare pointer to the journal, so the
        // journal must stay in place for as long as the action can run.
        return CallFunc::create([this, name] { entries.push_back(name + "@" + std::to_string(frame_)); });
    }
    std::vector<std::string> entries;

private:
    const int& frame_;
};

// A subclassed interval action that records each update it gets, per run.
class CountingAction : public ActionInterval {
public:
    struct Record {
        std::vector<std::vector<float>> runs; // progress values of each run
        int stops = 0;
    };
    static RefPtr<CountingAction> create(float duration, std::shared_ptr<Record> record) {
        RefPtr<CountingAction> a(new CountingAction());
        if (!a->initWithDuration(duration)) return nullptr;
        a->record_ = std::move(record);
        return a;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Opens an empty run before the first update arrives. update() writes to the last run and
        // would reach into an empty vector without it.
        record_->runs.emplace_back();
    }
    void update(float t) override { record_->runs.back().push_back(t); }
    void stop() override {
        ++record_->stops;
        ActionInterval::stop();
    }
    // The copy writes to the same record, so its runs are counted together with the original's.
    RefPtr<Action> clone() const override { return create(duration_, record_); }

private:
    std::shared_ptr<Record> record_;
};

} // namespace

class Composites : public SceneStage {
protected:
    // frame_ comes from the base class, which is built first, so there is a counter to refer to
    // here.
    Journal journal{frame_};
};

TEST_F(Composites, SequenceRunsInstantsAtTheirBoundariesExactlyOnce) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>(Journal&)> make;
        int frames;
        std::vector<std::string> expected;
    };
    // Expected frames are the due times multiplied by 60 and rounded up, with calls due at time 0
    // waiting for the first step, frame 1. In the last case 0.11 s is 6.6 frames, so "a" runs in
    // frame 7, and "b", due at 0.22 s or 13.2 frames, runs in frame 14.
    const Case cases[] = {
        {"two instant calls run in the same update",
         [](Journal& j) { return Sequence::create(j.call("a"), j.call("b")); },
         3,
         {"a@1", "b@1"}},
        {"a delay of 0 then a call: next update, not inside runAction",
         [](Journal& j) { return Sequence::create(DelayTime::create(0.f), j.call("a")); },
         2,
         {"a@1"}},
        {"calls at the start, between timed members and at the end",
         [](Journal& j) {
             return Sequence::create(j.call("start"), MoveBy::create(0.5f, {10.f, 0.f}), j.call("mid1"), j.call("mid2"),
                                     DelayTime::create(0.5f), j.call("end"));
         },
         90,
         {"start@1", "mid1@30", "mid2@30", "end@60"}},
        {"a nested sequence's first call runs on the outer boundary",
         [](Journal& j) {
             return Sequence::create(DelayTime::create(0.5f),
                                     Sequence::create(j.call("x"), DelayTime::create(0.5f), j.call("y")));
         },
         90,
         {"x@30", "y@60"}},
        {"a spawn's call runs on the boundary it starts at",
         [](Journal& j) {
             return Sequence::create(DelayTime::create(0.25f), Spawn::create(DelayTime::create(0.5f), j.call("s")),
                                     j.call("after"));
         },
         60,
         {"s@15", "after@45"}},
        {"a boundary between frames runs in the first frame past it",
         [](Journal& j) {
             return Sequence::create(DelayTime::create(0.11f), j.call("a"), DelayTime::create(0.11f), j.call("b"));
         },
         30,
         {"a@7", "b@14"}},
    };
    for (const Case& c : cases) {
        journal.entries.clear();
        auto node = onStage();
        node->runAction(c.make(journal));
        EXPECT_TRUE(journal.entries.empty()) << c.name << ": ran inside runAction";
        // The stage's frame counter goes on from case to case, so a run is measured from this
        // value.
        int first = frame();
        frames(c.frames);
        // Frames counted from the run's own start.
        std::vector<std::string> relative;
        for (const std::string& e : journal.entries) {
            auto at = e.find('@');
            // Turns the absolute frame into a relative one: with first at 90, "a@97" becomes
            // "a@7". The text is cut at the first '@', so a name must not contain one.
            relative.push_back(e.substr(0, at + 1) + std::to_string(std::stoi(e.substr(at + 1)) - first));
        }
        EXPECT_EQ(relative, c.expected) << c.name;
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(Composites, CallBetweenMovesSeesTheFirstMoveFinished) {
    auto node = onStage();
    float seen = -1.f;
    Node* raw = node.get();
    node->runAction(Sequence::create(MoveBy::create(0.5f, {40.f, 0.f}),
                                     CallFunc::create([&] { seen = raw->getPositionX(); }),
                                     MoveBy::create(0.5f, {0.f, 40.f})));
    // Frame 30 falls right on the boundary: the first move is complete, the call has run and the
    // second move has had no time yet, hence y still at 0.
    frames(30);
    EXPECT_FLOAT_EQ(seen, 40.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.f);
    frames(30);
    EXPECT_NEAR(node->getPositionY(), 40.f, 1e-3);
}

// The call ends the sequence while that sequence is being stepped. "never" is due in the same
// frame, so it catches a step that carries on to the next member after the stop; "never later"
// catches a sequence that lives on into later frames.
TEST_F(Composites, StoppingTheSequenceFromItsOwnCallStopsItsLaterMembers) {
    struct Case {
        const char* name;
        std::function<void(Node*)> stop;
    };
    const Case cases[] = {
        {"stopAllActions", [](Node* n) { n->stopAllActions(); }},
        {"stopActionByTag", [](Node* n) { n->stopActionByTag(7); }},
        {"removeFromParent with cleanup", [](Node* n) { n->removeFromParentAndCleanup(true); }},
    };
    for (const Case& c : cases) {
        journal.entries.clear();
        auto node = onStage();
        Node* raw = node.get();
        auto sequence = Sequence::create(journal.call("a"), CallFunc::create([&c, raw] { c.stop(raw); }),
                                         journal.call("never"), DelayTime::create(0.1f), journal.call("never later"));
        sequence->setTag(7);
        node->runAction(sequence);
        frames(20);
        EXPECT_EQ(journal.entries.size(), 1u) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        node->removeFromParentAndCleanup(true);
    }
}

// The fade takes 36 frames, the move 60 and the call none. The spawn has to last the full 60, with
// the faded opacity held at 255 while the move goes on.
TEST_F(Composites, SpawnLastsAsLongAsItsLongestMember) {
    auto node = onStage();
    node->setOpacity(0);
    auto spawn = Spawn::create(FadeIn::create(0.6f), MoveBy::create(1.f, {100.f, 0.f}), journal.call("together"));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    node->runAction(Sequence::create(spawn, journal.call("after")));
    frames(36);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3);
    frames(23);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"together@1"}));
    frames(1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"together@1", "after@60"}));
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(Composites, RepeatForeverRestartsItsInnerActionWithoutLosingTime) {
    struct Case {
        const char* name;
        float innerDuration;
        int frames;
        int expectedRuns;
    };
    // 1/60 s frames: 0.025 s runs end between frames, their leftover carries into the next run.
    const Case cases[] = {
        {"whole frames", 0.5f, 90, 3},
        {"between frames", 0.025f, 60, 40},
        {"shorter than a frame", 0.005f, 60, 200},
    };
    for (const Case& c : cases) {
        auto node = onStage();
        int runs = 0;
        node->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(c.innerDuration), CallFunc::create([&runs] { ++runs; }))));
        frames(c.frames);
        EXPECT_EQ(runs, c.expectedRuns) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        node->removeFromParentAndCleanup(true);
    }
}

// The relative move takes its start afresh on each lap, so three laps of 10 add up to 30 instead
// of jumping back to 0.
TEST_F(Composites, RepeatForeverRestartsMeasureFromWhereTheLastRunLeft) {
    auto node = onStage();
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10.f, 0.f}), journal.call("lap"))));
    frames(90);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"lap@30", "lap@60", "lap@90"}));
}

TEST_F(Composites, RepeatForeverRunsACallAtTheStartOfEachRunOnTheBoundary) {
    auto node = onStage();
    node->runAction(RepeatForever::create(Sequence::create(journal.call("lap"), DelayTime::create(0.5f))));
    frames(61);
    // Due at 0 s (the first step), 0.5 s and 1 s.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"lap@1", "lap@30", "lap@60"}));
}

// A 2 s action spans 120 frames and has to see 120 updates, rising from 1/120 to 1. A wrapper that
// sent an extra update(0) at the start, or left out the one at 1, would change the count or the
// end values.
TEST_F(Composites, CustomIntervalActionGetsExactlyOneUpdatePerFrame) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>(RefPtr<CountingAction>)> wrap;
        int frames;
        size_t runs;    // complete runs of 120 updates
        size_t started; // runs begun by the last frame
    };
    // Behind a 1 s delay the action covers frames 61 to 180 of the 200. Repeated forever for 360
    // frames, it completes 3 runs and begins a fourth on the last frame; repeated 3 times over the
    // same 360, it must not begin a fourth.
    const Case cases[] = {
        {"alone", [](RefPtr<CountingAction> a) { return a; }, 150, 1, 1},
        {"after a delay in a sequence",
         [](RefPtr<CountingAction> a) { return Sequence::create(DelayTime::create(1.f), a); }, 200, 1, 1},
        {"in a spawn", [](RefPtr<CountingAction> a) { return Spawn::create(a, DelayTime::create(0.5f)); }, 150, 1, 1},
        {"repeated forever", [](RefPtr<CountingAction> a) { return RepeatForever::create(a); }, 360, 3, 4},
        {"repeated 2 times", [](RefPtr<CountingAction> a) { return Repeat::create(a, 2); }, 300, 2, 2},
        {"repeated 3 times, watched to its last frame", [](RefPtr<CountingAction> a) { return Repeat::create(a, 3); },
         360, 3, 3},
        {"repeated once in a sequence",
         [](RefPtr<CountingAction> a) { return Sequence::create(Repeat::create(a, 1), DelayTime::create(1.f)); }, 240,
         1, 1},
    };
    for (const Case& c : cases) {
        auto record = std::make_shared<CountingAction::Record>();
        auto node = onStage();
        node->runAction(c.wrap(CountingAction::create(2.f, record)));
        frames(c.frames);
        // Exactly: a run too many is a fault, even one begun on the last frame.
        ASSERT_EQ(record->runs.size(), c.started) << c.name;
        for (size_t r = 0; r < c.runs; ++r) {
            const auto& updates = record->runs[r];
            ASSERT_EQ(updates.size(), 120u) << c.name << " run " << r;
            EXPECT_NEAR(updates.front(), 1.f / 120.f, 1e-5) << c.name << " run " << r;
            EXPECT_FLOAT_EQ(updates.back(), 1.f) << c.name << " run " << r;
        }
        node->removeFromParentAndCleanup(true);
        // Compared after the removal, because that is what stops a run still in progress, such as
        // the fourth one under RepeatForever.
        EXPECT_EQ(record->stops, static_cast<int>(record->runs.size())) << c.name;
    }
}

TEST_F(Composites, RepeatRunsItsActionTheGivenNumberOfTimes) {
    auto node = onStage();
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.25f, {10.f, 0.f}), journal.call("lap")), 3));
    frames(60);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"lap@15", "lap@30", "lap@45"}));
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    journal.entries.clear();
    node->runAction(Repeat::create(journal.call("instant"), 3));
    frames(2);
    // These are absolute frames: 60 have gone by, so the new action's first step is frame 61. The
    // call has no duration, so its three rounds fit into that one step.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"instant@61", "instant@61", "instant@61"}));
}

// The fade and the hide act on the overlay, while the cart's sequence sets their timing. The move
// fills frames 1 to 30, the fade 31 to 60, and the hide falls on the boundary at 60.
TEST_F(Composites, TargetedActionRunsOnTheOtherNodeAsAStep) {
    auto cart = onStage();
    auto overlay = onStage();
    overlay->setOpacity(0);
    cart->runAction(Sequence::create(MoveBy::create(0.5f, {50.f, 0.f}),
                                     TargetedAction::create(overlay, FadeIn::create(0.5f)),
                                     TargetedAction::create(overlay, Hide::create())));
    frames(30);
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_NEAR(cart->getPositionX(), 50.f, 1e-3);
    frames(15);
    EXPECT_NEAR(overlay->getOpacity(), 128, 1);
    EXPECT_NEAR(cart->getPositionX(), 50.f, 1e-3);
    EXPECT_TRUE(overlay->isVisible());
    frames(15);
    EXPECT_EQ(overlay->getOpacity(), 255);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, SpeedScalesTheFrameTime) {
    auto node = onStage();
    auto speed = Speed::create(MoveBy::create(1.f, {100.f, 0.f}), 2.f);
    node->runAction(speed);
    // 0.25 s at double speed counts as 0.5 s of the move, so x is 50. At half speed the next 30
    // frames count as 0.25 s and bring it to 75, and 30 more finish it at 100.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
    speed->setSpeed(0.5f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 75.f, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, CloneIsADeepCopyThatRunsTheSame) {
    auto sequence = Sequence::create(MoveBy::create(0.5f, {20.f, 0.f}), journal.call("done"));
    auto forever = RepeatForever::create(RotateBy::create(0.5f, 90.f));
    auto a = onStage();
    auto b = onStage();
    a->runAction(sequence);
    b->runAction(sequence->clone());
    a->runAction(forever);
    b->runAction(forever->clone());
    // 45 frames are 0.75 s: one full turn of 90 degrees and half of the next make 135.
    frames(45);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"done@30", "done@30"}));
    EXPECT_FLOAT_EQ(a->getPositionX(), b->getPositionX());
    EXPECT_NEAR(a->getRotation(), 135.f, 1e-3);
    EXPECT_NEAR(b->getRotation(), 135.f, 1e-3);
}

// Eased progress dips below 0 near the start and rises above 1 near the end, so the boundaries
// there can be crossed more than once. A call must not run again on the way back, and the node
// still has to end at 10 + 10 = 20.
TEST_F(Composites, EasedSequenceStillRunsEachCallOnce) {
    auto node = onStage();
    node->runAction(
        EaseBackInOut::create(Sequence::create(journal.call("a"), MoveBy::create(0.5f, {10.f, 0.f}), journal.call("b"),
                                               MoveBy::create(0.5f, {10.f, 0.f}), journal.call("c"))));
    frames(70);
    // Back eases leave [0, 1] on both ends; every call still runs exactly once.
    ASSERT_EQ(journal.entries.size(), 3u);
    EXPECT_EQ(journal.entries[0].substr(0, 2), "a@");
    EXPECT_EQ(journal.entries[1].substr(0, 2), "b@");
    EXPECT_EQ(journal.entries[2].substr(0, 2), "c@");
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3);
}

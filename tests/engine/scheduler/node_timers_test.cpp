/*
 * Runs node timers and updates through a scene fixture that advances numbered frames, to show how
 * they follow a node on and off stage. Being off stage pauses them, removal with cleanup deletes
 * them, and removal without cleanup leaves them ready to continue under a new parent. The expected
 * frame numbers rest on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/SceneStage.h"

using engine::Node;
using engine::RefPtr;

namespace {

class NodeTimers : public testing_support::SceneStage {};

class CountingNode : public Node {
public:
    static RefPtr<CountingNode> create() { return engine::createAndInit<CountingNode>(); }
    void update(float) override { ++updates; }
    int updates = 0;
};

} // namespace

TEST_F(NodeTimers, TimersOfANodeOffStageWaitForItToEnter) {
    auto node = CountingNode::create();
    std::vector<int> calls;
    node->schedule([&](float) { calls.push_back(frame_); }, 0.1f, "tick");
    node->scheduleUpdate();
    frames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->updates, 0);

    scene_->addChild(node);
    frames(12);
    // The 20 frames off stage count for nothing towards the interval. 0.1 s is 6 frames, so the
    // calls come at 20 + 6 and 20 + 12.
    EXPECT_EQ(calls, (std::vector<int>{26, 32}));
    EXPECT_EQ(node->updates, 12);
}

TEST_F(NodeTimers, RemovalWithCleanupStopsTimersAndWithoutCleanupKeepsThem) {
    struct Case {
        bool cleanup;
        bool stillScheduled;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        auto node = CountingNode::create();
        scene_->addChild(node);
        int calls = 0;
        node->schedule([&](float) { ++calls; }, "every frame");
        node->scheduleUpdate();
        frames(2);
        node->removeFromParentAndCleanup(c.cleanup);
        frames(2);
        // Two calls from the frames on stage and none from the two after removal, in both cases.
        EXPECT_EQ(calls, 2) << c.cleanup;
        EXPECT_EQ(node->isScheduled("every frame"), c.stillScheduled) << c.cleanup;
        if (c.stillScheduled) {
            // Moved to another parent: it picks up where it was.
            scene_->addChild(node);
            frames(1);
            EXPECT_EQ(calls, 3);
            EXPECT_EQ(node->updates, 3);
        }
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(NodeTimers, ANodeMayRemoveItselfInsideItsOwnTimer) {
    auto node = Node::create();
    scene_->addChild(node);
    // The callback captures a plain pointer, since a captured RefPtr would be a second owner
    // beside the scene.
    Node* raw = node.get();
    int calls = 0;
    node->scheduleOnce(
        [&calls, raw](float) {
            ++calls;
            raw->removeFromParentAndCleanup(true);
            EXPECT_EQ(raw->getParent(), nullptr); // still alive here
        },
        0.05f, "leave");
    node = nullptr; // only the scene holds it now
    frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(NodeTimers, ScheduleOnceCanBeCancelledByKeyBeforeItFires) {
    auto node = Node::create();
    scene_->addChild(node);
    int hides = 0;
    node->scheduleOnce([&](float) { ++hides; }, 1.5f, "autoHide");
    frames(60);
    // 1.5 s is 90 frames. The timer is cancelled at 60, and the next 60 run past the point where
    // it would have fired.
    node->unschedule("autoHide");
    frames(60);
    EXPECT_EQ(hides, 0);
    // The key is free again and the delay starts from zero, so the call falls on the last of the
    // 90 frames.
    node->scheduleOnce([&](float) { ++hides; }, 1.5f, "autoHide");
    frames(90);
    EXPECT_EQ(hides, 1);
}

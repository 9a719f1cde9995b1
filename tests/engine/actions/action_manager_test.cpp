/*
 * Checks how actions run on nodes: their order, when they start, pausing, tags, and what happens
 * when nodes or actions go away in the middle of a step. The tests go through the node's own calls
 * and, in places, the action manager, on a scene supplied by the SceneStage fixture. Time moves
 * only through frames(n), at 1/60 s a frame, so expected values can be worked out from frame
 * counts. Several tests run a table of cases in one body and clear the stage after each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "tests/support/SceneStage.h"

using namespace engine;
using testing_support::SceneStage;

namespace {

// Flags its own destruction, to see who keeps a node alive.
class WatchedNode : public Node {
public:
    static RefPtr<WatchedNode> create(bool* destroyed) {
        auto node = createAndInit<WatchedNode>();
        // Set only after creation, and the pointer is kept until the node dies, so the caller's
        // flag must outlive the node.
        node->destroyed_ = destroyed;
        return node;
    }
    ~WatchedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

// Calls f once, in the frame in which the delay runs out.
RefPtr<Sequence> after(float seconds, std::function<void()> f) {
    return Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(f)));
}

} // namespace

class ActionRunner : public SceneStage {};

TEST_F(ActionRunner, ActionsOfATargetStepInTheOrderTheyWereAdded) {
    auto node = onStage();
    auto other = onStage();
    std::vector<std::string> order;
    node->runAction(after(5.f, [&] { order.push_back("first"); }));
    other->runAction(after(5.f, [&] { order.push_back("other"); }));
    node->runAction(after(5.f, [&] { order.push_back("second"); }));
    // 299 frames are just under 5 s; the next frame completes all three delays at once, so the
    // list shows the stepping order within a single frame.
    frames(299);
    EXPECT_TRUE(order.empty());
    frames(1);
    // Actions are stepped target by target: "second" comes before "other" although it was added
    // later, because its node was the first to get an action.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "other"}));
}

TEST_F(ActionRunner, NothingRunsInsideRunActionAndTheStartIsTakenAtTheFirstStep) {
    auto node = onStage();
    node->runAction(Place::create({9.f, 9.f}));
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    // Set after runAction but before the first step: the fade starts from here.
    node->runAction(FadeIn::create(1.f));
    node->setOpacity(0);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(9.f, 9.f));
    // With the frame above this makes 30, half of the fade: 255 × 0.5 = 127.5, expected as 128.
    frames(29);
    EXPECT_EQ(node->getOpacity(), 128);
}

TEST_F(ActionRunner, ActionsOfANodeOffStageStartWhenItEnters) {
    auto node = Node::create();
    node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0.f);
    // An action waiting on a node off stage already counts as running, though it has not moved the
    // node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene_->addChild(node);
    // Full progress for 30 frames, 30 of 60 units, shows that the earlier 30 frames off stage were
    // not counted.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
}

// The move covers one unit a frame. After 20 frames the node is at 20, stays there through 40
// paused frames, and reaches 40 and then 60 after resuming. A restart or a catch-up would give
// other positions.
TEST_F(ActionRunner, PausedTargetsStandStillAndResumeWithoutRestarting) {
    struct Case {
        const char* name;
        std::function<void(Director*, Node&)> pause;
        std::function<void(Director*, Node&)> resume;
    };
    const Case cases[] = {
        {"node pause", [](Director*, Node& n) { n.pause(); }, [](Director*, Node& n) { n.resume(); }},
        {"off stage and back (removed without cleanup)",
         [](Director*, Node& n) {
             // Holds the node by itself while it is out of the tree; the matching release comes
             // only after the scene has taken it back.
             n.retain();
             n.removeFromParentAndCleanup(false);
         },
         [](Director* d, Node& n) {
             d->getRunningScene()->addChild(&n);
             n.release();
         }},
        {"director paused", [](Director* d, Node&) { d->pause(); }, [](Director* d, Node&) { d->resume(); }},
    };
    for (const Case& c : cases) {
        auto node = onStage();
        node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
        frames(20);
        c.pause(director_, *node);
        frames(40);
        EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3) << c.name;
        c.resume(director_, *node);
        frames(20);
        EXPECT_NEAR(node->getPositionX(), 40.f, 1e-3) << c.name;
        frames(20);
        EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        // Takes the node off the stage so that it does not run on into the next case.
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(ActionRunner, TagsFindAndStopRunningActions) {
    auto node = onStage();
    auto pulse = RepeatForever::create(ScaleBy::create(0.5f, 1.1f));
    pulse->setTag(100);
    auto wobble = RepeatForever::create(MoveBy::create(0.5f, {1.f, 0.f}));
    wobble->setTag(100);
    auto once = DelayTime::create(0.1f);
    once->setTag(5);
    node->runAction(pulse);
    node->runAction(wobble);
    node->runAction(once);
    // Two running actions share tag 100; the one added first is found.
    EXPECT_EQ(node->getActionByTag(100), pulse.get());
    EXPECT_EQ(node->getActionByTag(5), once.get());
    EXPECT_EQ(node->getActionByTag(6), nullptr);
    // Six frames are 0.1 s, just enough to finish the short delay.
    frames(6);
    EXPECT_EQ(node->getActionByTag(5), nullptr); // finished
    node->stopActionByTag(100);                  // the first only
    EXPECT_EQ(node->getActionByTag(100), wobble.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->runAction(pulse->clone()); // a clone carries no tag
    // Two actions run here, the tagged wobble and the untagged clone. Only the wobble is stopped,
    // which leaves one.
    node->stopAllActionsByTag(100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunner, StopByTagInsideACallback) {
    struct Case {
        const char* name;
        bool stopperFirst; // the stopping call steps before or after the tagged move in the frame
    };
    for (Case c : {Case{"stopped before its step", true}, Case{"stopped after its step", false}}) {
        auto node = onStage();
        Node* raw = node.get();
        // The callback fires in frame 30, while the node's actions are being stepped, so the list
        // changes under the loop that walks it.
        auto stopper = after(0.5f, [raw] { raw->stopActionByTag(3); });
        auto move = MoveBy::create(1.f, {60.f, 0.f});
        move->setTag(3);
        if (c.stopperFirst) node->runAction(stopper);
        node->runAction(move);
        if (!c.stopperFirst) node->runAction(stopper);
        frames(60);
        // Added first, the stopper acts before the move's 30th step, leaving 29 units; added
        // second, it acts after that step, leaving 30.
        EXPECT_NEAR(node->getPositionX(), c.stopperFirst ? 29.f : 30.f, 1e-3) << c.name;
        EXPECT_EQ(node->getActionByTag(3), nullptr) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        node->removeFromParentAndCleanup(true);
    }
}

// Each case removes the node from within a step of its own action. The node must live until that
// step returns, then be destroyed, and the rest of its sequence must not run.
TEST_F(ActionRunner, ANodeRemovedInsideItsOwnCallStaysAliveUntilItReturns) {
    struct Case {
        const char* name;
        std::function<RefPtr<FiniteTimeAction>(Node*)> remove;
        // Removing the parent takes the layer off the scene as well, hence 0 in the last case.
        size_t layersLeft;
    };
    const Case cases[] = {
        {"CallFunc removes its node",
         [](Node* n) { return CallFunc::create([n] { n->removeFromParentAndCleanup(true); }); }, 1},
        {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }, 1},
        {"CallFunc removes the node's parent",
         [](Node* n) { return CallFunc::create([n] { n->getParent()->removeFromParentAndCleanup(true); }); }, 0},
    };
    for (const Case& c : cases) {
        bool destroyed = false;
        auto layer = onStage();
        Node* raw = nullptr;
        int laterCalls = 0;
        {
            auto node = WatchedNode::create(&destroyed);
            layer->addChild(node);
            raw = node.get();
        }
        // Only the tree holds the node now.
        raw->runAction(Sequence::create(DelayTime::create(0.1f), c.remove(raw),
                                        CallFunc::create([&laterCalls] { ++laterCalls; }), DelayTime::create(1.f)));
        // A second action on the same node, so the removal also has to drop one that is not the
        // action being stepped.
        raw->runAction(MoveBy::create(1.f, {10.f, 0.f}));
        // Gives up the test's own reference, so the layer too is held by the scene alone. From
        // here raw may be used only until the removal, which comes at about frame 6 of the 10.
        layer = nullptr;
        frames(10);
        EXPECT_TRUE(destroyed) << c.name;
        EXPECT_EQ(laterCalls, 0) << c.name;
        EXPECT_EQ(scene_->getChildrenCount(), c.layersLeft) << c.name;
        scene_->removeAllChildren();
    }
}

TEST_F(ActionRunner, ActionsAddedDuringAStepFirstStepInTheNextFrame) {
    auto node = onStage();
    auto other = onStage();
    Node* self = node.get();
    Node* peer = other.get();
    node->runAction(CallFunc::create([self, peer] {
        self->runAction(Place::create({1.f, 1.f}));
        // The peer's turn would come later in this same frame, yet its new action must wait as
        // well.
        peer->runAction(Place::create({2.f, 2.f}));
    }));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(0.f, 0.f));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(1.f, 1.f));
    EXPECT_EQ(other->getPosition(), Vec2(2.f, 2.f));
}

TEST_F(ActionRunner, StoppingAStartedActionCallsItsStop) {
    auto node = onStage();
    node->runAction(Blink::create(1.f, 2));
    // Each of the two blinks lasts 0.5 s, and 10 frames reach about 0.17 s, inside the hidden part
    // of the first.
    frames(10);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    // Stopping in the hidden part must not leave the node invisible: the blink's stop shows it
    // again.
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionRunner, TheManagerHoldsTargetsAndActionsWhileTheyRun) {
    bool destroyed = false;
    Action* raw = nullptr;
    {
        auto node = WatchedNode::create(&destroyed);
        auto move = MoveBy::create(0.5f, {1.f, 0.f});
        raw = move.get();
        node->runAction(move);
        scene_->addChild(node);
        node->removeFromParentAndCleanup(false); // off stage, paused, but the action holds it
    }
    EXPECT_FALSE(destroyed);
    // The local references are gone, so the one left is the manager's. That also keeps raw valid
    // here, but not after the removal below.
    EXPECT_EQ(raw->referenceCount(), 1u);
    director_->getActionManager()->removeAllActions();
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionRunner, BadCallsAreLoggedAndIgnored) {
    LogCapture log;
    ActionManager* manager = director_->getActionManager();
    auto node = onStage();
    auto move = MoveBy::create(1.f, {10.f, 0.f});
    // Calls with a null action or a null target must return without adding anything.
    manager->addAction(nullptr, node, false);
    manager->addAction(move, nullptr, false);
    node->runAction(move);
    node->runAction(move); // already running
    EXPECT_TRUE(log.contains("already running"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(Action::kInvalidTag), nullptr);
    EXPECT_TRUE(log.contains("invalid tag"));
    frames(60);
    // Ten units and not twenty: the second runAction of the same object added no second run.
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3);
    // Once done, the same action object may run again.
    node->runAction(move);
    frames(60);
    // The repeated run moves on from where the node stands, from 10 to 20, as its start is taken
    // afresh.
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3);
}

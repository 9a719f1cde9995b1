/*
 * Exercises the node hierarchy: child order, lookups, ownership, stage events, inherited opacity
 * and colour, timers and components. Nodes are put on stage by calling onEnter on a root by hand,
 * and from then on adding or removing a child triggers its own enter and exit calls. A parent
 * holds references to its children while the link back up holds none, which is why several tests
 * count references or keep a child alive outside the tree. The tests with timers step the
 * director's scheduler directly and reset the director first, because that state is shared between
 * tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeComponent.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/scene/LifecycleProbe.h"

using engine::Node;
using engine::RefPtr;
using scene_test::lifecycleLog;
using scene_test::ProbeNode;

namespace {

// Takes the names in the order getChildren gives them, so comparing the result checks the sorting
// as well as the membership.
std::vector<std::string> childNames(const Node& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.getChildren())
        names.push_back(child->getName());
    return names;
}

RefPtr<Node> named(const std::string& name) {
    RefPtr<Node> n = Node::create();
    n->setName(name);
    return n;
}

} // namespace

TEST(NodeTree, ChildrenAreOrderedByZThenArrivalAndSettingZArrivesAgain) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> added; // name, z, in order of adding
        // Null where the order of adding is itself under test.
        std::function<void(Node&)> after;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"equal z keep the order of adding", {{"a", 0}, {"b", 0}, {"c", 0}}, nullptr, {"a", "b", "c"}},
        {"lower z first, negative before zero", {{"a", 5}, {"b", -1}, {"c", 0}}, nullptr, {"b", "c", "a"}},
        {"equal z after sorting by z", {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, nullptr, {"b", "d", "a", "c"}},
        {"setting the same z again moves a node behind its equals",
         {{"a", 0}, {"b", 0}, {"c", 0}},
         [](Node& p) { p.getChildByName("a")->setLocalZOrder(0); },
         {"b", "c", "a"}},
        {"raising z moves it up",
         {{"a", 0}, {"b", 10}},
         [](Node& p) { p.getChildByName("a")->setLocalZOrder(20); },
         {"b", "a"}},
        {"lowering z below zero",
         {{"a", 0}, {"b", 0}},
         [](Node& p) { p.getChildByName("b")->setLocalZOrder(-3); },
         {"b", "a"}},
        {"back to z 0 over an equal that stayed",
         {{"pan", 0}, {"prop", 0}},
         [](Node& p) {
             // Both nodes count as arriving again when their z is set. pan is set to 0 while prop
             // is at 50, and prop returns to 0 after that, so prop is the later arrival and ends
             // up behind pan in the list.
             Node* prop = p.getChildByName("prop");
             prop->setLocalZOrder(50);
             p.getChildByName("pan")->setLocalZOrder(0);
             prop->setLocalZOrder(0);
         },
         {"pan", "prop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        for (auto [name, z] : c.added)
            parent->addChild(named(name), z);
        // Calling an empty std::function throws, hence the test for it.
        if (c.after) c.after(*parent);
        // No frame runs between the change and this read, so the order has to be right as soon as
        // the children are asked for.
        EXPECT_EQ(childNames(*parent), c.expected);
    }
}

TEST(NodeTree, LookupsRemovalAndRefusedAdds) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> a = named("a"), b = named("b"), c = named("c");
    // a and c share tag 7 on purpose. a is added first, but c has the lower z and so comes first
    // in the child list, which decides what a lookup by tag finds.
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "bee");
    parent->addChild(c, -1, 7);
    EXPECT_EQ(parent->getChildByTag(7), c.get()) << "the first in drawing order";
    EXPECT_EQ(parent->getChildByName("bee"), b.get());
    // The name passed to addChild replaces the one the node already had.
    EXPECT_EQ(b->getName(), "bee");
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByName(""), nullptr);

    // Grandchildren are not found: lookups are direct.
    RefPtr<Node> grand = named("grand");
    a->addChild(grand, 0, 42);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);

    // The capture starts after the failed lookups, so the count below covers the three refused
    // adds alone.
    engine::LogCapture log;
    RefPtr<Node> other = Node::create();
    other->addChild(a); // already has a parent
    EXPECT_EQ(a->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // Accepting this would close a loop, with parent holding a and a holding parent, and neither
    // could be released.
    a->addChild(parent); // its own ancestor
    EXPECT_EQ(parent->getParent(), nullptr);
    parent->addChild(nullptr);
    // One line per refused add, and nothing else may log in between.
    EXPECT_EQ(log.lines().size(), 3u);

    // Removes a single match, the first in order, which is c. a has the same tag and stays until
    // it is removed below.
    parent->removeChildByTag(7);
    EXPECT_EQ(c->getParent(), nullptr);
    parent->removeChildByName("bee");
    a->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    // Taking a out of the tree leaves a's own subtree attached to it.
    EXPECT_EQ(grand->getParent(), a.get());
}

TEST(NodeTree, DestroyingAParentClearsTheParentLinkOfChildrenHeldElsewhere) {
    RefPtr<Node> child = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(child);
        EXPECT_EQ(child->getParent(), parent.get());
    }
    // The link is a plain pointer, so the dying parent has to clear it or the child would be left
    // pointing at freed memory.
    EXPECT_EQ(child->getParent(), nullptr);
    // The parent's reference is gone and only the test's own remains.
    EXPECT_EQ(child->referenceCount(), 1u);
}

TEST(NodeTree, StageLifecycleRecursesAndLateChildrenEnterAtOnce) {
    lifecycleLog().clear();
    RefPtr<ProbeNode> root = ProbeNode::create("root");
    RefPtr<ProbeNode> a = ProbeNode::create("a");
    RefPtr<ProbeNode> a1 = ProbeNode::create("a1");
    a->addChild(a1);
    root->addChild(a);
    EXPECT_FALSE(a1->isRunning());

    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_TRUE(a1->isRunning());
    // The whole tree finishes entering before the first enterDone, and in both rounds a node is
    // logged after its descendants.
    EXPECT_EQ(lifecycleLog().lines, (std::vector<std::string>{"a1:enter", "a:enter", "root:enter", "a1:enterDone",
                                                              "a:enterDone", "root:enterDone"}));

    // A child added to a running parent enters (and finishes its transition) at once.
    lifecycleLog().clear();
    RefPtr<ProbeNode> late = ProbeNode::create("late");
    // a is on stage because root's enter reached it, so no further call on root is needed.
    a->addChild(late);
    EXPECT_EQ(lifecycleLog().lines, (std::vector<std::string>{"late:enter", "late:enterDone"}));

    // Removal without cleanup: exits, no cleanup; with cleanup: both.
    lifecycleLog().clear();
    late->removeFromParentAndCleanup(false);
    EXPECT_EQ(lifecycleLog().lines, (std::vector<std::string>{"late:exitStart", "late:exit"}));
    lifecycleLog().clear();
    // Removal cleans up unless told otherwise. The log shows three rounds, exitStart, exit and
    // cleanup, each covering the whole subtree before the next begins. Unlike entering, the parent
    // is logged before its child.
    a->removeFromParent();
    EXPECT_EQ(lifecycleLog().lines, (std::vector<std::string>{"a:exitStart", "a1:exitStart", "a:exit", "a1:exit",
                                                              "a:cleanup", "a1:cleanup"}));
    EXPECT_FALSE(a1->isRunning());

    // Removing a node that is off stage calls no exit.
    lifecycleLog().clear();
    RefPtr<ProbeNode> idle = ProbeNode::create("idle");
    RefPtr<ProbeNode> off = ProbeNode::create("off");
    idle->addChild(off);
    // off was never running, so its two exit events are skipped, but cleanup still happens because
    // it does not depend on being on stage.
    idle->removeAllChildren();
    EXPECT_EQ(lifecycleLog().lines, (std::vector<std::string>{"off:cleanup"}));
    root->onExitTransitionDidStart();
    root->onExit();
}

TEST(NodeTree, RemovalDuringEnterOfASiblingIsSafe) {
    // A child whose enter hook removes its next sibling: the sibling never enters.
    struct Remover : Node {
        // Holds no reference. The test's own RefPtr keeps the node alive after it has left the
        // tree.
        Node* victim = nullptr;
        void onEnter() override {
            // The base call comes first so that the remover is already running when it changes its
            // parent's child list.
            Node::onEnter();
            if (victim) victim->removeFromParent();
        }
    };
    RefPtr<Node> root = Node::create();
    RefPtr<Remover> remover(new Remover());
    RefPtr<Node> victim = Node::create();
    remover->victim = victim.get();
    // Both have z 0, so the order of adding decides that the remover enters first. The root is
    // still going through its children when the list shrinks, and it must neither skip past the
    // end nor enter the removed node.
    root->addChild(remover);
    root->addChild(victim);
    root->onEnter();
    EXPECT_TRUE(remover->isRunning());
    EXPECT_FALSE(victim->isRunning());
    EXPECT_EQ(victim->getParent(), nullptr);
    root->onExit();
}

TEST(NodeTree, OpacityAndColourCascadeOnlyWhereEnabled) {
    struct Case {
        const char* name;
        bool cascade;
        uint8_t parentOpacity;
        uint8_t childOpacity;
        uint8_t expectedChild;
    };
    // Displayed opacity is the product over 255: 128 * 255 / 255 = 128, and 128 * 128 / 255 =
    // 64.25, which is stored as 64.
    const Case cases[] = {
        {"no cascade: the child keeps its own", false, 128, 255, 255},
        {"cascade multiplies", true, 128, 255, 128},
        {"cascade multiplies both", true, 128, 128, 64},
        {"cascade with a transparent parent", true, 0, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create(), child = Node::create(), grand = Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->addChild(child);
        child->addChild(grand);
        // Both opacities are set after the tree is built, so a change on the parent has to reach
        // the child, and a change on the child has to take the parent into account.
        parent->setOpacity(c.parentOpacity);
        child->setOpacity(c.childOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedChild);
        // Cascading alters what is displayed and leaves the value that was set untouched, so it
        // can be combined afresh later.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
        // The child does not cascade itself, so the grandchild stays opaque.
        EXPECT_EQ(grand->getDisplayedOpacity(), 255);
    }

    RefPtr<Node> parent = Node::create(), child = Node::create();
    parent->addChild(child);
    parent->setColor({255, 128, 0});
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::WHITE);
    // Switching the flag recomputes the child at once, without another setColor.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 128, 0}));
    child->setColor({128, 255, 255});
    // Each channel multiplies separately: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and 0
    // stays 0.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 128, 0}));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 255, 255}));
    // A child added under a cascading parent picks up the parent's opacity.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(100);
    RefPtr<Node> late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    // Once detached, the node shows its own opacity again and keeps nothing of the former parent's
    // 100.
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

TEST(NodeTree, TimersWaitForTheStageAndDieWithCleanupButSurviveAMove) {
    // Nodes register their timers with the director's scheduler, so anything left there by an
    // earlier test would run here too. The scheduler is fetched after the reset.
    engine::Director::getInstance()->reset();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    RefPtr<Node> stage = Node::create();
    stage->onEnter();
    RefPtr<Node> node = Node::create();
    int calls = 0;
    // Scheduling off stage registers the timer in a paused state, and entering the stage resumes
    // it.
    node->schedule([&](float) { ++calls; }, "tick");
    scheduler->update(1 / 60.f);
    EXPECT_EQ(calls, 0) << "off stage: paused";

    stage->addChild(node);
    scheduler->update(1 / 60.f);
    scheduler->update(1 / 60.f);
    EXPECT_EQ(calls, 2);

    // Moving between parents without cleanup keeps the timer.
    RefPtr<Node> hold = node;
    // Without cleanup the node's exit merely pauses the timer, so the same registration carries on
    // after the next addChild.
    node->removeFromParentAndCleanup(false);
    scheduler->update(1 / 60.f);
    EXPECT_EQ(calls, 2) << "off stage again: paused";
    stage->addChild(node);
    scheduler->update(1 / 60.f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(node->isScheduled("tick"));

    // The default removal includes cleanup, which drops the timer. Adding the node back resumes
    // nothing, and the count stays at 3.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    stage->addChild(node);
    scheduler->update(1 / 60.f);
    EXPECT_EQ(calls, 3);
    stage->onExit();
}

TEST(NodeTree, AnUpdateMayRemoveItsOwnNode) {
    engine::Director::getInstance()->reset();
    struct SelfRemover : Node {
        int updates = 0;
        void update(float) override {
            ++updates;
            // The stage held the last lasting reference, so the node survives the rest of this
            // method only through the reference held during the call. setTag writes to a member to
            // exercise exactly that.
            removeFromParent();
            // Still alive here: the scheduler's caller holds a reference.
            setTag(updates);
        }
    };
    RefPtr<Node> stage = Node::create();
    stage->onEnter();
    SelfRemover* raw = nullptr;
    {
        RefPtr<SelfRemover> node(new SelfRemover());
        raw = node.get();
        stage->addChild(node);
        node->scheduleUpdate();
    }
    // The single reference is the stage's, which shows that scheduling an update does not keep a
    // node alive between frames.
    EXPECT_EQ(raw->referenceCount(), 1u);
    // raw must not be used after this call, because the node's last reference is gone.
    engine::Director::getInstance()->getScheduler()->update(1 / 60.f);
    EXPECT_EQ(stage->getChildrenCount(), 0u);
    stage->onExit();
}

TEST(NodeTree, ComponentsFollowTheirNodeOnAndOffStage) {
    struct Recorder : engine::NodeComponent {
        // Not owned. The test declares the list before the component, so it outlives every hook
        // call.
        std::vector<std::string>* log;
        explicit Recorder(std::vector<std::string>* l) : log(l) {}
        void onAdded(Node*) override { log->push_back("added"); }
        void onEnter() override { log->push_back("enter"); }
        void onExit() override { log->push_back("exit"); }
        void onRemoved() override { log->push_back("removed"); }
    };
    std::vector<std::string> log;
    RefPtr<Recorder> component(new Recorder(&log));
    {
        RefPtr<Node> node = Node::create();
        EXPECT_TRUE(node->addComponent(component));
        EXPECT_EQ(component->getOwner(), node.get());
        // The refused node is a temporary that dies right away. The lookup that follows confirms
        // the component is still with its first owner.
        EXPECT_FALSE(Node::create()->addComponent(component)) << "one owner at a time";
        EXPECT_EQ(node->getComponent<Recorder>(), component.get());
        node->onEnter();
        node->onExit();
    }
    // Nothing removes the component explicitly: "removed" comes from the node's destruction at the
    // end of the block.
    EXPECT_EQ(log, (std::vector<std::string>{"added", "enter", "exit", "removed"}));
    EXPECT_EQ(component->getOwner(), nullptr);
    // The node has let go of its reference and the test's own is left.
    EXPECT_EQ(component->referenceCount(), 1u);
}

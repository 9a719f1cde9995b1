/*
 * Sends touches straight to the EventDispatcher against a small scene tree and checks which
 * listeners are called, and in what order. Each listener appends its name to "seen", then claims
 * or declines the touch according to the "declines" set, which is read at the moment of the call.
 * Claiming decides who gets the later phases; a listener that both claims and swallows also ends
 * the began pass. Tests with several cases rebuild the whole tree between them, because handlers
 * may remove nodes and listeners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using engine::EventDispatcher;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// The tree of a typical step scene, with every node listening:
//   root
//   ├ bg (layer, z 0) ─ card
//   ├ content (layer, z 100) ─ c (z -1), a (z 0: a2 at z -1, a1 at z 0), b (z 5)
//   └ ui (layer, z 200) ─ bar (z 10), popup (z 100) ─ button
// Drawing order: root bg card c content a2 a a1 b ui bar popup button.
class TouchTree : public ::testing::Test {
public:
    // The dispatcher is fetched after the reset and fetched again on each rebuild, so the pointer
    // is not carried across a reset. Parents are added before their children, because each call
    // looks its parent up in the map.
    void SetUp() override {
        engine::Director::getInstance()->reset();
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
        root = engine::Scene::create();
        root->setName("root");
        add("bg", root, 0, true);
        add("card", nodes["bg"], 0);
        add("content", root, 100, true);
        add("c", nodes["content"], -1);
        add("a", nodes["content"], 0);
        add("a2", nodes["a"], -1);
        add("a1", nodes["a"], 0);
        add("b", nodes["content"], 5);
        add("ui", root, 200, true);
        add("bar", nodes["ui"], 10);
        add("popup", nodes["ui"], 100);
        add("button", nodes["popup"], 0);
        nodes["root"] = root;
        // The map is walked by name, so listeners are registered as a, a1, a2, b, bar and so on.
        // That differs from the drawing order, so a right result must come from the tree and not
        // from the order of registration.
        for (auto& [name, node] : nodes)
            listen(name, node);
        // The Director does not run this scene, so it is put on stage by hand; until then its
        // listeners count as off stage and get nothing.
        root->onEnter();
        root->onEnterTransitionDidFinish();
    }
    void TearDown() override {
        root->onExit();
        engine::Director::getInstance()->reset();
    }

    // The map keeps a bare pointer, and the parent holds the node once this returns. A test that
    // takes a node out of the tree and needs it afterwards must hold its own RefPtr first.
    void add(const std::string& name, Node* parent, int z, bool layer = false) {
        RefPtr<Node> n = layer ? RefPtr<Node>(engine::Layer::create()) : Node::create();
        n->setName(name);
        parent->addChild(n, z);
        nodes[name] = n.get();
    }
    // Claims unless told to decline; swallows when told to.
    RefPtr<EventListenerTouchOneByOne> listen(const std::string& name, Node* node) {
        auto l = EventListenerTouchOneByOne::create();
        // The name is logged before the hook runs, so a handler that removes its own node still
        // shows up in "seen". The claim is decided last, so a hook could still change it.
        l->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            seen.push_back(name);
            // The count check comes first because operator[] would insert an empty function for a
            // missing name, and calling that throws.
            if (onBegan.count(name)) onBegan[name]();
            return !declines.count(name);
        };
        l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { seen.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { seen.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) { seen.push_back(name + ":cancelled"); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        listeners[name] = l;
        return l;
    }
    // All touches land on one point. The handlers do no hit testing, so the position has no
    // bearing on who is called.
    void touch(TouchPhase phase, int id = 1) { dispatcher->dispatchTouch(phase, id, {10, 10}, root); }

    EventDispatcher* dispatcher = nullptr;
    RefPtr<engine::Scene> root;
    std::map<std::string, Node*> nodes;
    std::map<std::string, RefPtr<EventListenerTouchOneByOne>> listeners;
    // Read at each began, so a change affects the next touch and not the claims already made.
    std::set<std::string> declines;
    std::map<std::string, std::function<void()>> onBegan;
    std::vector<std::string> seen;
};

using Names = std::vector<std::string>;
// The drawing order above read backwards. A child with z below 0 is drawn before its parent and so
// comes after it here: a2 follows a, while a1 precedes it.
const Names kReverseDrawOrder = {"button", "popup",   "bar", "ui",   "b",  "a1",  "a",
                                 "a2",     "content", "c",   "card", "bg", "root"};

} // namespace

TEST_F(TouchTree, BeganFollowsReverseDrawOrderAndStopsAtASwallowingClaimer) {
    struct Case {
        const char* name;
        std::set<std::string> swallow;
        std::set<std::string> decline;
        std::set<std::string> hidden;
        // Runs on the finished tree just before the touch, so z changes must take effect without
        // registering the listeners again.
        std::function<void(TouchTree&)> change;
        Names expected;
    };
    const Case cases[] = {
        {"nobody swallows: every listener, topmost first", {}, {}, {}, nullptr, kReverseDrawOrder},
        {"a popup that swallows hides everything below it from the touch",
         {"popup"},
         {},
         {},
         nullptr,
         {"button", "popup"}},
        {"the popup's own button still comes first and may swallow", {"button", "popup"}, {}, {}, nullptr, {"button"}},
        {"a declining swallower lets the touch through",
         {"button", "popup"},
         {"button", "popup"},
         {},
         nullptr,
         kReverseDrawOrder},
        {"hidden nodes still take touches", {"popup"}, {}, {"popup", "ui"}, nullptr, {"button", "popup"}},
        {"a node drawn under its parent (z < 0) comes after it",
         {"a"},
         {},
         {},
         nullptr,
         {"button", "popup", "bar", "ui", "b", "a1", "a"}},
        {"z order across layers: content swallows below the whole ui layer",
         {"content"},
         {},
         {},
         nullptr,
         {"button", "popup", "bar", "ui", "b", "a1", "a", "a2", "content"}},
        {"raising a node's z moves it up among its siblings",
         {"a1"},
         {},
         {},
         [](TouchTree& t) { t.nodes["a"]->setLocalZOrder(10); },
         {"button", "popup", "bar", "ui", "a1"}},
        {"setting an equal z again puts a node on top of its equals",
         {},
         {},
         {},
         [](TouchTree& t) {
             // b drops from 5 to 0, then a is set to the 0 it already had. The one set last is
             // drawn on top, so the children of content are drawn c, b, a, and the touch meets a's
             // group before b.
             t.nodes["b"]->setLocalZOrder(0);
             t.nodes["a"]->setLocalZOrder(0);
         },
         {"button", "popup", "bar", "ui", "a1", "a", "a2", "b", "content", "c", "card", "bg", "root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once for the whole test, so each case builds its own tree; the
        // first pass throws away the one made before the body ran. The tree is taken down before
        // the maps are cleared, because they hold references and pointers into it.
        TearDown();
        nodes.clear();
        listeners.clear();
        SetUp();
        // Set on every listener, so that exactly the named ones swallow.
        for (auto& [name, l] : listeners)
            l->setSwallowTouches(c.swallow.count(name) > 0);
        declines = c.decline;
        for (const auto& name : c.hidden)
            nodes[name]->setVisible(false);
        if (c.change) c.change(*this);
        seen.clear();
        touch(TouchPhase::Began);
        EXPECT_EQ(seen, c.expected);
        // Finishes touch 1, so the next case can begin with the same id.
        touch(TouchPhase::Ended);
    }
}

TEST_F(TouchTree, OnlyClaimersGetTheRestOfTheirTouch) {
    // Nothing swallows; only a1 and card claim.
    for (const auto& [name, l] : listeners)
        if (name != "a1" && name != "card") declines.insert(name);
    touch(TouchPhase::Began);
    seen.clear();
    touch(TouchPhase::Moved);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    // Each phase goes round all the claimers before the next one starts, topmost claimer first.
    EXPECT_EQ(seen, (Names{"a1:moved", "card:moved", "a1:moved", "card:moved", "a1:ended", "card:ended"}));

    // A touch that ended is over: its id gets nothing more until it begins again.
    seen.clear();
    touch(TouchPhase::Moved);
    touch(TouchPhase::Cancelled);
    EXPECT_TRUE(seen.empty());

    // Cancel goes to the claimers as well; a second finger is tracked on its own.
    touch(TouchPhase::Began, 1);
    // From here only card claims, but finger 1 was already claimed by a1 and card. Each finger
    // keeps its own claimers, so a1 is still told of the cancel of finger 1 and hears nothing of
    // finger 2.
    declines.insert("a1");
    touch(TouchPhase::Began, 2);
    seen.clear();
    touch(TouchPhase::Cancelled, 1);
    touch(TouchPhase::Ended, 2);
    EXPECT_EQ(seen, (Names{"a1:cancelled", "card:cancelled", "card:ended"}));
}

TEST_F(TouchTree, ASwallowingClaimerKeepsMovesAndEndsToItself) {
    // Only b and the layers below it claim; b swallows, so the layers never see the touch.
    for (const auto& [name, l] : listeners)
        if (name != "b" && name != "content" && name != "root") declines.insert(name);
    listeners["b"]->setSwallowTouches(true);
    touch(TouchPhase::Began);
    // b is the last began logged. content and root would have claimed, but they lie below b and
    // are never asked.
    EXPECT_EQ(seen.back(), "b");
    seen.clear();
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(seen, (Names{"b:moved", "b:ended"}));
}

TEST_F(TouchTree, TouchCarriesLocationsInDesignUnits) {
    std::vector<Vec2> locations, previous, deltas, starts;
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    auto record = [&](engine::Touch* t) {
        locations.push_back(t->getLocation());
        previous.push_back(t->getPreviousLocation());
        deltas.push_back(t->getDelta());
        starts.push_back(t->getStartLocation());
    };
    l->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        record(t);
        return true;
    };
    l->onTouchMoved = [&](engine::Touch* t, engine::Event*) { record(t); };
    l->onTouchEnded = [&](engine::Touch* t, engine::Event*) { record(t); };
    // Priority -1 together with swallowing puts this listener ahead of the tree and keeps the
    // touch from it, so it alone handles all three phases.
    dispatcher->addEventListenerWithFixedPriority(l, -1);
    dispatcher->dispatchTouch(TouchPhase::Began, 4, {10, 20}, root);
    dispatcher->dispatchTouch(TouchPhase::Moved, 4, {15, 18}, root);
    dispatcher->dispatchTouch(TouchPhase::Ended, 4, {17, 30}, root);
    EXPECT_EQ(locations, (std::vector<Vec2>{{10, 20}, {15, 18}, {17, 30}}));
    EXPECT_EQ(previous, (std::vector<Vec2>{{10, 20}, {10, 20}, {15, 18}}));
    // Each delta is the location minus the previous one: (15 - 10, 18 - 20) = (5, -2), then (17 -
    // 15, 30 - 18) = (2, 12). At began the previous location equals the current one, so the delta
    // is zero.
    EXPECT_EQ(deltas, (std::vector<Vec2>{{0, 0}, {5, -2}, {2, 12}}));
    EXPECT_EQ(starts, (std::vector<Vec2>{{10, 20}, {10, 20}, {10, 20}}));
}

TEST_F(TouchTree, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
    for (auto& [name, l] : listeners)
        l->setSwallowTouches(false);
    // Makes a listener that claims but does not swallow unless told to later, so it leaves the
    // ones after it reachable.
    auto fixed = [&](const std::string& name, int priority) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            seen.push_back(name);
            return true;
        };
        dispatcher->addEventListenerWithFixedPriority(l, priority);
        return l;
    };
    // Registered in mixed order, so only sorting by priority gives the expected list. The two with
    // priority 1 are equal and keep their order of registration.
    fixed("after2", 2);
    fixed("before-1", -1);
    fixed("after1", 1);
    fixed("before-5", -5);
    fixed("after1-second", 1);
    touch(TouchPhase::Began);
    Names expected = {"before-5", "before-1"};
    // The tree sits between the negative and the positive priorities, as if it had priority 0.
    expected.insert(expected.end(), kReverseDrawOrder.begin(), kReverseDrawOrder.end());
    expected.insert(expected.end(), {"after1", "after1-second", "after2"});
    EXPECT_EQ(seen, expected);
    touch(TouchPhase::Ended);

    seen.clear();
    // Swallowing is switched on after registration and still counts for the next touch. At -10 the
    // listener comes before all the rest, including the fixed ones added above.
    auto first = fixed("swallow-first", -10);
    first->setSwallowTouches(true);
    touch(TouchPhase::Began);
    EXPECT_EQ(seen, (Names{"swallow-first"}));
}

TEST_F(TouchTree, ListenersOffStageGetNothingAndGoWithTheirNode) {
    declines = {};
    // Off stage without cleanup: the listener is kept but paused; back on stage it listens again.
    RefPtr<Node> hold = nodes["bar"];
    // The hold taken above keeps bar alive here, since the map has only a bare pointer and the
    // parent lets go of it.
    hold->removeFromParentAndCleanup(false);
    // This node was never on stage, the other way for a listener to be registered without being
    // reachable.
    RefPtr<Node> loose = Node::create();
    loose->setName("loose");
    listen("loose", loose);
    touch(TouchPhase::Began);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bar"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "loose"), 0);
    touch(TouchPhase::Ended);

    nodes["ui"]->addChild(hold, 10);
    seen.clear();
    touch(TouchPhase::Began);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bar"), 1);
    touch(TouchPhase::Ended);

    // With cleanup the listener is gone for good.
    size_t before = dispatcher->getListenerCount();
    // Unlike the call with false above, this removes the listener along with the node, so the
    // count drops by one. The map still holds the listener object, which is why it can be asked
    // whether it is registered.
    hold->removeFromParent();
    EXPECT_EQ(dispatcher->getListenerCount(), before - 1);
    EXPECT_FALSE(listeners["bar"]->isRegistered());
    // Being back on stage does not bring the listener back, because it was removed and not just
    // paused.
    nodes["ui"]->addChild(hold, 10);
    seen.clear();
    touch(TouchPhase::Began);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bar"), 0);

    // A paused node's listeners wait too; disabled listeners are skipped.
    nodes["b"]->pause();
    listeners["a"]->setEnabled(false);
    seen.clear();
    touch(TouchPhase::Began);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "b"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a"), 0);
    nodes["b"]->resume();
}

TEST_F(TouchTree, HandlersMayAddRemoveAndDestroyDuringDispatch) {
    struct Case {
        const char* name;
        std::function<void(TouchTree&)> onButton; // runs in button's began
        Names expected;                           // began calls of this dispatch
        Names next;                               // began calls of the next touch (prefix)
    };
    const Case cases[] = {
        {"removing a later listener: it is not called",
         [](TouchTree& t) { t.dispatcher->removeEventListener(t.listeners["popup"]); },
         {"button", "bar", "ui"},
         {"button", "bar"}},
        {"adding a listener: it waits for the next touch",
         [](TouchTree& t) {
             // The local reference ends with this handler, so the node must be given to its parent
             // here. Its z of 500 is above popup's 100, which makes it first in line for the next
             // touch.
             RefPtr<Node> extra = Node::create();
             t.nodes["ui"]->addChild(extra, 500);
             t.listen("extra", extra);
         },
         {"button", "popup", "bar", "ui"},
         {"extra", "button"}},
        {"the button removes itself (and its listener)",
         [](TouchTree& t) { t.nodes["button"]->removeFromParent(); },
         {"button", "popup", "bar", "ui"},
         {"popup", "bar"}},
        {"the button removes its whole popup, then the ui layer",
         [](TouchTree& t) {
             // The popup goes first, because its pointer in the map is a bare one and the popup
             // may be destroyed along with ui. Both removals happen while the button's own handler
             // is still running.
             t.nodes["popup"]->removeFromParent();
             t.nodes["ui"]->removeFromParent();
         },
         {"button", "b"},
         {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        nodes.clear();
        listeners.clear();
        onBegan.clear();
        SetUp();
        // ui and b claim and swallow, so the expected lists stay short: a dispatch ends at ui, or
        // at b once ui has been removed.
        listeners["ui"]->setSwallowTouches(true);
        listeners["b"]->setSwallowTouches(true);
        onBegan["button"] = [this, &c] { c.onButton(*this); };
        seen.clear();
        touch(TouchPhase::Began);
        EXPECT_EQ(seen, c.expected);
        touch(TouchPhase::Ended);
        // The hook must not run again on the second touch, since the nodes it looks up may be gone
        // by then.
        onBegan.clear();
        seen.clear();
        touch(TouchPhase::Began);
        // An assertion and not an expectation, because the prefix taken below would run past the
        // end of a shorter list.
        ASSERT_GE(seen.size(), c.next.size());
        EXPECT_EQ(Names(seen.begin(), seen.begin() + static_cast<long>(c.next.size())), c.next);
        touch(TouchPhase::Ended);
    }
}

TEST_F(TouchTree, AClaimerRemovedMidTouchGetsNoMoreOfIt) {
    for (const auto& [name, l] : listeners)
        if (name != "a" && name != "b") declines.insert(name);
    touch(TouchPhase::Began);
    seen.clear();
    // b's moved handler removes a, which claimed the touch as well.
    listeners["b"]->onTouchMoved = [this](engine::Touch*, engine::Event*) {
        // b is drawn above a, so it gets the move first and removes a before a's turn. a then
        // misses both this move and the end, though it had claimed the touch.
        seen.push_back("b:moved");
        nodes["a"]->removeFromParent();
    };
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(seen, (Names{"b:moved", "b:ended"}));
}

TEST_F(TouchTree, AModalListenerCancelsTheTouchesInProgressBelowIt) {
    struct Case {
        const char* name;
        std::set<std::string> claim; // the others decline
        std::string top;
        std::function<void(TouchTree&)> change; // before the cancel
        Names cancelled;                        // finger 1, then finger 2 (claimed by card only)
        Names afterwards;                       // both fingers move, then lift
    };
    // In the first case the button is drawn above popup and keeps finger 1, while a1 and card
    // below lose it. In the second the whole ui layer is off stage, so popup has no place in the
    // order and both fingers carry on. In the third, removing bg takes its child card along, so
    // card gets neither its two cancels nor anything afterwards.
    const Case cases[] = {
        {"claimers below the popup are cancelled, the popup's own button keeps its finger",
         {"button", "a1", "card"},
         "popup",
         nullptr,
         {"a1:cancelled", "card:cancelled", "card:cancelled"},
         {"button:moved", "button:ended"}},
        {"a top listener that is not on the stage cancels nothing",
         {"a1", "card"},
         "popup",
         [](TouchTree& t) { t.nodes["ui"]->removeFromParentAndCleanup(false); },
         {},
         {"a1:moved", "card:moved", "card:moved", "a1:ended", "card:ended", "card:ended"}},
        {"a cancelled handler that removes a later claimer spares it the call",
         {"a1", "card"},
         "popup",
         [](TouchTree& t) {
             t.listeners["a1"]->onTouchCancelled = [&t](engine::Touch*, engine::Event*) {
                 t.seen.push_back("a1:cancelled");
                 t.nodes["bg"]->removeFromParent();
             };
         },
         {"a1:cancelled"},
         {}},
    };
    // Unlike the rebuild loops of the other tests, this clears "declines" as well, because each
    // case changes it and SetUp leaves it alone.
    auto rebuild = [this] {
        TearDown();
        nodes.clear();
        listeners.clear();
        declines.clear();
        seen.clear();
        SetUp();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        for (const auto& [name, l] : listeners)
            if (!c.claim.count(name)) declines.insert(name);
        touch(TouchPhase::Began, 1);
        // Finger 1 has been claimed by now. All the claimers are made to decline and card is then
        // let through again, so finger 2 belongs to card alone.
        declines.insert(c.claim.begin(), c.claim.end());
        declines.erase("card");
        touch(TouchPhase::Began, 2);
        if (c.change) c.change(*this);
        seen.clear();
        // The map keeps the listener alive even when the case has taken its node off stage, so the
        // call gets a real listener there too.
        dispatcher->cancelTouchesBelow(listeners[c.top], root);
        EXPECT_EQ(seen, c.cancelled);
        seen.clear();
        touch(TouchPhase::Moved, 1);
        touch(TouchPhase::Moved, 2);
        touch(TouchPhase::Ended, 1);
        touch(TouchPhase::Ended, 2);
        EXPECT_EQ(seen, c.afterwards);
    }
    // A finger put down after the cancel is dispatched as ever.
    rebuild();
    // After the rebuild nobody declines, and new listeners do not swallow, so the whole tree
    // claims finger 1. The cancel must end that touch only: finger 3 still visits all the
    // listeners, including those below popup.
    touch(TouchPhase::Began, 1);
    dispatcher->cancelTouchesBelow(listeners["popup"], root);
    seen.clear();
    touch(TouchPhase::Began, 3);
    EXPECT_EQ(seen, kReverseDrawOrder);
}

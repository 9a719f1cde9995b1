/*
 * Checks how keys, accelerometer samples, custom events and notifications reach their handlers.
 * Keys and samples go into the Director and come out of the EventDispatcher at the next stepFrame,
 * whereas custom events and notifications are delivered inside the call that sends them. The
 * handlers append to local vectors, so one comparison covers both who was called and in what
 * order. The fixture supplies a headless view and a running scene; the NotificationCenter test
 * needs neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"

using engine::Director;
using engine::KeyCode;
using engine::RefPtr;

namespace {

class InputEvents : public ::testing::Test {
protected:
    // The view is installed before the Director runs the scene. One frame is stepped here so that
    // the frames a test steps itself start from a scene already under way.
    void SetUp() override {
        ASSERT_NE(testing_support::installHeadlessView(32, 48), nullptr);
        director = Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrame();
    }
    void TearDown() override { director->reset(); }

    Director* director = nullptr;
    RefPtr<engine::Scene> scene;
};

} // namespace

TEST_F(InputEvents, KeysReachListenersInPriorityOrderUntilStopped) {
    std::vector<std::string> seen;
    // Builds a listener that logs presses and releases under its name. The name is captured by
    // value because the handlers outlive this call. The stop flag acts on release only, so a
    // stopper would still let a press through.
    auto keyboard = [&](const std::string& name, bool stop = false) {
        auto l = engine::EventListenerKeyboard::create();
        l->onKeyPressed = [&seen, name](KeyCode code, engine::Event*) {
            seen.push_back(name + " down " + std::to_string(static_cast<int>(code)));
        };
        l->onKeyReleased = [&seen, name, stop](KeyCode code, engine::Event* e) {
            seen.push_back(name + " up " + std::to_string(static_cast<int>(code)));
            if (stop) e->stopPropagation();
        };
        return l;
    };
    auto* d = director->getEventDispatcher();
    // Registered out of order on purpose: "late" comes first here but must be called last. Scene
    // graph listeners run ahead of positive priorities, and a lower number runs earlier.
    d->addEventListenerWithFixedPriority(keyboard("late"), 5);
    d->addEventListenerWithFixedPriority(keyboard("centre"), 1);
    d->addEventListenerWithSceneGraphPriority(keyboard("scene"), scene);
    // The node is kept alive but never added to the scene, so its listener is registered and must
    // still hear nothing.
    RefPtr<engine::Node> offStage = engine::Node::create();
    d->addEventListenerWithSceneGraphPriority(keyboard("off-stage"), offStage);

    director->onKey({KeyCode::Back, true});
    director->onKey({KeyCode::Back, false});
    EXPECT_TRUE(seen.empty()) << "queued until the next frame";
    director->stepFrame();
    // The press goes to all the listeners before the release goes to any. The 6 is the integer
    // value of KeyCode::Back.
    EXPECT_EQ(seen, (std::vector<std::string>{"scene down 6", "centre down 6", "late down 6", "scene up 6",
                                              "centre up 6", "late up 6"}));

    seen.clear();
    // Priority -1 runs ahead of the scene graph, so stopping there keeps the key from all the
    // others. A release is sent because that is where the stopper acts.
    d->addEventListenerWithFixedPriority(keyboard("stopper", true), -1);
    director->onKey({KeyCode::Menu, false});
    director->stepFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"stopper up 15"}));
}

TEST_F(InputEvents, RegistrationIsRefusedForBadListeners) {
    engine::LogCapture log;
    auto* d = director->getEventDispatcher();
    // Counts are compared with this starting value, so listeners already registered do not matter.
    size_t before = d->getListenerCount();
    auto empty = engine::EventListenerKeyboard::create(); // no handler
    d->addEventListenerWithFixedPriority(empty, 1);
    auto l = engine::EventListenerKeyboard::create();
    l->onKeyReleased = [](KeyCode, engine::Event*) {};
    d->addEventListenerWithFixedPriority(l, 0); // reserved
    d->addEventListenerWithSceneGraphPriority(l, nullptr);
    d->addEventListenerWithFixedPriority(l, 2);
    d->addEventListenerWithFixedPriority(l, 3); // twice
    // Only the registration with priority 2 succeeds. The other four, with no handler, priority 0,
    // a null node and a listener already registered, are refused with one log line each.
    EXPECT_EQ(d->getListenerCount(), before + 1);
    EXPECT_EQ(log.lines().size(), 4u);
    d->removeEventListener(l);
    d->removeEventListener(l); // harmless
    EXPECT_EQ(d->getListenerCount(), before);
}

TEST_F(InputEvents, AccelerationArrivesOncePerFrameOnlyWhileEnabled) {
    std::vector<engine::Acceleration> samples;
    auto l = engine::EventListenerAcceleration::create(
        [&](engine::Acceleration* a, engine::Event*) { samples.push_back(*a); });
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    struct Case {
        const char* name;
        bool enabled;
        std::vector<engine::AccelerationInput> injected; // before the frame
        int expectedCount;
        double expectedX;
    };
    // The cases share one Director and run in order. The fourth follows a sample of 0.7 and
    // expects 0.0, which shows that an old sample is not delivered again; the fifth switches off
    // what the earlier ones switched on.
    const Case cases[] = {
        {"off by default: nothing", false, {{0.5, -0.5, 0, 1}}, 0, 0},
        {"on: the injected sample", true, {{0.5, -0.5, 0, 2}}, 1, 0.5},
        {"two samples in one frame: only the newest", true, {{0.1, -1, 0, 3}, {0.7, -0.3, 0, 3.5}}, 1, 0.7},
        {"no sample injected: the view's tilt, upright", true, {}, 1, 0.0},
        {"switched off again: nothing", false, {{0.9, 0, 0, 4}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        samples.clear();
        // Switching comes before injecting, because a sample injected while off is dropped.
        director->setAccelerometerEnabled(c.enabled);
        for (const auto& s : c.injected)
            director->injectAcceleration(s);
        director->stepFrame();
        ASSERT_EQ(static_cast<int>(samples.size()), c.expectedCount);
        if (c.expectedCount) {
            EXPECT_DOUBLE_EQ(samples[0].x, c.expectedX);
        }
    }
    // A sample injected while off is not kept for later.
    director->injectAcceleration({0.3, -0.9, 0, 5});
    // The last case left the accelerometer off, so the sample above was injected while off. The y
    // value tells the sources apart: -0.9 would be that sample, -1.0 is the upright tilt.
    director->setAccelerometerEnabled(true);
    samples.clear();
    director->stepFrame();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NEAR(samples[0].y, -1.0, 1e-9) << "the tilt source, not the stale sample";
}

TEST_F(InputEvents, CustomEventsReachListenersOfTheirName) {
    auto* d = director->getEventDispatcher();
    std::vector<std::string> seen;
    // The user data is an untyped pointer, so sender and handler must agree on its type, here
    // std::string. The payload can be a local variable because dispatch runs the handlers before
    // it returns.
    auto a = d->addCustomEventListener("done", [&](engine::EventCustom* e) {
        seen.push_back("a:" + e->getEventName() + ":" + *static_cast<std::string*>(e->getUserData()));
    });
    auto b = engine::EventListenerCustom::create("done", [&](engine::EventCustom*) { seen.push_back("b"); });
    // Registered after "a" but called before it, because of the negative priority.
    d->addEventListenerWithFixedPriority(b, -1);
    d->addCustomEventListener("other", [&](engine::EventCustom*) { seen.push_back("other"); });
    std::string payload = "x";
    d->dispatchCustomEvent("done", &payload);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a:done:x"}));
    seen.clear();
    // Removal goes by event name, so it takes out both "a" and "b" although they were registered
    // in different ways.
    d->removeCustomEventListeners("done");
    d->dispatchCustomEvent("done", &payload);
    d->dispatchCustomEvent("other");
    EXPECT_EQ(seen, (std::vector<std::string>{"other"}));
}

TEST(NotificationCenter, PostReachesObserversOfTheNameInOrderAndRemovalHolds) {
    auto* centre = engine::NotificationCenter::getInstance();
    // Only the addresses of these integers are used: they tell one observer from another.
    int targetA = 0, targetB = 0;
    std::vector<std::string> seen;
    RefPtr<engine::Node> payload = engine::Node::create();
    payload->setName("yes");
    // Makes a handler that logs its own name and that of the node it was sent. A null object, or
    // one that is not a Node, is logged as "null".
    auto record = [&](const std::string& who) {
        return [&seen, who](engine::Ref* object) {
            auto* node = dynamic_cast<engine::Node*>(object);
            seen.push_back(who + ":" + (node ? node->getName() : "null"));
        };
    };
    centre->addObserver(&targetA, "ShotScreenEvent", record("a"));
    centre->addObserver(&targetB, "ShotScreenEvent", record("b"));
    centre->addObserver(&targetA, "Other", record("a-other"));
    centre->addObserver(&targetA, "ShotScreenEvent", record("a2")); // replaces, keeps its place
    centre->postNotification("ShotScreenEvent", payload);
    centre->postNotification("Nobody");
    EXPECT_EQ(seen, (std::vector<std::string>{"a2:yes", "b:yes"}));

    // An observer removing a later one during a post: the later one is not called.
    seen.clear();
    // Replaces a2 and keeps its place ahead of b, so the removal happens before b's turn in the
    // same post.
    centre->addObserver(&targetA, "ShotScreenEvent", [&](engine::Ref*) {
        seen.push_back("a3");
        centre->removeObserver(&targetB, "ShotScreenEvent");
    });
    centre->postNotification("ShotScreenEvent");
    EXPECT_EQ(seen, (std::vector<std::string>{"a3"}));
    EXPECT_FALSE(centre->hasObserver(&targetB, "ShotScreenEvent"));

    // Two, not four: targetA has one entry for each name, since registering again replaced the
    // earlier one. This also clears the shared centre of handlers that refer to this test's
    // locals.
    EXPECT_EQ(centre->removeAllObservers(&targetA), 2);
    seen.clear();
    centre->postNotification("ShotScreenEvent");
    centre->postNotification("Other");
    EXPECT_TRUE(seen.empty());
}

/*
 * Drives a TouchLayer in a running scene with scripted touches and checks which callbacks fire and
 * in what order. The fixture puts the layer on the scene, and record() makes each callback add a
 * line of text to events, which the tests compare with a script. Most strokes go through the
 * inherited touch, drag and tap; one test calls the layer's handlers directly.
 */
#include <string>
#include <vector>

#include "Unit/TouchLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "tests/game/toolkit/ToolkitFixture.h"

using namespace engine;

namespace {

class TouchLayerTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        layer = TouchLayer::create();
        ASSERT_TRUE(layer);
        scene->addChild(layer, 10);
    }
    // Assigning replaces whatever callback was there, so a test may call this again to return to
    // plain recording.
    void record() {
        layer->touchBeganCallback = [this](Touch* t, Event*) { events.push_back("began " + where(t)); };
        layer->touchMovedCallback = [this](Touch* t, Event*) { events.push_back("moved " + where(t)); };
        layer->touchEndedCallback = [this](Touch* t, Event*) { events.push_back("ended " + where(t)); };
    }
    static std::string where(Touch* t) {
        return std::to_string(static_cast<int>(t->getLocation().x)) + "," +
               std::to_string(static_cast<int>(t->getLocation().y));
    }

    RefPtr<TouchLayer> layer;
    std::vector<std::string> events;
};

TEST_F(TouchLayerTest, StrokeScripts) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        bool disableAtSecondMove;
        TouchPhase last;
        V expected;
    } cases[] = {
        {"fresh layer", false, TouchPhase::Ended,
         V{"began 100,100", "moved 110,100", "moved 120,100", "moved 130,100", "ended 130,100"}},
        {"disabled mid-stroke", true, TouchPhase::Ended,
         V{"began 100,100", "moved 110,100", "moved 120,100", "moved 130,100", "ended 130,100"}},
        {"cancelled", false, TouchPhase::Cancelled,
         V{"began 100,100", "moved 110,100", "moved 120,100", "moved 130,100", "ended 130,100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The cases share one layer, and the second leaves it disabled with a callback of its own,
        // so both are put back before each stroke.
        layer->setTouchLayerEnable(true);
        record();
        if (c.disableAtSecondMove) {
            layer->touchMovedCallback = [this](Touch* t, Event*) {
                events.push_back("moved " + where(t));
                // Began is event 1 and the moves to 110 and 120 are events 2 and 3, so the layer
                // is disabled inside the second move. The move to 130 and the end must still
                // arrive: a stroke already claimed runs to its close.
                if (events.size() == 3) layer->setTouchLayerEnable(false);
            };
        }
        touch(TouchPhase::Began, {100, 100});
        for (int x = 110; x <= 130; x += 10)
            touch(TouchPhase::Moved, {static_cast<float>(x), 100});
        touch(c.last, {130, 100});
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(layer->getToucnEable(), !c.disableAtSecondMove);

        // A disabled layer refuses the next touch whole.
        events.clear();
        // An enabled layer hears four events: began, moves to 250 and 300, ended.
        drag({200, 200}, {300, 200}, 2);
        if (c.disableAtSecondMove)
            EXPECT_TRUE(events.empty());
        else
            EXPECT_EQ(events.size(), 4u);
    }
}

TEST_F(TouchLayerTest, ClaimsWithoutCallbacksAndRefusesWhenDisabled) {
    RefPtr<Touch> t(new Touch());
    t->begin(1, {10, 10});
    EXPECT_TRUE(layer->getToucnEable());
    // No callback is set in this test, so each handler must cope with an empty one.
    EXPECT_TRUE(layer->TouchBegan(t, nullptr));
    layer->TouchMove(t, nullptr);
    layer->TouchEnded(t, nullptr);
    layer->setTouchLayerEnable(false);
    EXPECT_FALSE(layer->TouchBegan(t, nullptr));
    layer->setTouchLayerEnable(true);
    EXPECT_TRUE(layer->TouchBegan(t, nullptr));
}

TEST_F(TouchLayerTest, NodesBehindStillGetTheTouch) {
    record();
    // A swallowing listener on a node drawn under the layer, like a prop.
    RefPtr<Node> prop = Node::create();
    // Order 0 puts the prop under the layer's 10, so the prop hears the stroke only if the layer
    // claims it without swallowing it.
    scene->addChild(prop, 0);
    std::vector<std::string> propEvents;
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch*, Event*) {
        propEvents.push_back("began");
        return true;
    };
    listener->onTouchMoved = [&](Touch*, Event*) { propEvents.push_back("moved"); };
    listener->onTouchEnded = [&](Touch*, Event*) { propEvents.push_back("ended"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, prop);

    drag({50, 50}, {80, 50}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"began 50,50", "moved 80,50", "ended 80,50"}));
    EXPECT_EQ(propEvents, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(TouchLayerTest, LeavingTheTreeDropsTheListener) {
    record();
    // The fixture's own reference keeps the layer alive, so the silence comes from its leaving the
    // scene, not from its destruction.
    layer->removeFromParent();
    tap({100, 100});
    EXPECT_TRUE(events.empty());
}

} // namespace

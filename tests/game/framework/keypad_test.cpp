/*
 * Checks how the back key travels from the engine's Director through the shared
 * KeypadDispatchCenter to a single receiver. The fixture feeds key events to the Director and
 * steps a frame after each, while small receivers count the calls they get. Delivery happens on
 * release and goes to the last listed entry that is a KeypadDelegate. The list is shared between
 * tests, so the fixture remembers what it added and takes it out again.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/KeypadBaseLayer.h"
#include "framework/KeypadDelegate.h"
#include "framework/KeypadDispatchCenter.h"
#include "tests/support/HeadlessView.h"

using engine::Director;
using engine::KeyCode;
using engine::RefPtr;

namespace {

struct Receiver : engine::Ref, KeypadDelegate {
    void onKeyBackClicked() override { ++backs; }
    int backs = 0;
};

// Listed, but not a back-key receiver.
struct Bystander : engine::Ref {};

// Adds itself nowhere: listing and unlisting come from KeypadBaseLayer as the layer enters and
// leaves the stage.
struct CountingLayer : KeypadBaseLayer {
    void onKeyBackClicked() override { ++backs; }
    int backs = 0;
};

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::installHeadlessView(), nullptr);
        center = KeypadDispatchCenter::getInstance();
    }
    // An entry listed twice has to be removed twice, so there is one removal for each add().
    void TearDown() override {
        for (engine::Ref* r : added)
            center->removeDelegate(r);
    }
    void add(engine::Ref* r) {
        center->addDelegate(r);
        added.push_back(r);
    }
    void key(KeyCode code, bool pressed) {
        Director::getInstance()->onKey({code, pressed});
        Director::getInstance()->stepFrame();
    }
    void back() {
        key(KeyCode::Back, true);
        key(KeyCode::Back, false);
    }

    KeypadDispatchCenter* center = nullptr;
    std::vector<engine::Ref*> added;
};

TEST_F(BackKey, ReachesOnlyTheLastReceiver) {
    RefPtr<Receiver> below = engine::makeRef<Receiver>();
    RefPtr<Receiver> top = engine::makeRef<Receiver>();
    add(below);
    add(top);
    back();
    EXPECT_EQ(top->backs, 1);
    EXPECT_EQ(below->backs, 0);

    // With the top entry gone, the next one down takes over.
    center->removeDelegate(top);
    back();
    EXPECT_EQ(top->backs, 1);
    EXPECT_EQ(below->backs, 1);
}

TEST_F(BackKey, TwiceListedOnceRemovedStillReceives) {
    RefPtr<Receiver> r = engine::makeRef<Receiver>();
    add(r);
    add(r);
    // Removal takes out a single entry, not every match: two adds and one removal leave one, which
    // gets the key once.
    center->removeDelegate(r);
    back();
    EXPECT_EQ(r->backs, 1);
}

TEST_F(BackKey, AnEntryThatIsNoReceiverIsSkipped) {
    RefPtr<Receiver> r = engine::makeRef<Receiver>();
    RefPtr<Bystander> other = engine::makeRef<Bystander>();
    add(r);
    // Listed last, so a dispatcher that looked only at the last entry would lose the key here.
    add(other);
    back();
    EXPECT_EQ(r->backs, 1);
}

TEST_F(BackKey, HoldsUntilReleaseAndOtherKeysGoNowhere) {
    RefPtr<Receiver> r = engine::makeRef<Receiver>();
    add(r);
    // Repeated presses, as from a held key, must not count; three presses and one release give one
    // call.
    key(KeyCode::Back, true);
    key(KeyCode::Back, true);
    key(KeyCode::Back, true);
    EXPECT_EQ(r->backs, 0);
    key(KeyCode::Back, false);
    EXPECT_EQ(r->backs, 1);
    key(KeyCode::Menu, true);
    key(KeyCode::Menu, false);
    key(KeyCode::Enter, false);
    EXPECT_EQ(r->backs, 1);
}

TEST_F(BackKey, TheListHoldsItsReceiversAlive) {
    Receiver* raw = nullptr;
    {
        RefPtr<Receiver> r = engine::makeRef<Receiver>();
        raw = r.get();
        add(r);
    }
    // The local reference ended with the block, so the one that remains belongs to the list. The
    // raw pointer is valid only because of it.
    EXPECT_EQ(raw->referenceCount(), 1u);
    back();
    EXPECT_EQ(raw->backs, 1);
}

TEST_F(BackKey, WithNoReceiverOnlyALogLine) {
    engine::LogCapture log;
    back();
    EXPECT_TRUE(log.contains("keyBackClicked size:0"));
    EXPECT_TRUE(log.contains("6 onKeyReleased"));
}

TEST_F(BackKey, ALayerReceivesWhileItIsOnTheStage) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<CountingLayer> layer = engine::createAndInit<CountingLayer>();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    // The scene enters the stage on this frame, and only then is its layer listed.
    Director::getInstance()->stepFrame();
    EXPECT_EQ(center->getDelegateCount(), 1u);
    back();
    EXPECT_EQ(layer->backs, 1);

    layer->removeFromParent();
    // Unlisting happens during the removal itself, with no frame needed. The local reference keeps
    // the layer alive for the last check.
    EXPECT_EQ(center->getDelegateCount(), 0u);
    back();
    EXPECT_EQ(layer->backs, 1);
}

} // namespace

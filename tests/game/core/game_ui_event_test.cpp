/*
 * Calls the shared button actions of GameUIEvent by tag, with no bar or touch in between. Each
 * test puts a page on the director's stack through SceneManager and runs a frame or more so that
 * it is on the stage, then sends a tag and looks at sounds, dialogs and the stack.
 */
#include "core/ExtensionScene.h"
#include "core/GameApplication.h"
#include "core/GameUIEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/SceneManager.h"
#include "tests/game/core/GameFixture.h"

using engine::Director;
using engine::RefPtr;

namespace {

// SceneManager takes the scene class as a template argument, so N makes each page a type of its
// own. The constructor stores N as the node's tag, where topTag() reads it.
template <int N> class PageScene : public ExtensionScene {
public:
    static RefPtr<engine::Scene> scene() {
        RefPtr<PageScene> layer = engine::createAndInit<PageScene>();
        RefPtr<engine::Scene> s = engine::Scene::create();
        s->addChild(layer);
        return s;
    }
    PageScene() { setTag(N); }
};

class SharedActions : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        fitDesign();
    }
    GameUIEvent* event() { return SingleTon<GameUIEvent>::getInstance(); }
    // The stack must hold a scene with at least one child, since back() and front() are used
    // unchecked.
    int topTag() {
        engine::Scene* top = Director::getInstance()->getSceneStack().back();
        return top->getChildren().front()->getTag();
    }
};

TEST_F(SharedActions, BackPlaysThePreviousSoundAndPopsThePushedScene) {
    SceneManager::replaceTheScene<PageScene<1>>(false, -1);
    frames(1);
    SceneManager::pushTheScene<PageScene<2>>(0);
    frames(70);
    // Makes sure page 2 is on top before going back; otherwise ending on page 1 would prove
    // nothing.
    ASSERT_EQ(topTag(), 2);
    event()->onButtonCallback(6);
    EXPECT_EQ(recorder().countPlays("sound/basic/previous.mp3"), 1u);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
    EXPECT_EQ(topTag(), 1);
}

TEST_F(SharedActions, UnknownTagsDoNothing) {
    SceneManager::replaceTheScene<PageScene<1>>(false, -1);
    frames(1);
    for (int tag : {0, 8, 10, 15, 20, -1, 12345})
        event()->onButtonCallback(tag);
    frames(1);
    // No sound event and no added child: a tag without an action must leave no trace, even when a
    // step scene gives it a meaning of its own, as with 20.
    EXPECT_TRUE(recorder().events().empty());
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildrenCount(), 1u);
}

TEST_F(SharedActions, MoreGamesAsksTheHostAndSurvivesItsAbsence) {
    SceneManager::replaceTheScene<PageScene<1>>(false, -1);
    frames(1);
    engine::LogCapture log;
    event()->onButtonCallback(18);
    // No host in this process: the bridge logs and skips.
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
}

TEST_F(SharedActions, StartOverAsksOnTheRunningScene) {
    SceneManager::replaceTheScene<PageScene<1>>(false, -1);
    frames(1);
    event()->onButtonCallback(14);
    // The event object finds the running scene and attaches the dialog there itself; no layer's
    // button handler takes part.
    engine::Node* dialog = Director::getInstance()->getRunningScene()->getChildByTag(9999);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
}

} // namespace

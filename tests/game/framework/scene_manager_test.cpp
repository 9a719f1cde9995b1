/*
 * Checks the scene switches of SceneManager against the engine's Director in a headless view,
 * together with the transition table and the SingleTon template. A test asks for a switch, steps
 * one frame to catch the transition on screen, then settles until the new scene itself is running.
 * Scenes are told apart by the tag of their first layer, and the stack size shows which ones were
 * kept. Replacing with a transition fades through white, while pushing follows the given kind.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionScene.h"
#include "framework/SceneManager.h"
#include "framework/SingleTon.h"
#include "tests/support/HeadlessView.h"

using engine::Color3B;
using engine::Director;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionKind;
using engine::TransitionScene;

namespace {

// A scene class as the game writes them: scene() wraps its layer into an engine scene.
template <int N> struct NumberedScene : engine::Layer {
    // Each number makes a distinct scene class, and the number becomes the layer's tag, so
    // layerTagOf() can tell which class made the scene.
    static RefPtr<Scene> scene() {
        RefPtr<Scene> s = Scene::create();
        RefPtr<engine::Layer> layer = engine::Layer::create();
        layer->setTag(N);
        s->addChild(layer);
        ++made;
        return s;
    }
    static inline int made = 0;
};
using SceneA = NumberedScene<1>;
using SceneB = NumberedScene<2>;

struct FailingScene {
    // Stands for a scene whose creation fails, so the callers' handling of null can be tested.
    static RefPtr<Scene> scene() { return nullptr; }
};

int layerTagOf(Scene* s) {
    // A null or empty scene gives -1, which matches none of the tags used here, so a missing scene
    // fails the comparison instead of crashing.
    if (!s || s->getChildren().empty()) return -1;
    return s->getChildren().front()->getTag();
}

class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(testing_support::installHeadlessView(), nullptr); }
    Director* director = Director::getInstance();

    // The scene on screen right after the switch, one frame on.
    Scene* afterOneFrame() {
        // A requested switch becomes visible only after a frame step; reading the running scene
        // earlier would give the old one.
        director->stepFrame();
        return director->getRunningScene();
    }
    // Seventy frames outlast the one-second transition, after which the incoming scene itself is
    // the running one.
    void settle() { director->stepFrames(70); }
};

struct Service : SingleTon<Service> {
    Service() { ++constructed; }
    static inline int constructed = 0;
};

TEST(SingleTonTemplate, OneInstanceMadeAtFirstUse) {
    // Holds only while nothing earlier in the process has used Service, so its instance must not
    // be requested by another test that may run before this one.
    EXPECT_EQ(Service::constructed, 0);
    Service* first = SingleTon<Service>::getInstance();
    Service* second = SingleTon<Service>::getInstance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Service::constructed, 1);
}

TEST(TransitionKinds, EachNumberGivesItsTransitionOfOneSecond) {
    // Numbers outside 0 to 9, such as -1 and 1000, fall back to the black fade, the same as 9.
    struct Case {
        int number;
        TransitionKind kind;
    } cases[] = {
        {0, TransitionKind::FadeWhite},        {1, TransitionKind::PageTurnForward},
        {2, TransitionKind::PageTurnBackward}, {3, TransitionKind::SplitRows},
        {4, TransitionKind::SplitColumns},     {5, TransitionKind::TurnOffTiles},
        {6, TransitionKind::MoveInFromRight},  {7, TransitionKind::MoveInFromTop},
        {8, TransitionKind::MoveInFromBottom}, {9, TransitionKind::FadeBlack},
        {-1, TransitionKind::FadeBlack},       {1000, TransitionKind::FadeBlack},
    };
    for (const Case& c : cases) {
        RefPtr<Scene> in = Scene::create();
        RefPtr<TransitionScene> t = SceneManager::createTransitionScene(in, c.number);
        ASSERT_TRUE(t) << c.number;
        EXPECT_EQ(t->getKind(), c.kind) << c.number;
        EXPECT_FLOAT_EQ(t->getDuration(), 1.0f) << c.number;
        EXPECT_EQ(t->getInScene(), in.get()) << c.number;
        // Colour exists only on the fade transitions; for the other kinds the cast gives null and
        // the check is skipped. Number 0 expects white, and 9, -1 and 1000 expect black.
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(t.get())) {
            Color3B expected = c.number == 0 ? Color3B::WHITE : Color3B::BLACK;
            EXPECT_EQ(fade->getColor(), expected) << c.number;
        }
    }
}

TEST_F(SceneSwitch, ReplaceFadesThroughWhiteWhateverTheKind) {
    SceneManager::replaceTheScene<SceneA>(false, -1);
    EXPECT_EQ(layerTagOf(afterOneFrame()), 1); // the first scene, no transition
    // Kind 3 would be a split by rows if it were used, so the white fade below shows that
    // replacing ignores the number.
    SceneManager::replaceTheScene<SceneB>(true, 3);
    auto* t = dynamic_cast<engine::TransitionFade*>(afterOneFrame());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getKind(), TransitionKind::FadeWhite);
    EXPECT_EQ(t->getColor(), Color3B::WHITE);
    settle();
    EXPECT_EQ(layerTagOf(director->getRunningScene()), 2);
    // The old scene was replaced, not covered, so the stack has not grown.
    EXPECT_EQ(director->getSceneStack().size(), 1u);
}

TEST_F(SceneSwitch, ReplaceWithoutTheFlagHasNoTransition) {
    SceneManager::replaceTheScene<SceneA>(false, -1);
    afterOneFrame();
    // Kind 5 names a real transition, yet with the flag off the new scene has to run directly
    // after one frame.
    SceneManager::replaceTheScene<SceneB>(false, 5);
    Scene* now = afterOneFrame();
    EXPECT_EQ(dynamic_cast<TransitionScene*>(now), nullptr);
    EXPECT_EQ(layerTagOf(now), 2);
}

TEST_F(SceneSwitch, PushUsesTheKindAndKeepsTheSceneBelow) {
    struct Case {
        int kind;
        TransitionKind expected;
    } cases[] = {{0, TransitionKind::FadeWhite},
                 {9, TransitionKind::FadeBlack},
                 {-1, TransitionKind::FadeBlack},
                 {6, TransitionKind::MoveInFromRight}};
    SceneManager::replaceTheScene<SceneA>(false, -1);
    afterOneFrame();
    // Follows the expected stack size: one root, then one more for each pushed case, so it ends at
    // 5 after the four cases.
    size_t depth = 1;
    for (const Case& c : cases) {
        SceneManager::pushTheScene<SceneB>(c.kind);
        auto* t = dynamic_cast<TransitionScene*>(afterOneFrame());
        ASSERT_NE(t, nullptr) << c.kind;
        EXPECT_EQ(t->getKind(), c.expected) << c.kind;
        // The transition has to finish before the next push, so that each case starts from a plain
        // running scene.
        settle();
        EXPECT_EQ(director->getSceneStack().size(), ++depth);
    }
    SceneManager::popScene();
    Scene* below = afterOneFrame();
    EXPECT_EQ(dynamic_cast<TransitionScene*>(below), nullptr); // pop has no transition
    // Popping takes off one scene only, from 5 to 4.
    EXPECT_EQ(director->getSceneStack().size(), depth - 1);
}

TEST_F(SceneSwitch, WithNothingRunningBothStartTheFirstScene) {
    SceneManager::pushTheScene<SceneA>(0);
    afterOneFrame();
    settle();
    // A push with nothing below it acts as the first start, so the stack holds one scene, not two.
    ASSERT_EQ(director->getSceneStack().size(), 1u);
    EXPECT_EQ(layerTagOf(director->getRunningScene()), 1);

    // The second half needs a Director with nothing running again. The view is installed anew
    // after the reset, before any frame is stepped.
    director->reset();
    ASSERT_NE(testing_support::installHeadlessView(), nullptr);
    SceneManager::replaceTheScene<SceneB>(true, -1);
    afterOneFrame();
    settle();
    ASSERT_EQ(director->getSceneStack().size(), 1u);
    EXPECT_EQ(layerTagOf(director->getRunningScene()), 2);
}

TEST_F(SceneSwitch, WayHomeFromOneSceneStillFadesIn) {
    SceneManager::replaceTheScene<SceneA>(false, -1);
    afterOneFrame();
    // With a single scene on the stack there is nothing to pop, and the call must not remove the
    // root or spoil the fade that follows.
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<SceneB>(true, -1);
    auto* t = dynamic_cast<engine::TransitionFade*>(afterOneFrame());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getColor(), Color3B::WHITE);
    settle();
    EXPECT_EQ(director->getSceneStack().size(), 1u);
    EXPECT_EQ(layerTagOf(director->getRunningScene()), 2);
}

TEST_F(SceneSwitch, WayHomeFromAPushedSceneLeavesOnlyTheNewRoot) {
    SceneManager::replaceTheScene<SceneA>(false, -1);
    afterOneFrame();
    SceneManager::pushTheScene<SceneA>(0);
    // Each push settles first, so three real scenes are stacked before the way home starts.
    settle();
    SceneManager::pushTheScene<SceneA>(0);
    settle();
    ASSERT_EQ(director->getSceneStack().size(), 3u);
    // Pop and replace are requested back to back with no frame between them. Together they have to
    // end with the new scene alone: three scenes become one.
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<SceneB>(true, -1);
    settle();
    EXPECT_EQ(director->getSceneStack().size(), 1u);
    EXPECT_EQ(layerTagOf(director->getRunningScene()), 2);
}

TEST_F(SceneSwitch, ASceneThatCannotBeMadeLeavesTheCurrentOne) {
    SceneManager::replaceTheScene<SceneA>(false, -1);
    afterOneFrame();
    // Both ways of switching get a null scene in turn. Each request has to be dropped, leaving the
    // stack at one and the first scene running.
    SceneManager::replaceTheScene<FailingScene>(true, -1);
    SceneManager::pushTheScene<FailingScene>(0);
    settle();
    EXPECT_EQ(director->getSceneStack().size(), 1u);
    EXPECT_EQ(layerTagOf(director->getRunningScene()), 1);
}

} // namespace

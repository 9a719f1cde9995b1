/*
 * Checks that LoadingScene goes to the home scene once two things have happened: the loading work
 * of its first frame and the end of its animation. Each adds one to the finish count, in either
 * order, and the switch comes at 2. When the animation cannot end, a wait of kMovementWait seconds
 * takes its place. Tests call build() without running a frame, then let time pass or send movement
 * events by hand.
 */
#include <filesystem>
#include <string>

#include "Unit/PolygonHelp.h"
#include "core/ConfigManager.h"
#include "core/GameApplication.h"
#include "core/HomeScene.h"
#include "core/LoadingScene.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "framework/SceneManager.h"
#include "tests/game/core/GameFixture.h"

using engine::Director;
using engine::MovementEventType;
using engine::RefPtr;

namespace {

class Loading : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        fitDesign();
    }
    // The layer built but not yet on the stage, so events can come before its first frame.
    void build() {
        layer = LoadingScene::create();
        ASSERT_TRUE(layer);
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
    }
    // The first argument is null, so the handler must not depend on it.
    void complete() { layer->onMovementEvent(nullptr, MovementEventType::Complete, "cook"); }
    // The scene the stack will show: the home scene once the switch is asked for.
    engine::Scene* top() { return Director::getInstance()->getSceneStack().back(); }
    // The child count is tested before front() is read, so an empty scene simply gives false.
    bool homeOnTop() {
        engine::Scene* s = top();
        return s && s->getChildrenCount() == 1 && dynamic_cast<HomeScene*>(s->getChildren().front().get());
    }

    RefPtr<LoadingScene> layer;
};

TEST_F(Loading, PreloadThenTheAnimationEndsTheScene) {
    build();
    frames(1);
    EXPECT_EQ(layer->getFinishCount(), 1);
    // The loading work is done in that first frame.
    EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename("KnifeNode.csb").empty());
    EXPECT_TRUE(SingleTon<PolygonHelp>::getInstance()->hasShape("pan"));
    EXPECT_FALSE(SingleTon<ConfigManager>::getInstance()->getDecorateType("burger").empty());
    EXPECT_EQ(recorder().countPlays("sound/loading.mp3"), 1u);

    // The armature's one run is 2.5 s.
    seconds(2.0f);
    EXPECT_EQ(layer->getFinishCount(), 1);
    EXPECT_FALSE(homeOnTop());
    // Three seconds in all: past the animation's end at 2.5, but still inside the 1 s fade that
    // follows, so the running scene below is the transition.
    seconds(1.0f);
    EXPECT_EQ(layer->getFinishCount(), 2);
    ASSERT_TRUE(homeOnTop());
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
    // A 1 s fade through white.
    auto* fade = dynamic_cast<engine::TransitionFade*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(fade->getInScene(), top());
}

TEST_F(Loading, TheAnimationMayEndFirst) {
    build();
    // Arrives before the first frame, so the animation makes the count 1 and the loading work
    // makes it 2.
    complete();
    EXPECT_EQ(layer->getFinishCount(), 1);
    EXPECT_FALSE(homeOnTop());
    frames(1);
    EXPECT_EQ(layer->getFinishCount(), 2);
    EXPECT_TRUE(homeOnTop());
}

TEST_F(Loading, OnlyTheFirstCompleteCounts) {
    build();
    layer->onMovementEvent(nullptr, MovementEventType::Start, "cook");
    layer->onMovementEvent(nullptr, MovementEventType::LoopComplete, "cook");
    EXPECT_EQ(layer->getFinishCount(), 0);
    complete();
    // If a repeated event counted, two of them would reach 2 and leave before the loading work was
    // done.
    complete();
    EXPECT_EQ(layer->getFinishCount(), 1);
    frames(1);
    EXPECT_EQ(layer->getFinishCount(), 2);
    ASSERT_TRUE(homeOnTop());
    engine::Scene* home = top();
    // Neither a late complete, the real end of the animation nor the wait switches again.
    complete();
    seconds(LoadingScene::kMovementWait + 1);
    EXPECT_EQ(layer->getFinishCount(), 2);
    // Compares the scene itself, because a second switch would put up another home scene that
    // homeOnTop() could not tell from the first.
    EXPECT_EQ(top(), home);
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
}

TEST_F(Loading, WithoutTheArmatureItGoesOnAfterABoundedWait) {
    // The pack without its loading folder.
    testing_support::TempDir pack;
    // The other top-level entries are linked into a temporary folder, so the armature is missing
    // while the rest of the loading work still finds its files.
    for (const auto& entry : std::filesystem::directory_iterator(TOVANU_ASSET_DIR))
        if (entry.path().filename() != "loading")
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(pack.path()) / entry.path().filename());
    // Has to come before build(), since the missing armature is already logged while the layer is
    // created.
    engine::FileUtils::getInstance()->setAssetRoot(pack.path());
    engine::LogCapture log;
    build();
    EXPECT_TRUE(log.contains("no armature"));
    frames(1);
    EXPECT_EQ(layer->getFinishCount(), 1);
    // Half a second short of the limit nothing has changed; the next full second passes it, and
    // the expired wait counts as the animation's end.
    seconds(LoadingScene::kMovementWait - 0.5f);
    EXPECT_EQ(layer->getFinishCount(), 1);
    EXPECT_FALSE(homeOnTop());
    seconds(1.0f);
    EXPECT_EQ(layer->getFinishCount(), 2);
    EXPECT_TRUE(log.contains("did not finish within"));
    EXPECT_TRUE(homeOnTop());
}

} // namespace

#include <string>

#include "Unit/PolygonHelp.h"
#include "core/ConfigManager.h"
#include "core/GameApplication.h"
#include "core/LoadingScene.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"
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
        KDVisibleRect::setupVisibleRect(640, 960);
        visibleSize = Director::getInstance()->getVisibleSize();
    }
    // The layer built but not yet on the stage, so events can come before its first frame.
    void build() {
        layer = LoadingScene::create();
        ASSERT_TRUE(layer);
        RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
    }
    void complete() { layer->onMovementEvent(nullptr, MovementEventType::Complete, "cook"); }

    RefPtr<LoadingScene> layer;
};

TEST_F(Loading, PreloadThenTheAnimationEndsTheScene) {
    build();
    stepFrames(1);
    EXPECT_EQ(layer->getFinishCount(), 1);
    // The loading work is done in that first frame.
    EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename("KnifeNode.csb").empty());
    EXPECT_TRUE(SingleTon<PolygonHelp>::getInstance()->hasShape("pan"));
    EXPECT_FALSE(SingleTon<ConfigManager>::getInstance()->getDecorateType("burger").empty());
    EXPECT_EQ(recorder().countPlays("sound/loading.mp3"), 1u);

    // The armature's one run is 2.5 s.
    stepSeconds(2.0f);
    EXPECT_EQ(layer->getFinishCount(), 1);
    stepSeconds(1.0f);
    EXPECT_EQ(layer->getFinishCount(), 2);
}

TEST_F(Loading, TheAnimationMayEndFirst) {
    build();
    complete();
    EXPECT_EQ(layer->getFinishCount(), 1);
    stepFrames(1);
    EXPECT_EQ(layer->getFinishCount(), 2);
}

TEST_F(Loading, OnlyTheFirstCompleteCounts) {
    build();
    layer->onMovementEvent(nullptr, MovementEventType::Start, "cook");
    layer->onMovementEvent(nullptr, MovementEventType::LoopComplete, "cook");
    EXPECT_EQ(layer->getFinishCount(), 0);
    complete();
    complete();
    EXPECT_EQ(layer->getFinishCount(), 1);
    stepFrames(1);
    EXPECT_EQ(layer->getFinishCount(), 2);
    // Neither the real end of the animation nor the wait adds a third.
    stepSeconds(LoadingScene::kMovementWait + 1);
    EXPECT_EQ(layer->getFinishCount(), 2);
}

TEST_F(Loading, WithoutTheArmatureItGoesOnAfterABoundedWait) {
    testing_support::TempDir emptyPack;
    engine::FileUtils::getInstance()->setAssetRoot(emptyPack.path());
    engine::LogCapture log;
    build();
    EXPECT_TRUE(log.contains("no armature"));
    stepFrames(1);
    EXPECT_EQ(layer->getFinishCount(), 1);
    stepSeconds(LoadingScene::kMovementWait - 0.5f);
    EXPECT_EQ(layer->getFinishCount(), 1);
    stepSeconds(1.0f);
    EXPECT_EQ(layer->getFinishCount(), 2);
    EXPECT_TRUE(log.contains("did not finish within"));
}

} // namespace

#include "tests/game/host2/HostFixture.h"

#include <cmath>

#include "core/GameApplication.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"
#include "tests/support/HeadlessView.h"

using namespace engine;

void HostFixture::SetUp() {
    FileUtils::getInstance()->setAssetRoot(TOVANU_ASSET_DIR);
    FileUtils::getInstance()->setWritablePath(dir.path());
    UserDefault::destroyInstance();
    installView(1080, 1920);
}

void HostFixture::installView(float frameWidth, float frameHeight) {
    scene = nullptr;
    view = testing_support::installHeadlessView(frameWidth, frameHeight);
    ASSERT_TRUE(view);
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    ASSERT_TRUE(scene->isRunning());
}

void HostFixture::TearDown() {
    scene = nullptr;
    Director::getInstance()->reset();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
}

void HostFixture::touch(TouchPhase phase, Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, at,
                                                                 Director::getInstance()->getRunningScene());
}

void HostFixture::tap(Vec2 at) {
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
}

Vec2 HostFixture::middleOf(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void HostFixture::tapNode(Node* node) { tap(middleOf(node)); }

void HostFixture::frames(int count) { Director::getInstance()->stepFrames(count); }

void HostFixture::seconds(float s) { frames(static_cast<int>(std::lround(s * 60.f))); }

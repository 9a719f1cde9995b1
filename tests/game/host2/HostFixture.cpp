/*
 * Gives each test a fresh settings store and a 1080 × 1920 view; installView can be called again,
 * and reads visibleSize only after the design is fitted to the frame.
 */
#include "tests/game/host2/HostFixture.h"

#include "core/GameApplication.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void HostFixture::SetUp() {
    UserDefault::destroyInstance();
    installView(1080, 1920);
}

void HostFixture::installView(float frameWidth, float frameHeight) {
    ASSERT_NO_FATAL_FAILURE(openView(frameWidth, frameHeight));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    runScene();
}

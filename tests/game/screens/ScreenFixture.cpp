#include "tests/game/screens/ScreenFixture.h"

#include <cstdlib>

#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void ScreenFixture::SetUp() {
    ASSERT_NO_FATAL_FAILURE(openView(1080, 1920));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    ASSERT_NO_FATAL_FAILURE(runScene());
    // The sound instance outlives a test; it forgets the last test's track, which it would not restart.
    AudioHelp::getInstance()->playBackGroundMusic("");
    recorder().clear();
}

void ScreenFixture::screenshot(const std::string& name) {
    const char* folder = std::getenv("TOVANU_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    testing_support::saveScreen(folder, name);
}

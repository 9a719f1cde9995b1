#include "tests/game/screens/ScreenFixture.h"

#include <cmath>
#include <cstdlib>

#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"
#include "tests/support/HeadlessView.h"

using namespace engine;

void ScreenFixture::SetUp() {
    view = testing_support::installHeadlessView(1080, 1920);
    ASSERT_TRUE(view);
    FileUtils::getInstance()->setAssetRoot(TOVANU_ASSET_DIR);
    FileUtils::getInstance()->setWritablePath(dir.path());
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    ASSERT_TRUE(scene->isRunning());
    // The sound instance outlives a test; it forgets the last test's track, which it would not restart.
    AudioHelp::getInstance()->playBackGroundMusic("");
    clearSounds();
}

void ScreenFixture::TearDown() {
    scene = nullptr;
    Director::getInstance()->reset();
    FileUtils::destroyInstance();
}

void ScreenFixture::touch(TouchPhase phase, Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, at,
                                                                 Director::getInstance()->getRunningScene());
}

void ScreenFixture::tap(Vec2 at) {
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
}

Vec2 ScreenFixture::middleOf(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void ScreenFixture::tapNode(Node* node) { tap(middleOf(node)); }

void ScreenFixture::frames(int count) { Director::getInstance()->stepFrames(count); }

void ScreenFixture::seconds(float s) { frames(static_cast<int>(std::lround(s * 60.f))); }

size_t ScreenFixture::plays(const std::string& soundName) const {
    return AudioEngine::getInstance()->recorder().countPlays("sound/" + soundName);
}

void ScreenFixture::clearSounds() { AudioEngine::getInstance()->recorder().clear(); }

void ScreenFixture::screenshot(const std::string& name) {
    const char* folder = std::getenv("TOVANU_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    EXPECT_TRUE(saveScreenshot(*view, std::string(folder) + "/" + name + ".png"));
}

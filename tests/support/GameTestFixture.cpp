/*
 * Gives game tests a headless view, a running scene and simulated input, and clears the shared
 * engine objects afterwards. openView comes first, since it resets the director and points the
 * file code at the asset pack and the fixture's own folder; runScene then puts a scene on stage.
 * Taps and drags come down to touch, which either calls the dispatcher at once or goes through the
 * director's input queue.
 */
#include "tests/support/GameTestFixture.h"

#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/Pictures.h"

using namespace engine;

namespace testing_support {

void useAssetPack(const std::string& writableFolder) {
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(TOVANU_ASSET_DIR);
    files->setWritablePath(writableFolder);
}

// Scales and shifts the point into the viewport, then flips y, which runs up in design space. At
// scale 1 with no offset, y 100 in a 960-high frame becomes 860.
Vec2 framePixel(Vec2 design) {
    GLView* view = Director::getInstance()->getOpenGLView();
    const Rect viewport = view->getViewportRect();
    return {design.x * view->getScaleX() + viewport.origin.x,
            view->getFrameSize().height - (design.y * view->getScaleY() + viewport.origin.y)};
}

Vec2 middleOf(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void pressBackKey() {
    Director::getInstance()->onKey({KeyCode::Back, true});
    Director::getInstance()->onKey({KeyCode::Back, false});
    Director::getInstance()->stepFrame();
}

std::string saveScreen(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
    // A failed save marks the test failed but does not stop it; the path is returned either way.
    EXPECT_TRUE(saveScreenshot(*Director::getInstance()->getOpenGLView(), path)) << path;
    return path;
}

void GameTestFixture::TearDown() {
    // The fixture's reference goes first, so it does not keep the scene alive past the reset.
    scene = nullptr;
    Director::getInstance()->reset();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
}

void GameTestFixture::openView(float frameWidth, float frameHeight) {
    scene = nullptr;
    view = installHeadlessView(frameWidth, frameHeight);
    // On a null view this leaves openView only; the calling SetUp goes on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(view);
    useAssetPack(dir.path());
}

void GameTestFixture::runScene() {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    ASSERT_TRUE(scene->isRunning());
}

void GameTestFixture::frames(int count) { Director::getInstance()->stepFrames(count); }

void GameTestFixture::seconds(float s) { frames(static_cast<int>(std::lround(s * 60.f))); }

void GameTestFixture::touch(TouchPhase phase, Vec2 at, int id) {
    Director* director = Director::getInstance();
    // Each queued event costs a frame, so a tap takes two here and none through the dispatcher.
    if (touchRoad == TouchRoad::InputQueue) {
        director->onTouch({id, phase, framePixel(at)});
        frames(1);
    } else {
        director->getEventDispatcher()->dispatchTouch(phase, id, at, director->getRunningScene());
    }
}

void GameTestFixture::tap(Vec2 at, int id) {
    touch(TouchPhase::Began, at, id);
    touch(TouchPhase::Ended, at, id);
}

void GameTestFixture::tapNode(Node* node) { tap(middleOf(node)); }

void GameTestFixture::drag(Vec2 from, Vec2 to, int moves, bool lift, int id) {
    touch(TouchPhase::Began, from, id);
    // Move i lands at i / moves of the way, so the last is at `to` itself: two moves from x 200 to
    // 300 give 250 and 300. With moves 0 the loop is skipped and nothing is divided by zero.
    for (int i = 1; i <= moves; ++i)
        touch(TouchPhase::Moved, from.lerp(to, static_cast<float>(i) / static_cast<float>(moves)), id);
    if (lift) touch(TouchPhase::Ended, to, id);
}

Node* GameTestFixture::ratePopup() {
    // Only direct children are searched, and a z-order of INT_MAX is the sole mark of the popup.
    for (const auto& child : Director::getInstance()->getRunningScene()->getChildren())
        if (child->getLocalZOrder() == INT_MAX) return child.get();
    return nullptr;
}

AudioRecorder& GameTestFixture::recorder() { return AudioEngine::getInstance()->recorder(); }

size_t GameTestFixture::plays(const std::string& soundName) { return recorder().countPlays("sound/" + soundName); }

std::string GameTestFixture::writePicture(const std::string& name, int width, int height, Color4B colour) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(savePicture(path, width, height, colour)) << path;
    return path;
}

std::string GameTestFixture::writePicture(const std::string& name, int width, int height,
                                          const std::function<Color4B(int x, int y)>& colour) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(savePicture(path, width, height, colour)) << path;
    return path;
}

} // namespace testing_support

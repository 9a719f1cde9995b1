#include "tests/game/toolkit/ToolkitFixture.h"

#include <cmath>
#include <filesystem>

#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"

using namespace engine;

void ToolkitFixture::SetUp() {
    ASSERT_TRUE(testing_support::installHeadlessView(640, 960));
    FileUtils::getInstance()->setAssetRoot(TOVANU_ASSET_DIR);
    FileUtils::getInstance()->setWritablePath(writable.path());
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    ASSERT_TRUE(scene->isRunning());
}

void ToolkitFixture::TearDown() {
    scene = nullptr;
    Director::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
    FileUtils::destroyInstance();
}

void ToolkitFixture::stepFrames(int count) { Director::getInstance()->stepFrames(count); }

void ToolkitFixture::stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.f))); }

void ToolkitFixture::touch(TouchPhase phase, Vec2 at, int id) {
    // The frame is 640 × 960 pixels with y down.
    Director::getInstance()->onTouch({id, phase, {at.x, 960.f - at.y}});
    stepFrames(1);
}

void ToolkitFixture::tap(Vec2 at, int id) {
    touch(TouchPhase::Began, at, id);
    touch(TouchPhase::Ended, at, id);
}

void ToolkitFixture::drag(Vec2 from, Vec2 to, int moves, bool lift, int id) {
    touch(TouchPhase::Began, from, id);
    for (int i = 1; i <= moves; ++i)
        touch(TouchPhase::Moved, from.lerp(to, static_cast<float>(i) / static_cast<float>(moves)), id);
    if (lift) touch(TouchPhase::Ended, to, id);
}

std::string ToolkitFixture::writePicture(const std::string& name, int width, int height, Color4B colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = colour.r;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.b;
        pixels[i + 3] = colour.a;
    }
    std::string path = writable.file(name);
    EXPECT_TRUE(Image::createFromRGBA(pixels.data(), width, height)->saveToFile(path)) << path;
    return path;
}

Color4B ToolkitFixture::screenPixel(Vec2 at) {
    stepFrames(1);
    RefPtr<Image> image = captureScreen(*Director::getInstance()->getOpenGLView());
    const int x = static_cast<int>(at.x), y = image->getHeight() - 1 - static_cast<int>(at.y);
    const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string ToolkitFixture::screenshotFolder() {
    std::string folder = TOOLKIT_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ToolkitFixture::screenshot(const std::string& name) {
    stepFrames(1);
    std::string path = screenshotFolder() + "/" + name + ".png";
    EXPECT_TRUE(saveScreenshot(*Director::getInstance()->getOpenGLView(), path)) << path;
    return path;
}

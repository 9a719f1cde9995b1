#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"

// A running 640 × 960 scene over the built asset pack (with "res/" searched, as after the
// loading scene), a temporary writable folder, and helpers for frames, touches and pictures.
class PeripheryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::installHeadlessView(640, 960));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TOVANU_ASSET_DIR);
        files->addSearchPath("res/");
        files->setWritablePath(dir.path());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrame();
    }
    void TearDown() override {
        scene = nullptr;
        engine::Director::getInstance()->reset();
        engine::FileUtils::destroyInstance();
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->stepFrame();
    }
    // Design units, straight to the dispatcher.
    void touch(engine::TouchPhase phase, engine::Vec2 at) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, 1, at, scene.get());
    }
    // A PNG of one colour in the temporary folder; its full path.
    std::string picture(const std::string& name, int width, int height,
                        std::vector<uint8_t> rgba = {255, 255, 255, 255}) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        std::string path = dir.file(name);
        EXPECT_TRUE(engine::Image::createFromRGBA(pixels.data(), width, height)->saveToFile(path));
        return path;
    }

    testing_support::TempDir dir;
    engine::RefPtr<engine::Scene> scene;
};

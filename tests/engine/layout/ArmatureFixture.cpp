/*
 * Builds the stage the armature tests run on and writes their small input files. Setting up points
 * the file lookup at the temporary folder and gets a scene running; tearing down empties the
 * shared managers, which would otherwise carry frames and armatures into the next test. The
 * writing helpers put files into the same folder, so the names they are given also work as asset
 * paths.
 */
#include "tests/engine/layout/ArmatureFixture.h"

#include <fstream>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"

using namespace engine;

void ArmatureFixture::SetUp() {
    ASSERT_TRUE(testing_support::installHeadlessView(640, 960));
    FileUtils::getInstance()->setAssetRoot(dir.path());
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // One frame is stepped before the check, so tests start with a scene that is already running.
    Director::getInstance()->stepFrame();
    ASSERT_TRUE(scene->isRunning());
}

void ArmatureFixture::TearDown() {
    ArmatureDataManager::destroyInstance();
    SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    // The fixture's own reference goes before the director is reset, so it does not keep the scene
    // alive past it.
    scene = nullptr;
    Director::getInstance()->reset();
    FileUtils::destroyInstance();
}

void ArmatureFixture::writeText(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given. The stream closes on return, so the file is complete
    // for the next reader.
    std::ofstream out(dir.file(name), std::ios::binary);
    out << text;
}

std::string ArmatureFixture::writeAtlas(const std::string& baseName, const std::string& first,
                                        const std::string& second) {
    // 4 × 2 pixels of four bytes each, all 255: opaque white.
    std::vector<uint8_t> pixels(4 * 2 * 4, 255);
    RefPtr<Image> image = Image::createFromRGBA(pixels.data(), 4, 2);
    EXPECT_TRUE(image->saveToFile(dir.file(baseName + ".png")));
    // Names go into the XML unescaped, so they must not hold & or <. For x = 2 the rectangle reads
    // {{2,0},{2,2}}, the right half of the picture.
    auto frame = [](const std::string& name, int x) {
        return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               ",0},{2,2}}</string></dict>";
    };
    writeText(baseName + ".plist",
              R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
                  frame(first, 0) + frame(second, 2) +
                  "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + baseName +
                  ".png</string></dict></dict></plist>");
    return baseName + ".plist";
}

void ArmatureFixture::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        Director::getInstance()->stepFrame();
}

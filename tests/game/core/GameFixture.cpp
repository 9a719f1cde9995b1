#include "tests/game/core/GameFixture.h"

#include <cmath>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"

void GameFixture::SetUp() {
    ASSERT_NE(testing_support::installHeadlessView(1080, 1920), nullptr);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TOVANU_ASSET_DIR);
    files->setWritablePath(writable.path());
    engine::AudioEngine::getInstance()->recorder().clear();
}

void GameFixture::TearDown() {
    engine::Director::getInstance()->reset();
    engine::UserDefault::destroyInstance();
}

void GameFixture::stepFrames(int count) { engine::Director::getInstance()->stepFrames(count); }

void GameFixture::stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60))); }

std::string GameFixture::writeFile(const std::string& name, const std::string& text) {
    std::string path = writable.file(name);
    std::ofstream(path) << text;
    return path;
}

engine::AudioRecorder& GameFixture::recorder() { return engine::AudioEngine::getInstance()->recorder(); }

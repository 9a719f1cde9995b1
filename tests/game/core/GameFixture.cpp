/*
 * Gives each game test a fresh phone-sized view and an empty sound record, with helpers for the
 * design fit and for files in the test's folder.
 */
#include "tests/game/core/GameFixture.h"

#include "core/GameApplication.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"
#include "tests/support/TestFiles.h"

void GameFixture::SetUp() {
    // A fatal failure inside openView would otherwise end that call alone and let the test run on.
    ASSERT_NO_FATAL_FAILURE(openView(1080, 1920));
    recorder().clear();
}

void GameFixture::fitDesign() {
    KDVisibleRect::setupVisibleRect(640, 960);
    visibleSize = engine::Director::getInstance()->getVisibleSize();
}

std::string GameFixture::writeFile(const std::string& name, const std::string& text) {
    std::string path = dir.file(name);
    testing_support::writeFile(path, text);
    return path;
}

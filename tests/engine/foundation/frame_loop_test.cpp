/*
 * Steps the director by hand on a headless view and checks the pixels, game time and frame count
 * that result. The director is one shared instance, so each test installs its own view before it
 * configures and steps it. Expected totals are absolute, which relies on time and frame count
 * standing at zero after the install.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"

using engine::Director;

TEST(FrameLoop, HeadlessFrameClearsToTheClearColourAndReadsBack) {
    engine::GLView* view = testing_support::installHeadlessView(64, 96);
    ASSERT_NE(view, nullptr);
    Director* director = Director::getInstance();
    director->setClearColor({1.f, 0.5f, 0.f, 1.f});
    director->stepFrame();

    auto image = engine::captureScreen(*view);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 64);
    ASSERT_EQ(image->getHeight(), 96);
    for (auto [x, y] : {std::pair{0, 0}, {63, 95}, {32, 48}}) {
        // Four bytes a pixel and rows of 64 pixels without padding: the centre (32, 48) starts at
        // byte (48 * 64 + 32) * 4 = 12416.
        const uint8_t* p = image->getData() + (y * 64 + x) * 4;
        EXPECT_EQ(p[0], 255);
        // 0.5 of 255 is 127.5, so rounding either way must pass.
        EXPECT_NEAR(p[1], 128, 1);
        EXPECT_EQ(p[2], 0);
        EXPECT_EQ(p[3], 255);
    }
}

TEST(FrameLoop, ScreenshotIsWrittenAsPngAndLoadsBackTheSame) {
    engine::GLView* view = testing_support::installHeadlessView(32, 32);
    ASSERT_NE(view, nullptr);
    Director::getInstance()->setClearColor({0.f, 0.25f, 1.f, 1.f});
    Director::getInstance()->stepFrame();
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::saveScreenshot(*view, dir.file("shot.png")));
    auto loaded = engine::Image::createFromFile(dir.file("shot.png"));
    ASSERT_NE(loaded, nullptr);
    // No frame is stepped between the save and this capture, so both read the same drawn picture.
    auto live = engine::captureScreen(*view);
    ASSERT_EQ(loaded->getDataLength(), live->getDataLength());
    EXPECT_EQ(0, memcmp(loaded->getData(), live->getData(), live->getDataLength()));
}

TEST(FrameLoop, FixedStepsAdvanceGameTimeByExactlyOneIntervalEach) {
    ASSERT_NE(testing_support::installHeadlessView(16, 16), nullptr);
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    struct Case { int frames; };
    double expected = 0.0;
    for (Case c : {Case{1}, Case{59}, Case{600}}) {
        director->stepFrames(c.frames);
        // The sum runs across the cases: 1, 60 and 660 frames make 1/60, 1 and 11 seconds.
        expected += c.frames / 60.0;
        EXPECT_NEAR(director->getTotalTime(), expected, 1e-9) << c.frames;
    }
    EXPECT_EQ(director->getTotalFrames(), 660u);
}

TEST(FrameLoop, PausedDirectorKeepsGameTimeAndStoppedLoopDrawsNothing) {
    ASSERT_NE(testing_support::installHeadlessView(16, 16), nullptr);
    Director* director = Director::getInstance();
    director->stepFrames(10);
    director->pause();
    director->stepFrames(10);
    EXPECT_NEAR(director->getTotalTime(), 10 / 60.0, 1e-9);
    director->resume();
    director->stopAnimation();
    director->stepFrames(5);
    // Paused frames still count, 10 + 10, while the five stepped after stopAnimation do not.
    EXPECT_EQ(director->getTotalFrames(), 20u);
    director->startAnimation();
    director->stepFrame();
    EXPECT_EQ(director->getTotalFrames(), 21u);
}

/*
 * Starts the game's application on a view the host made, on no view at all and through the desktop
 * runner, then checks what the launch leaves behind. The outcome is read from shared state: the
 * Director, the published visible size and the audio recorder. Tests that need the launch to make
 * its own view reset the Director first, since the fixture has already opened one. The last tests
 * send the application to the background and back and follow the scene, the clock and the sound.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/GameApplication.h"
#include "core/LoadingScene.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/ViewConfig.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "framework/KDVisibleRect.h"
#include "host/desktop/DesktopRunner.h"
#include "tests/game/core/GameFixture.h"
#include "tests/support/HeadlessView.h"

using engine::AudioEvent;
using engine::Director;

namespace {

// The frame is in pixels, the rest in design units. The smaller of the two scales wins: 1080 ×
// 1920 gives 1080 / 640 = 1.6875 against 1920 / 960 = 2, so the visible height is 1920 / 1.6875 =
// 1137.78 and the offset half the surplus over 960, 88.89. On 1536 × 2048 the height decides and
// the surplus goes to the width: 720, with an offset of 40.
struct Screen {
    float frameW, frameH;
    float visibleW, visibleH;
    float offsetX, offsetY;
};

class Launch : public GameFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(Launch, FitsTheDesignAndPublishesTheVisibleSize) {
    const Screen& s = GetParam();
    // The host made its view already: the launch keeps it.
    ASSERT_NE(testing_support::installHeadlessView(s.frameW, s.frameH), nullptr);
    // Kept for comparison, as a launch that made a second view would still fit the design and pass
    // the size checks.
    engine::GLView* hostView = Director::getInstance()->getOpenGLView();
    GameApplication app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), hostView);
    EXPECT_EQ(hostView->getViewName(), "test");
    // The launch writes this global. The tolerance covers the table's values, which are rounded to
    // two decimals.
    EXPECT_NEAR(visibleSize.width, s.visibleW, 0.01);
    EXPECT_NEAR(visibleSize.height, s.visibleH, 0.01);
    EXPECT_NEAR(KDVisibleRect::getDesignOffset().x, s.offsetX, 0.01);
    EXPECT_NEAR(KDVisibleRect::getDesignOffset().y, s.offsetY, 0.01);
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    EXPECT_NEAR(Director::getInstance()->getAnimationInterval(), 1.0 / 60, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Screens, Launch,
                         ::testing::Values(Screen{1080, 1920, 640, 1137.78f, 0, 88.89f},
                                           Screen{1536, 2048, 720, 960, 40, 0}, Screen{640, 960, 640, 960, 0, 0}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // The whole number matters: a float turned into text would bring a
                             // decimal point, which gtest does not accept in a test name.
                             return std::to_string(int(info.param.frameW)) + "x" +
                                    std::to_string(int(info.param.frameH));
                         });

class Application : public GameFixture {};

TEST_F(Application, TheHookCreatesTheGameApplication) {
    engine::LogCapture log;
    engine::engine_app_init(nullptr);
    // The hook leaves the application to be found through getInstance; the test takes it over and
    // deletes it at the end.
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(dynamic_cast<GameApplication*>(app), nullptr);
    bool fromMain = false;
    for (const auto& line : log.lines())
        fromMain |= line.tag == "main" && line.priority == engine::LogPriority::Debug;
    EXPECT_TRUE(fromMain);

    app->initGLContextAttrs();
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    // The sum is checked, so the 32 bits of colour may be split among the channels in any way.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    delete app;
}

TEST_F(Application, WithoutAViewItMakesItsOwn) {
    Director::getInstance()->reset();
    // The size has to be set before the launch, which builds its view from this configuration. The
    // same 1080 × 1920 gives the visible height of 1137.78 again.
    engine::ViewConfig::current().frameSize = {1080, 1920};
    GameApplication app;
    app.applicationDidFinishLaunching();
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getViewName(), "PELKO1070");
    EXPECT_NEAR(visibleSize.height, 1137.78f, 0.01);
}

// Launched by the desktop host, as a player starts it: the title bar names the game, while the
// view keeps the name the game gives it.
TEST_F(Application, TheDesktopWindowIsTitledWithTheGamesName) {
    Director::getInstance()->reset();
    tovanu::LaunchOptions options;
    options.headless = true;
    options.frameWidth = 320;
    options.frameHeight = 480;
    // One frame's length, so the runner starts the game and returns almost at once.
    options.seconds = 1.0 / 60;
    options.screenshotDir = dir.file("screens");
    options.dataDir = dir.path();
    options.assetDir = engine::FileUtils::getInstance()->getAssetRoot();
    ASSERT_EQ(tovanu::runDesktop(options), 0);
    // The application outlives the runner's return, so the test takes ownership and frees it when
    // it ends.
    std::unique_ptr<engine::Application> app(engine::Application::getInstance());
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getWindowTitle(), "Tovanu");
    EXPECT_EQ(view->getViewName(), "PELKO1070");

    // Without a title of its own a window shows the view's name.
    engine::ViewConfig::current().windowTitle.clear();
    ASSERT_NE(testing_support::installHeadlessView(64, 64), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getWindowTitle(), "test");
}

TEST_F(Application, TheLoadingSceneComesFirstWithoutATransition) {
    GameApplication app;
    app.applicationDidFinishLaunching();
    // The scene handed over at launch becomes the running one in the Director's next frame, so one
    // has to pass before it is read.
    frames(1);
    engine::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running), nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadingScene*>(running->getChildren().front().get()), nullptr);
}

TEST_F(Application, BackgroundBeforeAnySceneStillStopsAndPauses) {
    GameApplication app;
    // There has been no launch, so the handler must cope with having no running scene to hide.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(Director::getInstance()->isPaused());
    // Asserted first because size() is unsigned: with fewer than two events, size() - 2 below
    // would wrap round to a huge index.
    ASSERT_GE(recorder().events().size(), 2u);
    EXPECT_EQ(recorder().events()[recorder().events().size() - 2].kind, AudioEvent::Kind::PauseAllEffects);
    EXPECT_EQ(recorder().events().back().kind, AudioEvent::Kind::PauseMusic);
}

TEST_F(Application, BackgroundHidesAndForegroundShowsTheRunningScene) {
    GameApplication app;
    app.applicationDidFinishLaunching();
    frames(1);
    engine::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);

    // Through the platform's path, as the host reports it.
    Director::getInstance()->onEnterBackground();
    EXPECT_FALSE(running->isVisible());
    EXPECT_TRUE(Director::getInstance()->isPaused());
    // The clock is read after going away, and one loop by hand must leave it exactly there; the
    // frame after the return must move it on again.
    double timeAway = Director::getInstance()->getTotalTime();
    Director::getInstance()->mainLoop();
    EXPECT_DOUBLE_EQ(Director::getInstance()->getTotalTime(), timeAway); // nothing runs while away

    // The pause events are dropped so that the whole record can be compared with the two resume
    // lines, in order and with nothing between.
    recorder().clear();
    Director::getInstance()->onEnterForeground();
    EXPECT_TRUE(running->isVisible());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(Director::getInstance()->isPaused());
    std::vector<std::string> lines = recorder().lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"resumeAllEffects", "resumeMusic"}));
    frames(1);
    EXPECT_GT(Director::getInstance()->getTotalTime(), timeAway);
}

} // namespace

/*
 * Takes the app from launch to its first scene, and through each move to the background and back.
 * The order at launch matters: a view must exist before the design is fitted to it, visibleSize is
 * read after the fitting, and the configuration is loaded before the first scene starts. The two
 * background callbacks work as a pair, each undoing what the other did to the scene, the director
 * and the sound effects.
 */
#include "core/GameApplication.h"

#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/LoadingScene.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"

engine::Size visibleSize;

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view the host made stays in use under its own name.
    if (!director->getOpenGLView()) {
        engine::RefPtr<engine::GLView> view = engine::GLView::create("PELKO1070");
        if (view)
            director->setOpenGLView(view);
        else
            ELOGE("GameApplication", "no view could be made; the game has nothing to draw on");
    }
    director->setDisplayStats(false);
    // One frame every 1/60 s, that is 60 frames a second.
    director->setAnimationInterval(1.0f / 60);
    KDVisibleRect::setupVisibleRect(kDesignWidth, kDesignHeight);
    // Read only after the fitting above, because the value is in design units; scenes place their
    // nodes by it, so it must be set before the first one is made.
    visibleSize = director->getVisibleSize();
    SingleTon<ConfigManager>::getInstance()->loadFile("config/config.plist");
    SceneManager::replaceTheScene<LoadingScene>(false, -1);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    // There may be no running scene yet, hence the check.
    if (engine::Scene* running = director->getRunningScene()) running->setVisible(false);
    director->stopAnimation();
    director->pause();
    SingleTon<AudioHelp>::getInstance()->pauseEffect();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->resume();
    director->startAnimation();
    // Undoes the hiding done on the way out; without it the stage would stay empty after the
    // return.
    if (engine::Scene* running = director->getRunningScene()) running->setVisible(true);
    SingleTon<AudioHelp>::getInstance()->resumeEffect();
}

// The engine's start-up calls this once; the application lives until the process ends.
extern "C" __attribute__((visibility("default"))) void engine_app_init(void* env) {
    (void)env;
    ELOGD("main", "engine_app_init: creating the game application");
    new GameApplication();
}

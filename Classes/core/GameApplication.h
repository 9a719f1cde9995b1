#pragma once

#include "engine/base/Size.h"
#include "engine/platform/Application.h"

// The visible area in design units, set once at launch; every placement reads it.
extern engine::Size visibleSize;

// The game's entry into the engine: fits the design to the screen, loads the configuration and
// starts the loading scene; hides, pauses and resumes the game with the app.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;
};

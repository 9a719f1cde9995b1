#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/platform/InputEvents.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
class Scene;
} // namespace engine
class Dialog;

// Drives the whole game the way the launcher does: headless, 1080 × 1920 unless told, fixed 1/60 s frames.
// Touches go in as frame pixels and keys as key events, through the director's own input queue,
// so they take the real road (transitions, listeners, swallowing). Screenshots are kept in
// TOVANU_SCREENSHOT_DIR; without it they go to a temporary folder removed with the play-through.
class PlayThrough {
public:
    explicit PlayThrough(float frameWidth = 1080, float frameHeight = 1920);
    ~PlayThrough();

    // The engine's start-up: the app-init hook, the context attributes and the launch.
    bool launch();

    void frames(int count);
    void seconds(float s);
    // Steps frames until `ready` holds; false (with `what` in the failure) after `limit` seconds.
    bool waitFor(const std::function<bool()>& ready, float limit, const std::string& what);
    // Waits until the scene on screen holds a T and no transition runs; that T or null.
    template <typename T> T* waitForScene(float limit);
    template <typename T> T* sceneOnScreen() const { return find<T>(runningScene()); }

    // A finger down and up on a design point, one frame apart.
    void tap(engine::Vec2 design);
    void tapNode(engine::Node* node);
    // One touch event at a design point, queued for the next frame (no frame is stepped).
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    // A finger down at `from`, moved to `to` in steps of at most `step` units, `perFrame` moves a
    // frame, and lifted when asked.
    void drag(engine::Vec2 from, engine::Vec2 to, float step = 8.f, int perFrame = 1, bool lift = true);
    void backKey();

    Dialog* openDialog() const;
    // The texts shown by the open dialog.
    std::vector<std::string> dialogTexts() const;
    // Taps its yes (0) or no (1) button and lets it close.
    void answerDialog(int button);

    void screenshot(const std::string& name);
    const std::string& screenshotFolder() const { return shotFolder_.path(); }

    engine::Scene* runningScene() const;
    template <typename T> static T* find(engine::Node* root);

private:
    static bool isOnScreen(engine::Node* node);
    static engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match);

    testing_support::TempDir data_;
    float frameWidth_, frameHeight_;
    testing_support::ScreenshotFolder shotFolder_;
    int shots_ = 0;
};

template <typename T> T* PlayThrough::find(engine::Node* root) {
    return dynamic_cast<T*>(findNode(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

template <typename T> T* PlayThrough::waitForScene(float limit) {
    T* found = nullptr;
    waitFor([&] { return (found = sceneOnScreen<T>()) != nullptr && isOnScreen(found); }, limit,
            std::string("the scene ") + typeid(T).name());
    return found;
}

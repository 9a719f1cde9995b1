#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/platform/InputEvents.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace engine {
class GLView;
} // namespace engine

namespace testing_support {

// The files read from the built asset pack and written into `writableFolder`.
void useAssetPack(const std::string& writableFolder);
// A design point as a pixel of the director's view (y down), where the platform reports touches.
engine::Vec2 framePixel(engine::Vec2 design);
// The middle of a node's content, in world space.
engine::Vec2 middleOf(engine::Node* node);
// The back key pressed and let go, then one frame.
void pressBackKey();
// Saves the frame as last drawn as <folder>/<name>.png, the folder made first; the path.
std::string saveScreen(const std::string& folder, const std::string& name);

// What the game's tests stand on: a headless view over the built asset pack with fixed 1/60 s
// frames, a fresh writable folder, a running plain scene, touches, pictures and sounds heard.
// A fixture's SetUp calls openView, anything of its own, then runScene.
class GameTestFixture : public ::testing::Test {
protected:
    // The scene dropped, the director reset, the settings saved and let go, the file settings forgotten.
    void TearDown() override;

    // A headless view of that frame size (made anew when called again) over the asset pack.
    void openView(float frameWidth, float frameHeight);
    // A fresh plain scene, on stage after one frame.
    void runScene();

    static void frames(int count);
    // Frames for `s` seconds at 60 a second, rounded to the nearest frame.
    static void seconds(float s);

    // Straight to the running scene's dispatcher in design units, at once; or as frame pixels
    // through the director's input queue, as the platform sends them, each followed by its frame.
    enum class TouchRoad { Dispatcher, InputQueue };
    void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at, int id = 1);
    // Taps the middle of a node as drawn.
    void tapNode(engine::Node* node);
    // Began at `from`, `moves` evenly spaced moves, ended at `to` when `lift`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves, bool lift = true, int id = 1);
    static void backKey() { pressBackKey(); }
    // The rate-us popup: the running scene's child on top of everything; null when none is open.
    static engine::Node* ratePopup();
    static engine::Vec2 middleOf(engine::Node* node) { return testing_support::middleOf(node); }

    static engine::AudioRecorder& recorder();
    // Play requests of "sound/" + name since the recorder was last cleared.
    static size_t plays(const std::string& soundName);

    // A PNG in the writable folder, of one straight-alpha colour or coloured from the top row
    // down; its full path.
    std::string writePicture(const std::string& name, int width, int height, engine::Color4B colour = {});
    std::string writePicture(const std::string& name, int width, int height,
                             const std::function<engine::Color4B(int x, int y)>& colour);

    // Every T below root, depth first.
    template <typename T> static std::vector<T*> findAll(engine::Node* root) {
        std::vector<T*> found;
        collect<T>(root, found);
        return found;
    }

    TempDir dir;
    TouchRoad touchRoad = TouchRoad::Dispatcher;
    engine::GLView* view = nullptr;
    engine::RefPtr<engine::Scene> scene;

private:
    template <typename T> static void collect(engine::Node* root, std::vector<T*>& out) {
        if (!root) return;
        for (const auto& child : root->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child.get())) out.push_back(t);
            collect<T>(child.get(), out);
        }
    }
};

} // namespace testing_support

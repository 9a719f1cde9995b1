#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/platform/InputEvents.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
class GLView;
} // namespace engine

// The game's screen on a 1080 × 1920 headless view: the real asset pack, the 640 × 960 design
// fitted to it, a running plain scene, and touches given in design units.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at);
    // Taps the middle of a node as drawn.
    void tapNode(engine::Node* node);
    void frames(int count);
    void seconds(float s);
    // Every play request of this sound since the last clear ("sound/" + name).
    size_t plays(const std::string& soundName) const;
    void clearSounds();
    // Saved under TOVANU_SCREENSHOT_DIR when it is set.
    void screenshot(const std::string& name);

    // The node's middle in world space.
    static engine::Vec2 middleOf(engine::Node* node);
    template <typename T> static std::vector<T*> findAll(engine::Node* root) {
        std::vector<T*> found;
        collect<T>(root, found);
        return found;
    }

    testing_support::TempDir dir;
    engine::GLView* view = nullptr;
    engine::RefPtr<engine::Scene> scene;

private:
    template <typename T> static void collect(engine::Node* root, std::vector<T*>& out);
};

template <typename T> void ScreenFixture::collect(engine::Node* root, std::vector<T*>& out) {
    if (!root) return;
    for (const auto& child : root->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child.get())) out.push_back(t);
        collect<T>(child.get(), out);
    }
}

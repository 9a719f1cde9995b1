#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/platform/InputEvents.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace engine {
class GLView;
class Node;
} // namespace engine

// A headless portrait screen with the real asset pack, a fresh writable folder and settings
// store, the 640 × 960 design fitted to it and a running plain scene; touches in design units.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new frame size: the view is made again and the design fitted to it.
    void installView(float frameWidth, float frameHeight);
    void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at);
    void tapNode(engine::Node* node);
    void frames(int count);
    void seconds(float s);

    // The middle of a node's content, in world space.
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
    template <typename T> static void collect(engine::Node* root, std::vector<T*>& out) {
        if (!root) return;
        for (const auto& child : root->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child.get())) out.push_back(t);
            collect<T>(child.get(), out);
        }
    }
};

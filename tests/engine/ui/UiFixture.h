#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/platform/InputEvents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/support/TempDir.h"

// A running 640 × 960 scene, pictures in a temporary asset root, and touches handed straight to
// the dispatcher in design units.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain picture of the given size at `name` under the asset root.
    void writePicture(const std::string& name, int width, int height);
    void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at);
    // Began at `from`, `steps` moves one frame apart, ended at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool lift = true);
    void stepFrames(int count);
    // Registers a listener on the scene, below its widgets, that swallows every touch reaching it;
    // touchesBelow counts them.
    void catchTouchesBelow();

    // Records a widget's touch events.
    struct EventLog {
        std::vector<engine::Widget::TouchEventType> types;
        void attach(engine::Widget* widget);
        bool has(engine::Widget::TouchEventType type) const;
    };

    testing_support::TempDir dir;
    engine::RefPtr<engine::Scene> scene;
    int touchesBelow = 0;
};

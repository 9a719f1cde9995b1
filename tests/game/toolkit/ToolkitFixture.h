#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/platform/InputEvents.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

// A running 640 × 960 scene (design units = frame pixels) over the built asset pack, with fixed
// 1/60 s frames, touches injected through the director and screenshots for a person to look at.
class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void stepFrames(int count);
    // Frames for `seconds` at 60 a second (rounded to the nearest frame).
    void stepSeconds(float seconds);
    // Queues a touch at a design point; it reaches the listeners at the start of the next frame,
    // which this steps.
    void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at, int id = 1);
    // Began at `from`, `moves` evenly spaced moves one frame apart, ended at `to` when `lift`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves, bool lift = true, int id = 1);

    // A picture of one straight-alpha colour written into the writable folder; its full path.
    std::string writePicture(const std::string& name, int width, int height, engine::Color4B colour);

    // Draws a frame and reads the screen's pixel at a design point (y up).
    engine::Color4B screenPixel(engine::Vec2 at);

    // Draws the current frame and saves it as <name>.png in the screenshot folder; the path.
    std::string screenshot(const std::string& name);
    static std::string screenshotFolder();

    testing_support::TempDir writable;
    engine::RefPtr<engine::Scene> scene;
};

#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

// A running scene, an asset root in a temporary folder, and helpers that write small atlases
// and armature descriptions into it.
class ArmatureFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 4 × 2 picture with two 2 × 2 frames named by `first` and `second`; returns the plist path.
    std::string writeAtlas(const std::string& baseName, const std::string& first, const std::string& second);
    void writeText(const std::string& name, const std::string& text);
    void stepFrames(int count);

    testing_support::TempDir dir;
    engine::RefPtr<engine::Scene> scene;
};

#pragma once

#include <string>

#include "tests/support/GameTestFixture.h"

// The game's screen on a 1080 × 1920 headless view: the real asset pack, the 640 × 960 design
// fitted to it, a running plain scene, and touches given in design units.
class ScreenFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // Saved under TOVANU_SCREENSHOT_DIR when it is set.
    void screenshot(const std::string& name);
};

#pragma once

#include <string>

#include "tests/support/GameTestFixture.h"

// A headless 1080 × 1920 phone over the built asset pack, fixed 1/60 s frames, an empty
// writable folder and a cleared audio recorder; no scene runs until a test starts one.
class GameFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // The 640 × 960 design fitted to the screen, as the launch does.
    static void fitDesign();
    // Writes a text file into the writable folder; its full path.
    std::string writeFile(const std::string& name, const std::string& text);
};

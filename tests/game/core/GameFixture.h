#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "tests/support/TempDir.h"

// A headless 1080 × 1920 phone over the built asset pack, fixed 1/60 s frames, an empty
// writable folder and a cleared audio recorder.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void stepFrames(int count);
    void stepSeconds(float seconds);
    // Writes a text file into the writable folder; its full path.
    std::string writeFile(const std::string& name, const std::string& text);
    engine::AudioRecorder& recorder();

    testing_support::TempDir writable;
};

#pragma once

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "tests/support/GameTestFixture.h"

// A running 640 × 960 scene over the built asset pack (with "res/" searched, as after the
// loading scene), a temporary writable folder, and touches in design units to the dispatcher.
class PeripheryTest : public testing_support::GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openView(640, 960));
        engine::FileUtils::getInstance()->addSearchPath("res/");
        ASSERT_NO_FATAL_FAILURE(runScene());
    }
};

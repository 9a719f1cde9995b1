#pragma once

#include "tests/support/GameTestFixture.h"

// A headless portrait screen with the real asset pack, a fresh writable folder and settings
// store, the 640 × 960 design fitted to it and a running plain scene; touches in design units.
class HostFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;

    // A new frame size: the view is made again and the design fitted to it.
    void installView(float frameWidth, float frameHeight);
};

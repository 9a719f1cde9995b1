#pragma once

#include "tests/game/hotdog/HotdogFixture.h"

namespace engine {
class Button;
}
class ExtensionScene;
class HotdogEatScene;
class MakeEatLayer;

// The hot dog's eat scene on the hot dog view: the configuration loaded, a player who has rated
// (next goes straight on) and the eat tracker fresh before and after each case.
class HotdogEatFixture : public HotdogFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The hot dog's own bitable layer: the tracker's first, in the scene's food layer.
    static MakeEatLayer* foodOf(HotdogEatScene* eat);
    // Bites over the board, a grid a bite apart, until the tracker reports the food eaten up (at
    // most `limit` bites); the bites taken.
    int eatHotdog(int limit = 400);
    static engine::Button* barButton(ExtensionScene* scene, int tag);
};

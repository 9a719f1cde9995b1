/*
 * Brings the hot dog's eat scene into a known state and eats the food with real taps. Setup loads
 * the configuration, stores the rated flag so that no rate popup gets in the way, and empties the
 * shared eat tracker, which teardown empties again. Both helpers for the food ask that tracker.
 */
#include "tests/game/hotdog/HotdogEatFixture.h"

#include "core/ConfigManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/RateUsManager.h"
#include "decoration/DecorateManager.h"
#include "decoration/MakeEatLayer.h"
#include "engine/base/Rect.h"
#include "engine/files/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "hotdog/HotdogEatScene.h"

using namespace engine;

void HotdogEatFixture::SetUp() {
    HotdogFixture::SetUp();
    ConfigManager::getInstance()->loadFile("config/config.plist");
    UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, true);
    UserDefault::getInstance()->flush();
    DecorateManager::getInstance()->reset();
}

void HotdogEatFixture::TearDown() {
    DecorateManager::getInstance()->reset();
    HotdogFixture::TearDown();
    TextureCache::getInstance()->removeAllTextures();
}

MakeEatLayer* HotdogEatFixture::foodOf(HotdogEatScene* eat) {
    MakeEatLayer* food = DecorateManager::getInstance()->getEatLayer1();
    // Null as well when the tracker's layer hangs in some other scene.
    return food && eat && food->getParent() == eat->foodLayer ? food : nullptr;
}

int HotdogEatFixture::eatHotdog(int limit) {
    DecorateManager* tracker = DecorateManager::getInstance();
    int bites = 0;
    // The board's top, where the bun lies.
    const Rect area(320 - 240, 410 - 120, 480, 240);
    for (int pass = 0; bites < limit && !tracker->finishedEat(); ++pass) {
        // Passes start 0, 14 and 28 units further in, then at 0 again, so later ones bite into the
        // gaps of the 40-unit grid. The first takes up to 13 x 7 = 91 bites.
        const float shift = static_cast<float>(pass % 3) * 14.f;
        for (float y = area.getMinY() + shift; y <= area.getMaxY() && bites < limit && !tracker->finishedEat(); y += 40)
            for (float x = area.getMinX() + shift; x <= area.getMaxX() && bites < limit && !tracker->finishedEat();
                 x += 40, ++bites)
                tap(at(x, y));
    }
    return bites;
}

Button* HotdogEatFixture::barButton(ExtensionScene* scene, int tag) {
    return dynamic_cast<Button*>(scene->uiLayout->getButton(tag));
}

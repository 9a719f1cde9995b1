/*
 * Prepares the game state for the fries tests and gives them helpers that act like a player. Setup
 * opens the view, fits the design to it, runs a scene, then loads the configuration and resets the
 * play state, which lives in singletons. Drags, waits and screenshots run frames, so they also
 * move the game's timers on.
 */
#include "tests/game/fries/FriesFixture.h"

#include <algorithm>
#include <cmath>

#include "Unit/PolygonHelp.h"
#include "core/ConfigManager.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void FriesFixture::SetUp() {
    ASSERT_NO_FATAL_FAILURE(openView(640, 960));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    ASSERT_NO_FATAL_FAILURE(runScene());
    // As the loading scene does.
    SingleTon<PolygonHelp>::getInstance()->loadFile("config/polygon.plist");
    SingleTon<ConfigManager>::getInstance()->loadFile("config/config.plist");
    MenuLayer::reset();
    GameDataManager* play = SingleTon<GameDataManager>::getInstance();
    play->friesBoxIndex = 7;
    play->ketchupFlags.fill(false);
    play->currentFood = 4;
    // Comes last so that sounds played during setup do not count in a test.
    recorder().clear();
}

void FriesFixture::TearDown() {
    GameTestFixture::TearDown();
    TextureCache::getInstance()->removeAllTextures();
}

Button* FriesFixture::barButton(ExtensionScene* scene, int tag) {
    return dynamic_cast<Button*>(scene->uiLayout->getButton(tag));
}

DragNode* FriesFixture::prop(ExtensionScene* scene, const std::string& name) {
    for (DragNode* p : findAll<DragNode>(scene))
        if (p->getName() == name) return p;
    return nullptr;
}

bool FriesFixture::shows(Sprite* sprite, const std::string& picture) {
    if (!sprite) return false;
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(picture);
    // Compares texture pointers, so it relies on the cache handing out one texture per path. A
    // picture that fails to load answers false.
    return texture && sprite->getTexture() == texture.get();
}

void FriesFixture::slowDrag(Vec2 from, Vec2 to, float step, bool lift) {
    touch(TouchPhase::Began, from);
    frames(1);
    // Rounds up so that no move exceeds the step: 100 units at 12 make 9 moves of 11.1. A drag of
    // no length still sends one move. The step must be above zero.
    const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(to) / step)));
    for (int i = 1; i <= moves; ++i) {
        touch(TouchPhase::Moved, from.lerp(to, static_cast<float>(i) / static_cast<float>(moves)));
        frames(1);
    }
    if (lift) {
        touch(TouchPhase::Ended, to);
        frames(1);
    }
}

void FriesFixture::dragProp(DragNode* p, Vec2 by, float step) {
    const Vec2 from = p->convertToWorldSpace(Vec2::ZERO);
    slowDrag(from, from + by, step);
}

bool FriesFixture::waitFor(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        frames(1);
    }
    // Looks once more, so a condition met by the very last frame still counts.
    return condition();
}

void FriesFixture::screenshot(const std::string& name) {
    frames(1);
    const std::string path = testing_support::saveScreen(shots.path(), name);
    EXPECT_FALSE(path.empty()) << name;
}

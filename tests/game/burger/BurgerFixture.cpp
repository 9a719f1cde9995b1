/*
 * Prepares the burger scene for a test and turns simple gestures into touch events on it. SetUp
 * opens the view, runs the scene and resets state held in singletons. stroke and dragNode then
 * build on drag, while rub sends its touches directly; with lift false the finger stays down for a
 * following gesture.
 */
#include "tests/game/burger/BurgerFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/MenuLayer.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void BurgerFixture::SetUp() {
    // A phone's 9:16 shape at a third of its pixels: the same visible area, drawn faster.
    ASSERT_NO_FATAL_FAILURE(openView(360, 640));
    FileUtils::getInstance()->addSearchPath("res/");
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    ASSERT_NO_FATAL_FAILURE(runScene());
    GameDataManager::getInstance()->currentFood = 3;
    MenuLayer::reset();
    AudioHelp::getInstance()->stopFryEffect();
    // Cleared last, so that a test does not see what was recorded during setup.
    recorder().clear();
}

void BurgerFixture::stroke(Vec2 from, Vec2 to, float step, bool lift) {
    // Rounds up so that no move exceeds step, which must be positive: a distance of 100 with step
    // 30 gives 4 moves. The minimum of 1 covers a zero distance.
    const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(to) / step)));
    drag(from, to, moves, lift);
}

void BurgerFixture::dragNode(Node* node, Vec2 to, float step, bool lift) {
    // A prop's picture is centred on its origin.
    const Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
    // The target is in the parent's coordinates, but the offset is applied in world space, so the
    // two match only under an unscaled, unrotated parent.
    const Vec2 by = to - node->getPosition();
    stroke(at, at + by, step, lift);
}

void BurgerFixture::rub(Vec2 centre, int moves, bool lift) {
    touch(TouchPhase::Began, centre);
    // Moves alternate 6 units left and right while the height cycles from -2 to 2, so successive
    // points always differ.
    for (int i = 0; i < moves; ++i)
        touch(TouchPhase::Moved, centre + Vec2(i % 2 ? 6.f : -6.f, static_cast<float>(i % 5) - 2.f));
    if (lift) touch(TouchPhase::Ended, centre);
}

bool BurgerFixture::shows(Sprite* sprite, const std::string& picture) {
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    // Compares the end of the path. The size check comes first because the unsigned subtraction
    // would wrap for a shorter path.
    return path.size() >= picture.size() && path.compare(path.size() - picture.size(), picture.size(), picture) == 0;
}

void BurgerFixture::screenshot(const std::string& name) {
    const char* folder = std::getenv("TOVANU_SCREENSHOT_DIR");
    // Without a folder in the environment, screenshots are skipped silently.
    if (!folder || !*folder) return;
    testing_support::saveScreen(folder, name);
}

#include "tests/game/pizza/PizzaFixture.h"

#include <algorithm>

#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "engine/actions/ActionManager.h"
#include "engine/render/TextureCache.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void PizzaFixture::SetUp() {
    // Half the design size: the long steps run thousands of frames.
    ASSERT_NO_FATAL_FAILURE(openView(320, 480));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    ConfigManager::getInstance()->loadFile("config/config.plist");
    ASSERT_NO_FATAL_FAILURE(runScene());
    touchRoad = TouchRoad::InputQueue;
    recorder().clear();
}

bool PizzaFixture::waitFor(const std::function<bool()>& ready, float limit) {
    const int most = static_cast<int>(limit * 60);
    for (int i = 0; i < most; ++i) {
        if (ready()) return true;
        frames(1);
    }
    return ready();
}

Vec2 PizzaFixture::worldOf(Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool PizzaFixture::waitForTouch(DragNode* prop, float limit) {
    return waitFor([prop] { return prop->getTouchEnabled() && prop->getNumberOfRunningActions() == 0; }, limit);
}

void PizzaFixture::dragProp(DragNode* prop, Vec2 to, bool lift, float step) {
    const Vec2 from = worldOf(prop);
    const int moves = std::max(2, static_cast<int>(from.distance(to) / step) + 1);
    drag(from, to, moves, lift);
}

PizzaFixture::Steer PizzaFixture::grab(DragNode* prop) {
    Steer steer{this, prop, worldOf(prop)};
    touch(TouchPhase::Began, steer.finger);
    return steer;
}

void PizzaFixture::Steer::to(Vec2 actionPoint) {
    finger = finger + (actionPoint - prop->getWorldSpaceActionPoint());
    fixture->touch(TouchPhase::Moved, finger);
}

void PizzaFixture::Steer::lift() { fixture->touch(TouchPhase::Ended, finger); }

std::string PizzaFixture::screenshot(const std::string& name) {
    frames(1);
    return testing_support::saveScreen(PIZZA_SCREENSHOT_DIR, name);
}

/*
 * Opens a small view, runs a scene on it and gives the cases a simulated finger and a look at the
 * screen. press() stores the finger's place, moveTo() goes on from there and lift() ends the touch
 * at the last point, so they belong in that order; dragProp() chains them.
 */
#include "tests/game/hotdog/HotdogFixture.h"

#include "Unit/PolygonHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/MenuLayer.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/TransitionScene.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

void HotdogFixture::SetUp() {
    ASSERT_NO_FATAL_FAILURE(openView(360, 640));
    KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
    visibleSize = Director::getInstance()->getVisibleSize();
    SingleTon<PolygonHelp>::getInstance()->loadFile("config/polygon.plist");
    ASSERT_TRUE(SingleTon<PolygonHelp>::getInstance()->hasShape("pan"));
    // A fixed seed makes random choices repeat from run to run.
    Random::shared().seed(7);
    MenuLayer::reset();
    ASSERT_NO_FATAL_FAILURE(runScene());
    AudioHelp::getInstance()->playBackGroundMusic("");
    AudioHelp::getInstance()->stopLoopEffect();
    // Cleared last, so that nothing setup caused is left in the record.
    recorder().clear();
}

Scene* HotdogFixture::runningScene() {
    Scene* running = Director::getInstance()->getRunningScene();
    // During a transition the scene of interest is the incoming one.
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) return transition->getInScene();
    return running;
}

Vec2 HotdogFixture::at(float x, float y) { return KDVisibleRect::getPosition(x, y); }

void HotdogFixture::press(Vec2 point) {
    finger = point;
    down = true;
    touch(TouchPhase::Began, point);
}

void HotdogFixture::moveTo(Vec2 point, int steps) {
    const Vec2 from = finger;
    // With 4 steps the touches fall at 1/4, 1/2, 3/4 and exactly on the point.
    for (int i = 1; i <= steps; ++i)
        touch(TouchPhase::Moved, from.lerp(point, static_cast<float>(i) / static_cast<float>(steps)));
    finger = point;
}

void HotdogFixture::lift() {
    touch(TouchPhase::Ended, finger);
    down = false;
}

void HotdogFixture::dragProp(DragNode* prop, Vec2 to, int steps, bool release) {
    ASSERT_TRUE(prop);
    const Vec2 start = prop->getParent()->convertToWorldSpace(prop->getPosition());
    press(start);
    // The target is in the parent's coordinates, so the offset fits the world only while the
    // parent is neither scaled nor turned.
    moveTo(start + (to - prop->getPosition()), steps);
    if (release) lift();
}

std::string HotdogFixture::screenshot(const std::string& name) {
    frames(1);
    return testing_support::saveScreen(HOTDOG_SCREENSHOT_DIR, name);
}

Color4B HotdogFixture::screenPixel(Vec2 point) {
    frames(1);
    RefPtr<Image> image = captureScreen(*Director::getInstance()->getOpenGLView());
    const Vec2 px = testing_support::framePixel(point);
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    // Row times width plus column, at four bytes a pixel.
    const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

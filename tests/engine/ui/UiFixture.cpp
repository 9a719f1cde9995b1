/*
 * Puts the engine singletons into a known state around a UI test and drives them by hand, with no
 * run loop. SetUp installs the headless view and asset root, writes the button pictures and starts
 * the scene, which touch and catchTouchesBelow then rely on. tap and drag are built from touch,
 * and drag also steps frames, so moves are spread over time.
 */
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessView.h"

using namespace engine;

void UiFixture::SetUp() {
    ASSERT_TRUE(testing_support::installHeadlessView(640, 960));
    FileUtils::getInstance()->setAssetRoot(dir.path());
    writePicture("btn.png", 100, 50);
    writePicture("btn_down.png", 100, 50);
    writePicture("btn_off.png", 100, 50);
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    ASSERT_TRUE(scene->isRunning());
}

void UiFixture::TearDown() {
    // FileUtils goes last: its asset root lies in `dir`, a member that lives until the fixture is
    // destroyed, after TearDown.
    scene = nullptr;
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    FileUtils::destroyInstance();
}

void UiFixture::writePicture(const std::string& name, int width, int height) {
    // 200 is above the 100 from which the scroll view test counts a pixel as drawn.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    RefPtr<Image> image = Image::createFromRGBA(pixels.data(), width, height);
    ASSERT_TRUE(image->saveToFile(dir.file(name)));
}

void UiFixture::touch(TouchPhase phase, Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, at, scene.get());
}

void UiFixture::tap(Vec2 at) {
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
}

void UiFixture::drag(Vec2 from, Vec2 to, int steps, bool lift) {
    touch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        stepFrames(1);
        // Without the cast the integer division would give 0 until the last step. From x 320 to
        // 500 in 3 steps, the moves land on 380, 440 and 500.
        touch(TouchPhase::Moved, from.lerp(to, static_cast<float>(i) / steps));
    }
    if (lift) touch(TouchPhase::Ended, to);
}

void UiFixture::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        Director::getInstance()->stepFrame();
}

void UiFixture::EventLog::attach(Widget* widget) {
    // The listener keeps this log's address, so the log must outlive any touch the widget may
    // report.
    widget->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { types.push_back(type); });
}

bool UiFixture::EventLog::has(Widget::TouchEventType type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
}

void UiFixture::catchTouchesBelow() {
    auto catcher = EventListenerTouchOneByOne::create();
    catcher->setSwallowTouches(true);
    catcher->onTouchBegan = [this](Touch*, Event*) {
        // Only Began is counted, so a whole tap adds 1.
        ++touchesBelow;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(catcher.get(), scene.get());
}

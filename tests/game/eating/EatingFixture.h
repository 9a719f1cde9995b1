#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "decoration/EatLayer.h"
#include "decoration/MakeEatLayer.h"
#include "decoration/ShareBaseScene.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestFixture.h"

namespace engine {
class Button;
}
class Dialog;

// Alpha of pixel (x, y) of a render target, y up from its bottom row.
int alphaAt(engine::RenderTexture* target, int x, int y);
// A render target of that size filled with one colour (premultiplied when drawn), drawn at once.
engine::RefPtr<MyRenderTexture> filledTarget(int width, int height, engine::Color4B colour);
// An eat scene that found no saved picture: its food is an empty picture of `expected` size, which
// four bites (`bite` takes one) leave unfinished and the fifth eats up, with eat again showing.
void expectEmptyFoodEatenAtTheFifthBite(ShareBaseScene* eat, MakeEatLayer* food, const engine::Size& expected,
                                        const std::function<void()>& bite);

// A test eat scene on the base, as the food eat scenes build theirs: the fixture's food picture
// drawn into a bitable layer in a container of the content layer (after the tracker's snapshots),
// registered with the tracker, and an eat layer in the UI layer bound to the base's bite.
class TestEatScene : public ShareBaseScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<TestEatScene> create();
    bool init() override;
    void _initData() override;
    void _reset() override;

    // Where the food's lower-left corner lies in the content layer, and the picture it shows.
    static constexpr float kFoodX = 220, kFoodY = 380;
    static std::string foodPicture;

    engine::Layer* foodContainer = nullptr;
    EatLayer* eatTouchLayer = nullptr;
    MakeEatLayer* food = nullptr;
    int resets = 0;

private:
    void _showFood();
};

// A 640 × 960 view (design units = frame pixels) over the asset pack, the visible size set as the
// game sets it, the tracker reset before and after each case, and the fixture's food picture.
class EatingFixture : public testing_support::GameTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a fresh test eat scene alone on the stack (through a transition when asked) and
    // steps until it is on screen; the scene.
    TestEatScene* runEatScene();
    TestEatScene* pushEatScene();
    // Taps every point of a grid over the food until the tracker reports it eaten up (at most
    // `limit` bites); the bites taken.
    int eatUp(int limit = 200);
    static engine::Button* barButton(ExtensionScene* scene, int tag);
    // The dialog open on the running scene (tag 9999), or null.
    static Dialog* openDialog();
    // Its content text, and whether it has one or two buttons.
    static std::string dialogText(Dialog* dialog);
    static size_t dialogButtons(Dialog* dialog);
    // Taps a dialog's button (0 the yes or ok, 1 the no) and waits for the panel to shrink.
    void answerDialog(Dialog* dialog, size_t button);
    static size_t stackSize();
    template <class T> static T* runningLayer() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        std::vector<T*> found = findAll<T>(running);
        return found.empty() ? nullptr : found.front();
    }
    // Saved under TOVANU_SCREENSHOT_DIR when it is set, for a person to look at.
    static void screenshot(const std::string& name);
    // Steps past a 1 s transition.
    static void throughTransition() { seconds(1.2f); }

    static constexpr int kFoodSize = 160;
};

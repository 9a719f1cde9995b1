/*
 * Steps the Director by hand, so game time passes only while a method here is stepping frames.
 * launch puts the view, the assets and the application in place; after that, touches are queued
 * and take effect with the next frame. The lookups walk the node tree below the running scene.
 * Problems are recorded as googletest failures, not thrown, so a caller has to look at the result
 * before going on.
 */
#include "tests/game/playthrough/PlayThrough.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "core/Dialog.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/HeadlessView.h"

using namespace engine;

PlayThrough::PlayThrough(float frameWidth, float frameHeight) : frameWidth_(frameWidth), frameHeight_(frameHeight) {
    if (shotFolder_.isKept()) std::printf("play-through screenshots: %s\n", shotFolder_.path().c_str());
}

// Runs before the members are destroyed, so the director lets go of its scenes while the temporary
// folders still exist.
PlayThrough::~PlayThrough() { Director::getInstance()->reset(); }

bool PlayThrough::launch() {
    testing_support::prepareHeadless(frameWidth_, frameHeight_);
    testing_support::useAssetPack(data_.path());
    // A fixed seed makes the game's draws from the shared generator repeat from run to run.
    Random::shared().seed(2024);

    // The application outlives a play-through: a later launch in the same process reuses it.
    if (!Application::getInstance()) engine_app_init(nullptr);
    Application* app = Application::getInstance();
    if (!app) return false;
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) return false;
    return Director::getInstance()->getOpenGLView() != nullptr;
}

void PlayThrough::frames(int count) {
    for (int i = 0; i < count && !Director::getInstance()->hasEnded(); ++i)
        Director::getInstance()->stepFrame();
}

// Rounded, not cut, so a product just under a whole number loses no frame: 0.4 s gives 24.
void PlayThrough::seconds(float s) { frames(static_cast<int>(std::lround(s * 60.f))); }

// Checks before it steps, so a condition that already holds costs no frame. A limit of 3 s allows
// 181 checks. A game that ends meanwhile cuts the wait short, which counts as a failure too.
bool PlayThrough::waitFor(const std::function<bool()>& ready, float limit, const std::string& what) {
    const int most = static_cast<int>(std::lround(limit * 60.f));
    for (int i = 0; i <= most; ++i) {
        if (ready()) return true;
        if (Director::getInstance()->hasEnded()) break;
        Director::getInstance()->stepFrame();
    }
    ADD_FAILURE() << "waited " << limit << " s for " << what;
    return false;
}

Scene* PlayThrough::runningScene() const { return Director::getInstance()->getRunningScene(); }

bool PlayThrough::isOnScreen(Node* node) {
    return node && node->isRunning() && !Director::getInstance()->isInTransition();
}

// Depth first, a parent before its children, stopping at the first match. A matcher that returns
// false throughout visits the whole tree, which is how the dialog methods collect their nodes.
Node* PlayThrough::findNode(Node* root, const std::function<bool(Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (const auto& child : root->getChildren())
        if (Node* found = findNode(child.get(), match)) return found;
    return nullptr;
}

void PlayThrough::tap(Vec2 design) {
    const Vec2 pixel = testing_support::framePixel(design);
    Director::getInstance()->onTouch({1, TouchPhase::Began, pixel});
    frames(1);
    Director::getInstance()->onTouch({1, TouchPhase::Ended, pixel});
    frames(1);
}

void PlayThrough::tapNode(Node* node) {
    ASSERT_TRUE(node);
    tap(testing_support::middleOf(node));
}

void PlayThrough::touch(TouchPhase phase, Vec2 design) {
    Director::getInstance()->onTouch({1, phase, testing_support::framePixel(design)});
}

void PlayThrough::drag(Vec2 from, Vec2 to, float step, int perFrame, bool lift) {
    touch(TouchPhase::Began, from);
    frames(1);
    // 100 units at a step of 8 make 13 moves of about 7.7 each. At least one move is made, even
    // when both points are the same.
    const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(to) / step)));
    for (int i = 1; i <= moves; ++i) {
        touch(TouchPhase::Moved, from.lerp(to, static_cast<float>(i) / static_cast<float>(moves)));
        // With 13 moves and perFrame 4, frames follow moves 4, 8, 12 and 13. A perFrame of 0
        // counts as 1.
        if (i % std::max(1, perFrame) == 0 || i == moves) frames(1);
    }
    // The finger stays down here; the caller ends the touch later.
    if (!lift) return;
    touch(TouchPhase::Ended, to);
    frames(1);
}

void PlayThrough::backKey() { testing_support::pressBackKey(); }

Dialog* PlayThrough::openDialog() const {
    Scene* scene = runningScene();
    return scene ? dynamic_cast<Dialog*>(scene->getChildByTag(9999)) : nullptr;
}

std::vector<std::string> PlayThrough::dialogTexts() const {
    std::vector<std::string> texts;
    findNode(openDialog(), [&](Node* n) {
        if (auto* label = dynamic_cast<Label*>(n); label && !label->getString().empty())
            texts.push_back(label->getString());
        return false;
    });
    return texts;
}

void PlayThrough::answerDialog(int button) {
    std::vector<MenuItemSprite*> buttons;
    findNode(openDialog(), [&](Node* n) {
        if (auto* item = dynamic_cast<MenuItemSprite*>(n)) buttons.push_back(item);
        return false;
    });
    // With no dialog open the list is empty and this fails before the index is used. A negative
    // number turns into a huge one and fails as well.
    ASSERT_LT(static_cast<size_t>(button), buttons.size());
    tapNode(buttons[static_cast<size_t>(button)]);
    seconds(0.4f); // the panel shrinks before the answer runs
}

void PlayThrough::screenshot(const std::string& name) {
    ASSERT_FALSE(shotFolder_.path().empty());
    char file[160];
    // Counts from 01, so the files sort in the order they were taken; a long name is cut to fit
    // the buffer.
    std::snprintf(file, sizeof file, "%02d-%s", ++shots_, name.c_str());
    testing_support::saveScreen(shotFolder_.path(), file);
}

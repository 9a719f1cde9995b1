/*
 * Takes the game from its launch over the loading and home scenes to the choice scene, then picks
 * each food's cart, answers the back key's questions and checks where screenshots end up.
 * reachHome and reachChoice walk the road that the cart and back-key tests share, each returning
 * the scene it reached or null. Every test makes its own PlayThrough, whose destructor resets the
 * director, so none builds on another's scenes. The cart test runs once for each entry in roads().
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/LoadingScene.h"
#include "core/MenuLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "tests/game/playthrough/PlayThrough.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Launch, the loading scene, and the home scene once its start button answers.
HomeScene* reachHome(PlayThrough& play) {
    // EXPECT_ and not ASSERT_, since the function returns a value; the caller learns of a failure
    // from the null scene.
    EXPECT_TRUE(play.launch());
    play.frames(2);
    EXPECT_TRUE(play.sceneOnScreen<LoadingScene>()) << "the launch starts the loading scene";
    play.seconds(1.f);
    play.screenshot("loading");
    HomeScene* home = play.waitForScene<HomeScene>(12.f);
    if (!home) return nullptr;
    // The result is left unread because waitFor records a timeout as a failure itself.
    play.waitFor(
        [&] {
            auto* start = dynamic_cast<Button*>(home->uiLayout->getButton(GameUILayoutLayer::kTagStart));
            return start && start->isEnabled();
        },
        6.f, "the start button");
    play.seconds(1.f);
    return home;
}

// Start, then the choice scene once every cart has landed.
ChooseScene* reachChoice(PlayThrough& play, HomeScene* home) {
    play.tapNode(home->uiLayout->getButton(GameUILayoutLayer::kTagStart));
    ChooseScene* choose = play.waitForScene<ChooseScene>(3.f);
    if (choose) play.seconds(5.f);
    return choose;
}

// Searches the whole content layer without stopping, so the last button with the tag wins. With no
// match it returns null, which tapNode reports as a failure.
Button* cart(ChooseScene* choose, int food) {
    Button* found = nullptr;
    // A std::function, not auto, because the lambda has to call itself by name.
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* b = dynamic_cast<Button*>(n); b && b->getTag() == food) found = b;
        for (const auto& c : n->getChildren())
            walk(c.get());
    };
    walk(choose->contentLayer);
    return found;
}

// One food's road from the choice scene on. Each food's later work continues its road after
// the pick: its recipe page, its steps and its eat scene.
struct Road {
    // Serves both as the cart's tag and as the value expected in currentFood after the pick.
    int food;
    const char* name;
    // May be empty, in which case the road ends at the picked cart.
    std::function<void(PlayThrough&)> afterPick;
};

// googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

const std::vector<Road>& roads() {
    // Built on the first call, so it does not depend on the order in which static objects are set
    // up.
    static const std::vector<Road> all = {
        {0, "hotdog", nullptr}, {1, "nachos", nullptr}, {2, "pizza", nullptr},
        {3, "burger", nullptr}, {4, "fries", nullptr},
    };
    return all;
}

class FoodRoad : public ::testing::TestWithParam<Road> {};

TEST_P(FoodRoad, FromLaunchToThePickedCart) {
    const Road& road = GetParam();
    PlayThrough play;
    HomeScene* home = reachHome(play);
    ASSERT_TRUE(home);
    play.screenshot("home");
    ChooseScene* choose = reachChoice(play, home);
    ASSERT_TRUE(choose);
    play.screenshot("choose");

    // Ticks left from an earlier food go when a cart is picked.
    MenuLayer::addIngredient(3, 4, true);
    // A second tick, on the picked food itself: its own card has to start empty too, not just the
    // others.
    MenuLayer::addIngredient(road.food, 1, true);
    // Set to a food other than the one about to be picked, so the check after the tap can't pass
    // by chance: burger starts from 0, the rest from 3.
    GameDataManager::getInstance()->currentFood = road.food == 3 ? 0 : 3;
    play.tapNode(cart(choose, road.food));
    EXPECT_TRUE(choose->isPicked());
    EXPECT_EQ(GameDataManager::getInstance()->currentFood, road.food);
    for (bool tick : MenuLayer::sIngredientVector)
        EXPECT_FALSE(tick);
    play.seconds(1.f);
    play.screenshot(std::string("picked-") + road.name);

    // Calling an empty std::function would throw, hence the check.
    if (road.afterPick) road.afterPick(play);
}

// The last argument names each case after its food, as in
// EachCart/FoodRoad.FromLaunchToThePickedCart/pizza. Such names must be unique and made of
// letters, digits or underscores, which a new road's name has to respect.
INSTANTIATE_TEST_SUITE_P(EachCart, FoodRoad, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// Two tests, each from its own launch, so the runner can spread them.
TEST(BackKey, LeavePageFromTheChoiceSceneGoesHome) {
    PlayThrough play;
    HomeScene* home = reachHome(play);
    ASSERT_TRUE(home);
    ChooseScene* choose = reachChoice(play, home);
    ASSERT_TRUE(choose);

    // Leave-page: no keeps the page; the key closes the question; yes goes home.
    play.backKey();
    ASSERT_TRUE(play.openDialog());
    EXPECT_EQ(play.dialogTexts(), (std::vector<std::string>{"Are you sure you want to leave this page?"}));
    play.screenshot("leave-page");
    play.answerDialog(1);
    EXPECT_FALSE(play.openDialog());
    EXPECT_TRUE(play.sceneOnScreen<ChooseScene>());
    play.backKey();
    ASSERT_TRUE(play.openDialog());
    play.backKey();
    EXPECT_FALSE(play.openDialog());
    play.backKey();
    // Needs no check for an open dialog first: answerDialog fails by itself when there are no
    // buttons.
    play.answerDialog(0);
    home = play.waitForScene<HomeScene>(3.f);
    ASSERT_TRUE(home) << "yes on the leave-page question goes home";
    // Home has taken the choice scene's place; had it been pushed on top, the depth would be 2.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
}

TEST(BackKey, QuitFromHome) {
    PlayThrough play;
    ASSERT_TRUE(reachHome(play));

    // Quit: the key closes the question, no keeps the game, yes ends it.
    play.seconds(4.f);
    play.backKey();
    ASSERT_TRUE(play.openDialog());
    EXPECT_EQ(play.dialogTexts(), (std::vector<std::string>{"Are you sure you want to quit the game?"}));
    play.screenshot("quit");
    play.backKey();
    EXPECT_FALSE(play.openDialog());
    play.backKey();
    play.answerDialog(1);
    EXPECT_FALSE(play.openDialog());
    // Checked after both ways of declining, the key and the no button, so neither may have ended
    // the game.
    EXPECT_FALSE(Director::getInstance()->hasEnded());
    play.backKey();
    // Once the director has ended, frames stops stepping, so the rest of answerDialog's wait falls
    // away.
    play.answerDialog(0);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

// A plain run leaves nothing in the temporary folder; TOVANU_SCREENSHOT_DIR keeps the pictures.
TEST(Screenshots, KeptOnlyWhereTheRunAsksForThem) {
    const char* before = std::getenv("TOVANU_SCREENSHOT_DIR");
    // Copied into a string, because the pointer from getenv may no longer hold after setenv or
    // unsetenv. The optional keeps an unset variable apart from one set to an empty text.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    testing_support::TempDir asked;
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "asked to keep" : "a plain run");
        if (keep)
            setenv("TOVANU_SCREENSHOT_DIR", asked.file("shots").c_str(), 1);
        else
            unsetenv("TOVANU_SCREENSHOT_DIR");
        // Declared outside the inner block and filled with a copy, since the path is needed after
        // the play-through that owns it is gone.
        std::string folder;
        {
            PlayThrough play;
            // A small view is enough for one picture, so the game itself is not launched here.
            ASSERT_NE(testing_support::installHeadlessView(64, 64), nullptr);
            play.frames(1);
            play.screenshot("frame");
            folder = play.screenshotFolder();
            EXPECT_TRUE(std::filesystem::exists(folder + "/01-frame.png")) << folder;
        }
        // The play-through has been destroyed by now: a plain run's folder must be gone and the
        // asked-for one still there.
        EXPECT_EQ(std::filesystem::exists(folder), keep) << folder;
        if (keep) {
            EXPECT_EQ(folder, asked.file("shots"));
        }
    }
    // Puts the environment back as it was, as later tests in the same process read the same
    // variable.
    if (saved)
        setenv("TOVANU_SCREENSHOT_DIR", saved->c_str(), 1);
    else
        unsetenv("TOVANU_SCREENSHOT_DIR");
}

} // namespace

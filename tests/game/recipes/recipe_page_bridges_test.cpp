// The screen each recipe page reports, heard by the host's analytics in a real JVM.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DisplayIngredientScene.h"
#include "core/GameDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/game/burger/BurgerFixture.h"
#include "tests/game/recipes/RecipePages.h"

using namespace engine;

namespace {

class RecipePageScreenTest : public BurgerFixture, public ::testing::WithParamInterface<RecipePage> {};

// Expects one report on entry and one more when a pop uncovers the page, with nothing reported
// while another scene covers it.
TEST_P(RecipePageScreenTest, ThePageReportsItsScreenEachTimeItComesOnStage) {
    const RecipePage& row = GetParam();
    GameDataManager::getInstance()->currentFood = row.food;
    // The host is registered and the record emptied before the page enters, because the first
    // report is expected after a single frame.
    bridges_test::registerHost("com/common/android/testhost/AnalyticsHosts$A7");
    bridges_test::resetRecorder();
    Director* director = Director::getInstance();
    director->replaceScene(row.scene());
    frames(1);
    ASSERT_TRUE(row.find(director->getRunningScene()));
    const std::vector<std::string> once = {std::string("sendScreenEvent(") + row.screenName + ")"};
    EXPECT_EQ(bridges_test::takeCalls(), once);

    // Back on stage when the scene above it goes.
    director->pushScene(Scene::create());
    frames(2);
    // This also relies on takeCalls emptying the record as it hands it over; otherwise the first
    // report would still be here.
    EXPECT_TRUE(bridges_test::takeCalls().empty());
    director->popScene();
    frames(2);
    // Comparing with the whole list, not searching it, makes a doubled report fail too.
    EXPECT_EQ(bridges_test::takeCalls(), once);
}

INSTANTIATE_TEST_SUITE_P(EachFood, RecipePageScreenTest, ::testing::ValuesIn(recipePages()),
                         [](const ::testing::TestParamInfo<RecipePage>& info) { return std::string(info.param.name); });

} // namespace

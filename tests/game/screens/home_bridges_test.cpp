/*
 * Runs the home scene with a registered Java analytics host and reads back the calls it recorded.
 * One screen event follows the scene's start, and one end-of-session call follows a yes to the
 * quit question. Each read must empty the record, or the screen event would show up again in the
 * later lists.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HomeScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace engine;

namespace {

// The home scene against a recording analytics host in a real JVM.
class HomeBridgesTest : public ScreenFixture {};

TEST_F(HomeBridgesTest, TheHostHearsTheHomeScreenAndTheEndOfTheSession) {
    // Registered and cleared before the scene is replaced, so the home screen's own event is the
    // first entry.
    bridges_test::registerHost("com/common/android/testhost/AnalyticsHosts$A7");
    bridges_test::resetRecorder();
    Director::getInstance()->replaceScene(HomeScene::scene());
    frames(2);
    EXPECT_EQ(bridges_test::takeCalls(), (std::vector<std::string>{"sendScreenEvent(food0.0_tovanu_home)"}));

    Director::getInstance()->onKey({KeyCode::Back, true});
    Director::getInstance()->onKey({KeyCode::Back, false});
    frames(1);
    Node* dialog = Director::getInstance()->getRunningScene()->getChildByTag(9999);
    ASSERT_TRUE(dialog);
    tapNode(findAll<MenuItemSprite>(dialog).at(0)); // yes
    // Two steps of 0.2 s bracket the end: nothing at 0.2 s, both signs of it by 0.4 s.
    seconds(0.2f);
    EXPECT_TRUE(bridges_test::takeCalls().empty()) << "nothing before the panel has shrunk";
    EXPECT_FALSE(Director::getInstance()->hasEnded());
    seconds(0.2f);
    EXPECT_EQ(bridges_test::takeCalls(), (std::vector<std::string>{"endSession()"}));
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

} // namespace

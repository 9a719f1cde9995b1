/*
 * Follows the recipe page along its timeline: two voice lines, falling pictures, praise, then an
 * automatic press of next that opens the first step. The checks sit just before and just after
 * each moment, so an early or a late event fails. A second test returns to the page from that step
 * and listens for a repeat of the show.
 */
#include <string>

#include <gtest/gtest.h>

#include "burger/BurgerAddIngredientScene.h"
#include "burger/BurgerDisplayIngredientScene.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"
#include "tests/game/burger/BurgerFixture.h"

using namespace engine;

namespace {

class BurgerDisplayTest : public BurgerFixture {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        // Cleared before the page is entered, so that the 15 found later was set by this page and
        // not left by an earlier test.
        GameUIEvent::getInstance()->sceneNumber = 0;
        page = enter<BurgerDisplayIngredientScene>();
        ASSERT_TRUE(page);
    }
    // The dropped pictures, in drop order.
    std::vector<Sprite*> pictures() const { return findAll<Sprite>(page->contentLayer); }

    BurgerDisplayIngredientScene* page = nullptr;
};

TEST_F(BurgerDisplayTest, ShowFollowsItsTimelineAndPushesTheFirstStep) {
    EXPECT_EQ(page->sceneNumber, 15);
    EXPECT_EQ(GameUIEvent::getInstance()->sceneNumber, 15) << "set for the page's own next";
    EXPECT_EQ(findAll<MenuLayer>(page->uiLayer).size(), 1u) << "the passive recipe card";

    // Seconds since the page came on stage.
    float now = 0.f;
    // Takes times counted from the page's arrival and runs only the difference, so calls must go
    // forward in time: at(1.05f) after at(0.95f) runs 0.1 s.
    auto at = [&](float t) {
        seconds(t - now);
        now = t;
    };
    at(0.95f);
    EXPECT_EQ(plays("vo_recipe_page0.mp3"), 0u);
    at(1.05f);
    EXPECT_EQ(plays("vo_recipe_page0.mp3"), 1u);
    at(4.95f);
    EXPECT_EQ(plays("vo_recipe_page1.mp3"), 0u);
    EXPECT_TRUE(pictures().empty());
    at(5.05f);
    EXPECT_EQ(plays("vo_recipe_page1.mp3"), 1u);
    ASSERT_EQ(pictures().size(), BurgerDisplayIngredientScene::sBurgerIngredients.size());

    // Each picture lands on its layout place, 0.6 s after the one before; each landing pulses the card button.
    RefPtr<Node> layout = LayoutLoader::createNode("BurgerDisplayLayer.csb");
    // A second copy of the layout gives the expected places independently of the page's own nodes.
    // They go through getPositionAdapted before they are compared with the landed pictures.
    ASSERT_TRUE(layout);
    Node* menu = page->uiLayout->getButton(GameUILayoutLayer::kTagMenu);
    ASSERT_TRUE(menu);
    at(6.5f); // the first has landed, the second is falling
    const auto drops = pictures();
    const Vec2 first = KDVisibleRect::getPositionAdapted(layout->getChildByName("onions")->getPosition());
    EXPECT_NEAR(drops[0]->getPositionY(), first.y, 0.5f);
    EXPECT_GT(drops[1]->getPositionY(), first.y + 20);
    at(6.8f);
    EXPECT_NEAR(menu->getScale(), 1.2f, 0.02f) << "the pulse of the first landing";
    at(7.f);
    EXPECT_NEAR(menu->getScale(), 1.f, 0.02f);
    // The first picture is down by 6.5 s and nine more follow at 0.6 s each, so the tenth is down
    // by 11.9 s.
    at(12.f); // all ten have landed
    for (size_t i = 0; i < drops.size(); ++i) {
        const char* name = BurgerDisplayIngredientScene::sBurgerIngredients[i];
        SCOPED_TRACE(name);
        EXPECT_TRUE(shows(drops[i], std::string(name) + ".png"));
        const Vec2 place = KDVisibleRect::getPositionAdapted(layout->getChildByName(name)->getPosition());
        EXPECT_NEAR(drops[i]->getPositionX(), place.x, 0.5f);
        EXPECT_NEAR(drops[i]->getPositionY(), place.y, 0.5f);
    }
    screenshot("burger-recipe-page");

    at(13.95f);
    EXPECT_EQ(plays("done.mp3"), 0u);
    at(14.05f);
    EXPECT_EQ(plays("done.mp3"), 1u);
    // Either praise may be spoken, but just one of them, hence the sum.
    EXPECT_EQ(plays("vo_nice_work.mp3") + plays("vo_well_done.mp3"), 1u);
    EXPECT_EQ(plays("basic/next.mp3"), 0u);
    at(14.55f); // next pressed: the first step is pushed over the page
    EXPECT_EQ(plays("basic/next.mp3"), 1u);
    auto* step = waitFor<BurgerAddIngredientScene>(1.5f);
    ASSERT_TRUE(step);
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u) << "the page stays below the first step";
}

TEST_F(BurgerDisplayTest, ComingBackToThePageDoesNotRestartTheShow) {
    // Past the press of next at about 14.5 s, so the first step is already opening.
    seconds(15.f);
    ASSERT_TRUE(waitFor<BurgerAddIngredientScene>(1.5f));
    Director::getInstance()->popScene();
    frames(2);
    // Forgets the sounds of the first show. The 6 s that follow cover both voice times, 1 s and 5
    // s, counted from the return.
    recorder().clear();
    seconds(6.f);
    EXPECT_EQ(plays("vo_recipe_page0.mp3") + plays("vo_recipe_page1.mp3") + plays("basic/next.mp3"), 0u);
}

} // namespace

/*
 * Drives each food's recipe page from the cart pick to the page's own press of next, comparing it
 * with that food's row in the table. The fixture sets the current food before a page is made,
 * enters the page directly and keeps a clock, so tests name moments in seconds since entry and run
 * just the difference. Landings are checked against a layout loaded separately from the page's
 * own. Two further tests put broken files ahead of the real ones and expect the show to keep its
 * timing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Unit/ContainerNode.h"
#include "core/ChooseScene.h"
#include "core/DisplayIngredientScene.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "tests/game/burger/BurgerFixture.h"
#include "tests/game/recipes/RecipePages.h"
#include "tests/support/ScreenshotFolder.h"

using namespace engine;

namespace {

class RecipePageTest : public BurgerFixture, public ::testing::WithParamInterface<RecipePage> {
protected:
    void SetUp() override {
        BurgerFixture::SetUp();
        GameDataManager::getInstance()->currentFood = GetParam().food;
        // Zeroed so that a number left by an earlier test cannot satisfy the check that the page
        // sets its own.
        GameUIEvent::getInstance()->sceneNumber = 0;
    }
    // Null while a transition runs, even if the new page is already drawn, so a non-null result
    // also means that the fade is over.
    DisplayIngredientScene* pageOnScreen() const {
        Director* director = Director::getInstance();
        return director->isInTransition() ? nullptr : GetParam().find(director->getRunningScene());
    }
    DisplayIngredientScene* enterPage() {
        Director::getInstance()->replaceScene(GetParam().scene());
        frames(1);
        // The clock starts after the frame that brought the page on stage; the times given to at()
        // count from here.
        now = 0.f;
        return pageOnScreen();
    }
    // Frames up to `t` seconds after the page came on stage.
    void at(float t) {
        // Runs only the part not yet played, so times must rise within a test: at(0.95f) and then
        // at(1.05f) runs 0.1 s the second time.
        seconds(t - now);
        now = t;
    }
    // The pointers are borrowed from the page's layer and come in child order, which the tests
    // match with the order of the row's places.
    static std::vector<Node*> ingredients(DisplayIngredientScene* page) {
        std::vector<Node*> nodes;
        for (const auto& child : page->contentLayer->getChildren())
            nodes.push_back(child.get());
        return nodes;
    }
    // The ingredient's own picture: the sprite itself, or the bowl of a filled holder.
    static Sprite* pictureOf(Node* ingredient) {
        if (auto* sprite = dynamic_cast<Sprite*>(ingredient)) return sprite;
        return dynamic_cast<Sprite*>(ingredient->getChildByName("body"));
    }
    static Vec2 landing(Node* layout, const std::string& place) {
        Node* child = layout->getChildByName(place);
        // A place missing from the layout becomes a point far off screen, so the position checks
        // fail with a message instead of reading through null.
        return child ? KDVisibleRect::getPositionAdapted(child->getPosition()) : Vec2(-1e6f, -1e6f);
    }
    // The index i counts places in the row, not dropped nodes; the two differ once an ingredient
    // has been left out.
    void expectLanded(Node* ingredient, Node* layout, size_t i) {
        const RecipePage& row = GetParam();
        SCOPED_TRACE(row.places[i]);
        const Vec2 place = landing(layout, row.places[i]);
        EXPECT_NEAR(ingredient->getPositionX(), place.x, 0.5f);
        EXPECT_NEAR(ingredient->getPositionY(), place.y, 0.5f);
        EXPECT_TRUE(shows(pictureOf(ingredient), row.pictures[i]));
        std::vector<ContainerNode*> bowls = findAll<ContainerNode>(ingredient);
        if (row.fillings[i].empty()) {
            EXPECT_TRUE(findAll<ClippingNode>(ingredient).empty()) << "no filling, no clip";
            return;
        }
        // The filling hangs on the bowl's holder, so the two fall as one.
        ASSERT_EQ(bowls.size(), 1u);
        Sprite* filling = bowls[0]->getFoodSprite();
        ASSERT_TRUE(filling);
        EXPECT_TRUE(shows(filling, row.fillings[i]));
        // The filling's position is relative to its parent, so it is turned into world space
        // before being compared with the bowl's place.
        const Vec2 world = filling->getParent()->convertToWorldSpace(filling->getPosition());
        EXPECT_NEAR(world.x, place.x, 0.5f);
        EXPECT_NEAR(world.y, place.y, 0.5f);
    }

    float now = 0.f;
};

TEST_P(RecipePageTest, TheCartPickOpensThePageTwoSecondsLater) {
    const RecipePage& row = GetParam();
    Director::getInstance()->replaceScene(ChooseScene::scene());
    frames(1);
    auto choices = findAll<ChooseScene>(Director::getInstance()->getRunningScene());
    ASSERT_EQ(choices.size(), 1u);
    seconds(4.f); // every cart has landed
    Button* cart = nullptr;
    for (Button* b : findAll<Button>(choices[0]->contentLayer))
        if (b->getTag() == row.food) cart = b;
    ASSERT_TRUE(cart);
    // Starts from a different food so that the tap itself has to write the right one; for fries,
    // (4 + 1) % 5 gives 0.
    GameDataManager::getInstance()->currentFood = (row.food + 1) % 5;
    tapNode(cart);
    EXPECT_EQ(GameDataManager::getInstance()->currentFood, row.food);
    // 1.95 s and then 0.1 s more bracket the 2 s delay: no transition just before it, one just
    // after.
    seconds(1.95f);
    EXPECT_FALSE(Director::getInstance()->isInTransition()) << "still the choice scene";
    EXPECT_FALSE(row.find(Director::getInstance()->getRunningScene()));
    seconds(0.1f);
    EXPECT_TRUE(Director::getInstance()->isInTransition()) << "the fade through white has begun";
    DisplayIngredientScene* page = nullptr;
    // Stops at the first frame on which the page stands without a transition. The limit of 70
    // makes a fade that never ends fail the assertion below instead of looping for ever.
    for (int i = 0; i < 70 && !page; ++i) {
        frames(1);
        page = pageOnScreen();
    }
    ASSERT_TRUE(page) << "the page is on screen once the 1 s fade is over";
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u) << "it replaced the choice scene";
    EXPECT_EQ(page->sceneNumber, row.sceneNumber);
}

TEST_P(RecipePageTest, EachIngredientLandsOnItsPlaceAndThePagePressesNext) {
    const RecipePage& row = GetParam();
    DisplayIngredientScene* page = enterPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sceneNumber, row.sceneNumber);
    EXPECT_EQ(GameUIEvent::getInstance()->sceneNumber, row.sceneNumber) << "set for the page's own next";
    EXPECT_EQ(findAll<MenuLayer>(page->uiLayer).size(), 1u) << "the passive recipe card";

    // Each cue is tested 0.05 s before and 0.05 s after its moment. The play counts add up over
    // the test, so a later 1 also means that the sound was not repeated.
    at(0.95f);
    EXPECT_EQ(plays("vo_recipe_page0.mp3"), 0u);
    at(1.05f);
    EXPECT_EQ(plays("vo_recipe_page0.mp3"), 1u);
    at(4.95f);
    EXPECT_EQ(plays("vo_recipe_page1.mp3"), 0u);
    EXPECT_TRUE(ingredients(page).empty());
    at(5.05f);
    EXPECT_EQ(plays("vo_recipe_page1.mp3"), 1u);
    const std::vector<Node*> drops = ingredients(page);
    ASSERT_EQ(drops.size(), row.places.size());
    for (Node* drop : drops)
        EXPECT_GT(drop->getPositionY(), visibleSize.height) << "each starts above the screen";

    // A second copy of the layout, loaded by the test, gives the expected places without relying
    // on what the page made of its own.
    RefPtr<Node> layout = LayoutLoader::createNode(row.layout);
    ASSERT_TRUE(layout);
    Node* menu = page->uiLayout->getButton(GameUILayoutLayer::kTagMenu);
    ASSERT_TRUE(menu);
    // One landing every 0.6 s from 6.5 s, each pulsing the card button once.
    for (size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(i);
        // The third ingredient, i = 2, lands at 6.5 + 1.2 = 7.7 s. The last check on it comes at
        // 8.25 s, before the fourth lands at 8.3 s, so the clock never has to go back.
        const float landed = 6.5f + 0.6f * static_cast<float>(i);
        at(landed);
        expectLanded(drops[i], layout.get(), i);
        if (i + 1 < drops.size()) {
            // The following ingredient must still be more than 20 units above its place, which
            // shows that they land one by one and not together.
            EXPECT_GT(drops[i + 1]->getPositionY(), landing(layout.get(), row.places[i + 1]).y + 20);
        }
        at(landed + 0.3f);
        EXPECT_NEAR(menu->getScale(), 1.2f, 0.02f);
        at(landed + 0.55f);
        EXPECT_NEAR(menu->getScale(), 1.f, 0.02f);
    }
    testing_support::ScreenshotFolder folder;
    const std::string shot = testing_support::saveScreen(folder.path(), std::string("recipe-page-") + row.name);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(shot));

    at(row.finish - 0.05f);
    EXPECT_EQ(plays("done.mp3"), 0u);
    at(row.finish + 0.05f);
    EXPECT_EQ(plays("done.mp3"), 1u);
    // Either praise may be spoken, but the sum allows just one of them.
    EXPECT_EQ(plays("vo_nice_work.mp3") + plays("vo_well_done.mp3"), 1u);
    at(row.next - 0.05f);
    EXPECT_EQ(plays("basic/next.mp3"), 0u);
    at(row.next + 0.05f);
    EXPECT_EQ(plays("basic/next.mp3"), 1u) << "next pressed once, by the page";
    EXPECT_EQ(GameUIEvent::getInstance()->sceneNumber, row.sceneNumber) << "the number its next goes by";
    // Three more seconds give a second press the time to show itself.
    seconds(3.f);
    EXPECT_EQ(plays("basic/next.mp3"), 1u);
}

TEST_P(RecipePageTest, AnUnreadablePictureOrAMissingPlaceLeavesThatIngredientOut) {
    const RecipePage& row = GetParam();
    RefPtr<Node> real = LayoutLoader::createNode(row.layout);
    ASSERT_TRUE(real);
    // The layout without the second ingredient's place, and the third's picture broken.
    std::string children;
    for (size_t i = 0; i < row.places.size(); ++i) {
        // Leaving out index 1 removes that place, while the others keep the positions of the real
        // layout and can still be checked against it.
        if (i == 1) continue;
        const Vec2 p = real->getChildByName(row.places[i])->getPosition();
        children += std::string(children.empty() ? "" : ",") + R"({"type":"node","name":")" + row.places[i] +
                    R"(","position":[)" + std::to_string(p.x) + "," + std::to_string(p.y) + "]}";
    }
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(dir.file("res")));
    ASSERT_TRUE(files->writeStringToFile(R"({"format":"tovanu-layout","version":1,"root":{"type":"node","children":[)" +
                                             children + "]}}",
                                         dir.file(std::string("res/") + row.layout)));
    // The written layout has to be found before the real one, and the path must be added before
    // the page is entered.
    files->addSearchPath(dir.file("res/"), true);
    DisplayIngredientScene* page = enterPage();
    ASSERT_TRUE(page);
    // The page itself is asked where it looks for the picture, so the broken file can only be
    // written once the page exists. That is still in time, since no ingredient is made until about
    // 5 s.
    const std::string broken = page->localPath(row.pictures[2]);
    ASSERT_TRUE(files->createDirectory(dir.file(broken.substr(0, broken.rfind('/')))));
    ASSERT_TRUE(files->writeStringToFile("not a picture", dir.file(broken)));
    files->addSearchPath(dir.path(), true);

    LogCapture log;
    at(5.05f);
    EXPECT_TRUE(log.contains("has no place named " + row.places[1]));
    std::vector<Node*> drops = ingredients(page);
    ASSERT_EQ(drops.size(), row.places.size() - 2);
    // One interval past the usual last landing: with seven places, 6.5 + 4.2 = 10.7 s against 10.1
    // s. The remaining drops are then at rest whichever turn each one took.
    at(6.5f + 0.6f * static_cast<float>(row.places.size()));
    for (size_t i = 0, d = 0; i < row.places.size(); ++i) {
        // d moves on only for places that did drop, so place 0 is checked with drop 0 and place 3
        // with drop 1.
        if (i != 1 && i != 2) expectLanded(drops[d++], real.get(), i);
    }
    // The row's own time still holds with two ingredients fewer; the end does not move forward to
    // fill the gap.
    at(row.next + 0.05f);
    EXPECT_EQ(plays("done.mp3"), 1u);
    EXPECT_EQ(plays("basic/next.mp3"), 1u) << "the rest of the show goes on";
}

TEST_P(RecipePageTest, AnUnreadableLayoutDropsNothingAndTheShowStillEnds) {
    const RecipePage& row = GetParam();
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(dir.file("res")));
    ASSERT_TRUE(files->writeStringToFile("{ not a layout", dir.file(std::string("res/") + row.layout)));
    files->addSearchPath(dir.file("res/"), true);
    DisplayIngredientScene* page = enterPage();
    ASSERT_TRUE(page);
    LogCapture log;
    at(5.05f);
    EXPECT_TRUE(log.contains(std::string("layout ") + row.layout + " cannot be read"));
    // Checked just after the moment when the ingredients would have been made, so an empty layer
    // here means that none were.
    EXPECT_TRUE(ingredients(page).empty());
    // Next comes at the usual time even with nothing to drop, so a page without its layout does
    // not leave the player stuck.
    at(row.next + 0.05f);
    EXPECT_EQ(plays("basic/next.mp3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachFood, RecipePageTest, ::testing::ValuesIn(recipePages()),
                         [](const ::testing::TestParamInfo<RecipePage>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Runs the scene in which the player picks a food cart and checks the carts' drop, the foods'
 * hops, the rules for picking and the default places. The fixture enters the scene and files the
 * five cart buttons by tag, which is also the food number. A button sits in a parent node that
 * does the moving, so positions are read from the parent while taps go to the button. Times count
 * from scene entry: cart n has landed by 1.6 + 0.5n seconds, and tests wait that long where they
 * need it at rest.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace engine;

namespace {

// Indexed by cart number, so the order must follow the carts' tags: 0 is the hot dog, 4 the fries.
const char* const kVoices[5] = {"vo_choose_hotdog.mp3", "vo_choose_nachos.mp3", "vo_choose_pizza.mp3",
                                "vo_choose_burger.mp3", "vo_choose_fries.mp3"};

// A node's content box in world space.
Rect worldBox(Node* node) {
    // Two opposite corners are converted and then sorted, so a mirrored node still gives a
    // positive size: corners (300, 100) and (200, 180) make a box at (200, 100), 100 wide and 80
    // high. It suits nodes that are not rotated.
    const Size& size = node->getContentSize();
    const Vec2 low = node->convertToWorldSpace(Vec2::ZERO), high = node->convertToWorldSpace(size.toVec2());
    return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y));
}

// Clamping the centre to the box gives the box's nearest point, and the circle meets the box if
// that point is closer than the radius. For a centre at (10, 0), radius 5 and a box from x = 12 at
// the same height, the distance is 2, so they meet. Merely touching does not count.
bool circleMeetsRect(Vec2 centre, float radius, const Rect& r) {
    const float dx = centre.x - std::clamp(centre.x, r.getMinX(), r.getMaxX());
    const float dy = centre.y - std::clamp(centre.y, r.getMinY(), r.getMaxY());
    return dx * dx + dy * dy < radius * radius;
}

class ChooseSceneTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        startChoice();
    }
    void startChoice() {
        // A known starting value, so that picking any cart other than 3 shows as a change.
        GameDataManager::getInstance()->currentFood = 3;
        Director::getInstance()->replaceScene(ChooseScene::scene());
        frames(1);
        // at(0) throws if the scene did not come up, which ends the test here instead of leaving a
        // bad pointer for later.
        choose = findAll<ChooseScene>(Director::getInstance()->getRunningScene()).at(0);
        for (Button* b : findAll<Button>(choose->contentLayer))
            carts[b->getTag()] = b;
    }
    // The scene afresh on a screen of another frame size.
    void showOn(float frameWidth, float frameHeight) {
        // The order matters: the visible area is worked out from the new view, and the scene
        // places its carts by that area when it is entered.
        ASSERT_NO_FATAL_FAILURE(openView(frameWidth, frameHeight));
        KDVisibleRect::setupVisibleRect(GameApplication::kDesignWidth, GameApplication::kDesignHeight);
        visibleSize = Director::getInstance()->getVisibleSize();
        ASSERT_NO_FATAL_FAILURE(runScene());
        startChoice();
    }
    // Adds up the five voices; 0 means that no pick was heard, and 1 that exactly one was.
    size_t voices() const {
        size_t n = 0;
        for (const char* v : kVoices)
            n += plays(v);
        return n;
    }

    ChooseScene* choose = nullptr;
    // Borrowed from the current scene; startChoice fills them again, and they are not valid for a
    // scene entered in any other way.
    Button* carts[5] = {};
};

TEST_F(ChooseSceneTest, CartsDropInOneAfterAnotherToTheTemplatePlaces) {
    for (int n = 0; n < 5; ++n)
        ASSERT_TRUE(carts[n]) << n;
    EXPECT_EQ(plays("bgm1.mp3"), 1u);
    Button* menu = dynamic_cast<Button*>(choose->uiLayout->getButton(GameUILayoutLayer::kTagMenu));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isVisible()) << "no recipe card on this scene";
    EXPECT_TRUE(choose->uiLayout->getButton(GameUILayoutLayer::kTagHome)->isVisible());

    // The places come from the template's children tagged 0 to 4: centred across, the rows
    // spread over the visible height.
    RefPtr<Node> layout = LayoutLoader::createNode("res/ChooseLayer.csb");
    ASSERT_TRUE(layout);
    Vec2 places[5];
    for (int n = 0; n < 5; ++n) {
        const Vec2 design = layout->getChildByTag(n)->getPosition();
        // Across, the place moves with the centred design; upwards it is stretched to the visible
        // height, so a design y of 480 lands halfway up on any screen.
        places[n] = {KDVisibleRect::getPositionAdapted(design).x, design.y * visibleSize.height / 960.f};
    }

    seconds(1.6f); // cart 0 has landed, cart 1 is still falling
    const Vec2 place0 = places[0];
    EXPECT_NEAR(carts[0]->getParent()->getPositionY(), place0.y, 0.01f);
    // Cart 1 must still be clearly above the first cart's row, which shows that the carts drop in
    // turn.
    EXPECT_GT(carts[1]->getParent()->getPositionY(), place0.y + 10);
    seconds(3.6f); // 5.2 s: every cart has landed and shown its overlay
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        Node* cart = carts[n]->getParent();
        const Vec2 place = places[n];
        EXPECT_NEAR(cart->getPositionX(), place.x, 0.01f);
        EXPECT_NEAR(cart->getPositionY(), place.y, 0.01f);
        // Whatever squeezing the landing did must be over, leaving the cart at its full height.
        EXPECT_FLOAT_EQ(cart->getScaleY(), 1.f);
        auto* overlay = dynamic_cast<Sprite*>(cart->getChildren().at(0).get());
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->getOpacity(), 255);
    }
    // The pizza rides behind its cart; the nachos have two pictures.
    std::vector<Sprite*> pizza = findAll<Sprite>(carts[2]->getParent());
    bool behind = false;
    for (Sprite* s : pizza)
        behind = behind || s->getLocalZOrder() == -1;
    EXPECT_TRUE(behind);
    EXPECT_EQ(plays("vo_choose_page0.mp3"), 1u);
    EXPECT_EQ(plays("vo_choose_page1.mp3"), 1u);
    screenshot("choose_scene");
}

// On every screen shape: each food hops in the free space above its own cart (never onto
// another cart or the home button, never off the top) and comes down over its own cart; the
// carts stand on the bottom of the screen.
TEST_F(ChooseSceneTest, EachFoodHopsOverItsOwnCartAndTheCartsStandOnTheBottom) {
    struct Screen {
        const char* name;
        float width, height;
    } screens[] = {{"phone 9:16", 1080, 1920}, {"tablet 3:4", 1536, 2048}, {"tall phone 9:19.5", 1080, 2340}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        ASSERT_NO_FATAL_FAILURE(showOn(screen.width, screen.height));
        seconds(5.2f); // every cart has landed
        const Rect home = worldBox(choose->uiLayout->getButton(GameUILayoutLayer::kTagHome));
        // A cart's body: its picture less the soft edge of its outline.
        Rect bodies[5];
        // Starts at the top of the screen so that the first body measured replaces it.
        float lowest = visibleSize.height;
        for (int n = 0; n < 5; ++n) {
            const Rect box = worldBox(carts[n]);
            // Takes 8 units off each side, so a box of 200 by 100 leaves a body of 184 by 84.
            bodies[n] = Rect(box.getMinX() + 8, box.getMinY() + 8, box.size.width - 16, box.size.height - 16);
            lowest = std::min(lowest, bodies[n].getMinY());
            EXPECT_FALSE(bodies[n].intersectsRect(home)) << "cart " << n << " under the home button";
            EXPECT_GE(bodies[n].getMinX(), 0.f) << n;
            EXPECT_LE(bodies[n].getMaxX(), visibleSize.width) << n;
        }
        EXPECT_GE(lowest, 0.f);
        // The lowest cart may stand at most a twentieth of the height above the bottom: on a
        // height of 1000, between 0 and 50.
        EXPECT_LE(lowest, visibleSize.height * 0.05f) << "empty floor under the carts";

        struct Food {
            Sprite* picture;
            int cart;
            // Counts frames with a hit, not separate hits; first keeps the text of the earliest
            // one for the failure message.
            int collisions = 0;
            std::string first;
            float lowestY = 1e9f, xAtLowest = 0;
        };
        std::vector<Food> foods;
        // The foods are the cart's pictures smaller than the cart (the glow under it is larger).
        for (int n = 0; n < 5; ++n)
            for (const auto& child : carts[n]->getParent()->getChildren())
                if (auto* picture = dynamic_cast<Sprite*>(child.get());
                    picture && picture->getContentSize().width < carts[n]->getContentSize().width)
                    foods.push_back({picture, n, 0, {}, 1e9f, 0.f});
        // Five carts give six foods. A wrong count means that the size test above picked the wrong
        // pictures, and the flight checks would then prove nothing.
        ASSERT_EQ(foods.size(), 6u);
        for (int frame = 0; frame < 180; ++frame) { // longer than the longest turn and hop
            frames(1);
            for (Food& f : foods) {
                // The middle of the picture is converted afresh on each frame, so the path
                // includes the movement of the food and of everything it hangs from.
                const Vec2 centre = f.picture->convertToWorldSpace(f.picture->getContentSize().toVec2() * 0.5f);
                // A little under half the width, so a picture 100 wide is tested as a circle of
                // radius 45 and its outermost rim is ignored.
                const float radius = f.picture->getContentSize().width * 0.45f;
                // Remembers where the food was at its lowest, which is the point checked later
                // against its own cart's left and right sides.
                if (centre.y < f.lowestY) {
                    f.lowestY = centre.y;
                    f.xAtLowest = centre.x;
                }
                std::string hit;
                // The food's own cart is skipped, since that is where it has to come down.
                for (int m = 0; m < 5; ++m)
                    if (m != f.cart && circleMeetsRect(centre, radius, bodies[m])) hit = "cart " + std::to_string(m);
                if (circleMeetsRect(centre, radius, home)) hit = "the home button";
                if (centre.y + radius > visibleSize.height) hit = "the top of the screen";
                // The counter goes up only on a hit, because the empty text stops the test first;
                // the old value 0 marks the earliest hit, whose text is kept.
                if (!hit.empty() && f.collisions++ == 0) f.first = hit + " at frame " + std::to_string(frame);
            }
        }
        for (const Food& f : foods) {
            EXPECT_EQ(f.collisions, 0) << "the food of cart " << f.cart << " meets " << f.first;
            EXPECT_GT(f.xAtLowest, bodies[f.cart].getMinX()) << "cart " << f.cart;
            EXPECT_LT(f.xAtLowest, bodies[f.cart].getMaxX()) << "cart " << f.cart;
        }
        screenshot("choose_scene_" + std::to_string(static_cast<int>(screen.width)) + "x" +
                   std::to_string(static_cast<int>(screen.height)));
    }
}

TEST_F(ChooseSceneTest, OnlyALiftedTapPicks) {
    using T = Widget::TouchEventType;
    // The handler is called directly with every type but the lift, so none of these may pick,
    // wherever the cart stands.
    for (T type : {T::Began, T::Moved, T::Canceled}) {
        choose->onButtonCallback(carts[4], type);
        EXPECT_FALSE(choose->isPicked());
    }
    // By 4 s the last cart has landed (1.6 + 0.5 × 4 = 3.6 s), so the touch really begins on it.
    seconds(4.f);
    // Pressed, then moved off the cart and lifted: cancelled, nothing picked.
    touch(TouchPhase::Began, middleOf(carts[4]));
    touch(TouchPhase::Moved, {320, 40});
    touch(TouchPhase::Ended, {320, 40});
    EXPECT_FALSE(choose->isPicked());
    EXPECT_EQ(voices(), 0u);
}

TEST_F(ChooseSceneTest, EachCartPicksItsFoodAndClearsTheCard) {
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Each pass needs a new scene, because a scene takes only its first pick.
        SetUp();
        // Ticks are set before the tap so that clearing the card has something to remove, both
        // under food 3 and under the food about to be picked.
        MenuLayer::addIngredient(3, 2, true);
        MenuLayer::addIngredient(n, 0, true);
        seconds(1.6f + 0.5f * n); // that cart has landed
        // Forgets the sounds of the scene's entrance, so the counts below belong to the tap.
        recorder().clear();
        tapNode(carts[n]);
        EXPECT_TRUE(choose->isPicked());
        EXPECT_EQ(GameDataManager::getInstance()->currentFood, n);
        for (bool tick : MenuLayer::sIngredientVector)
            EXPECT_FALSE(tick);
        EXPECT_EQ(plays(kVoices[n]), 1u);
        EXPECT_EQ(plays("bgm_make.mp3"), 1u);
        // The cart pulses four times.
        seconds(1.f);
        EXPECT_NEAR(carts[n]->getParent()->getScale(), 1.2f, 1e-3f);
        TearDown();
    }
}

TEST_F(ChooseSceneTest, OnlyTheFirstTapCountsEvenBeforeTheCartsLand) {
    seconds(1.f); // cart 0 is still dropping
    // Makes sure the cart is still falling, so the pick below is really made before it has landed.
    ASSERT_GT(carts[0]->getParent()->getPositionY(),
              KDVisibleRect::getPositionAdapted(ChooseScene::kFallbackPlaces[0]).y + 10);
    tapNode(carts[0]);
    EXPECT_EQ(GameDataManager::getInstance()->currentFood, 0);
    // The later taps come before the hot dog's page replaces the scene, 2 s after the pick.
    seconds(1.9f);
    // Cart 3 has to be in view, or the later tap would miss and the test would pass without trying
    // a second pick.
    ASSERT_LT(carts[3]->getParent()->getPositionY(), visibleSize.height) << "cart 3 is on screen";
    tapNode(carts[0]);
    tapNode(carts[3]);
    EXPECT_EQ(GameDataManager::getInstance()->currentFood, 0);
    // Neither the repeated tap nor the one on another cart may add a voice, even though the scene
    // is still running.
    EXPECT_EQ(voices(), 1u);
}

TEST_F(ChooseSceneTest, ABrokenTemplateLeavesTheCartsAtTheirDefaultPlaces) {
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(dir.file("res")));
    ASSERT_TRUE(files->writeStringToFile("{ not a layout", dir.file("res/ChooseLayer.csb")));
    // The broken file must be found ahead of the real one, and both the path and the log capture
    // must be in place before the scene is entered, since the layout is read by its first frame.
    files->addSearchPath(dir.path(), true);
    LogCapture log;
    Director::getInstance()->replaceScene(ChooseScene::scene());
    frames(1);
    EXPECT_TRUE(log.contains("cart layout res/ChooseLayer.csb cannot be read"));
    ChooseScene* broken = findAll<ChooseScene>(Director::getInstance()->getRunningScene()).at(0);
    seconds(5.f);
    // The buttons are collected from the new scene, as the fixture's own cart pointers belong to
    // the one just replaced.
    std::vector<Button*> buttons = findAll<Button>(broken->contentLayer);
    ASSERT_EQ(buttons.size(), 5u);
    for (Button* b : buttons) {
        // The default places are design points indexed by cart tag, and they go through the same
        // conversion as the template's: centred across, stretched upwards.
        const Vec2 design = ChooseScene::kFallbackPlaces[b->getTag()];
        EXPECT_NEAR(b->getParent()->getPositionX(), KDVisibleRect::getPositionAdapted(design).x, 0.01f);
        EXPECT_NEAR(b->getParent()->getPositionY(), design.y * visibleSize.height / 960.f, 0.01f);
    }
}

} // namespace

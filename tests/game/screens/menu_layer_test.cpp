/*
 * Checks the recipe card: which rows carry a tick, how the card flies in and out, and how it
 * treats touches while it is up. Ticks live in static state shared by all cards, and a card reads
 * them when it is shown, so rows have to be added before show(). Modal cards swallow taps and
 * close on them; passive ones let taps through and leave after about 5 s. The last test covers the
 * separate flourish played on a button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameApplication.h"
#include "core/MenuLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace engine;

namespace {

class MenuLayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The ticks are static and would otherwise carry over from one test to the next.
        MenuLayer::reset();
    }
    // Shown the way callers show it: created, shown, z 100 in a layer at the origin.
    MenuLayer* show(int food, bool modal) {
        // The scene holds the card once it is added, so the raw pointer returned stays valid only
        // until the card leaves. Tests that look at it after that keep a RefPtr of their own.
        RefPtr<MenuLayer> card = MenuLayer::create();
        card->showMenu(food, modal);
        scene->addChild(card.get(), 100);
        return card.get();
    }
    // Ticks are told from the card's other children by a texture path ending in "tick.png", 8
    // characters. Children that are no sprite, or have no texture, get an empty path and are
    // passed over.
    static std::vector<Sprite*> ticksOf(MenuLayer* layer) {
        std::vector<Sprite*> ticks;
        for (const auto& child : layer->getCard()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            if (path.size() >= 8 && path.compare(path.size() - 8, 8, "tick.png") == 0) ticks.push_back(sprite);
        }
        return ticks;
    }
    // Heights come in child order, which the expected lists rely on.
    static std::vector<float> tickHeights(MenuLayer* layer) {
        std::vector<float> ys;
        for (Sprite* tick : ticksOf(layer))
            ys.push_back(tick->getPositionY());
        return ys;
    }
    RefPtr<Button> buttonBelow(int& presses) {
        RefPtr<Button> below = Button::create("content/common/button/btn_next.png");
        below->setPosition(Vec2(200, 300));
        // The listener keeps a reference to the caller's counter, so that counter must outlive the
        // button's last touch.
        below->addTouchEventListener([&presses](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) ++presses;
        });
        scene->addChild(below.get());
        return below;
    }
};

TEST_F(MenuLayerTest, TicksShowTheRowsAddedForThatFoodOnly) {
    MenuLayer::addIngredient(3, 0, true);
    MenuLayer::addIngredient(3, 8, true);
    MenuLayer::addIngredient(3, 2, true);
    MenuLayer::addIngredient(3, 2, false); // a step that reset itself
    MenuLayer::addIngredient(0, 4, true);
    MenuLayer* burger = show(3, true);
    // The expected heights fit 580 - 60 * row: row 0 gives 580, row 8 gives 580 - 480 = 100, and
    // row 4 below gives 340. Row 2 was taken back and leaves no tick.
    EXPECT_EQ(tickHeights(burger), (std::vector<float>{580, 100}));
    for (Sprite* tick : ticksOf(burger))
        EXPECT_EQ(tick->getPositionX(), 70.f);
    MenuLayer* hotdog = show(0, true);
    EXPECT_EQ(tickHeights(hotdog), (std::vector<float>{340}));
    EXPECT_TRUE(tickHeights(show(4, true)).empty());

    MenuLayer::reset();
    for (int food = 0; food < MenuLayer::kFoods; ++food)
        EXPECT_TRUE(tickHeights(show(food, true)).empty()) << food;
}

TEST_F(MenuLayerTest, RowsAndFoodsOutOfRangeAreIgnored) {
    // Row 10 of food 3 and row -1 of food 4 are the neighbours' first and last entries.
    struct Bad {
        int food, row;
    };
    // With ten rows to a food, {3, 10} would land on entry 3 * 10 + 10 = 40 and {4, -1} on 39.
    // Both lie inside the table, so a check of the final index alone would let them through; food
    // and row must each be in range.
    for (Bad b : std::vector<Bad>{{3, 10}, {4, -1}, {5, 0}, {-1, 9}, {0, 100}, {1000, 0}})
        MenuLayer::addIngredient(b.food, b.row, true);
    for (bool entry : MenuLayer::sIngredientVector)
        EXPECT_FALSE(entry);
    EXPECT_TRUE(tickHeights(show(4, true)).empty());
    EXPECT_TRUE(tickHeights(show(3, true)).empty());
    // A card asked for a food that has none shows empty and still flies away.
    MenuLayer* unknown = show(9, true);
    // Keeps the card alive after the scene drops it, so that its missing parent can be read.
    RefPtr<MenuLayer> hold(unknown);
    EXPECT_TRUE(tickHeights(unknown).empty());
    seconds(6.1f);
    EXPECT_EQ(hold->getParent(), nullptr);
}

TEST_F(MenuLayerTest, CardFliesInAndTicksAppearWhileItTurns) {
    // Added first, because the card takes its ticks when it is shown.
    MenuLayer::addIngredient(2, 1, true);
    MenuLayer* card = show(2, false);
    Sprite* frame = card->getCard();
    EXPECT_EQ(frame->getPosition(),
              KDVisibleRect::getPositionAdapted({50, 800}, KDVisibleRect::Left, KDVisibleRect::Top));
    EXPECT_FLOAT_EQ(frame->getScale(), 0.1f);
    Sprite* tick = ticksOf(card).at(0);
    EXPECT_EQ(tick->getOpacity(), 0);
    // The steps add up to 0.95, 1.25, 1.55 and 1.75 s. The tick is hidden at the first, opaque at
    // the second while the card still turns, and at full size by the last.
    seconds(0.95f);
    EXPECT_EQ(tick->getOpacity(), 0);
    seconds(0.3f); // 1.25 s
    EXPECT_EQ(tick->getOpacity(), 255);
    seconds(0.3f); // 1.55 s: the card has landed
    EXPECT_NEAR(frame->getPositionX(), visibleSize.width / 2, 0.01f);
    EXPECT_NEAR(frame->getPositionY(), visibleSize.height / 2, 0.01f);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.f);
    EXPECT_NEAR(frame->getRotation(), 360.f, 0.01f);
    seconds(0.2f); // 1.75 s
    EXPECT_NEAR(tick->getScale(), 1.f, 1e-4f);
    screenshot("recipe_card_pizza");
}

TEST_F(MenuLayerTest, ModalCardClosesOnATapAtAnyMomentAndIsGoneASecondLater) {
    // Taps once during the flight in, once at rest and once late in the card's stay.
    for (float tapAt : {0.2f, 2.f, 4.9f}) {
        SCOPED_TRACE(tapAt);
        int presses = 0;
        RefPtr<Button> below = buttonBelow(presses);
        RefPtr<MenuLayer> card(show(3, true));
        seconds(tapAt);
        tap({200, 300});
        EXPECT_EQ(presses, 0) << "the modal card swallows the tap";
        tap({200, 300}); // a second tap while it leaves changes nothing
        // The card is still there 0.95 s after the taps and gone at 1.05 s, so the second tap
        // neither shortens nor restarts the exit.
        seconds(0.95f);
        EXPECT_EQ(card->getParent(), scene.get());
        seconds(0.1f);
        EXPECT_EQ(card->getParent(), nullptr);
        // Leaves the next round with only its own button under the tap point.
        below->removeFromParent();
    }
}

TEST_F(MenuLayerTest, PassiveCardLetsTouchesThroughAndLeavesOnItsOwn) {
    int presses = 0;
    RefPtr<Button> below = buttonBelow(presses);
    RefPtr<MenuLayer> card(show(1, false));
    frames(1);
    tap({200, 300});
    EXPECT_EQ(presses, 1);
    // The second tap comes just before the card leaves at about 5 s, so touches pass through
    // during its whole stay.
    seconds(4.9f);
    EXPECT_TRUE(card->isVisible());
    tap({200, 300});
    EXPECT_EQ(presses, 2);
    seconds(0.2f); // 5.1 s: flying away, not closable
    EXPECT_FALSE(card->isClosable());
    EXPECT_EQ(card->getParent(), scene.get());
    seconds(1.f);
    EXPECT_EQ(card->getParent(), nullptr);
}

TEST_F(MenuLayerTest, ATickAddedWhileACardIsOpenWaitsForTheNextCard) {
    MenuLayer* open = show(3, true);
    MenuLayer::addIngredient(3, 5, true);
    seconds(2.f);
    EXPECT_TRUE(ticksOf(open).empty());
    // Row 5 shows at 580 - 300 = 280, on the new card only.
    EXPECT_EQ(tickHeights(show(3, true)), (std::vector<float>{280}));
}

TEST_F(MenuLayerTest, IngredientFlourishSparklesJumpsWobblesAndPlaysMagic) {
    RefPtr<Button> button = Button::create("content/common/button/btn_menu.png");
    button->setPosition(Vec2(100, 900));
    scene->addChild(button.get());
    frames(1);
    MenuLayer::showAddIngredientAnimation(button.get());
    // A short gap, so that the second call finds the button already in motion. Of the three calls
    // the one with null adds nothing, hence two sparkles and two sounds.
    frames(6);
    MenuLayer::showAddIngredientAnimation(button.get());
    MenuLayer::showAddIngredientAnimation(nullptr);
    EXPECT_EQ(findAll<ParticleSystem>(button.get()).size(), 2u);
    EXPECT_EQ(plays("magic.mp3"), 2u);
    ParticleSystem* sparkle = findAll<ParticleSystem>(button.get()).at(0);
    EXPECT_EQ(sparkle->getLocalZOrder(), 10);
    EXPECT_EQ(sparkle->getPosition(), Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    seconds(0.3f);
    EXPECT_NE(button->getRotation(), 0.f);
    EXPECT_NE(button->getPositionY(), 900.f);
    seconds(1.5f);
    // The button must come back to its first angle and height although the second flourish began
    // in the middle of the first.
    EXPECT_NEAR(button->getRotation(), 0.f, 1e-3f);
    EXPECT_NEAR(button->getPositionY(), 900.f, 1e-3f);
}

} // namespace

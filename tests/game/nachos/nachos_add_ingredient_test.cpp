/*
 * Drives the step in which six bowls are poured over the pan, and checks the records it leaves in
 * GameDataManager for the later steps. SetUp() waits until the first handful can be dragged; from
 * there a test alternates pour(), a wait for the pieces to fall, and a tap on "next". Records and
 * the pan's child sprites grow together, so totals are counted in whole pours. Beans need a longer
 * wait than the other bowls, and a "next" tapped too early is ignored.
 */
#include <gtest/gtest.h>

#include "core/DragNode.h"
#include "core/GameDataManager.h"
#include "core/GameUIEvent.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "nachos/NachoAddIngredientScene.h"
#include "nachos/NachoBakeScene.h"
#include "tests/game/nachos/NachosFixture.h"

using namespace engine;

namespace {

using Step = NachoAddIngredientScene;
constexpr int kNext = 7;

class NachoAddIngredientTest : public NachosFixture {
protected:
    void SetUp() override {
        NachosFixture::SetUp();
        // A record left from an earlier play must not reach this one.
        GameDataManager::getInstance()->ingredientDatas.resize(3);
        step = enter<Step>();
        ASSERT_TRUE(step);
        ASSERT_TRUE(GameDataManager::getInstance()->ingredientDatas.empty());
        ASSERT_TRUE(waitForHandful(4.2f));
    }

    // Frames until the current bowl's handful takes touches, at most `limit` seconds.
    bool waitForHandful(float limit) {
        // Checks before running a frame, so a ready handful costs no time. At 60 frames a second,
        // 1.6 s allows 97 checks.
        for (int i = 0; i <= static_cast<int>(limit * 60.f); ++i) {
            if (step->handful && step->handful->getTouchEnabled()) return true;
            frames(1);
        }
        return false;
    }
    // Drags the handful from its bowl onto the pan and lets go.
    void pour() {
        ASSERT_TRUE(step->handful);
        dragNode(step->handful, step->pan->getPosition());
    }
    size_t records() const { return GameDataManager::getInstance()->ingredientDatas.size(); }

    Step* step = nullptr;
};

TEST_F(NachoAddIngredientTest, SixBowlsPouredByDragThenTheBakeStepFollows) {
    EXPECT_EQ(plays("vo_add_ingredients.mp3"), 1u);
    EXPECT_EQ(plays("vo_add_nacho_chips.mp3"), 1u);
    // Chips: "next" only after the third pour; the pour count is assigned after every pour.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        pour();
        EXPECT_FALSE(step->handful->getTouchEnabled()) << "busy while the pieces fall";
        seconds(1.05f);
        // The bake step picks its base picture by this count, so it must follow the fourth pour
        // too, although "next" already shows after the third.
        EXPECT_EQ(GameDataManager::getInstance()->nachoPourCount, n);
        EXPECT_EQ(button(step, kNext) != nullptr, n >= 3);
        if (n == 2) screenshot("nachos-add-chips");
    }
    EXPECT_EQ(records(), 4u * Step::kPiecesPerPour);
    tapButton(step, kNext);
    tapButton(step, kNext); // the second tap finds the button hidden
    // Both taps came without a frame between them, yet the index moved by one bowl only.
    EXPECT_EQ(step->ingredientIndex, 1);
    EXPECT_TRUE(ticked(0));
    EXPECT_FALSE(ticked(1));

    for (int row = 1; row < Step::kRowCount; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(waitForHandful(1.6f));
        EXPECT_EQ(step->handful->getTag(), row);
        pour();
        // The bean bowl is row 1 and keeps "next" back about a second longer.
        seconds(row == 1 ? 2.05f : 1.05f);
        ASSERT_TRUE(button(step, kNext));
        if (row == 5) screenshot("nachos-add-all-six");
        tapButton(step, kNext);
        EXPECT_TRUE(ticked(Step::recipeRow(row)));
    }
    // Four chip pours and one from each of the five other bowls.
    EXPECT_EQ(records(), 9u * Step::kPiecesPerPour);
    // Rows 4 and 7 are left out because the topping step ticks them, for salsa and sour cream.
    for (int row : {0, 1, 2, 3, 5, 6})
        EXPECT_TRUE(ticked(row)) << row;
    EXPECT_EQ(plays("done.mp3"), 1u);
    ASSERT_TRUE(waitFor<NachoBakeScene>(3.5f));
    EXPECT_EQ(plays("done.mp3"), 1u) << "the step ends once";
}

TEST_F(NachoAddIngredientTest, EveryPieceIsRecordedWithItsRingsPictureVariant) {
    // Past the chips to the tomato, which has two pictures.
    for (int n = 0; n < 3; ++n) {
        pour();
        seconds(1.05f);
    }
    // The first pass moves on to the beans and pours them, since "next" needs a pour; the second
    // only moves on to the tomato.
    for (int row = 0; row < 2; ++row) {
        tapButton(step, kNext);
        ASSERT_TRUE(waitForHandful(1.6f));
        if (row == 0) {
            pour();
            seconds(2.05f);
        }
    }
    const size_t before = records();
    for (int n = 0; n < 2; ++n) {
        pour();
        seconds(1.05f);
    }
    const auto& data = GameDataManager::getInstance()->ingredientDatas;
    ASSERT_EQ(data.size(), before + 2 * Step::kPiecesPerPour);
    // A live reference to the pan's children, in the same order as the records, so one index
    // serves both.
    const auto& shown = step->pieces->getChildren();
    ASSERT_EQ(shown.size(), data.size());
    // Each pour: the centre, then rings 2, 1, 0 of 15, 8 and 1 pieces; ring 1 shows the second picture.
    for (size_t i = before; i < data.size(); ++i) {
        const size_t k = (i - before) % Step::kPiecesPerPour;
        // k 0 is the centre, 1 to 15 are ring 2, 16 to 23 are ring 1 and 24 is ring 0, so only 16
        // to 23 expect picture 1.
        const int expected = k >= 16 && k < 24 ? 1 : 0;
        SCOPED_TRACE(k);
        EXPECT_EQ(data[i].type, 2);
        EXPECT_EQ(data[i].variant, expected);
        EXPECT_TRUE(shows(static_cast<Sprite*>(shown[i].get()), "tomoto" + std::to_string(expected) + ".png"));
        EXPECT_EQ(Vec2(data[i].x, data[i].y), shown[i]->getPosition());
        EXPECT_EQ(data[i].rotation, shown[i]->getRotation());
    }
    seconds(1.4f);
    EXPECT_EQ(shown.back()->getOpacity(), 255) << "faded in after 1 s over 0.3 s";
}

TEST_F(NachoAddIngredientTest, NextDuringABeanPoursWaitOnlyGetsTheSharedHandling) {
    for (int n = 0; n < 3; ++n) {
        pour();
        seconds(1.05f);
    }
    tapButton(step, kNext);
    ASSERT_TRUE(waitForHandful(1.6f));
    pour();
    seconds(2.05f);
    ASSERT_TRUE(button(step, kNext));
    pour(); // the second spoonful: "next" still shows but waits for the pour
    seconds(0.5f);
    EXPECT_FALSE(step->nextAllowed);
    tapButton(step, kNext);
    EXPECT_EQ(step->ingredientIndex, 1);
    EXPECT_FALSE(ticked(1));
    // Together with the half second above this makes 2.1 s, just past the beans' wait.
    seconds(1.6f);
    EXPECT_TRUE(step->nextAllowed);
    // Three chip pours and two of beans: the refused tap cost no pieces.
    EXPECT_EQ(records(), 5u * Step::kPiecesPerPour);
    EXPECT_TRUE(button(step, kNext));
}

TEST_F(NachoAddIngredientTest, AHandfulDroppedBesideThePanGoesHome) {
    DragNode* handful = step->handful;
    const Vec2 home = handful->getPosition();
    dragNode(handful, home + Vec2(250, 0));
    // Hidden as soon as it is let go; it takes touches again once it is back at its bowl.
    EXPECT_FALSE(handful->isVisible());
    seconds(0.6f);
    EXPECT_EQ(handful->getPosition(), home);
    EXPECT_TRUE(handful->getTouchEnabled());
    EXPECT_EQ(records(), 0u);
    EXPECT_EQ(step->pourCount, 0);
}

TEST_F(NachoAddIngredientTest, AHandfulWhoseBoxOnlyTouchesThePansPours) {
    DragNode* handful = step->handful;
    const float panTop = step->pan->getBoundingBox().getMaxY();
    const float half = handful->getDragSprite()->getContentSize().height / 2;
    struct Case {
        float gap;
        // The miss has to come first, because records add up and a pour would spoil the zero
        // expected of it.
        size_t records;
    } cases[] = {{0.5f, 0}, {0.f, Step::kPiecesPerPour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Puts the handful's lower edge `gap` above the pan's upper edge: at 0 the boxes share an
        // edge and that counts as a hit, at 0.5 they are apart.
        handful->setPosition(handful->getPositionX(), panTop + half + c.gap);
        // Calling the release handler directly keeps the position exact, with no finger movement
        // in between.
        step->dragNodeTouchEnded(handful, handful->getWorldSpaceActionPoint());
        seconds(1.05f);
        EXPECT_EQ(records(), c.records);
    }
}

TEST_F(NachosFixture, NextOnTheNachosRecipePageNumberPushesTheFirstStep) {
    Director* director = Director::getInstance();
    GameUIEvent* event = SingleTon<GameUIEvent>::getInstance();
    event->sceneNumber = 19;
    event->onButtonCallback(kNext);
    ASSERT_TRUE(waitFor<Step>(1.5f));
    EXPECT_EQ(director->getSceneStack().size(), 2u) << "pushed over the page";
    // The event object is shared by the whole run, so the page number is put back for the tests
    // that follow.
    event->sceneNumber = 0;
}

} // namespace

/*
 * Checks the play state kept by GameDataManager and the records that go with it. Live fields are
 * read straight from the shared object, while saved values pass through UserDefault and are read
 * again after its instance is dropped. FoodData is tested as comma-separated text in both
 * directions, the form in which prices are stored, and IngredientData as a snapshot of a node.
 */
#include "core/GameDataManager.h"
#include "engine/files/UserDefault.h"
#include "engine/scene/Node.h"
#include "tests/game/core/GameFixture.h"

namespace {

class PlayState : public GameFixture {
protected:
    GameDataManager* data() { return SingleTon<GameDataManager>::getInstance(); }
    // What a later run sees: the store read again from its file.
    void restart() { engine::UserDefault::destroyInstance(); }
};

TEST_F(PlayState, AFreshRunStartsWithTheBurgerAndBoxSeven) {
    EXPECT_EQ(data()->currentFood, 3);
    EXPECT_EQ(data()->friesBoxIndex, 7);
    for (bool flag : data()->ketchupFlags)
        EXPECT_FALSE(flag);
    // The loop above would also pass on an empty list, so the size is checked too.
    EXPECT_EQ(data()->ketchupFlags.size(), 15u);
    EXPECT_TRUE(data()->ingredientDatas.empty());
    EXPECT_EQ(data()->nachoPourCount, 0);
    EXPECT_FALSE(data()->foodFinished);
    EXPECT_EQ(data()->backgroundIndex, 0);
}

TEST_F(PlayState, SavedValuesHaveDefaultsAndSurviveARestart) {
    EXPECT_FLOAT_EQ(data()->getCoint(), 0.0f);
    EXPECT_EQ(data()->getBoxName(), "");
    EXPECT_TRUE(data()->getFirstTimePrice());
    EXPECT_EQ(data()->getPriceDataString(0), "");

    data()->setCoint(12.5f);
    data()->setBoxName("/data/cup.png");
    data()->setFirstTimePrice(false);
    // A negative index is not refused: it is appended to the key like any other number, giving
    // Price-2.
    data()->setPriceDataString(-2, "x");
    FoodData food;
    food.init();
    food.number1 = 4;
    food.text = "pizza";
    data()->setPriceData(3, food);
    // Every write is flushed: nothing waits to be saved.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasUnsavedChanges());

    // Drops the store but not the GameDataManager object, so the direct reads through UserDefault
    // below confirm what the file holds.
    restart();
    EXPECT_FLOAT_EQ(data()->getCoint(), 12.5f);
    EXPECT_EQ(data()->getBoxName(), "/data/cup.png");
    EXPECT_FALSE(data()->getFirstTimePrice());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Price-2"), "x");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Price3"), "4,1,0,pizza,0,0,0");
    EXPECT_EQ(data()->getPriceData(3).text, "pizza");
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("Coint"), 12.5f);
}

TEST(FoodRecord, TextFormRoundTrips) {
    FoodData d;
    d.init();
    d.number1 = 4;
    d.number2 = 9;
    d.flag1 = true;
    d.flag2 = false;
    d.text = "pizza";
    d.value1 = 2.5f;
    d.value2 = 3;
    // number2 comes last in the text, after the two values, and the flags are written as 1 and 0.
    EXPECT_EQ(d.convertToString(), "4,1,0,pizza,2.5,3,9");
    FoodData back = FoodData::convertToFoodData(d.convertToString());
    EXPECT_EQ(back.number1, 4);
    EXPECT_EQ(back.number2, 9);
    EXPECT_TRUE(back.flag1);
    EXPECT_FALSE(back.flag2);
    EXPECT_EQ(back.text, "pizza");
    EXPECT_FLOAT_EQ(back.value1, 2.5f);
    EXPECT_FLOAT_EQ(back.value2, 3);

    // Floats are written with six significant digits, so 1234567 is stored as 1.23457e+06 and
    // would read back as 1234570.
    d.value1 = 1234567;
    d.flag2 = true;
    EXPECT_EQ(d.convertToString(), "4,1,1,pizza,1.23457e+06,3,9");
    EXPECT_TRUE(FoodData::convertToFoodData(d.convertToString()).flag2);
}

TEST(FoodRecord, AnyOtherShapeReadsAsDefaults) {
    // A record needs exactly seven parts. Six, eight, or a comma inside the food text, which also
    // makes eight, give defaults for the whole record and not a partly filled one, so the text
    // must not contain a comma.
    for (const char* text : {"", "4,1,0,pizza,2.5,3", "4,1,0,pizza,2.5,3,9,1", "4,1,0,piz,za,2.5,3,9"}) {
        FoodData d = FoodData::convertToFoodData(text);
        EXPECT_EQ(d.number1, 0) << text;
        EXPECT_TRUE(d.flag1) << text;
        EXPECT_FALSE(d.flag2) << text;
        EXPECT_EQ(d.text, "") << text;
        EXPECT_EQ(d.number2, 0) << text;
    }
    // Numbers read their leading part only.
    FoodData d = FoodData::convertToFoodData("7x,2,abc,t,1.5e1z,-,99999999999");
    // A flag of 2 is true because it is not zero, abc reads as 0 and so false, a lone minus sign
    // is 0, and the last number stops at the 32-bit maximum instead of wrapping.
    EXPECT_EQ(d.number1, 7);
    EXPECT_TRUE(d.flag1);
    EXPECT_FALSE(d.flag2);
    EXPECT_FLOAT_EQ(d.value1, 15);
    EXPECT_FLOAT_EQ(d.value2, 0);
    EXPECT_EQ(d.number2, INT32_MAX);
}

TEST(NachoPiece, TakesThePlaceAndTurnOfItsNode) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(120, 340);
    node->setRotation(30);
    IngredientData piece;
    // Starts at 5 so that the reset to 0 by the conversion can be seen.
    piece.variant = 5;
    piece.convertToIngredientData(2, node);
    EXPECT_EQ(piece.type, 2);
    EXPECT_EQ(piece.variant, 0);
    EXPECT_FLOAT_EQ(piece.x, 120);
    EXPECT_FLOAT_EQ(piece.y, 340);
    EXPECT_FLOAT_EQ(piece.rotation, 30);
}

} // namespace

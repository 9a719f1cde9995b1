// The customers: figures in turn, their movements, the food and coin in their hands, the bubble and
// the price field.
#include <gtest/gtest.h>

#include "decoration/DrinkUtil.h"
#include "decoration/PriceEditBox.h"
#include "decoration/RoleModel.h"
#include "decoration/SaleManager.h"
#include "engine/layout/Armature.h"
#include "engine/layout/Bone.h"
#include "engine/render/Sprite.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

const Vec2 kStand(320, 150);

class CustomerSaleTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        // The counter is static and outlives a test. Without going back to 0, the first customer's
        // figure would depend on the tests run before.
        SaleManager::sGuestCounter = 0;
    }
    // Produces the next customer, puts it on stage and steps one frame. The scene holds a
    // reference once the local one is gone, so the returned pointer is good while the customer
    // stays in the scene. It is null when no customer was made, so callers check it first.
    RoleModel* comeIn() {
        RefPtr<RoleModel> guest = sale.produceGuest();
        EXPECT_TRUE(guest && guest->getArmature());
        if (!guest) return nullptr;
        guest->setPosition(kStand);
        scene->addChild(guest);
        frames(1);
        return guest.get();
    }
    // Looks in the manager's current customer, so comeIn must have succeeded before.
    Bone* bone(const char* name) const { return sale.guest->getArmature()->getBone(name); }

    SaleManager sale;
};

} // namespace

TEST_F(CustomerSaleTest, CustomersComeInTurnFromFigureOneWithTheirOwnArmature) {
    // Three figures taken in a circle, starting with 1: after 2 comes 0, then 1 again.
    const int expected[] = {1, 2, 0, 1};
    for (int figure : expected) {
        SCOPED_TRACE(figure);
        RoleModel* guest = comeIn();
        ASSERT_TRUE(guest);
        EXPECT_EQ(sale.guestIndex, figure);
        EXPECT_EQ(guest->getArmature()->getArmatureName(), "guest" + std::to_string(figure));
        EXPECT_TRUE(bone("drink"));
        EXPECT_TRUE(bone("coin"));
        EXPECT_GE(guest->getArmature()->getAnimation()->getMovementCount(), 3u);
        guest->removeFromParent();
    }
}

TEST_F(CustomerSaleTest, ACustomerWalksWaitsAtItsFramesAndIsSadOnce) {
    RoleModel* guest = comeIn();
    ASSERT_TRUE(guest);
    std::vector<std::string> completed;
    // The list is compared whole at the end, so a Complete from the walk or from one of the
    // standby stops would fail the test too.
    guest->onMovementEvent = [&completed](Armature*, MovementEventType type, const std::string& movement) {
        if (type == MovementEventType::Complete) completed.push_back(movement);
    };
    ArmatureAnimation* animation = guest->getArmature()->getAnimation();
    sale.guestCome();
    frames(2);
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
    EXPECT_TRUE(animation->isPlaying());
    // Pairs a step of the manager with the frame on which the movement has to pause.
    struct Stop {
        void (SaleManager::*step)();
        float frame;
    } stops[] = {
        {&SaleManager::guestStandby, 40}, {&SaleManager::guestStandbyPay, 65}, {&SaleManager::guestStandby2, 200}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.frame);
        (sale.*stop.step)();
        frames(3);
        EXPECT_TRUE(animation->isPaused());
        EXPECT_EQ(animation->getCurrentFrame(), stop.frame);
    }
    sale.guestSad();
    seconds(4.f);
    EXPECT_EQ(completed, std::vector<std::string>{"sad"}) << "once, not looping";
}

TEST_F(CustomerSaleTest, OnlyFigureOneRaisesItsFoodHandOnTheWayOut) {
    // The loop follows the order in which customers come, so the value matches the figure that
    // comeIn brings.
    for (int figure : {1, 2, 0}) {
        SCOPED_TRACE(figure);
        RoleModel* guest = comeIn();
        ASSERT_TRUE(guest);
        // Read before guestBack, since figures 2 and 0 must keep whatever order their hand had.
        const int before = bone("drink")->getLocalZOrder();
        sale.guestBack();
        EXPECT_EQ(guest->getArmature()->getAnimation()->getCurrentMovementID(), "go");
        EXPECT_EQ(bone("drink")->getLocalZOrder(), figure == 1 ? 11 : before);
        guest->removeFromParent();
    }
}

TEST_F(CustomerSaleTest, TheFoodIsHeldByTheHandAloneAndKeepsItsScaleWhileWalking) {
    comeIn();
    RefPtr<Sprite> food = Sprite::create("content/category/drink/cup2.png");
    // The food starts as a child of the scene, so handing it over has to take it from there.
    scene->addChild(food);
    sale.guestGetPizza(food, 0.5f);
    Bone* hand = bone("drink");
    EXPECT_EQ(food->getParent(), hand) << "one parent: the hand";
    EXPECT_EQ(hand->getDisplayNode(), food.get());
    // The food is both the hand's display node and its child, yet must be listed among the
    // children just once.
    size_t copies = 0;
    for (const RefPtr<Node>& child : hand->getChildren())
        copies += child == food;
    EXPECT_EQ(copies, 1u);
    // A movement that wrote the hand's scale would replace the 0.5 during these frames.
    frames(30);
    EXPECT_FLOAT_EQ(hand->getPose().scaleX, 0.5f) << "the movements leave the hand alone";
    EXPECT_EQ(hand->getDisplayNode(), food.get());
}

TEST_F(CustomerSaleTest, TheCoinIsTakenInTheHandAndPaidWhereTheHandIs) {
    RoleModel* guest = comeIn();
    ASSERT_TRUE(guest);
    RefPtr<Sprite> coin = Sprite::create("content/sale/coin.png");
    // The test keeps its own reference to the coin, so the pointer can still be compared after the
    // hand has given it up.
    sale.guestGetCoint(coin);
    EXPECT_EQ(bone("coin")->getLocalZOrder(), 15);
    EXPECT_EQ(bone("coin")->getDisplayNode(), coin.get());
    RefPtr<Sprite> paid = Sprite::create("content/sale/coin.png");
    scene->addChild(paid);
    sale.guestPay(paid);
    EXPECT_FALSE(bone("coin")->isVisible());
    EXPECT_NE(bone("coin")->getDisplayNode(), coin.get());
    // The paid coin is a direct child of the scene, which is why its position can be compared with
    // a world point.
    EXPECT_EQ(paid->getPosition(), bone("coin")->getWorldPoint());
}

TEST_F(CustomerSaleTest, TheBubbleShowsOnTheCustomerAndGoesOnlyOnce) {
    RoleModel* guest = comeIn();
    ASSERT_TRUE(guest);
    sale.removeDialog();
    EXPECT_FALSE(sale.saleDialog) << "nothing to remove";
    sale.showDialog(Sprite::create("content/sale/coin.png"));
    RefPtr<Sprite> first = sale.saleDialog;
    // Opened without closing the first bubble. The manager then refers to the second alone, while
    // the first stays on the customer with its coin. A null picture is accepted and still gives a
    // bubble.
    sale.showDialog(nullptr);
    RefPtr<Sprite> second = sale.saleDialog;
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->getParent(), guest);
    EXPECT_EQ(second->getPosition(), Vec2(300, 500));
    EXPECT_FLOAT_EQ(second->getScale(), 2.3f);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    sale.removeDialog();
    // The repeat must not fall back on the first bubble, which is still on the customer.
    sale.removeDialog();
    EXPECT_FALSE(second->getParent());
    EXPECT_EQ(first->getParent(), guest) << "only the last bubble goes";
}

TEST_F(CustomerSaleTest, ASecondRoleReplacesTheFirstFigure) {
    RoleModel* guest = comeIn();
    ASSERT_TRUE(guest);
    ASSERT_TRUE(guest->setRole("res/guest2/", "guest2", 5));
    EXPECT_EQ(findAll<Armature>(guest).size(), 1u);
    EXPECT_EQ(guest->getArmature()->getArmatureName(), "guest2");
    // A role that fails to load takes the old figure away all the same: the call returns false and
    // no armature is left.
    EXPECT_FALSE(guest->setRole("res/guest9/", "guest9", 1));
    EXPECT_FALSE(guest->getArmature());
}

TEST_F(CustomerSaleTest, ThePriceFieldOpensTheKeyboardOnlyWhereThereIsOne) {
    struct Case {
        bool keyboard;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboard);
        EditBox::setKeyboardAvailable(c.keyboard);
        RefPtr<PriceEditBox> price = PriceEditBox::create(Size(160, 64), "content/sale/price_box.png",
                                                          "content/sale/price_box.png", "content/sale/price_box.png");
        ASSERT_TRUE(price);
        price->setPosition(320, 700);
        scene->addChild(price);
        // The keyboard opens with a delay: not yet at 0.25 s, but by 0.35 s where there is one.
        // Text set from code is taken in both cases.
        seconds(0.25f);
        EXPECT_FALSE(price->isEditing());
        seconds(0.1f);
        EXPECT_EQ(price->isEditing(), c.keyboard);
        price->setText("25");
        EXPECT_EQ(price->getText(), "25");
        price->closeKeyboard();
        price->removeFromParent();
    }
    // The setting is static and would otherwise stay on for the tests that follow.
    EditBox::setKeyboardAvailable(false);
}

TEST_F(CustomerSaleTest, ACustomerWithTheCupAndABubbleForAPersonToLookAt) {
    // The asserts only guard the setup; the result is the screenshot.
    RefPtr<Sprite> wall = Sprite::create("content/make/bg/bg_2.png");
    ASSERT_TRUE(wall);
    wall->setPosition(320, 480);
    scene->addChild(wall, -1);
    RoleModel* guest = comeIn();
    ASSERT_TRUE(guest);
    // Left of the middle, so that the bubble at its upper right stays on screen.
    guest->setPosition(200, 150);
    sale.guestCome();
    seconds(0.5f);
    // The customer takes a finished soda.
    RefPtr<DrinkUtil> soda = DrinkUtil::create();
    ASSERT_TRUE(soda && soda->initWithIndex(0, 1));
    soda->showFinished(true);
    soda->setRotation(70);
    sale.guestGetPizza(soda, 0.45f);
    sale.showDialog(Sprite::create("content/sale/coin.png"));
    sale.saleDialog->getChildren()[0]->setPosition(55, 40);
    seconds(0.5f);
    screenshot("customer");
}

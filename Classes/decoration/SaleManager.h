#pragma once

#include "decoration/RoleModel.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

// Brings the customers one after another (figures 1, 2, 0, 1, ...) and drives the current one:
// coming, waiting, taking the food, paying or getting a coin, talking in a bubble, leaving and
// being sad. The caller adds each customer to its scene; every operation but produceGuest acts
// on the current customer and does nothing before the first.
class SaleManager {
public:
    engine::RefPtr<RoleModel> produceGuest();
    void guestCome();
    void guestStandby();
    void guestStandby2();
    void guestStandbyPay();
    void guestBack();
    // The food goes into the hand of the bone "drink", scaled with it.
    void guestGetPizza(engine::Node* food, float scale);
    void guestGetCoint(engine::Node* coin);
    // The coin leaves the hand: the coin node is placed where the hand is, in world space.
    void guestPay(engine::Node* coin);
    void showDialog(engine::Node* content);
    void removeDialog();
    void guestSad();

    int guestIndex = 0;
    engine::RefPtr<RoleModel> guest;
    engine::RefPtr<engine::Sprite> saleDialog;

    // The next customer's figure comes from this counter; figure 1 first.
    static int sGuestCounter;
    static constexpr int kFigures = 3;

private:
    engine::Bone* bone(const char* name) const;
};

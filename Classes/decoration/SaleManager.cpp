/*
 * Steps a customer through a sale by playing movements on its figure and swapping what its hand
 * bones display. produceGuest sets the current guest, which the other methods then act on; food
 * and coins move from their scene parent into a bone's display. The speech bubble is a child of
 * the guest, so it travels with the figure. The order of the steps is left to the caller.
 */
#include "decoration/SaleManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/Bone.h"
#include "framework/ArmatureHelper.h"

using namespace engine;

namespace {
constexpr const char* kTag = "SaleManager";
constexpr const char* kFoodBone = "drink";
constexpr const char* kCoinBone = "coin";
const Vec2 kBubbleAt(300, 500);
constexpr float kBubbleScale = 2.3f;

void logStep(const char* step) { ELOGD(kTag, "----SaleManager-----%s", step); }
} // namespace

// Shared by all managers, so the cycle of figures goes on where the last one stopped.
int SaleManager::sGuestCounter = 0;

// Null when there is no guest, when its figure failed to load or when the figure lacks the bone;
// callers check the result before touching it.
Bone* SaleManager::bone(const char* name) const {
    Armature* armature = guest ? guest->getArmature() : nullptr;
    return armature ? armature->getBone(name) : nullptr;
}

RefPtr<RoleModel> SaleManager::produceGuest() {
    logStep("produceGuest");
    RefPtr<RoleModel> model = RoleModel::create();
    if (!model) return nullptr;
    // Incremented before use: from 0 it gives 1, then 2, then (2 + 1) % 3 = 0.
    sGuestCounter = (sGuestCounter + 1) % kFigures;
    const std::string name = "guest" + std::to_string(sGuestCounter);
    // asset: res/guest0/guest0.ExportJson
    // asset: res/guest1/guest1.ExportJson
    // asset: res/guest2/guest2.ExportJson
    // asset-series: res/guest0/guest0%d.plist 0-4
    // asset-series: res/guest1/guest1%d.plist 0-3
    // asset-series: res/guest2/guest2%d.plist 0-4
    model->setRole("res/" + name + "/", name, sGuestCounter == 1 ? 4 : 5);
    // The guest is kept even if its figure could not be loaded; RoleModel and bone() then turn the
    // later steps into no-ops.
    guest = model;
    guestIndex = sGuestCounter;
    return model;
}

void SaleManager::guestCome() {
    logStep("guestCome");
    if (guest) guest->playArmation("walk", true);
}

void SaleManager::guestStandby() {
    logStep("guestStandby");
    if (guest) guest->gotoAndPause(40);
}

void SaleManager::guestStandby2() {
    logStep("guestStandby2");
    if (guest) guest->gotoAndPause(200);
}

void SaleManager::guestStandbyPay() {
    if (guest) guest->gotoAndPause(65);
}

void SaleManager::guestBack() {
    logStep("guestBack");
    if (!guest) return;
    guest->playArmation("go", true);
    // Only figure 1 gets its "drink" bone moved to another drawing order when it leaves.
    if (guestIndex == 1)
        if (Bone* hand = bone(kFoodBone)) hand->setLocalZOrder(11);
}

void SaleManager::guestGetPizza(Node* food, float scale) {
    logStep("guestGetPizza");
    if (!guest) return;
    guest->playArmation("go", true);
    Bone* hand = bone(kFoodBone);
    if (!hand || !food) return;
    // The hand's display is the food's only parent: a node cannot also be a second child.
    RefPtr<Node> keep(food);
    // Leaving the parent may drop the last other reference to the food; `keep` holds it until the
    // hand has taken it.
    if (food->getParent()) food->removeFromParent();
    hand->addDisplay(food, 0);
    // Otherwise the movement's own bone data would overwrite the scale set just below.
    hand->setIgnoreMovementBoneData(true);
    BonePose pose = hand->getPose();
    pose.scaleX = pose.scaleY = scale;
    hand->setPose(pose);
    hand->changeDisplayWithIndex(0, true);
    // Applies the new pose at once, so the food does not show at the old scale until the next
    // update.
    guest->getArmature()->updateBoneTransforms();
}

void SaleManager::guestGetCoint(Node* coin) {
    logStep("guestGetCoint");
    Bone* hand = bone(kCoinBone);
    if (!hand || !coin) return;
    RefPtr<Node> keep(coin);
    if (coin->getParent()) coin->removeFromParent();
    hand->setLocalZOrder(15);
    hand->addDisplay(coin, 0);
    hand->changeDisplayWithIndex(0, true);
}

void SaleManager::guestPay(Node* coin) {
    logStep("guestPay");
    Bone* hand = bone(kCoinBone);
    if (!hand) return;
    // An empty node takes over display 0, which takes the coin out of the hand before it is placed
    // elsewhere.
    hand->addDisplay(Node::create().get(), 0);
    hand->changeDisplayWithIndex(0, true);
    hand->setVisible(false);
    // The bone was found, so guest and armature are both known to exist here.
    if (coin) coin->setPosition(ArmatureHelper::getBoneWorlPoint(guest->getArmature(), kCoinBone));
}

void SaleManager::showDialog(Node* content) {
    logStep("showDialog");
    if (!guest) return;
    saleDialog = Sprite::create("content/sale/dialog.png");
    if (!saleDialog) return;
    saleDialog->setPosition(kBubbleAt);
    saleDialog->setScale(kBubbleScale);
    guest->addChild(saleDialog);
    // The content inherits the bubble's scale: a picture 100 wide shows 230 wide, before any scale
    // of the guest.
    if (content) saleDialog->addChild(content);
}

void SaleManager::removeDialog() {
    logStep("removeDialog");
    if (!saleDialog) return;
    saleDialog->removeFromParent();
    saleDialog = nullptr;
}

void SaleManager::guestSad() {
    logStep("guestSad");
    if (guest) guest->playArmation("sad", false);
}

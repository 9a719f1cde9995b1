// The free-transform decoration: its frame, drag limit, handle scale and turn, and taps.
#include <cmath>

#include <gtest/gtest.h>

#include "decoration/FillMaterialModel.h"
#include "engine/base/RefString.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

// The model's parent lies 100 up, as the cup scene's decoration layer does.
const Vec2 kParentAt(0, 100);
// In the parent's space, which is what getPosition gives back. Touches need the world point below,
// 100 higher at (320, 580); mixing the two shifts a finger off the model.
const Vec2 kModelAt(320, 480);
const Vec2 kWorldCentre = kModelAt + kParentAt;

class FillMaterialModelTest : public EatingFixture {
protected:
    // The base set-up comes first because it supplies the scene that the layer joins. The scene
    // then owns the layer, so the plain pointer is enough. The picture's 60 by 60 size matters to
    // the hidden frame test, which touches just outside it.
    void SetUp() override {
        EatingFixture::SetUp();
        RefPtr<Layer> layer = Layer::create();
        layer->setPosition(kParentAt);
        scene->addChild(layer);
        parent = layer.get();
        item = writePicture("star.png", 60, 60, Color4B(250, 200, 40, 255));
    }
    // Gives null only when creation fails. The z-order of 1 is the resting value that the raise
    // test expects to see again after a touch.
    FillMaterialModel* place(bool small) {
        RefPtr<FillMaterialModel> made = FillMaterialModel::create(item, small);
        EXPECT_TRUE(made);
        if (!made) return nullptr;
        made->setPosition(kModelAt);
        parent->addChild(made, 1);
        frames(1);
        return made.get();
    }
    // A node's position is in its parent's space, so the parent converts it. That way the model's
    // own scale and turn count for its button and handle.
    static Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    Layer* parent = nullptr;
    std::string item;
};

} // namespace

TEST_F(FillMaterialModelTest, TheFrameSizePlacesTheCloseButtonHandleAndDecoration) {
    // The close button sits at the top left corner, the handle at the bottom right and the
    // decoration in the middle: for a side of 115 these are (0, 115), (115, 0) and (57.5, 57.5).
    struct Case {
        bool small;
        float side;
    } cases[] = {{true, 115}, {false, 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        FillMaterialModel* model = place(c.small);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->getFrameSize(), static_cast<int>(c.side));
        EXPECT_EQ(model->getContentSize(), Size(c.side, c.side));
        EXPECT_EQ(model->getCloseButton()->getPosition(), Vec2(0, c.side));
        EXPECT_EQ(model->getCloseButton()->getContentSize(), Size(64, 64));
        EXPECT_EQ(model->getZoomSprite()->getPosition(), Vec2(c.side, 0));
        EXPECT_EQ(model->getItemSprite()->getPosition(), Vec2(c.side / 2, c.side / 2));
        seconds(1.6f);
        EXPECT_FALSE(model->isFrameVisible()) << "the frame hides itself after 1.5 s";
        EXPECT_EQ(model->getContentSize(), Size(c.side, c.side)) << "the transparent stand-in is as large";
        EXPECT_FALSE(model->getCloseButton()->isVisible());
        model->removeFromParent();
    }
}

TEST_F(FillMaterialModelTest, ADragOutsideTheLimitIsDroppedAndBackInsideMovesAgain) {
    FillMaterialModel* model = place(true);
    // The limit is in the parent's space and is held against the model's position: x from 300 to
    // 360, y from 460 to 520. The first drag ends at (340, 500), inside it.
    model->setMoveLimitRect(Rect(300, 460, 60, 60));
    drag(kWorldCentre, kWorldCentre + Vec2(20, 20), 4, false);
    EXPECT_EQ(model->getPosition(), kModelAt + Vec2(20, 20));
    // The finger goes 50 further right, which would put the model at x 390, past 360.
    touch(TouchPhase::Moved, kWorldCentre + Vec2(70, 20));
    EXPECT_EQ(model->getPosition(), kModelAt + Vec2(20, 20)) << "no clamping: the move is dropped";
    // Each move counts from the finger's last place: 10 back brings it inside again.
    touch(TouchPhase::Moved, kWorldCentre + Vec2(60, 20));
    EXPECT_EQ(model->getPosition(), kModelAt + Vec2(10, 20));
    touch(TouchPhase::Ended, kWorldCentre + Vec2(60, 20));
}

TEST_F(FillMaterialModelTest, TheHandleScalesAroundTheCentreOnScreenWithinItsBounds) {
    // Reach is where the finger ends, as a share of the distance from centre to handle. Between
    // the bounds the scale equals it, 0.8 giving 0.8; beyond them it stops, 0.4 at 0.55 and 1.6 at
    // 1.45.
    struct Case {
        float reach; // of the frame's half diagonal, along the handle's diagonal
        float scale;
    } cases[] = {{0.4f, 0.55f}, {0.8f, 0.8f}, {1.2f, 1.2f}, {1.6f, 1.45f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reach);
        FillMaterialModel* model = place(true);
        const Vec2 handle = worldOf(model->getZoomSprite());
        // For the small frame this is (57.5, -57.5), from the centre down to the bottom right
        // corner.
        const Vec2 outward = handle - kWorldCentre;
        drag(handle, kWorldCentre + outward * c.reach, 5);
        EXPECT_NEAR(model->getScale(), c.scale, 0.01f);
        EXPECT_NEAR(model->getRotation(), 0.f, 0.5f) << "straight along the diagonal: no turn";
        // The handle and close button undo the model's scale to keep their size on screen: at 0.8
        // they are scaled by 1.25, and 0.8 times 1.25 is 1.
        EXPECT_NEAR(model->getZoomSprite()->getScale(), 1.f / c.scale, 0.02f);
        EXPECT_NEAR(model->getCloseButton()->getScale(), 1.f / c.scale, 0.02f);
        model->removeFromParent();
    }
}

TEST_F(FillMaterialModelTest, TheHandleTurnsTheModelWithTheFinger) {
    FillMaterialModel* model = place(true);
    const Vec2 handle = worldOf(model->getZoomSprite());
    const Vec2 outward = handle - kWorldCentre;
    // A quarter turn counter-clockwise about the centre turns the node by -90 degrees.
    const Vec2 turned(-outward.y, outward.x);
    // The finger goes from (57.5, -57.5) to (57.5, 57.5) off the centre. The distance is the same
    // at both ends, so the scale must come back to 1.
    drag(handle, kWorldCentre + turned, 6);
    EXPECT_NEAR(model->getRotation(), -90.f, 1.f);
    EXPECT_NEAR(model->getScale(), 1.f, 0.01f);
}

TEST_F(FillMaterialModelTest, OnlyAClaimedTouchRaisesTheModelAndAHiddenFrameClaimsOnlyTheDecoration) {
    FillMaterialModel* model = place(true);
    seconds(1.6f);
    ASSERT_FALSE(model->isFrameVisible());
    // Inside the transparent frame, outside the 60 × 60 decoration.
    touch(TouchPhase::Began, kWorldCentre + Vec2(45, 45));
    EXPECT_EQ(model->getLocalZOrder(), 1);
    EXPECT_FALSE(model->isFrameVisible());
    touch(TouchPhase::Ended, kWorldCentre + Vec2(45, 45));
    // The first touch on the decoration shows the frame and adds 50 to the z-order for as long as
    // the finger is down. The frame is still showing when the tap below comes, so that tap hides
    // it.
    touch(TouchPhase::Began, kWorldCentre);
    EXPECT_EQ(model->getLocalZOrder(), 51) << "raised for the touch";
    EXPECT_TRUE(model->isFrameVisible());
    touch(TouchPhase::Ended, kWorldCentre);
    EXPECT_EQ(model->getLocalZOrder(), 1);
    tap(kWorldCentre);
    EXPECT_FALSE(model->isFrameVisible()) << "a tap on a shown frame hides it";
}

TEST_F(FillMaterialModelTest, TheCloseButtonRemovesTheModel) {
    FillMaterialModel* model = place(true);
    int closed = 0;
    model->onClose = [&closed] { ++closed; };
    // Closing takes the model out of its parent, which may hold the last other reference. This one
    // keeps it alive for the getParent check.
    RefPtr<FillMaterialModel> keep(model);
    tap(worldOf(model->getCloseButton()));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(keep->getParent());
}

TEST_F(FillMaterialModelTest, TheShotScreenNotificationTogglesTheFrameHidingOnDrawing) {
    FillMaterialModel* model = place(true);
    EXPECT_FALSE(model->getShotScreen()) << "off from entry";
    // The words work the opposite way round to the flag: "No" switches it on and "Yes" switches it
    // off. Any other text, such as "Maybe", leaves it as it was.
    NotificationCenter::getInstance()->postNotification(FillMaterialModel::kShotScreenEvent,
                                                        RefString::create("No").get());
    EXPECT_TRUE(model->getShotScreen());
    NotificationCenter::getInstance()->postNotification(FillMaterialModel::kShotScreenEvent,
                                                        RefString::create("Maybe").get());
    EXPECT_TRUE(model->getShotScreen());
    NotificationCenter::getInstance()->postNotification(FillMaterialModel::kShotScreenEvent,
                                                        RefString::create("Yes").get());
    EXPECT_FALSE(model->getShotScreen());
}

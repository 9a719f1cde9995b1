/*
 * Checks how a tip covers the scene, blocks touches and removes itself again. The fixture counts
 * presses on a button and touches on a full-screen layer, both below the tip, so a test can tell
 * whether a touch got through. The timing tests step the clock at 60 frames to the second and look
 * shortly before and shortly after the moment the tip has to leave its parent.
 */
#include <string>

#include <gtest/gtest.h>

#include "PeripheryTest.h"
#include "Unit/TipLayer.h"
#include "Unit/TouchLayer.h"
#include "core/GameApplication.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {

// A scene with a button and a whole-screen touch layer beneath the tip.
class TipLayerTest : public PeripheryTest {
protected:
    void SetUp() override {
        PeripheryTest::SetUp();
        KDVisibleRect::setupVisibleRect(640, 960);
        visibleSize = Director::getInstance()->getVisibleSize();
        under = TouchLayer::create();
        under->touchBeganCallback = [this](Touch*, Event*) { ++touchesBelow; };
        // Added before the button, so the button lies above it and takes the touches on its own
        // area. The tip goes in at order 100, above both.
        scene->addChild(under.get());
        button = Button::create(writePicture("button.png", 100, 100));
        button->setPosition(Vec2(320, 480));
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) ++buttonPresses;
        });
        scene->addChild(button.get());
        frames(1);
    }
    RefPtr<TipLayer> show(bool slide) {
        RefPtr<TipLayer> tip = TipLayer::create();
        // A fatal ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(tip);
        scene->addChild(tip.get(), 100);
        tip->showTip("Keep stirring until the sauce is smooth and thick", slide);
        return tip;
    }

    RefPtr<TouchLayer> under;
    RefPtr<Button> button;
    int touchesBelow = 0;
    int buttonPresses = 0;
};

TEST_F(TipLayerTest, NothingBeneathReceivesATouchWhileTheTipShows) {
    // One tap on the button and one beside it bring each counter to 1, so a press on the button
    // does not also count below.
    tap({320, 480});
    tap({50, 50});
    ASSERT_EQ(buttonPresses, 1);
    ASSERT_EQ(touchesBelow, 1);

    RefPtr<TipLayer> tip = show(false);
    frames(1);
    for (Vec2 at : {Vec2(320, 480), Vec2(5, 5), Vec2(630, 950), Vec2(200, 320)})
        tap(at);
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_EQ(touchesBelow, 1);

    // 240 frames outlast the tip's 3.5 s. The test's own reference keeps the tip alive, so its
    // parent can still be asked for.
    frames(60 * 4);
    ASSERT_EQ(tip->getParent(), nullptr);
    tap({320, 480});
    tap({50, 50});
    EXPECT_EQ(buttonPresses, 2) << "touches reach the scene again once the tip is gone";
    EXPECT_EQ(touchesBelow, 2);
}

TEST_F(TipLayerTest, InPlaceTipStandsAtOnceAndGoesAfterThreeAndAHalfSeconds) {
    RefPtr<TipLayer> tip = show(false);
    EXPECT_EQ(tip->getFrame()->getPosition(), KDVisibleRect::getPositionAdapted(Vec2(110, 320)));
    EXPECT_EQ(tip->getFrame()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(tip->getLabel()->getString(), "Keep stirring until the sauce is smooth and thick");
    EXPECT_EQ(tip->getLabel()->getDimensions(), Size(335, 175));
    EXPECT_GT(tip->getLabel()->getLineCount(), 1u) << "a long text wraps inside its box";
    // 205 frames are about 3.42 s, and ten more make about 3.58 s. The removal at 3.5 s, frame
    // 210, falls between the two checks.
    frames(60 * 3 + 25);
    EXPECT_EQ(tip->getParent(), scene.get());
    frames(10);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(TipLayerTest, SlidingTipEndsOneVisibleWidthRightAndGoesAfterFourAndAHalfSeconds) {
    RefPtr<TipLayer> tip = show(true);
    Vec2 start = KDVisibleRect::getPositionAdapted(Vec2(110 - visibleSize.width, 320));
    EXPECT_EQ(tip->getFrame()->getPosition(), start);
    frames(60 * 4);
    EXPECT_NEAR(tip->getFrame()->getPositionX(), start.x + visibleSize.width, 0.01);
    EXPECT_FLOAT_EQ(tip->getFrame()->getPositionY(), start.y);
    // Frame 265 is still short of 4.5 s, which is frame 270; the ten frames after it pass that
    // point.
    frames(25);
    EXPECT_EQ(tip->getParent(), scene.get());
    frames(10);
    EXPECT_EQ(tip->getParent(), nullptr);
}

} // namespace

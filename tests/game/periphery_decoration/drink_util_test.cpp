// The soda glass: its level, the finished cup, soda changes, the saved drink and drinking by touch.
#include <algorithm>

#include <gtest/gtest.h>

#include "decoration/DrinkUtil.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

// The glass is 200 wide, so a finger 200 to the right of this point is well off it; the touch test
// relies on that.
const Vec2 kGlassAt(320, 480);

class DrinkUtilTest : public EatingFixture {
protected:
    // Uses EXPECT because ASSERT macros cannot return from a function that gives back a value. The
    // scene owns the glass once it is added, so the raw pointer holds only until the glass leaves
    // its parent.
    DrinkUtil* pourGlass(int drink = 0) {
        RefPtr<DrinkUtil> made = DrinkUtil::create();
        EXPECT_TRUE(made && made->initWithIndex(0, drink));
        made->setPosition(kGlassAt);
        scene->addChild(made);
        frames(1);
        return made.get();
    }
    // Content size ignores scale, so this stays the full height while the drink is squeezed. The
    // water level is measured in the same units.
    static float height(DrinkUtil* glass) { return glass->getWaterSprite()->getContentSize().height; }
};

} // namespace

TEST_F(DrinkUtilTest, ANewGlassIsFullAndItsDrinkStandsOnItsBottomInsideTheClip) {
    DrinkUtil* glass = pourGlass();
    EXPECT_EQ(glass->getWaterPercent(), 100) << "defined before any level change";
    EXPECT_EQ(glass->getWaterLevel(), height(glass));
    EXPECT_EQ(glass->getWaterSprite()->getParent(), glass->getWaterClip());
    EXPECT_EQ(glass->getWaterSprite()->getAnchorPoint(), Vec2(0.5f, 0.f));
    // With the anchor at bottom centre, half a height down makes the unscaled drink span evenly
    // above and below the clip's origin.
    EXPECT_EQ(glass->getWaterSprite()->getPosition(), Vec2(0, -height(glass) / 2));
    EXPECT_EQ(glass->getContentSize(), Size(200, 300)) << "the front picture's size";
}

TEST_F(DrinkUtilTest, APercentIsKeptWithinEmptyAndFull) {
    // The expected scale is the kept percent over 100 plus 0.1: 50 gives 0.6, and 150 is first cut
    // to 100 and gives 1.1. The level has no such extra. Given 0 and -5 the glass ends with the
    // same percent and scale; only the bubbles differ, gone for the negative value.
    struct Case {
        int given, percent;
        float scaleY;
        bool bubbles;
    } cases[] = {{150, 100, 1.1f, true}, {50, 50, 0.6f, true}, {0, 0, 0.1f, true}, {-5, 0, 0.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // A fresh glass for each case keeps one case's level and bubbles out of the next.
        DrinkUtil* glass = pourGlass();
        glass->showFinished(true);
        glass->setWaterPercent(c.given);
        EXPECT_EQ(glass->getWaterPercent(), c.percent);
        EXPECT_FLOAT_EQ(glass->getWaterSprite()->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(glass->getWaterLevel(), height(glass) * c.percent / 100.f);
        EXPECT_EQ(glass->getWaterClip()->getChildByName(DrinkUtil::kBubbleName) != nullptr, c.bubbles);
        glass->removeFromParent();
    }
}

TEST_F(DrinkUtilTest, FillingStopsOnTheFrameItIsFullAndNeverStretchesBelowAFifth) {
    DrinkUtil* glass = pourGlass();
    glass->setWaterPercent(0);
    glass->addWater(DrinkUtil::kFillStep);
    // One step is added per frame and a part step still costs a whole frame, hence the rounding
    // up: a height of 25 with a step of 2 would take 13 frames.
    const int expectedFrames = static_cast<int>(std::ceil(height(glass) / DrinkUtil::kFillStep));
    float smallest = 10.f;
    int framesRun = 0;
    // The cap of 200 ends the loop if the level never reaches the top, so the frame count fails
    // instead of the test hanging.
    while (glass->getWaterLevel() < height(glass) && framesRun < 200) {
        frames(1);
        ++framesRun;
        smallest = std::min(smallest, glass->getWaterSprite()->getScaleY());
    }
    EXPECT_EQ(framesRun, expectedFrames);
    EXPECT_EQ(glass->getWaterPercent(), 100);
    // Setting 0 percent leaves a scale of 0.1, but samples are taken only after a filling frame,
    // so the lowest one seen is the filling's own floor of 0.2.
    EXPECT_FLOAT_EQ(smallest, 0.2f);
    frames(3);
    EXPECT_EQ(glass->getWaterLevel(), height(glass)) << "no update after full";
    EXPECT_EQ(plays("basic/drink.mp3"), 1u);
    glass->pauseAddWater();
}

TEST_F(DrinkUtilTest, AGlassWithoutADrinkPictureNeverDividesByItsHeight) {
    RefPtr<DrinkUtil> empty = DrinkUtil::create();
    ASSERT_TRUE(empty);
    // The failed set-up still leaves an object that can be entered and updated. With no picture
    // the height is 0, so the level stays 0 while the percent keeps its starting 100.
    EXPECT_FALSE(empty->initWithIndex(0, 99)) << "no such drink";
    scene->addChild(empty);
    empty->addWater(DrinkUtil::kFillStep);
    frames(2);
    EXPECT_EQ(empty->getWaterPercent(), 100);
    EXPECT_EQ(empty->getWaterLevel(), 0.f);
    empty->pauseAddWater();
}

TEST_F(DrinkUtilTest, EachSodaChangeLeavesOneFadingCopyAndTheSameSodaChangesNothing) {
    DrinkUtil* glass = pourGlass(0);
    // Taken before any change, this count is also the index of the first child added later, which
    // is the copy left by the change from soda 0 to soda 2.
    const size_t before = glass->getWaterClip()->getChildrenCount();
    glass->updateWater(0);
    EXPECT_EQ(glass->getWaterClip()->getChildrenCount(), before);
    Texture2D* first = glass->getWaterSprite()->getTexture();
    glass->updateWater(2);
    EXPECT_EQ(glass->getWaterIndex(), 2);
    EXPECT_NE(glass->getWaterSprite()->getTexture(), first);
    glass->updateWater(3);
    ASSERT_EQ(glass->getWaterClip()->getChildrenCount(), before + 2);
    seconds(2.1f);
    Node* copy = glass->getWaterClip()->getChildren()[before].get();
    // The fade ends at 50, not at nothing, and the copy is still a child of the clip afterwards.
    // The live drink stays fully opaque.
    EXPECT_EQ(copy->getOpacity(), 50);
    EXPECT_EQ(glass->getWaterSprite()->getOpacity(), 255);
}

TEST_F(DrinkUtilTest, TheFinishedCupIsMadeOnce) {
    DrinkUtil* glass = pourGlass();
    // Starting from 30 makes the later 100 prove that finishing the cup also fills it.
    glass->setWaterPercent(30);
    glass->showFinished(false);
    const size_t children = glass->getChildrenCount(), clipped = glass->getWaterClip()->getChildrenCount();
    glass->showFinished(false);
    EXPECT_EQ(glass->getChildrenCount(), children);
    EXPECT_EQ(glass->getWaterClip()->getChildrenCount(), clipped);
    EXPECT_EQ(glass->getWaterPercent(), 100);
    std::vector<Sprite*> straws;
    // The straw is picked out by its local z-order of 12, so another sprite given that order
    // inside the glass would break the count.
    for (Sprite* sprite : findAll<Sprite>(glass))
        if (sprite->getLocalZOrder() == 12) straws.push_back(sprite);
    ASSERT_EQ(straws.size(), 1u);
    EXPECT_EQ(straws[0]->getScaleX(), -1.f) << "mirrored unless drawn as it is";
    EXPECT_EQ(straws[0]->getAnchorPoint(), Vec2(0.95f, 0.f));
}

TEST_F(DrinkUtilTest, TheSavedDrinkIsAPictureOfTheDrinksSize) {
    DrinkUtil* glass = pourGlass();
    ASSERT_TRUE(glass->saveWaterImage());
    // Read back from disk, so the check covers the written file and not just the return value.
    RefPtr<Image> saved = Image::createFromFile(FileUtils::getInstance()->getWritablePath() + "water.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), static_cast<int>(glass->getWaterSprite()->getContentSize().width));
    EXPECT_EQ(saved->getHeight(), static_cast<int>(height(glass)));
}

TEST_F(DrinkUtilTest, AFingerOnTheGlassDrinksUntilItLeavesTheGlass) {
    DrinkUtil* glass = pourGlass();
    // Must exist before the taps, since the miss is recognised only by its log line.
    LogCapture log;
    tap(kGlassAt);
    EXPECT_EQ(glass->getWaterLevel(), height(glass)) << "no drinking unless allowed";
    glass->canDrink = true;
    tap(kGlassAt + Vec2(200, 0));
    EXPECT_TRUE(log.contains("dont contain"));
    const float full = glass->getWaterLevel();
    touch(TouchPhase::Began, kGlassAt);
    frames(5);
    // Five frames of holding take 10 off the level, 2 for each frame.
    EXPECT_FLOAT_EQ(glass->getWaterLevel(), full - 10.f);
    EXPECT_EQ(plays("basic/drink.mp3"), 1u);
    touch(TouchPhase::Moved, kGlassAt + Vec2(200, 0));
    // Read after the finger has left, so whatever was drunk up to that move is not counted against
    // the return. Only a new touch could start the drinking again.
    const float left = glass->getWaterLevel();
    touch(TouchPhase::Moved, kGlassAt);
    frames(5);
    EXPECT_EQ(glass->getWaterLevel(), left) << "coming back does not drink again";
    touch(TouchPhase::Ended, kGlassAt);
}

TEST_F(DrinkUtilTest, AGlassHalfDrunkAndAFinishedOneForAPersonToLookAt) {
    RefPtr<Sprite> wall = Sprite::create("content/make/bg/bg_2.png");
    ASSERT_TRUE(wall);
    wall->setPosition(320, 480);
    scene->addChild(wall, -1);
    DrinkUtil* drunk = pourGlass(1);
    // Glasses 200 wide with centres 280 apart leave a gap of 80 between them in the picture.
    drunk->setPosition(180, 480);
    drunk->setWaterPercent(50);
    DrinkUtil* finished = pourGlass(3);
    finished->setPosition(460, 480);
    finished->showFinished(true);
    seconds(1.f);
    EXPECT_EQ(finished->getWaterPercent(), 100);
    screenshot("drink_glass");
}

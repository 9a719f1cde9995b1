// The nachos' eat scene: nine spoonfuls from a 3 × 3 grid, eaten again, photographed, and left.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/DragNode.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/RateUsManager.h"
#include "decoration/MakeEatLayer.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "framework/RuntimePermissionJNI.h"
#include "nachos/NachoEatScene.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/support/LogCount.h"
#include "tests/support/ScreenshotFolder.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;
// The topped nachos: a colour of its own in each third across, opaque all over.
const Color4B kThirds[] = {{230, 150, 40, 255}, {60, 170, 70, 255}, {220, 60, 50, 255}};
// The pan's resting centre, from which the spoon's nine cells are measured. It lies 30 below the
// nachos' centre, so the middle cell, 10 above the pan's centre, sits 20 below the middle of the
// picture.
const Vec2 kPan(320, 380);
// Where the eat layer's lower-left corner rests: the nachos' centre at (320, 410).
const Vec2 kNachosOrigin(320 - 220, 410 - 140);

// Sets up a round with a known picture and offers the moves the tests share. The spoon is driven
// by touches and passing time rather than by calls into the scene, so the waits in these helpers
// have to fit the scene's own timings. pixelOf() and cellInLayer() together tell whether a cell is
// still whole.
class NachoEatTest : public EatingFixture {
protected:
    // The base fixture comes first, as the lines after it write to the user defaults and the
    // writable folder. Being rated keeps the rate-us popup away from Next. The colour index x * 3
    // / 440 is an integer division: columns 0 to 146 give 0, 147 to 293 give 1 and 294 to 439 give
    // 2.
    void SetUp() override {
        EatingFixture::SetUp();
        setRated(true);
        writePicture(NachoEatScene::kPictureName, 440, 280, [](int x, int) { return kThirds[x * 3 / 440]; });
    }
    // Decides whether Next goes straight on or asks for a rating first; the last test switches it
    // between its two rounds.
    static void setRated(bool rated) {
        UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, rated);
        UserDefault::getInstance()->flush();
    }
    // Plays the host's part by calling the native entry point directly, with null for the
    // environment and the class because no Java runtime takes part.
    static void hostAnswers(int requestCode, bool granted) {
        Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(nullptr, nullptr, requestCode,
                                                                             granted ? JNI_TRUE : JNI_FALSE);
    }
    // The eat scene alone on the stack, everything arrived.
    NachoEatScene* arrived() {
        // The new scene becomes the running one with the next frame, so one frame has to pass
        // before its layer can be looked up. The 1.1 s after it cover the arrival and leave the
        // spoon ready for touches.
        Director::getInstance()->replaceScene(NachoEatScene::scene());
        frames(1);
        seconds(1.1f);
        return runningLayer<NachoEatScene>();
    }
    // Once the spoon takes touches: picked up at its handle and moved by `by` in small steps (it
    // snaps when its bowl enters the pan), then lifted.
    void moveSpoon(NachoEatScene* eat, Vec2 by) {
        // The wait has a limit so that a spoon that stays locked, as it does after the ninth
        // mouthful, fails the assertion below instead of hanging the test.
        for (int i = 0; i < 240 && !eat->spoon->getTouchEnabled(); ++i)
            frames(1);
        ASSERT_TRUE(eat->spoon->getTouchEnabled());
        // Start and end of the drag share the same offset from the spoon's position, so the spoon
        // travels by exactly `by` unless it snaps on the way. From the eating point (320, 192)
        // with (0, 120) the finger goes from (360, 232) to (360, 352).
        const Vec2 grip = eat->spoon->getPosition() + Vec2(40, 40);
        drag(grip, grip + by, 20);
    }
    // A spoonful from the eating point (or the rest) up into the pan and all the way to the mouth.
    void spoonful(NachoEatScene* eat) {
        // From the eating point this lifts the spoon from y 192 towards 312, far enough into the
        // pan around (320, 380) to snap.
        moveSpoon(eat, Vec2(0, 120));
        // A snapped spoon refuses touches, which is how the snap is recognised. A failed assertion
        // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_FALSE(eat->spoon->getTouchEnabled()) << "snapped";
        // Covers the bite and the way to the mouth, which the nine-spoonful test times separately
        // as 1.05 s and 1.55 s.
        seconds(2.6f);
    }
    // Reads one pixel, four bytes each, with row 0 as the layer's lowest. Cell 0 lies at (320,
    // 190), so in the 440 wide texture its bytes start at (190 * 440 + 320) * 4 = 335680. The
    // point has to lie inside the texture, as nothing checks it here.
    static Color4B pixelOf(MakeEatLayer* layer, Vec2 inLayer) {
        RenderTexture* target = layer->getRenderTexture();
        const std::vector<uint8_t> pixels = target->readPixels();
        const uint8_t* p =
            &pixels[(static_cast<size_t>(inLayer.y) * target->getPixelsWide() + static_cast<size_t>(inLayer.x)) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Cell n's middle in the eat layer.
    static Vec2 cellInLayer(int n) { return kPan + NachoEatScene::cellOffset(n) - kNachosOrigin; }
    // Counts the particle systems still attached at this moment, so the result depends on when it
    // is asked.
    static size_t bursts(Node* layer) { return findAll<ParticleSystem>(layer).size(); }
    // The extra frame lets the latest changes be drawn before the screen is saved.
    void shot(const std::string& name) {
        frames(1);
        testing_support::saveScreen(shots.path(), name);
    }

    testing_support::ScreenshotFolder shots;
};

// Looks at the scene twice: one frame in, when the pieces are still outside the 640 wide screen
// and the spoon is locked, and after 1.1 s, when they rest in their places.
TEST_F(NachoEatTest, PanNachosAndSpoonArriveUnderABarWithoutBackOrNext) {
    Director::getInstance()->replaceScene(NachoEatScene::scene());
    frames(1);
    NachoEatScene* eat = runningLayer<NachoEatScene>();
    ASSERT_TRUE(eat);
    EXPECT_EQ(plays("vo_nacho_eat.mp3"), 1u);
    ASSERT_TRUE(eat->panBack && eat->panFront && eat->eatLayer && eat->spoon && eat->background);
    EXPECT_LT(eat->panBack->getPositionX(), 0.f) << "from the left";
    EXPECT_GT(eat->spoon->getPositionX(), 640.f) << "from the right";
    EXPECT_FALSE(eat->spoon->getTouchEnabled());
    seconds(1.1f);
    EXPECT_EQ(eat->panBack->getPosition(), kPan);
    EXPECT_EQ(eat->panFront->getPosition(), kPan);
    // The draw order carries the eating effect: the nachos at 5 lie behind the pan's front at 8,
    // and the free spoon at 20 is above both. When it snaps it drops to 1, so it digs in beneath
    // the nachos.
    EXPECT_EQ(eat->panFront->getLocalZOrder(), 8);
    EXPECT_EQ(eat->eatLayer->getPosition(), kNachosOrigin);
    EXPECT_EQ(eat->eatLayer->getLocalZOrder(), 5);
    EXPECT_EQ(eat->spoon->getPosition(), Vec2(350, 400));
    EXPECT_EQ(eat->spoon->getName(), "spoon");
    EXPECT_EQ(eat->spoon->getLocalZOrder(), 20);
    EXPECT_TRUE(eat->spoon->getTouchEnabled());
    // Because the action point is the position itself, the spoon's position can be compared with a
    // cell's centre without a correction.
    EXPECT_EQ(eat->spoon->getWorldSpaceActionPoint(), eat->spoon->getPosition()) << "a square spoon";
    EXPECT_EQ(eat->eatLayer->getRenderTexture()->getPixelsWide(), 440);
    // Cell 0 is in the right-hand column: x 320 of 440 gives 320 * 3 / 440 = 2, the last colour.
    EXPECT_EQ(pixelOf(eat->eatLayer, cellInLayer(0)), kThirds[2]);
    // Brings the total to a little over 2 s, just past the moment of the second voice line.
    seconds(1.f);
    EXPECT_EQ(plays("vo_nacho_eat1.mp3"), 1u) << "2 s in";
    for (int tag : {Tag::kTagPhoto, Tag::kTagHome, Tag::kTagMenu}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(barButton(eat, tag));
        EXPECT_TRUE(barButton(eat, tag)->isVisible());
    }
    // Next is missing at this point and is found in the bar only once the nine spoonfuls are
    // eaten.
    EXPECT_FALSE(barButton(eat, Tag::kTagBack));
    EXPECT_FALSE(barButton(eat, Tag::kTagNext));
    shot("nachos_eat_arrived");
}

// Follows each spoonful through its stages: snapped into the cell, bitten out, eaten. The cell
// depends on the number of spoonfuls so far and not on where the spoon entered the pan, which is
// why the second one comes in from the left.
TEST_F(NachoEatTest, NineSpoonfulsFollowTheGridByCountAndTheNinthFinishesOnce) {
    NachoEatScene* eat = arrived();
    ASSERT_TRUE(eat);
    // Written out by hand so that cellOffset() is checked against independent values. The grid
    // runs down the right column, then the middle, then the left: cell n is at (100 - 100 * (n /
    // 3), 80 - 70 * (n % 3)), so cell 5 is at (0, -60).
    const Vec2 cells[] = {{100, 80}, {100, 10},  {100, -60}, {0, 80},    {0, 10},
                          {0, -60},  {-100, 80}, {-100, 10}, {-100, -60}};
    for (int n = 0; n < NachoEatScene::kSpoonfuls; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(NachoEatScene::cellOffset(n), cells[n]);
        if (n == 1) {
            // Let go beside the pan: it stays there.
            moveSpoon(eat, Vec2(-300, 0));
            // The spoon started at the eating point, x 320, so 300 to the left puts it at about
            // 20, clear of the pan. It has not snapped and must still take touches for the next
            // move.
            const Vec2 left = eat->spoon->getPosition();
            ASSERT_TRUE(eat->spoon->getTouchEnabled());
            EXPECT_LT(left.x, 100.f);
            frames(30);
            EXPECT_EQ(eat->spoon->getPosition(), left);
        }
        // Cleared in each round, so the sound counts below belong to this spoonful alone; after
        // the loop they cover the ninth.
        recorder().clear();
        // Up from the rest or the eating point; the second from the left, into the pan's far side.
        moveSpoon(eat, n == 1 ? Vec2(300, 120) : Vec2(0, 120));
        ASSERT_FALSE(eat->spoon->getTouchEnabled()) << "snapped";
        EXPECT_EQ(eat->spoon->getPosition(), kPan + cells[n]);
        EXPECT_EQ(eat->spoon->getLocalZOrder(), 1) << "under the nachos";
        // The snap alone does not cut anything: the cell is still opaque here and becomes
        // transparent during the next second, together with the count going up.
        EXPECT_EQ(pixelOf(eat->eatLayer, cellInLayer(n)).a, 255);
        seconds(1.05f);
        EXPECT_EQ(eat->spoonfulCount, n + 1);
        EXPECT_EQ(eat->spoon->getLocalZOrder(), 20);
        EXPECT_EQ(pixelOf(eat->eatLayer, cellInLayer(n)).a, 0) << "bitten out of the nachos";
        Node* in = eat->spoon->getChildByName("in");
        ASSERT_TRUE(in) << "the spoonful on the spoon";
        EXPECT_EQ(in->getContentSize(), Size(90, 90));
        if (n == 0) shot("nachos_eat_bitten");
        // The rest of the 2.6 s that spoonful() waits; by its end the spoon is at the eating
        // point, a fifth of the 960 high screen up, at y 192.
        seconds(1.55f);
        EXPECT_EQ(eat->spoon->getPosition(), Vec2(320, 960 * 0.2f));
        EXPECT_FALSE(eat->spoon->getChildByName("in")) << "eaten";
        EXPECT_EQ(plays("basic/eat.mp3"), 1u);
        // Index 8 is the ninth spoonful: the spoon stays locked after it and the eat again button
        // appears instead.
        EXPECT_EQ(eat->spoon->getTouchEnabled(), n < 8);
        EXPECT_EQ(eat->uiLayout->eatAgainIsShow(), n == 8);
    }
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
    // Has to be counted right after the last mouthful, before the longer wait below, because only
    // systems still attached are found.
    EXPECT_EQ(bursts(eat->uiLayer), 2u) << "the last mouthful's crumbs and the finish";
    Button* next = barButton(eat, Tag::kTagNext);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());
    seconds(2.5f);
    shot("nachos_eat_finished");
}

// Covers the reset after a finished round: the old pan leaves, a new one arrives, and the count
// runs from 0 to nine once more.
TEST_F(NachoEatTest, EatAgainBringsWholeNachosFromTheFileForNineMoreAndAnotherFinish) {
    NachoEatScene* eat = arrived();
    for (int n = 0; n < 9; ++n)
        ASSERT_NO_FATAL_FAILURE(spoonful(eat));
    ASSERT_TRUE(eat->uiLayout->eatAgainIsShow());
    // Holding references keeps the old nodes alive after the scene lets go of them. Their parents
    // can then still be asked for, and the new layer cannot happen to get the old one's address,
    // which would spoil the comparison below.
    RefPtr<Node> oldLayer(eat->eatLayer), oldSpoon(eat->spoon);
    seconds(3.f);
    // Forgets the first finish, so that the cheer counted at the end can only come from the second
    // one.
    recorder().clear();
    // The file of this round changed meanwhile: eat again takes it anew.
    writePicture(NachoEatScene::kPictureName, 440, 280, kThirds[1]);
    tapNode(barButton(eat, Tag::kTagEatAgain));
    // The count and the button are reset at the tap itself, before the pan starts to move out.
    EXPECT_EQ(eat->spoonfulCount, 0);
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    // The change takes two steps of about a second: first the old pieces leave and lose their
    // parents, then the new ones arrive.
    seconds(1.05f);
    EXPECT_FALSE(oldLayer->getParent()) << "the eaten pan has left to the right";
    EXPECT_FALSE(oldSpoon->getParent());
    seconds(1.05f);
    ASSERT_TRUE(eat->eatLayer && eat->spoon);
    EXPECT_NE(eat->eatLayer, oldLayer.get());
    EXPECT_EQ(eat->eatLayer->getPosition(), kNachosOrigin);
    EXPECT_EQ(eat->spoon->getPosition(), Vec2(350, 400));
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(pixelOf(eat->eatLayer, cellInLayer(n)), kThirds[1]) << "whole again, cell " << n;
    // Stops one short of the end to show that the finish waits for the full nine and is not
    // carried over from the first round.
    for (int n = 0; n < 8; ++n)
        ASSERT_NO_FATAL_FAILURE(spoonful(eat));
    EXPECT_EQ(plays("cheer_star.mp3"), 0u);
    ASSERT_NO_FATAL_FAILURE(spoonful(eat));
    EXPECT_EQ(plays("cheer_star.mp3"), 1u) << "the finish again after nine";
}

// SetUp has written the picture, so the test removes it before the scene is created and starts the
// log capture early enough to see the warning.
TEST_F(NachoEatTest, WithoutToppedNachosAnEmptyPanSizedLayerStillEndsAtNine) {
    std::remove((FileUtils::getInstance()->getWritablePath() + NachoEatScene::kPictureName).c_str());
    LogCapture log;
    NachoEatScene* eat = arrived();
    ASSERT_TRUE(eat);
    EXPECT_GE(testing_support::warningLines(log), 1u);
    ASSERT_TRUE(eat->eatLayer);
    // With no picture to take the size from, the texture gets the pan's size instead of 440 × 280.
    EXPECT_EQ(eat->eatLayer->getRenderTexture()->getPixelsWide(),
              static_cast<int>(eat->panBack->getContentSize().width));
    EXPECT_EQ(eat->eatLayer->getRenderTexture()->getPixelsHigh(),
              static_cast<int>(eat->panBack->getContentSize().height));
    // The layer is already transparent in the middle cell, so the bites have nothing to cut there;
    // the ending follows from the count of spoonfuls alone.
    EXPECT_EQ(pixelOf(eat->eatLayer, cellInLayer(4)).a, 0);
    for (int n = 0; n < 9; ++n)
        ASSERT_NO_FATAL_FAILURE(spoonful(eat));
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
}

// Code 1 is the one the scene reacts to. A refusal brings the notice whether or not a photo was
// asked for, while a grant leads to a save only after the photo button was pressed; code 2 is
// ignored even then.
TEST_F(NachoEatTest, PermissionAnswersByCodeAndPhotoMode) {
    struct Case {
        const char* name;
        bool photoPressed;
        int requestCode;
        bool granted;
        const char* notice; // null: none
    } cases[] = {
        // Without a host there is no album: the save fails and says so.
        {"granted for the photo", true, 1, true,
         "This app does not have access to your photos.You can enable access in Privacy Setting."},
        {"granted, no photo asked", false, 1, true, nullptr},
        {"refused", true, 1, false,
         "This app does not have access to your photos.You can enable access in Privacy Setting."},
        {"refused, no photo asked", false, 1, false,
         "This app does not have access to your photos.You can enable access in Privacy Setting."},
        {"another request", true, 2, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that shareMode starts at -1 again and no earlier photo
        // press counts.
        NachoEatScene* eat = arrived();
        if (c.photoPressed) {
            tapNode(barButton(eat, Tag::kTagPhoto));
            EXPECT_EQ(eat->shareMode, 1);
            hostAnswers(c.requestCode, c.granted);
        } else {
            EXPECT_EQ(eat->shareMode, -1);
            // Without a photo press the answer is given to the scene directly, not by way of the
            // host.
            eat->onPermissionGrantedResult(c.requestCode, c.granted);
        }
        EXPECT_FALSE(openDialog()) << "the reaction starts 0.01 s later";
        // Two frames are enough for the 0.01 s delay to run out.
        frames(2);
        Dialog* notice = openDialog();
        if (!c.notice) {
            EXPECT_FALSE(notice);
            continue;
        }
        ASSERT_TRUE(notice);
        EXPECT_EQ(dialogText(notice), c.notice);
        EXPECT_EQ(dialogButtons(notice), 1u);
        // Closes the notice, so that the next case starts without an open dialog.
        answerDialog(notice, 0);
    }
}

TEST_F(NachoEatTest, PhotoRestsASecondAndALateAnswerAfterLeavingReachesNobody) {
    NachoEatScene* eat = arrived();
    // Keeps the scene object alive after it has left the stack. If it stays silent then, that is
    // because leaving ended its listening, not because the object was destroyed.
    RefPtr<NachoEatScene> gone(eat);
    Button* photo = barButton(eat, Tag::kTagPhoto);
    tapNode(photo);
    EXPECT_FALSE(photo->isEnabled());
    EXPECT_EQ(plays("basic/camera.mp3"), 1u);
    // Checks both sides of the one-second rest: still disabled at 0.9 s, enabled again at 1.1 s.
    seconds(0.9f);
    EXPECT_FALSE(photo->isEnabled());
    seconds(0.2f);
    EXPECT_TRUE(photo->isEnabled());
    // The photo holds the kitchen and the pan, without the buttons.
    RefPtr<RenderTexture> picture = eat->getResultRender();
    ASSERT_TRUE(picture);
    const std::vector<uint8_t> pixels = picture->readPixels();
    EXPECT_EQ(pixels[(10 * 640 + 10) * 4 + 3], 255) << "the background fills the photo";
    // The point is (210, 410) on the screen, which is (110, 140) in the nachos; 110 * 3 / 440
    // gives 0, the left colour. Rows are counted from the bottom, as in pixelOf().
    const size_t nachos = (static_cast<size_t>(kPan.y + 30) * 640 + static_cast<size_t>(kPan.x - 110)) * 4;
    EXPECT_EQ(Color4B(pixels[nachos], pixels[nachos + 1], pixels[nachos + 2], 255), kThirds[0]);

    tapNode(barButton(eat, Tag::kTagHome));
    answerDialog(openDialog(), 0);
    throughTransition();
    ASSERT_TRUE(runningLayer<HomeScene>());
    EXPECT_EQ(stackSize(), 1u);
    LogCapture log;
    hostAnswers(1, true);
    hostAnswers(1, false);
    // Gives the delayed reaction time to show up if a scene had taken either answer.
    frames(2);
    EXPECT_FALSE(openDialog());
    EXPECT_EQ(log.count("runtime permisson"), 0u) << "no scene heard it";
}

// Button 0 of the question means yes and button 1 means no. The log line counts how often the key
// reached the scene itself.
TEST_F(NachoEatTest, TheBackKeyClosesADialogAsksOtherwiseAndIsIgnoredOnTheWayHome) {
    NachoEatScene* eat = arrived();
    LogCapture log;
    tapNode(barButton(eat, Tag::kTagHome));
    ASSERT_TRUE(openDialog());
    answerDialog(openDialog(), 1);
    EXPECT_FALSE(openDialog()) << "no stays";
    EXPECT_EQ(runningLayer<NachoEatScene>(), eat);

    backKey();
    Dialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialogText(dialog), "Do you want to start over with a new food?");
    EXPECT_EQ(dialogButtons(dialog), 2u);
    EXPECT_EQ(log.count("========NachoEatScene::onKeyBackClicked"), 1u);
    // With the question open, the key goes to the dialog: the log count stays at 1, so the scene
    // did not handle this press.
    backKey();
    EXPECT_FALSE(openDialog()) << "closed";
    EXPECT_EQ(log.count("========NachoEatScene::onKeyBackClicked"), 1u);
    backKey();
    answerDialog(openDialog(), 0);
    EXPECT_TRUE(eat->leaving);
    // Called straight on the scene, so its own leaving state has to stop the question. The dialog
    // is then looked for under its tag on the node that holds the eat layer.
    eat->onKeyBackClicked();
    EXPECT_FALSE(eat->getParent()->getChildByTag(9999)) << "no second question on the way home";
    throughTransition();
    EXPECT_TRUE(runningLayer<HomeScene>());
    EXPECT_EQ(stackSize(), 1u);
}

// Builds a stack of two scenes, as in play, so that the final size of 1 proves that the root has
// gone too and not just the eat scene.
TEST_F(NachoEatTest, NextLeavesOnlyTheChoiceSceneOnTheStackRatedOrNot) {
    for (bool rated : {true, false}) {
        SCOPED_TRACE(rated ? "rated" : "asked to rate");
        setRated(rated);
        // The recipe page at the root, a step pushed over it, the eat scene in its place.
        Director::getInstance()->replaceScene(Scene::create());
        frames(1);
        Director::getInstance()->pushScene(Scene::create());
        frames(1);
        Director::getInstance()->replaceScene(NachoEatScene::scene());
        frames(1);
        NachoEatScene* eat = runningLayer<NachoEatScene>();
        ASSERT_TRUE(eat);
        ASSERT_EQ(stackSize(), 2u);
        for (int n = 0; n < 9; ++n)
            ASSERT_NO_FATAL_FAILURE(spoonful(eat));
        Button* next = barButton(eat, Tag::kTagNext);
        ASSERT_TRUE(next);
        seconds(2.5f);
        tapNode(next);
        // Disabled by the first tap, so a second one cannot start the change of scene again, even
        // while the popup is waiting.
        EXPECT_FALSE(next->isEnabled());
        if (!rated) {
            frames(1);
            Node* popup = ratePopup();
            ASSERT_TRUE(popup) << "the rate-us popup waits for its answer";
            // The positions are compared as they stand, relative to the parent, so this picks the
            // right button only while both hang on the same node.
            Button* notNow = nullptr; // left of "sure"
            for (Button* b : findAll<Button>(popup))
                if (!notNow || b->getPositionX() < notNow->getPositionX()) notNow = b;
            ASSERT_TRUE(notNow);
            tapNode(notNow);
        }
        throughTransition();
        EXPECT_EQ(stackSize(), 1u);
        EXPECT_TRUE(runningLayer<ChooseScene>());
    }
}

} // namespace

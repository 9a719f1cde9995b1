// The eat-scene base in a test eat scene: eating a fixture food up, and every button round it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/RateUsManager.h"
#include "decoration/DecorateManager.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "framework/RuntimePermissionJNI.h"
#include "framework/SceneManager.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;

class ShareBaseSceneTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        // With the rated flag set, pressing next goes straight on instead of stopping at the
        // rate-us popup. Tests that want the popup clear the flag themselves.
        setRated(true);
    }
    static void setRated(bool rated) {
        UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, rated);
        // The flag lives in the stored user defaults, which outlast a single test, so every test
        // starts by writing its own value.
        UserDefault::getInstance()->flush();
    }
    // The host's answer, as its native call delivers it.
    static void hostAnswers(int requestCode, bool granted) {
        // The native entry point is called directly as a plain function, with null for the JNI
        // environment and class, so these tests can answer a request without a JVM.
        Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(nullptr, nullptr, requestCode,
                                                                             granted ? JNI_TRUE : JNI_FALSE);
    }
    static size_t bursts(Node* layer) { return findAll<ParticleSystem>(layer).size(); }
};

TEST_F(ShareBaseSceneTest, TheBarHasPhotoHomeBackMoreGamesAndTheRecipeCard) {
    TestEatScene* eat = runEatScene();
    ASSERT_TRUE(eat);
    for (int tag : {Tag::kTagPhoto, Tag::kTagHome, Tag::kTagBack, Tag::kTagMenu}) {
        SCOPED_TRACE(tag);
        Button* button = barButton(eat, tag);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    EXPECT_FALSE(barButton(eat, Tag::kTagNext)) << "next comes with the finish";
    // No photo has been asked for yet; pressing the photo button changes this to 1.
    EXPECT_EQ(eat->shareMode, -1);
}

TEST_F(ShareBaseSceneTest, TheFoodIsEatenUpBiteByBiteAndTheFinishShowsOnce) {
    TestEatScene* eat = runEatScene();
    DecorateManager* tracker = DecorateManager::getInstance();
    // All four bites hit the same spot. The tracker must stay unfinished because the eaten share
    // is measured only at intervals, not at each bite.
    for (int bite = 1; bite <= 4; ++bite) {
        tap(Vec2(TestEatScene::kFoodX + 80, TestEatScene::kFoodY + 80));
        EXPECT_FALSE(tracker->finishedEat()) << "bite " << bite << ": nothing is measured before the fifth";
    }
    EXPECT_EQ(plays("basic/eat.mp3"), 4u);
    EXPECT_EQ(bursts(eat->contentLayer), 4u) << "a crumb burst at every bite";
    // Fatal, since the rest of the test counts on the finish still lying ahead.
    ASSERT_FALSE(tracker->finishedEat());
    // The tap was 80 units in from the food's corner on both axes, which is the same point in the
    // layer's own picture.
    EXPECT_EQ(alphaAt(eat->food->getRenderTexture(), 80, 80), 0) << "the bite is out of the picture";
    // The fifth bite, in another place; the sum with eatUp() below has to include it.
    tap(Vec2(TestEatScene::kFoodX + 20, TestEatScene::kFoodY + 140));
    seconds(0.25f);
    screenshot("eat_bitten");

    const int bites = eatUp();
    EXPECT_TRUE(tracker->finishedEat());
    EXPECT_GE(eat->food->getPercent(), DecorateManager::kFinishedPercent);
    // Five bites came before eatUp(): four in the loop and one after it. With an interval of five,
    // a return of 10 makes 15 bites, which divides evenly.
    EXPECT_EQ((5 + bites) % MakeEatLayer::kMeasureEvery, 0) << "the finish comes with a measurement";
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    Button* next = barButton(eat, Tag::kTagNext);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
    // Crumbs are counted under the content layer and the finish burst under the UI layer, so the
    // two counts do not mix.
    EXPECT_EQ(bursts(eat->uiLayer), 1u) << "the finish burst";
    seconds(0.4f);
    screenshot("eat_finish_burst");
    seconds(2.f);
    screenshot("eat_finished");

    // From here the counts start at zero, so the earlier cheer is not counted again.
    recorder().clear();
    // These taps miss the food, but six of them span more than one measuring interval, so the
    // finish gets a chance to repeat wrongly.
    for (int i = 0; i < 6; ++i)
        tap(Vec2(20, 20));
    EXPECT_EQ(plays("basic/eat.mp3"), 6u) << "a bite beside the food still sounds";
    EXPECT_EQ(plays("cheer_star.mp3"), 0u) << "the finish shows once while eat again is showing";
    EXPECT_TRUE(next->isVisible());
}

TEST_F(ShareBaseSceneTest, EatAgainRebuildsTheFoodAndTheFinishShowsAgain) {
    TestEatScene* eat = runEatScene();
    eatUp();
    // Kept only to compare addresses after the rebuild; it must not be dereferenced once the food
    // has been replaced.
    MakeEatLayer* first = eat->food;
    Button* again = barButton(eat, Tag::kTagEatAgain);
    ASSERT_TRUE(again);
    seconds(3.f); // the button has dropped in
    tapNode(again);
    EXPECT_EQ(eat->resets, 1);
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    EXPECT_TRUE(again->isEnabled());
    EXPECT_NE(eat->food, first);
    // The scene and the tracker each point to the food layer. A rebuild has to update both, or
    // later bites would be measured on the old one.
    EXPECT_EQ(DecorateManager::getInstance()->getEatLayer1(), eat->food);
    EXPECT_FALSE(DecorateManager::getInstance()->finishedEat());
    EXPECT_EQ(alphaAt(eat->food->getRenderTexture(), 80, 80), 255) << "a whole food again";

    // Clearing the recorder separates the second round's cheer from the first one's.
    recorder().clear();
    const int bites = eatUp();
    EXPECT_GE(bites, MakeEatLayer::kMeasureEvery) << "the new layer counts its bites anew";
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
}

TEST_F(ShareBaseSceneTest, NextLeavesOnlyTheChoiceSceneOnTheStackRoundAfterRound) {
    // Both ways out are walked twice, directly and through the rate-us popup, so a scene left
    // behind by the first round would show in the second.
    for (bool rated : {true, false}) {
        SCOPED_TRACE(rated ? "rated" : "asked to rate");
        setRated(rated);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            // The recipe page (a plain scene here) at the root, a step pushed over it, the eat scene after it.
            Director::getInstance()->replaceScene(Scene::create());
            // A scene change takes effect on a frame step, so each change is given one before the
            // next is requested.
            frames(1);
            Director::getInstance()->pushScene(Scene::create());
            frames(1);
            Director::getInstance()->replaceScene(TestEatScene::scene());
            frames(1);
            TestEatScene* eat = runningLayer<TestEatScene>();
            ASSERT_TRUE(eat);
            // The push made two scenes and the replace swapped only the upper one, so the stack is
            // the root page with the eat scene on it.
            ASSERT_EQ(stackSize(), 2u);
            eat->uiLayout->showNextLayout2(false, true); // as the finish shows it
            Button* next = barButton(eat, Tag::kTagNext);
            // The data manager is shared between rounds and the previous round left this true;
            // without clearing it the check below would pass by itself.
            GameDataManager::getInstance()->foodFinished = false;
            tapNode(next);
            // The button is disabled by its own press, so a second tap cannot start leaving twice.
            EXPECT_FALSE(next->isEnabled());
            EXPECT_TRUE(GameDataManager::getInstance()->foodFinished);
            if (!rated) {
                frames(1);
                // Leaving must not have begun while the popup is open, so both scenes are still
                // stacked.
                ASSERT_EQ(stackSize(), 2u);
                Node* popup = ratePopup();
                ASSERT_TRUE(popup) << "the rate-us popup waits for its answer";
                Button* notNow = nullptr; // left of "sure"
                // Picks the button with the smallest x: of two at 200 and 400 it keeps the one at
                // 200.
                for (Button* b : findAll<Button>(popup))
                    if (!notNow || b->getPositionX() < notNow->getPositionX()) notNow = b;
                ASSERT_TRUE(notNow);
                tapNode(notNow);
            }
            throughTransition();
            // Both the eat scene and the recipe page beneath it have to be gone; only the choice
            // scene remains.
            EXPECT_EQ(stackSize(), 1u);
            EXPECT_TRUE(runningLayer<ChooseScene>());
        }
    }
}

TEST_F(ShareBaseSceneTest, HomeAsksToStartOverAndNoLeavesTheSceneAsItWas) {
    TestEatScene* eat = runEatScene();
    Button* home = barButton(eat, Tag::kTagHome);
    tapNode(home);
    Dialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialogText(dialog), "Do you want to start over with a new food?");
    EXPECT_EQ(dialogButtons(dialog), 2u);
    EXPECT_TRUE(home->isEnabled());
    // Button 0 is yes and button 1 is no.
    answerDialog(dialog, 1);
    EXPECT_FALSE(openDialog());
    EXPECT_TRUE(home->isEnabled());
    // Comparing the pointer shows that the same scene object is still running, not a new one of
    // the same class.
    EXPECT_EQ(runningLayer<TestEatScene>(), eat);
    EXPECT_EQ(eat->resets, 0);
}

TEST_F(ShareBaseSceneTest, HomeYesGoesHomeWithOneSceneOnTheStackAndTheTrackerReset) {
    // A plain scene goes under the pushed eat scene, so the final stack size of one shows that the
    // scene below was removed too.
    SceneManager::replaceWith(Scene::create(), false);
    frames(1);
    TestEatScene* eat = pushEatScene();
    ASSERT_TRUE(eat);
    eatUp();
    // The tracker has to be finished before leaving, or its unfinished state afterwards would not
    // show a reset.
    ASSERT_TRUE(DecorateManager::getInstance()->finishedEat());
    tapNode(barButton(eat, Tag::kTagHome));
    answerDialog(openDialog(), 0);
    throughTransition();
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_TRUE(runningLayer<HomeScene>());
    DecorateManager* tracker = DecorateManager::getInstance();
    EXPECT_FALSE(tracker->finishedEat()) << "the home scene resets the tracker";
    EXPECT_FALSE(tracker->getEatLayer1());
    EXPECT_FALSE(tracker->getEatLayer2());
    // Passes by not crashing: with both layers null, a bite has to be tolerated.
    tracker->doEat(Vec2(300, 460)); // nothing left to bite
}

TEST_F(ShareBaseSceneTest, TheHomeSceneResetsTheTrackerWhenItIsBuilt) {
    DecorateManager* tracker = DecorateManager::getInstance();
    RefPtr<Node> parent = Node::create();
    // The tracker is a shared node that can stay attached to an old scene, so it gets a parent and
    // values other than its reset state here to make the reset visible.
    parent->addChild(tracker);
    tracker->drinkLevel = 40;
    tracker->finished = true;
    // Creating the scene is enough for the reset; it is never run here.
    RefPtr<HomeScene> home = HomeScene::create();
    ASSERT_TRUE(home);
    EXPECT_FALSE(tracker->getParent());
    EXPECT_EQ(tracker->drinkLevel, 100);
    EXPECT_FALSE(tracker->finishedEat());
}

TEST_F(ShareBaseSceneTest, TheBackKeyAsksClosesTheDialogAndIsIgnoredOnTheWayHome) {
    TestEatScene* eat = runEatScene();
    backKey();
    Dialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialogText(dialog), "Do you want to start over with a new food?");
    backKey();
    EXPECT_FALSE(openDialog()) << "the back key closes an open dialog";
    EXPECT_FALSE(eat->leavingScene);

    // The first question was closed without an answer, so the key has to be able to ask again.
    backKey();
    answerDialog(openDialog(), 0);
    EXPECT_EQ(eat->resets, 1) << "the food is rebuilt before leaving";
    EXPECT_TRUE(eat->leavingScene);
    // Called directly on the eat scene, so the scene's own leavingScene check is tested whatever
    // the key dispatch does during the transition.
    eat->onKeyBackClicked();
    // The dialog is looked up by its tag on the eat layer's parent, because the running scene may
    // already be the transition.
    EXPECT_FALSE(eat->getParent()->getChildByTag(9999)) << "no second question on the way home";
    throughTransition();
    EXPECT_TRUE(runningLayer<HomeScene>());
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(ShareBaseSceneTest, ADialogDuringTheIncomingTransitionGoesOnTheEatScene) {
    SceneManager::pushTheScene<TestEatScene>(0);
    // Two frames are far less than the transition's one second, so the key arrives while it is
    // still going on.
    frames(2);
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    backKey();
    TransitionScene* transition = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
    ASSERT_TRUE(transition);
    // A dialog attached to the transition would vanish with it when the eat scene takes over, so
    // it has to hang on the incoming scene.
    EXPECT_FALSE(transition->getChildByTag(9999));
    EXPECT_TRUE(transition->getInScene()->getChildByTag(9999));
}

TEST_F(ShareBaseSceneTest, PhotoRestsASecondAndPlaysTheCamera) {
    TestEatScene* eat = runEatScene();
    Button* photo = barButton(eat, Tag::kTagPhoto);
    tapNode(photo);
    EXPECT_FALSE(photo->isEnabled());
    EXPECT_EQ(plays("basic/camera.mp3"), 1u);
    EXPECT_EQ(eat->shareMode, 1);
    // The sound count staying at one shows that the disabled button swallowed this tap.
    tapNode(photo);
    EXPECT_EQ(plays("basic/camera.mp3"), 1u) << "a second press within the second does nothing";
    // The two waits bracket the rest period: at 0.9 s the button is still disabled, at 1.1 s it is
    // enabled again.
    seconds(0.9f);
    EXPECT_FALSE(photo->isEnabled());
    seconds(0.2f);
    EXPECT_TRUE(photo->isEnabled());
}

TEST_F(ShareBaseSceneTest, PermissionAnswersLeadToTheSaveOrTheNoAccessNotice) {
    struct Case {
        const char* name;
        int requestCode;
        bool granted;
        const char* notice; // null: none
    } cases[] = {
        // Without a host there is no album: the save fails and says so.
        {"granted, no album", 1, true,
         "This app does not have access to your photos.You can enable access in Privacy Setting."},
        {"refused", 1, false, "This app does not have access to your photos.You can enable access in Privacy Setting."},
        {"another request", 2, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so a disabled photo button or an answer from the case
        // before has no influence.
        TestEatScene* eat = runEatScene();
        tapNode(barButton(eat, Tag::kTagPhoto));
        hostAnswers(c.requestCode, c.granted);
        EXPECT_FALSE(openDialog()) << "the reaction starts 0.01 s later";
        // Two frames are longer than the 0.01 s delay, so the reaction has run by now if there is
        // one.
        frames(2);
        Dialog* notice = openDialog();
        if (!c.notice) {
            EXPECT_FALSE(notice);
            // With no notice there is no dialog to read or close.
            continue;
        }
        ASSERT_TRUE(notice);
        EXPECT_EQ(dialogText(notice), c.notice);
        EXPECT_EQ(dialogButtons(notice), 1u);
        // Closed before the next case, whose first check expects no open dialog.
        answerDialog(notice, 0);
        EXPECT_FALSE(openDialog());
    }
}

TEST_F(ShareBaseSceneTest, ALateAnswerAfterLeavingReachesNobody) {
    TestEatScene* eat = runEatScene();
    // Held past its leaving, so that only the leaving (not the scene's end) can stop the answer.
    RefPtr<TestEatScene> gone(eat);
    tapNode(barButton(eat, Tag::kTagPhoto));
    tapNode(barButton(eat, Tag::kTagHome));
    answerDialog(openDialog(), 0);
    throughTransition();
    ASSERT_TRUE(runningLayer<HomeScene>());
    // The scene object still exists here because of the reference above, but it is off the stage,
    // which is the state under test.
    ASSERT_FALSE(eat->isRunning());
    // The capture starts after the scene has left, so lines logged on the way out are not mistaken
    // for a reaction.
    LogCapture log;
    // Both a grant and a refusal are sent, since each leads to a different reaction in a running
    // scene.
    hostAnswers(1, true);
    hostAnswers(1, false);
    frames(2);
    EXPECT_FALSE(openDialog());
    // The log is checked too: a line with the scene's tag would show that the answer reached it
    // even if no dialog opened.
    for (const LogCapture::Line& line : log.lines())
        EXPECT_NE(line.tag, "ShareBaseScene") << line.message;
}

} // namespace

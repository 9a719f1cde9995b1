/*
 * Drives a freshly built home scene through simulated time, taps and the back key, and checks what
 * can be seen from outside: nodes, sounds, opened pages, log lines and the director's state. The
 * checks lean on the scene's timeline, with buttons and particle showers arriving at about 2.6 s
 * and the entrance over by 4.5 s, so a test must first let enough time pass for what it touches.
 * Several checks bracket a moment by looking shortly before and shortly after it.
 */
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/RateUsManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/UserDefault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/QNRMoreGameButton.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace engine;

namespace {

class HomeSceneTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A fixed seed makes the scene's random choices the same on every run; the shower test
        // seeds again for each visit.
        Random::shared().seed(7);
        // Raised before the scene is built, so that finding it false afterwards proves the scene
        // cleared it.
        GameDataManager::getInstance()->foodFinished = true;
        RefPtr<Scene> s = HomeScene::scene();
        Director::getInstance()->replaceScene(s);
        // The lookup below searches the running scene, so a frame is run first to let the
        // replacement take effect.
        frames(1);
        home = findAll<HomeScene>(Director::getInstance()->getRunningScene()).at(0);
    }
    // Gives null when there is no button with this tag yet, so tests that run before or near the
    // 2.6 s mark assert the result before using it.
    Button* bar(int tag) { return dynamic_cast<Button*>(home->uiLayout->getButton(tag)); }
    // Null means that no quit question is open; tests use this both to reach the dialog and to
    // prove it has gone.
    Dialog* openDialog() {
        return dynamic_cast<Dialog*>(Director::getInstance()->getRunningScene()->getChildByTag(9999));
    }

    // Borrowed from the running scene and not kept alive here, so it must not be used once another
    // scene has replaced this one.
    HomeScene* home = nullptr;
};

TEST_F(HomeSceneTest, BuildsItsPicturesMusicAndClearsTheFinishedFood) {
    EXPECT_FALSE(GameDataManager::getInstance()->foodFinished);
    EXPECT_EQ(home->exPath, "content/start/");
    EXPECT_EQ(home->sceneNumber, 0);
    EXPECT_EQ(plays("bgm1.mp3"), 1u);
    std::vector<QNRMoreGameButton*> more = findAll<QNRMoreGameButton>(home->contentLayer);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_FALSE(more[0]->isSmallStyle());
    EXPECT_EQ(findAll<Sprite>(home->contentLayer).size(), 7u) << "five foods, the logo and more games";
    // The first voice has to start between 0.9 s and 1.1 s, and the second has to have played by
    // 4.1 s.
    seconds(0.9f);
    EXPECT_EQ(plays("vo_start_page0.mp3"), 0u);
    seconds(0.2f);
    EXPECT_EQ(plays("vo_start_page0.mp3"), 1u);
    seconds(3.f);
    EXPECT_EQ(plays("vo_start_page1.mp3"), 1u);
}

TEST_F(HomeSceneTest, PicturesGatherAndBurstAsTheTableSays) {
    const float w = 640, h = 1000;
    struct Row {
        Vec2 gather, burst;
    };
    // With w = 640 and h = 1000, picture 0 gathers at (320 - 20, 400 + 20) = (300, 420) and
    // picture 4 at (360, 380). The burst column holds moves, not positions, and does not depend on
    // the screen size.
    const Row rows[5] = {{{w / 2 - 20, 0.4f * h + 20}, {-50, 110}},
                         {{w / 2 - 40, 0.4f * h}, {-100, 0}},
                         {{w / 2 - 60, 0.4f * h - 20}, {-50, -110}},
                         {{w / 2 + 20, 0.4f * h}, {50, 110}},
                         {{w / 2 + 40, 0.4f * h - 20}, {100, 0}}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(HomeScene::gatheringPoint(i, Size(w, h)), rows[i].gather);
        EXPECT_EQ(HomeScene::burstMove(i), rows[i].burst);
    }
}

TEST_F(HomeSceneTest, HomeButtonsComeWithTheBurstAt2point6Seconds) {
    // Checks at 2.55 s and 2.65 s enclose the burst, so a shift of more than about 0.05 s either
    // way fails.
    seconds(2.55f);
    EXPECT_EQ(home->uiLayout->getButton(0), nullptr);
    EXPECT_TRUE(findAll<ParticleSystem>(home->uiLayer).empty());
    seconds(0.1f);
    ASSERT_TRUE(bar(0));
    ASSERT_TRUE(bar(5));
    ASSERT_TRUE(bar(19));
    // Two showers at the first picture's gathering point, on the UI layer at z 10.
    std::vector<ParticleSystem*> showers = findAll<ParticleSystem>(home->uiLayer);
    ASSERT_EQ(showers.size(), 2u);
    for (ParticleSystem* s : showers) {
        EXPECT_EQ(s->getLocalZOrder(), 10);
        EXPECT_NEAR(s->getPositionX(), HomeScene::gatheringPoint(0, visibleSize).x, 0.01f);
    }
    seconds(2.5f);
    screenshot("home_scene");
}

TEST_F(HomeSceneTest, ShowersUseTwoNeighbouringPicturesChosenAfreshEachVisit) {
    std::set<std::string> firsts;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Seeding before the scene is created lets each visit make its own choice while the whole
        // run stays repeatable.
        Random::shared().seed(seed);
        Director::getInstance()->replaceScene(HomeScene::scene());
        frames(1);
        // A pointer local to this visit is needed, because the member home belongs to the scene
        // that was just replaced.
        HomeScene* visit = findAll<HomeScene>(Director::getInstance()->getRunningScene()).at(0);
        seconds(2.7f);
        std::vector<ParticleSystem*> showers = findAll<ParticleSystem>(visit->uiLayer);
        ASSERT_EQ(showers.size(), 2u);
        // The digit sits just before the four characters of ".png": "p3.png" has 6 characters, so
        // index 6 - 5 = 1 holds '3'. This works for single-digit picture numbers only.
        auto number = [](ParticleSystem* s) {
            const std::string path = s->getTexture()->getPath();
            return path.at(path.size() - 5) - '0'; // ".../p3.png"
        };
        const int a = number(showers[0]), b = number(showers[1]);
        // Neighbours wrap round: after picture 4 comes (4 + 1) % 5 = 0.
        EXPECT_EQ((a + 1) % 5, b);
        firsts.insert(std::to_string(a));
    }
    // Five seeds must give at least two different first pictures; a fixed choice would leave one
    // entry in the set.
    EXPECT_GT(firsts.size(), 1u);
}

TEST_F(HomeSceneTest, StartRestsForAThirdOfASecondAndOpensTheChoiceScene) {
    seconds(4.5f); // the entrance is over
    Button* start = bar(0);
    ASSERT_TRUE(start->isEnabled());
    // Forgets the entrance sounds, so the counts below cover the taps alone.
    recorder().clear();
    tapNode(start);
    EXPECT_FALSE(start->isEnabled());
    // This tap falls in the rest period and must do nothing, which the single start sound
    // confirms.
    tapNode(start);
    EXPECT_EQ(plays("basic/start.mp3"), 1u);
    seconds(0.35f);
    EXPECT_TRUE(start->isEnabled());
    seconds(1.f);
    EXPECT_EQ(findAll<ChooseScene>(Director::getInstance()->getRunningScene()).size(), 1u);
}

TEST_F(HomeSceneTest, PrivacyOpensThePrivacyPage) {
    std::vector<std::string> opened;
    UrlOpener::setHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    seconds(2.7f);
    tapNode(bar(19)); // pressable while it still fades in
    // The handler refers to the local list, so it is taken out before that list goes away.
    UrlOpener::setHandler(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{HomeScene::kPrivacyUrl}));
    EXPECT_FALSE(bar(19)->isEnabled());
    seconds(0.35f);
    EXPECT_TRUE(bar(19)->isEnabled());
}

TEST_F(HomeSceneTest, BackKeyAsksToQuitAndASecondBackClosesTheQuestion) {
    backKey();
    Dialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getPosition(), Director::getInstance()->getVisibleOrigin());
    bool asked = false;
    // The wording may sit in whichever label of the dialog, so one exact match among them is
    // enough.
    for (Label* l : findAll<Label>(dialog))
        asked = asked || l->getString() == "Are you sure you want to quit the game?";
    EXPECT_TRUE(asked);
    EXPECT_EQ(findAll<MenuItemSprite>(dialog).size(), 2u);
    screenshot("home_quit_dialog");
    backKey();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(plays("popup_dismiss.mp3"), 0u) << "closed by the key: no sound";
    backKey();
    EXPECT_TRUE(openDialog());
}

TEST_F(HomeSceneTest, NoKeepsTheGameAndYesEndsIt) {
    backKey();
    // The buttons are found in the order yes (0), no (1). The wait of 0.4 s covers the closing
    // panel, after which the answer has taken effect.
    tapNode(findAll<MenuItemSprite>(openDialog()).at(1));
    seconds(0.4f);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(Director::getInstance()->hasEnded());
    backKey();
    tapNode(findAll<MenuItemSprite>(openDialog()).at(0));
    seconds(0.4f);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
}

// The back key pressed while a finger rests on a button: lifting it answers nothing below the question.
TEST_F(HomeSceneTest, AFingerOnStartWhenTheQuitQuestionOpensStartsNothing) {
    seconds(4.5f);
    Button* start = bar(0);
    ASSERT_TRUE(start->isEnabled());
    const Vec2 at = middleOf(start);
    // The touch is split so that it begins on Start with no dialog open and ends with the dialog
    // above it.
    touch(TouchPhase::Began, at);
    backKey();
    ASSERT_TRUE(openDialog());
    touch(TouchPhase::Ended, at);
    // Longer than the 1.35 s in which a normal press reaches the choice scene, so an answered
    // press could not go unnoticed.
    seconds(1.5f);
    ASSERT_TRUE(findAll<ChooseScene>(Director::getInstance()->getRunningScene()).empty());
    ASSERT_TRUE(openDialog()) << "the question stays";
    EXPECT_EQ(plays("basic/start.mp3"), 0u);
    // Once the question is gone, Start works as ever.
    backKey();
    tapNode(start);
    seconds(1.5f);
    EXPECT_EQ(findAll<ChooseScene>(Director::getInstance()->getRunningScene()).size(), 1u);
}

TEST_F(HomeSceneTest, BackKeyClosesTheRatePopupAsNotNow) {
    seconds(4.5f);
    std::vector<int> results;
    tapNode(bar(5));
    // The popup is recognised by its topmost z order, INT_MAX. The cast on the null return gives
    // both returns the type Node*, which the lambda's deduced return type requires.
    auto popup = [] {
        for (const auto& child : Director::getInstance()->getRunningScene()->getChildren())
            if (child->getLocalZOrder() == INT_MAX) return child.get();
        return static_cast<Node*>(nullptr);
    };
    ASSERT_TRUE(popup());
    frames(1);
    screenshot("home_rate_popup");
    // Set before the key press, so that the result of closing is caught: exactly one 0, and no
    // rated mark is stored.
    RateUsManager::getInstance()->resultCallback = [&](int result) { results.push_back(result); };
    backKey();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(openDialog(), nullptr) << "no quit question under the popup";
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(RateUsManager::kRatedKey, false));
    backKey();
    EXPECT_TRUE(openDialog()) << "the next back key asks to quit";
}

TEST_F(HomeSceneTest, PermissionAnswersOnlyReachTheLog) {
    struct Case {
        int code;
        bool granted;
        const char* line;
    };
    // Code 1 words its line by the answer, while code 3 prints the answer as 1 or 0. Lines are
    // compared whole, so spelling and double spaces count.
    const Case cases[] = {
        {1, true, "-------->anroid runtime permisson was granted,requestcode = 1"},
        {1, false, "-------->anroid runtime permisson was not  granted,requestcode = 1"},
        {3, true, "-------->anroid runtime permisson was not granted ,1,requestcode = 3"},
        {3, false, "-------->anroid runtime permisson was not granted ,0,requestcode = 3"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count at the one line this call writes.
        LogCapture log;
        home->onPermissionGrantedResult(c.code, c.granted);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].message, c.line);
    }
}

} // namespace

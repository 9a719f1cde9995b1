// What the scenes and the bar hand to the host bridges: the home scene's screen event, its end of
// session, its rate and more-games buttons, the bar's more-games button and the shared tag 18.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Dialog.h"
#include "core/GameApplication.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/RateUsManager.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/InputEvents.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/KDVisibleRect.h"
#include "framework/QNRMoreGameButton.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/game/host2/HostFixture.h"

using namespace engine;
using namespace bridges_test;
namespace fs = std::filesystem;

namespace {

// A case sets up its host first, if it wants one, and then enters the home scene, which already
// talks to the bridges in its first frames. It judges by what came out: log lines, the analytics
// file or the recorded calls.
class SceneCalls : public HostFixture {
protected:
    // A frame runs before the search so that the new scene is the running one. at(0) throws when
    // there is no home scene, which ends the case at once.
    void enterHome() {
        Director::getInstance()->replaceScene(HomeScene::scene());
        frames(1);
        home = findAll<HomeScene>(Director::getInstance()->getRunningScene()).at(0);
    }
    // Null for several buttons as well as for none, so a doubled button fails the case too.
    QNRMoreGameButton* homeMoreGames() {
        std::vector<QNRMoreGameButton*> found = findAll<QNRMoreGameButton>(home->contentLayer);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Drops everything up to the first tab and keeps later ones, so "time, tab, screen, tab, name"
    // becomes "screen, tab, name". A line without a tab stays whole, since npos + 1 wraps to 0. A
    // missing file gives an empty list.
    static std::vector<std::string> analyticsLines() {
        std::vector<std::string> lines;
        std::ifstream in(dataFolder() + "/analytics.log");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(line.find('\t') + 1)); // without the time stamp
        return lines;
    }
    static std::string pack(const char* name) { return std::string(TOVANU_ASSET_DIR) + "/moregames/host/" + name; }

    // Not owned: it belongs to the running scene, is set by enterHome() and is valid only while
    // that scene lives.
    HomeScene* home = nullptr;
};

TEST_F(SceneCalls, WithoutAHostTheHomeSceneSendsNothingAndItsMoreGamesButtonWaits) {
    LogCapture log;
    enterHome();
    frames(2);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.message.find("Analytics"), std::string::npos) << line.message;
    // The button's host questions take their logged defaults, and it stays hidden.
    EXPECT_EQ(jniLines(log, "MoreGamesJNI::init failed!"), 1u);
    EXPECT_EQ(jniLines(log, "get getFirstAppIconPath Failed!"), 1u);
    ASSERT_TRUE(homeMoreGames());
    EXPECT_FALSE(homeMoreGames()->isVisible());
    // Asking the bridges must not start a Java machine by itself.
    EXPECT_FALSE(jvmStarted());
}

TEST_F(SceneCalls, TheHomeSceneReportsItsScreenAndQuittingEndsTheSession) {
    jobject analytics = make("com/common/android/analyticscenter/AnalyticsCenterJni");
    ASSERT_NE(analytics, nullptr);
    enterHome();
    frames(2);
    EXPECT_EQ(analyticsLines(), std::vector<std::string>{"screen\tfood0.0_tovanu_home"});

    // The back key is sent as a full press and release, and the dialog it opens is then found by
    // its tag on the running scene.
    Director::getInstance()->onKey({KeyCode::Back, true});
    Director::getInstance()->onKey({KeyCode::Back, false});
    frames(1);
    auto* dialog = dynamic_cast<Dialog*>(Director::getInstance()->getRunningScene()->getChildByTag(9999));
    ASSERT_TRUE(dialog);
    tapNode(findAll<MenuItemSprite>(dialog).at(0)); // yes
    seconds(0.4f);
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    EXPECT_EQ(analyticsLines(), (std::vector<std::string>{"screen\tfood0.0_tovanu_home", "session-end"}));
    // Local references made from native code are not released by a returning Java call, so the
    // case deletes its own.
    env()->DeleteLocalRef(analytics);
}

TEST_F(SceneCalls, TheHomeRateButtonAsksEvenAPlayerWhoHasRated) {
    UserDefault::getInstance()->setBoolForKey("rated", true);
    int reports = 0;
    RateUsManager::getInstance()->resultCallback = [&reports](int) { ++reports; };
    // This question is answered with a report at once, which uses up the callback. The popup from
    // the home button later has nobody to report to, so the count stays at 1.
    RateUsManager::getInstance()->showRateUs(true); // the eat scene's question is skipped
    EXPECT_EQ(reports, 1);
    enterHome();
    seconds(4.f); // the rate button has come in with the burst
    auto* rate = dynamic_cast<Button*>(home->uiLayout->getButton(5));
    ASSERT_TRUE(rate);
    ASSERT_TRUE(rate->isEnabled());
    tapNode(rate);
    frames(1);
    ASSERT_TRUE(ratePopup());
    EXPECT_EQ(reports, 1);
}

TEST_F(SceneCalls, TheHomeButtonAppearsWhenTheDesktopHostHasDownloadedItsPictures) {
    jobject host = make("com/common/android/moregame/MoreGamesJni");
    ASSERT_NE(host, nullptr);
    enterHome();
    frames(2);
    QNRMoreGameButton* button = homeMoreGames();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible()) << "the host has no pictures yet";

    // The pictures are copied in only after the button was seen hidden, so its appearance can come
    // from nothing but the refresh.
    const fs::path pictures = fs::path(assetFolder()) / "moregames" / "host";
    fs::create_directories(pictures);
    for (const char* name : {"button.png", "small_button.png", "icon_0.png", "icon_1.png"})
        fs::copy_file(pack(name), pictures / name);
    // The call only queues the news. Frames alone do not deliver it, as the next check shows;
    // runPending() does, and then the button reads its pictures.
    callVoid(host, "refreshIcons"); // the download ends; the host tells the game between two frames
    frames(2);
    EXPECT_FALSE(button->isVisible());
    runPending();
    frames(2);
    EXPECT_TRUE(button->isVisible());
    ASSERT_TRUE(button->getIconSprite());
    EXPECT_EQ(button->getPosition(), KDVisibleRect::getPosition(80, 150, KDVisibleRect::Right, KDVisibleRect::Bottom));
    env()->DeleteLocalRef(host);
}

TEST_F(SceneCalls, EveryMoreGamesWayOpensThePageWithAnimationTwo) {
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    // The answers have to stand before the bar is created, so that its button finds pictures and
    // becomes visible.
    answerString("getSmallButtonImagePath", pack("small_button.png"));
    answerString("getButtonImagePath", pack("button.png"));
    answerString("getFirstAppIconPath", pack("icon_0.png"));
    // takeCalls() empties the record as it reads it, so each count covers only what happened since
    // the last look. Other calls are dropped along with it.
    auto shows = [] {
        size_t n = 0;
        for (const std::string& call : takeCalls())
            n += call == "show(2,{})";
        return n;
    };

    RefPtr<GameUILayoutLayer> bar = GameUILayoutLayer::create();
    scene->addChild(bar.get());
    bar->showNormalLayout(true);
    frames(2);
    seconds(0.7f);
    std::vector<QNRMoreGameButton*> inBar = findAll<QNRMoreGameButton>(bar.get());
    ASSERT_EQ(inBar.size(), 1u);
    QNRMoreGameButton* small = inBar[0];
    EXPECT_TRUE(small->isSmallStyle());
    EXPECT_TRUE(small->isVisible());
    EXPECT_EQ(small->getTag(), Node::kInvalidTag) << "the bar's button carries no tag";
    EXPECT_EQ(small->getPosition(), KDVisibleRect::getPosition(160, 60, KDVisibleRect::Left, KDVisibleRect::Top));
    takeCalls();
    tapNode(small);
    EXPECT_EQ(shows(), 1u) << "the bar's button";

    // Sends the tag straight to the handler without any button, a separate way to the page, since
    // the bar's button has no tag.
    SingleTon<GameUIEvent>::getInstance()->onButtonCallback(18);
    EXPECT_EQ(shows(), 1u) << "tag 18";

    enterHome();
    frames(2);
    seconds(0.3f);
    ASSERT_TRUE(homeMoreGames());
    ASSERT_TRUE(homeMoreGames()->isVisible());
    // Throws away what entering the scene has recorded, so only the tap is counted.
    takeCalls();
    tapNode(homeMoreGames());
    EXPECT_EQ(shows(), 1u) << "the home scene's button";
}

} // namespace

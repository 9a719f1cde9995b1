// The more-games button: hidden until the host's pictures are known and good, shown once, a tap
// reported to its owner, icons cycling, margins in density-independent pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/QNRMoreGameButton.h"
#include "Classes/framework/QNRMoreGameIcons.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/TextureCache.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/game/host2/HostFixture.h"
#include "tests/support/TestFiles.h"

using namespace engine;
using namespace bridges_test;

namespace {

// Tests set the host's answers first, then make a button, and run frames so that it can take up
// its pictures. The clicks counter is shared by all buttons of a test.
class MoreGameButtonTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The index is shared by all buttons and outlives a test, so without this reset the
        // cycling test could start on another icon.
        QNRMoreGameIcons::setIconIndex(0);
        std::filesystem::create_directories(dir.path() + "/host");
    }
    // A picture the host "downloaded", of that size.
    std::string picture(const std::string& name, int w, int h) { return writePicture("host/" + name, w, h); }
    // Writes any content under a picture's name, which is how the empty and broken pictures are
    // made.
    std::string file(const std::string& name, const std::string& content) {
        const std::string path = dir.file("host/" + name);
        testing_support::writeFile(path, content);
        return path;
    }
    // Adds the button to the scene directly instead of through showButton(), so it stands exactly
    // at the given point. The scene holds it as well: to destroy it, a test must both remove it
    // from its parent and drop the returned pointer.
    RefPtr<QNRMoreGameButton> button(bool small, Vec2 at) {
        RefPtr<QNRMoreGameButton> b = QNRMoreGameButton::create(small);
        EXPECT_TRUE(b);
        b->setClickCall([this](QNRMoreGameButton*) { ++clicks; });
        scene->addChild(b.get());
        b->setPosition(at);
        return b;
    }
    // Calls the native entry point straight away, with null for the environment and the class, in
    // place of the Java side. The button reacts on a later frame, so callers run frames before
    // they look.
    static void downloaded() {
        Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(nullptr, nullptr);
    }
    // Turns a file path into the form a texture reports as its own path, so the two can be
    // compared.
    static std::string key(const std::string& path) { return TextureCache::getInstance()->keyForPath(path); }

    int clicks = 0;
};

TEST_F(MoreGameButtonTest, WithoutAHostBothStylesStayHiddenAndTakeNoTouch) {
    // Opened before the buttons are made, so that lookups failing during their creation are caught
    // too.
    LogCapture log;
    RefPtr<QNRMoreGameButton> small = button(true, {200, 300});
    RefPtr<QNRMoreGameButton> normal = button(false, {400, 600});
    frames(2);
    downloaded();
    frames(2);
    for (QNRMoreGameButton* b : {small.get(), normal.get()}) {
        EXPECT_FALSE(b->isVisible());
        // With no picture the size stays zero, which leaves the tap below no area to hit.
        EXPECT_EQ(b->getContentSize(), Size(0, 0));
        tap(b->getPosition());
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.contains("get Method getSmallButtonImagePath Failed!"));
    EXPECT_TRUE(log.contains("get getFirstAppIconPath Failed!"));
    // No host, no density: no margin instead of a division by zero.
    EXPECT_EQ(small->getMarginSize(true), Size(18, 0));
    EXPECT_EQ(small->getMarginSize(false), Size(18, 0));
}

TEST_F(MoreGameButtonTest, TheSmallButtonAppearsOnceItsPictureIsDownloadedAndReportsTaps) {
    // From here on the bridge calls are answered by this Java test class; what it returns is set
    // with answerString() and its siblings.
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    RefPtr<QNRMoreGameButton> b = button(true, {200, 300});
    // The manager has a single delegate, the button that hears of finished downloads.
    EXPECT_EQ(QNRMoreGameManager::getInstance()->delegate, b.get());
    frames(3);
    EXPECT_FALSE(b->isVisible()) << "no picture yet";
    EXPECT_EQ(takeCalls().front(), "init()") << "the host is asked for its pictures";

    answerString("getSmallButtonImagePath", picture("small.png", 180, 192));
    downloaded();
    EXPECT_FALSE(b->isVisible()) << "the pictures are taken on the next frame";
    frames(1);
    EXPECT_TRUE(b->isVisible());
    seconds(0.7f);
    // The 180 × 192 picture is fitted to the default small box of 90 × 96, which gives 0.5 both
    // ways.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(b->getRotation(), 0.f);

    tapNode(b.get());
    EXPECT_EQ(clicks, 1);
    // Begun on the button, lifted elsewhere: grey while held, white again, no tap.
    touch(TouchPhase::Began, middleOf(b.get()));
    EXPECT_EQ(b->getColor(), Color3B::GRAY);
    touch(TouchPhase::Moved, {600, 900});
    touch(TouchPhase::Ended, {600, 900});
    EXPECT_EQ(b->getColor(), Color3B::WHITE);
    EXPECT_EQ(clicks, 1);
    touch(TouchPhase::Began, middleOf(b.get()));
    // Cancelled on the button itself, so it is the phase and not the place that keeps this from
    // counting as a tap.
    touch(TouchPhase::Cancelled, middleOf(b.get()));
    EXPECT_EQ(b->getColor(), Color3B::WHITE) << "a cancelled touch leaves no grey";
    EXPECT_EQ(clicks, 1);
}

TEST_F(MoreGameButtonTest, AMissingEmptyOrBrokenPictureLeavesTheButtonHidden) {
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    const std::string good = picture("good.png", 206, 284);
    const std::string icon = picture("icon.png", 80, 80);
    struct Case {
        const char* name;
        bool small;
        std::string button, firstIcon;
    };
    // Each case has one bad picture. For the normal style the other one is good, so a hidden
    // button can only be due to the bad one. The last icon begins like a PNG and then breaks off.
    const Case cases[] = {
        {"missing small picture", true, dir.path() + "/host/nowhere.png", ""},
        {"empty small picture", true, file("empty.png", ""), ""},
        {"broken small picture", true, file("broken.png", "not a picture at all"), ""},
        {"missing icon", false, good, dir.path() + "/host/nowhere.png"},
        {"empty button picture", false, file("empty2.png", ""), icon},
        {"broken icon", false, good, file("broken2.png", "\x89PNG\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two styles ask the host through different methods, so the path is set on the one
        // this button will call.
        answerString(c.small ? "getSmallButtonImagePath" : "getButtonImagePath", c.button);
        answerString("getFirstAppIconPath", c.firstIcon);
        RefPtr<QNRMoreGameButton> b = button(c.small, {300, 500});
        frames(2);
        downloaded();
        frames(2);
        EXPECT_FALSE(b->isVisible());
        // The scale is box size over picture size; a picture of zero size would make it infinite.
        EXPECT_TRUE(std::isfinite(b->getScaleX()) && std::isfinite(b->getScaleY()));
        EXPECT_FALSE(b->getIconSprite());
        tap({300, 500});
        EXPECT_EQ(clicks, 0);
        // Every case uses the same spot, so the button must be gone before the next one is tapped
        // there.
        b->removeFromParent();
    }
}

TEST_F(MoreGameButtonTest, TheNormalButtonShowsOncePlacedAndCyclesItsIconsEverySevenSeconds) {
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    // Three different widths, so that each icon needs its own scale to come out 160 wide.
    const std::string a = picture("a.png", 80, 80), b = picture("b.png", 320, 320), c = picture("c.png", 160, 160);
    answerString("getButtonImagePath", picture("button.png", 206, 284));
    answerString("getFirstAppIconPath", a);
    answerList("getIconsPath", {a, b, c});

    RefPtr<QNRMoreGameButton> unplaced = button(false, {0, 0});
    RefPtr<QNRMoreGameButton> placed = QNRMoreGameButton::create(false);
    placed->setClickCall([this](QNRMoreGameButton*) { ++clicks; });
    // showButton() both adds the button to the parent and places it, so this one gets a position
    // other than (0, 0) and may appear.
    placed->showButton(scene.get(), true);
    EXPECT_EQ(placed->getParent(), scene.get());
    EXPECT_EQ(placed->getLocalZOrder(), 9999);
    frames(2);
    EXPECT_FALSE(unplaced->isVisible()) << "a normal button left at (0, 0) is never shown";
    tap({1, 1});
    EXPECT_EQ(clicks, 0) << "a hidden button takes no tap";
    ASSERT_TRUE(placed->isVisible());
    // 103 / 206 and 142 / 284: the normal box over the picture's size.
    EXPECT_FLOAT_EQ(placed->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(placed->getScaleY(), 0.5f);
    Sprite* icon = placed->getIconSprite();
    ASSERT_TRUE(icon);
    auto* clipper = dynamic_cast<ClippingNode*>(icon->getParent());
    ASSERT_TRUE(clipper);
    EXPECT_TRUE(clipper->getStencil()) << "moregames/moregame_mask.png";
    // 103 is half the picture's 206, so the icon is centred across the unscaled button.
    EXPECT_EQ(clipper->getPosition(), Vec2(103, 176));
    seconds(0.3f);
    EXPECT_FLOAT_EQ(icon->getScale(), 2.f) << "the icon is scaled to 160 wide";
    tapNode(placed.get());
    EXPECT_EQ(clicks, 1);

    unplaced->removeFromParent(); // one button alone moves the shared index
    unplaced = nullptr;
    struct Tick {
        std::string path;
        float scale;
    };
    // The scale is 160 over the icon's width: 160 / 80 = 2, 160 / 320 = 0.5, 160 / 160 = 1. The
    // first change shows a once more, because the index starts at 0 while a is already up as the
    // first icon; after c the list wraps round to a.
    const Tick ticks[] = {{a, 2.f}, {b, 0.5f}, {c, 1.f}, {a, 2.f}};
    seconds(6.f); // half a second before the first change
    for (size_t i = 0; i < std::size(ticks); ++i) {
        const Tick& t = ticks[i];
        // The first two changes come from the 7 s timer, the rest straight from the step.
        if (i < 2)
            seconds(7.f);
        else
            placed->changeIcon(7.f);
        EXPECT_EQ(icon->getTexture()->getPath(), key(t.path));
        EXPECT_FLOAT_EQ(icon->getScale(), t.scale);
    }
}

TEST_F(MoreGameButtonTest, TheMarginIsInDensityIndependentPixels) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    struct Case {
        float frameWidth, frameHeight;
        bool tablet;
        float density;
        bool large;
        float height;
    };
    // 1280 × 1920 and 1920 × 1280 both fit the design at 960 units high.
    const Case cases[] = {
        {1280, 1920, false, 2.f, true, 60.f},  {1280, 1920, false, 2.f, false, 10.f},
        {1280, 1920, true, 2.f, true, 100.f},  {1280, 1920, true, 2.f, false, 10.f},
        {1280, 1920, false, 0.f, true, 0.f},   {1280, 1920, false, -1.f, true, 0.f},
        {1920, 1280, false, 2.f, true, 138.f}, {1280, 1920, false, 3.f, true, 90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " x " + std::to_string(c.frameHeight) +
                     (c.tablet ? " tablet" : "") + " density " + std::to_string(c.density) + (c.large ? " large" : ""));
        // The view comes before the button, since both the orientation and the pixels per unit
        // follow from the frame size.
        installView(c.frameWidth, c.frameHeight);
        // The expected heights are worked out for a design 960 high and would mean nothing with
        // another.
        ASSERT_FLOAT_EQ(view->getDesignResolutionSize().height, 960.f);
        answerBool("isTablet", c.tablet);
        answerFloat("densityScale", c.density);
        RefPtr<QNRMoreGameButton> b = QNRMoreGameButton::create(true);
        EXPECT_EQ(b->isLandscape(), c.frameWidth > c.frameHeight);
        const Size margin = b->getMarginSize(c.large);
        EXPECT_FLOAT_EQ(margin.width, 18.f);
        EXPECT_FLOAT_EQ(margin.height, c.height);
        // Placed at the parent's lower right by the normal box, whatever the style.
        RefPtr<Node> parent = Node::create();
        parent->setContentSize({500, 800});
        b->showButton(parent.get(), c.large);
        EXPECT_EQ(b->getParent(), parent.get());
        // The position is the button's centre, half a box in from the margins: 500 - 18 - 51.5 =
        // 430.5 across and, with a margin of 60, 60 + 71 = 131 up. No frame has run, so
        // showButton() places it at once, before there is a picture.
        EXPECT_FLOAT_EQ(b->getPositionX(), 500.f - 18.f - 103.f / 2);
        EXPECT_FLOAT_EQ(b->getPositionY(), c.height + 142.f / 2);
    }
}

TEST_F(MoreGameButtonTest, BoxesFallBackToTheirDefaultsAndSteerTheScale) {
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    answerString("getSmallButtonImagePath", picture("small.png", 100, 100));
    RefPtr<QNRMoreGameButton> b = button(true, {200, 300});
    EXPECT_EQ(b->getSmallButtonSize(), Size(90, 96));
    EXPECT_EQ(b->getButtonSize(), Size(103, 142));
    b->setSmallButtonSize({50, 200});
    b->setButtonSize({10, 10});
    // A zero size drops the 10 × 10 set just before and brings the default back.
    b->setButtonSize({0, 0});
    EXPECT_EQ(b->getButtonSize(), Size(103, 142));
    // No download notice is needed here: the host could already name the picture when the button
    // was made.
    frames(2);
    seconds(0.7f);
    ASSERT_TRUE(b->isVisible());
    // Width and height are fitted separately, so the picture may be stretched: 50 / 100 = 0.5 and
    // 200 / 100 = 2.
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 2.f);
    b->setSmallButtonSize({0, 0});
    EXPECT_EQ(b->getSmallButtonSize(), Size(90, 96));
}

TEST_F(MoreGameButtonTest, AButtonGoingAwayLeavesTheNewerButtonListening) {
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    RefPtr<QNRMoreGameButton> old = button(true, {200, 300});
    // Making a second button takes the delegate over from the first.
    RefPtr<QNRMoreGameButton> newer = button(true, {200, 500});
    frames(2);
    // The scene that held the old button ends after the new one was made.
    old->removeFromParent();
    // This drops the last reference, so the old button is destroyed here. It may clear the
    // delegate only if that is still itself; otherwise the newer button would miss the download.
    old = nullptr;
    EXPECT_EQ(QNRMoreGameManager::getInstance()->delegate, newer.get());
    answerString("getSmallButtonImagePath", picture("small.png", 90, 96));
    downloaded();
    frames(2);
    EXPECT_TRUE(newer->isVisible()) << "the newer button heard the download";
    newer->removeFromParent();
    newer = nullptr;
    // The last button does clear the delegate, so the manager keeps no pointer to a destroyed one.
    EXPECT_EQ(QNRMoreGameManager::getInstance()->delegate, nullptr);
    downloaded(); // nobody listens: nothing happens
}

} // namespace

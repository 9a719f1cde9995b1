// The eat scene's photo through the desktop host's permission and album stand-ins in a real JVM.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dialog.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "engine/render/Image.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PhotoBridgesTest : public EatingFixture {
protected:
    void SetUp() override {
        EatingFixture::SetUp();
        // The base fixture is set up first and torn down last, so both JVM objects live entirely
        // inside its lifetime.
        permissions = bridges_test::make("com/common/android/permission/PermissionJNI");
        system = bridges_test::make("com/common/android/system/SystemFunction");
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // null bridge object.
        ASSERT_TRUE(permissions && system);
    }
    void TearDown() override {
        // JNI local references otherwise last until control returns to Java or the thread
        // detaches, so each test gives its two back.
        bridges_test::env()->DeleteLocalRef(permissions);
        bridges_test::env()->DeleteLocalRef(system);
        EatingFixture::TearDown();
    }
    // A missing album folder counts as no photos, which lets the refusal tests pass without one.
    // The iteration order is unspecified, so index 0 means something definite only when exactly
    // one file was found.
    static std::vector<fs::path> photos() {
        std::vector<fs::path> found;
        const fs::path album = fs::path(bridges_test::picturesFolder()) / "Tovanu";
        if (fs::exists(album))
            for (const auto& entry : fs::directory_iterator(album))
                if (entry.path().extension() == ".jpg") found.push_back(entry.path());
        return found;
    }
    // Presses the photo button; the host answers between two frames.
    void pressPhoto(TestEatScene* eat) {
        tapNode(barButton(eat, GameUILayoutLayer::kTagPhoto));
        // The tap only leaves a request waiting; this call delivers the answer. Tests that need
        // the request alone, or a late answer, tap the button themselves instead of calling
        // pressPhoto().
        bridges_test::runPending();
        // The scene reacts to an answer a moment later through its own timing, so a dialog can be
        // expected only after some frames.
        frames(2);
    }

    jobject permissions = nullptr;
    jobject system = nullptr;
};

TEST_F(PhotoBridgesTest, TheHostHearsTheEatScreenOnEntering) {
    bridges_test::registerHost("com/common/android/testhost/AnalyticsHosts$A7");
    // Clearing the recorder before the scene starts means the list compared below holds nothing
    // but the calls made from here on.
    bridges_test::resetRecorder();
    runEatScene();
    frames(1);
    // The whole list is compared, so a second event or an extra call fails the test as well.
    EXPECT_EQ(bridges_test::takeCalls(), (std::vector<std::string>{"sendScreenEvent(food0.0_tovanu_eat)"}));
}

TEST_F(PhotoBridgesTest, PhotoAsksTheHostForTheStoragePermission) {
    bridges_test::registerHost("com/common/android/testhost/PermissionHosts$P1");
    bridges_test::resetRecorder();
    TestEatScene* eat = runEatScene();
    tapNode(barButton(eat, GameUILayoutLayer::kTagPhoto));
    EXPECT_EQ(bridges_test::takeCalls(), std::vector<std::string>{"requestRuntimePermissions(1,8388608)"});
}

TEST_F(PhotoBridgesTest, GrantedSavesTheFoodAsAJpegIntoTheAlbumAndSaysSo) {
    TestEatScene* eat = runEatScene();
    // Three bites stay below the fifth, where the food is first measured, so the finish cannot
    // appear and change the picture.
    for (int i = 0; i < 3; ++i)
        tap(Vec2(TestEatScene::kFoodX + 40, TestEatScene::kFoodY + 40));
    pressPhoto(eat);
    Dialog* notice = openDialog();
    ASSERT_TRUE(notice);
    EXPECT_EQ(dialogText(notice), "Your image has been saved to your Camera Roll!");
    EXPECT_EQ(dialogButtons(notice), 1u);
    const std::vector<fs::path> saved = photos();
    // Must be fatal: saved[0] is read next.
    ASSERT_EQ(saved.size(), 1u);
    RefPtr<Image> photo = Image::createFromFile(saved[0].string());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->getWidth(), static_cast<int>(visibleSize.width));
    EXPECT_EQ(photo->getHeight(), static_cast<int>(visibleSize.height));
    // The food is in the photo, the buttons are not: the photo button's corner is background.
    auto pixel = [&](int x, int yUp) {
        // Image rows run from the top while scene y runs upward, so the row is flipped. In an
        // image 100 high, yUp 20 reads row 79. Each pixel takes four bytes.
        const uint8_t* p =
            photo->getData() + (static_cast<size_t>(photo->getHeight() - 1 - yUp) * photo->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // This point lies 100 units right of and above the bites, so it still shows whole food.
    const Color4B food =
        pixel(static_cast<int>(TestEatScene::kFoodX) + 140, static_cast<int>(TestEatScene::kFoodY) + 140);
    // JPEG is lossy, so the colour is compared with a tolerance instead of exactly.
    EXPECT_NEAR(food.r, 230, 12);
    EXPECT_NEAR(food.g, 150, 12);
    const Color4B bitten =
        pixel(static_cast<int>(TestEatScene::kFoodX) + 40, static_cast<int>(TestEatScene::kFoodY) + 40);
    EXPECT_FALSE(bitten.r > 200 && bitten.g > 130 && bitten.g < 170) << "the bite shows in the photo";
    const Color4B underPhotoButton =
        pixel(static_cast<int>(visibleSize.width) - 50, static_cast<int>(visibleSize.height) - 70);
    EXPECT_EQ(underPhotoButton, pixel(20, 20)) << "nothing of the button bar";
    answerDialog(notice, 0);
    EXPECT_FALSE(openDialog());
}

TEST_F(PhotoBridgesTest, RefusedShowsTheNoAccessNoticeAndSavesNothing) {
    // Set before the button is pressed, because the host decides its answer from this property.
    bridges_test::setProperty("tovanu.permission", "deny");
    TestEatScene* eat = runEatScene();
    pressPhoto(eat);
    Dialog* notice = openDialog();
    ASSERT_TRUE(notice);
    EXPECT_EQ(dialogText(notice),
              "This app does not have access to your photos.You can enable access in Privacy Setting.");
    EXPECT_EQ(dialogButtons(notice), 1u);
    EXPECT_TRUE(photos().empty());
}

TEST_F(PhotoBridgesTest, AnAnswerAfterThePlayerWentHomeReachesNobody) {
    TestEatScene* eat = runEatScene();
    // Pressed without runPending(), so the permission answer is still waiting while the player
    // leaves.
    tapNode(barButton(eat, GameUILayoutLayer::kTagPhoto));
    tapNode(barButton(eat, GameUILayoutLayer::kTagHome));
    answerDialog(openDialog(), 0);
    throughTransition();
    ASSERT_TRUE(runningLayer<HomeScene>());
    // The answer is delivered only now, with the home scene already running; neither a notice nor
    // a file may come of it.
    bridges_test::runPending();
    frames(2);
    EXPECT_FALSE(openDialog());
    EXPECT_TRUE(photos().empty());
}

} // namespace

// The library's side of host events and the more-games bookkeeping, with no host involved.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/QNRMoreGameDelegate.h"
#include "Classes/framework/QNRMoreGameIcons.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "Classes/framework/RuntimePermissionDelegate.h"
#include "Classes/framework/RuntimePermissionJNI.h"
#include "Classes/framework/RuntimePermissionManager.h"

namespace {

// Stands for a scene and keeps the answers it gets in order, so a test sees both how many came and
// what they said.
struct Asker : RuntimePermissionDelegate {
    std::vector<std::pair<int, bool>> answers;
    void onPermissionGrantedResult(int requestCode, bool granted) override {
        answers.emplace_back(requestCode, granted);
    }
};

// Calls the exported native directly with a null environment and class, so these tests need no
// JVM. That holds as long as the native uses neither.
void answer(int requestCode, jboolean granted) {
    Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(nullptr, nullptr, requestCode, granted);
}

TEST(PermissionAnswer, AnyNonZeroHostBooleanIsGranted) {
    Asker scene;
    RuntimePermissionManager::getInstance()->setGrantedCallback(&scene);
    answer(1, 0);
    answer(1, 1);
    // A jboolean is an unsigned byte. Comparing it with JNI_TRUE, which is 1, would turn 2 and 255
    // into a refusal.
    answer(3, 2);
    answer(4, 255);
    EXPECT_EQ(scene.answers, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}, {3, true}, {4, true}}));
}

TEST(PermissionAnswer, ASceneThatLeavesTakesOnlyItsOwnCallbackAlong) {
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    Asker home, eat;
    manager->setGrantedCallback(&home);
    manager->setGrantedCallback(&eat);
    // The home scene leaves after the eat scene asked: the eat scene still hears its answer.
    manager->clearGrantedCallback(&home);
    answer(1, 1);
    EXPECT_TRUE(home.answers.empty());
    EXPECT_EQ(eat.answers.size(), 1u);
    manager->clearGrantedCallback(&eat);
    // An answer with no callback set is dropped quietly.
    answer(1, 1);
    EXPECT_EQ(eat.answers.size(), 1u);
    EXPECT_FALSE(manager->grantedCallback());
    {
        // The scene is destroyed without clearing its callback by hand, so its destruction has to
        // take the callback off the manager.
        Asker gone;
        manager->setGrantedCallback(&gone);
    }
    EXPECT_FALSE(manager->grantedCallback()) << "a destroyed scene's callback stayed";
    answer(1, 1);
}

TEST(PermissionAnswer, ACallbackMayReplaceItselfWhileRunning) {
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    Asker scene;
    std::vector<int> seen;
    manager->setGrantedCallback(&scene, [&](int code, bool) {
        seen.push_back(code);
        // This replaces the stored callable while it is still running, so the manager must not
        // rely on the stored one during the call. The new one first runs for the next answer: code
        // 2 is stored as 100 + 2 = 102.
        manager->setGrantedCallback(&scene, [&](int next, bool) { seen.push_back(100 + next); });
    });
    answer(1, 1);
    answer(2, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 102}));
    manager->clearGrantedCallback();
}

// Assigning the callable past its owner would leave it behind when the scene goes.
template <class T>
concept AssignableWithoutOwner = requires(T& t) {
    // The concept is false when this assignment does not compile, so the test can check for a
    // missing public member without breaking the build.
    t.grantedCallback = std::function<void(int, bool)>();
};

TEST(PermissionAnswer, TheCallableIsSetOnlyWithItsOwnerAndGoesWithIt) {
    EXPECT_FALSE(AssignableWithoutOwner<RuntimePermissionManager>);
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    std::vector<int> seen;
    // Held by pointer so that the older owner can be destroyed in the middle of the test, while
    // the newer one lives on.
    auto older = std::make_unique<Asker>();
    manager->setGrantedCallback(older.get(), [&](int code, bool) { seen.push_back(code); });
    Asker newer;
    manager->setGrantedCallback(&newer, [&](int code, bool) { seen.push_back(100 + code); });
    older.reset(); // the older scene's destructor leaves the newer callable in place
    // Just the newer callable runs, which gives 100 + 1 = 101.
    answer(1, 1);
    EXPECT_EQ(seen, (std::vector<int>{101}));
    {
        Asker gone;
        manager->setGrantedCallback(&gone, [&](int code, bool) { seen.push_back(200 + code); });
    }
    // Code 2 would have added 202 if the callable had outlived its owner.
    answer(2, 1);
    EXPECT_EQ(seen, (std::vector<int>{101})) << "a destroyed owner's callable still ran";
    // Without an owner nothing is kept.
    manager->setGrantedCallback(nullptr, [&](int code, bool) { seen.push_back(300 + code); });
    EXPECT_FALSE(manager->grantedCallback());
}

// Counts the events that reach a delegate.
struct Listener : QNRMoreGameDelegate {
    int downloads = 0;
    void downloadImagesFinished() override { ++downloads; }
};

TEST(MoreGamesEvents, TheDownloadEventReachesTheCallableAndTheLiveDelegate) {
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    int callableCalls = 0;
    manager->downloadImagesFinished = [&] { ++callableCalls; };
    auto first = std::make_unique<Listener>();
    Listener second;
    // The delegate is assigned as a plain pointer, yet a destroyed listener must not stay in it.
    // The destruction may clear the pointer only while it still points to that listener.
    manager->delegate = first.get();
    manager->delegate = &second; // a second button takes over
    first.reset();               // and the first one going away leaves it in place
    EXPECT_EQ(manager->delegate, &second);
    MoreGamesJNI::getInstance()->onDownloadImagesFinished();
    EXPECT_EQ(callableCalls, 1);
    EXPECT_EQ(second.downloads, 1);
    {
        Listener gone;
        manager->delegate = &gone;
    }
    EXPECT_EQ(manager->delegate, nullptr);
    // The callable does not depend on a delegate and still gets the event when there is none.
    MoreGamesJNI::getInstance()->onDownloadImagesFinished();
    EXPECT_EQ(callableCalls, 2);
    // The manager outlives this test and the callable refers to a local counter, so it has to be
    // removed before the test ends.
    manager->downloadImagesFinished = nullptr;
}

TEST(MoreGamesIcons, TheCycleWalksTheListAndSharesItsIndex) {
    const std::vector<std::string> icons{"a", "b", "c"};
    // The index is shared by the whole process, so each test sets its own starting point.
    QNRMoreGameIcons::setIconIndex(0);
    std::vector<std::string> shown;
    // Whichever button asks, the one shared index moves on.
    for (int tick = 0; tick < 4; ++tick)
        shown.push_back(QNRMoreGameIcons::nextIcon(icons, "first"));
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));

    // An index outside the list starts again at its first icon, so 2 and -4 both show "a" and
    // leave 1. Index 1 shows "b" and leaves 2, past the end, which the next call brings back into
    // the list. An empty list shows the fallback and leaves 1 whatever the index was.
    struct Case {
        std::vector<std::string> icons;
        int index;
        std::string shown;
        int nextIndex;
    };
    const Case cases[] = {
        {{}, 0, "first", 1},      {{}, 5, "first", 1},     {{"a", "b"}, 2, "a", 1},
        {{"a", "b"}, -4, "a", 1}, {{"a", "b"}, 1, "b", 2},
    };
    for (const Case& c : cases) {
        QNRMoreGameIcons::setIconIndex(c.index);
        EXPECT_EQ(QNRMoreGameIcons::nextIcon(c.icons, "first"), c.shown) << c.index;
        EXPECT_EQ(QNRMoreGameIcons::iconIndex(), c.nextIndex) << c.index;
    }
}

// A scale divides by the picture's size, so a zero, negative, infinite or NaN side has to give no
// value.
TEST(MoreGamesIcons, APictureWithoutSizeGivesNoScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        engine::Size picture;
        bool scaled;
    };
    const Case cases[] = {
        {{206, 284}, true}, {{0, 0}, false},    {{0, 284}, false},  {{206, 0}, false},
        {{-5, 10}, false},  {{nan, 10}, false}, {{10, inf}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + " x " + std::to_string(c.picture.height));
        auto box = QNRMoreGameIcons::scaleIntoBox(QNRMoreGameIcons::kButtonSize, c.picture);
        ASSERT_EQ(box.has_value(), c.scaled);
        // An empty optional must not be read below.
        if (!c.scaled) continue;
        // The button box is 103 × 142, so a picture of 206 × 284 gives 103 / 206 and 142 / 284,
        // both 0.5.
        EXPECT_FLOAT_EQ(box->x, 0.5f);
        EXPECT_FLOAT_EQ(box->y, 0.5f);
    }
    EXPECT_FALSE(QNRMoreGameIcons::scaleToWidth(160, {0, 50}));
    // Only the width matters here: 160 / 320 = 0.5 even with a height of 0.
    EXPECT_FLOAT_EQ(*QNRMoreGameIcons::scaleToWidth(160, {320, 0}), 0.5f);
}

TEST(MoreGamesIcons, AZeroBoxRestoresTheDefault) {
    EXPECT_EQ(QNRMoreGameIcons::boxOrDefault({0, 0}, QNRMoreGameIcons::kButtonSize), engine::Size(103, 142));
    // Just a box with both sides zero is replaced; one zero side is kept as given.
    EXPECT_EQ(QNRMoreGameIcons::boxOrDefault({80, 0}, QNRMoreGameIcons::kButtonSize), engine::Size(80, 0));
    EXPECT_EQ(QNRMoreGameIcons::boxOrDefault({0, 0}, QNRMoreGameIcons::kSmallButtonSize), engine::Size(90, 96));
}

TEST(MoreGamesIcons, ReadinessFollowsTheStyle) {
    // The small style needs the first picture alone. The normal style needs both the second and
    // the third, so "b.png" without "i.png" is not ready.
    struct Case {
        QNRMoreGameIcons::Pictures pictures;
        bool small, normal;
    };
    const Case cases[] = {
        {{"", "", ""}, false, false},
        {{"s.png", "", ""}, true, false},
        {{"", "b.png", ""}, false, false},
        {{"", "b.png", "i.png"}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pictures.ready(true), c.small);
        EXPECT_EQ(c.pictures.ready(false), c.normal);
    }
}

} // namespace

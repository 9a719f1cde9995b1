// The desktop's stand-ins of the host classes, as the Java launcher registers them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/framework/Analytics.h"
#include "Classes/framework/QNRInternalLibManager.h"
#include "Classes/framework/QNRMoreGameDelegate.h"
#include "Classes/framework/QNRMoreGameIcons.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "Classes/framework/RuntimePermissionDelegate.h"
#include "Classes/framework/RuntimePermissionManager.h"
#include "engine/render/Image.h"
#include "tests/game/bridges/JvmTestHost.h"

namespace {

using namespace bridges_test;
namespace fs = std::filesystem;

// Registers the desktop stand-ins by name through the Java launcher; gives how many it made.
int registerThroughLauncher(const std::vector<std::string>& classNames) {
    // The launcher takes dotted class names as Java strings, while FindClass needs slashes. The
    // result is the size of the returned list, or -1 when the launcher gave null, so a failed call
    // can't pass for zero hosts.
    JNIEnv* e = env();
    jclass launcher = e->FindClass("com/common/android/desktop/Launcher");
    jmethodID registerHosts = e->GetStaticMethodID(launcher, "registerHosts", "([Ljava/lang/String;)Ljava/util/List;");
    jclass stringClass = e->FindClass("java/lang/String");
    jobjectArray names = e->NewObjectArray(static_cast<jsize>(classNames.size()), stringClass, nullptr);
    for (size_t i = 0; i < classNames.size(); ++i) {
        jstring name = e->NewStringUTF(classNames[i].c_str());
        e->SetObjectArrayElement(names, static_cast<jsize>(i), name);
        // JNI frees local references by itself when a native method returns to Java. This code was
        // not called from Java, so it drops them by hand, here once the array holds the string.
        e->DeleteLocalRef(name);
    }
    jobject hosts = e->CallStaticObjectMethod(launcher, registerHosts, names);
    // The exception is taken before the next JNI calls, because most of them must not run while
    // one is pending.
    EXPECT_FALSE(takeException()) << "an exception escaped the registration";
    jclass listClass = e->FindClass("java/util/List");
    jint made = hosts ? e->CallIntMethod(hosts, e->GetMethodID(listClass, "size", "()I")) : -1;
    EXPECT_FALSE(takeException());
    // The casts give the braced list one element type, which the loop needs to deduce it. A null
    // hosts is skipped.
    for (jobject local : {static_cast<jobject>(listClass), hosts, static_cast<jobject>(names),
                          static_cast<jobject>(stringClass), static_cast<jobject>(launcher)})
        if (local) e->DeleteLocalRef(local);
    return made;
}

// Writes a PNG of one pixel and creates the folders above it first. The stream is a temporary, so
// the file is flushed and closed by the time the function returns.
void writePicture(const fs::path& path) {
    fs::create_directories(path.parent_path());
    const uint8_t pixel[4] = {10, 200, 30, 255};
    std::vector<uint8_t> png = engine::Image::createFromRGBA(pixel, 1, 1)->encodePng();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Reads the whole log and cuts each line after its first tab, so
// "2026-12-31T23:59:59.123<TAB>screen<TAB>home" gives "screen<TAB>home". Later tabs stay, as they
// separate the fields. A missing file gives an empty list, and nothing here clears the log between
// calls.
std::vector<std::string> analyticsLines() {
    std::vector<std::string> lines;
    std::ifstream in(dataFolder() + "/analytics.log");
    for (std::string line; std::getline(in, line);) {
        // Drop the time stamp: "2026-12-31T23:59:59.123<TAB>...".
        auto tab = line.find('\t');
        EXPECT_NE(line.find('T'), std::string::npos) << line;
        lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return lines;
}

TEST(DesktopHost, TheLauncherRegistersTheHostsThatExistAndEachAnswers) {
    // The end of this case relies on a host that was never made, which can't be assured once
    // another case has started the JVM and made its own hosts.
    if (jvmStarted()) GTEST_SKIP() << "needs its own process (ctest runs each case alone)";
    env();
    // Four names give three hosts: the missing class is passed over, and PermissionJNI, which
    // comes after it, is still counted.
    EXPECT_EQ(registerThroughLauncher(
                  {"com.common.android.analyticscenter.AnalyticsCenterJni", "com.common.android.system.SystemFunction",
                   "com.common.android.nowhere.MissingHost", "com.common.android.permission.PermissionJNI"}),
              3);
    EXPECT_EQ(QNRInternalLibManager::getInstance()->getSDCardPath(), picturesFolder());
    EXPECT_FALSE(QNRInternalLibManager::getInstance()->isTablet());
    Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_home");
    EXPECT_EQ(analyticsLines(), std::vector<std::string>{"screen\tfood0.0_tovanu_home"});
    // The more-games host was never made: its bridge answers with its default.
    engine::LogCapture log;
    // The "Failed!" line marks a call that found no host. A host that is there but returns null
    // logs "return NULL!" instead.
    EXPECT_EQ(QNRMoreGameManager::getInstance()->getButtonImagePath(), "");
    EXPECT_EQ(jniLines(log, "get Method getButtonImagePath Failed!"), 1u);
}

TEST(DesktopHost, AnalyticsReportsBecomeLinesOfTheLog) {
    jobject host = make("com/common/android/analyticscenter/AnalyticsCenterJni");
    ASSERT_NE(host, nullptr);
    Analytics* analytics = Analytics::getInstance();
    analytics->sendScreenEvent("food0.0_tovanu_home");
    analytics->sendEvent("pick", "burger");
    analytics->sendEvent("pick", std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}});
    analytics->sendEvent("pick", std::map<std::string, std::string>{});
    // The value holds a tab, which the log must show as a space: tabs separate the fields, so one
    // inside a value would look like another field.
    analytics->sendEvent("pick", std::map<std::string, std::string>{{"dish", "cr\xc3\xa8me\tbr\xc3\xbbl\xc3\xa9"
                                                                             "e"}});
    analytics->sendEvent("share", "mail", "photo", -1L);
    analytics->setDebugMode(true);
    EXPECT_TRUE(analytics->getDebugMode());
    analytics->endSession();
    EXPECT_EQ(analyticsLines(), (std::vector<std::string>{
                                    "screen\tfood0.0_tovanu_home",
                                    "event\tpick\tburger",
                                    "event\tpick\t{a=1, b=2}",
                                    "event\tpick\t{}",
                                    "event\tpick\t{dish=cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                                    "e}",
                                    "event\tshare\tmail\tphoto\t-1",
                                    "debug-mode\ttrue",
                                    "session-end",
                                }));
    env()->DeleteLocalRef(host);
}

// Keeps the answers in the order they arrive, as pairs of request code and grant, so a test can
// check count, order and content together.
struct Asker : RuntimePermissionDelegate {
    std::vector<std::pair<int, bool>> answers;
    void onPermissionGrantedResult(int requestCode, bool granted) override {
        answers.emplace_back(requestCode, granted);
    }
};

TEST(DesktopHost, PermissionAnswersArriveOnTheNextFrame) {
    jobject host = make("com/common/android/permission/PermissionJNI");
    ASSERT_NE(host, nullptr);
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    Asker scene;
    manager->setGrantedCallback(&scene);
    // Both requests are made before a frame runs. They must wait side by side and come back in
    // order with their own codes, although the mask is the same.
    manager->requestRuntimePermissions(1, 0x800000);
    manager->requestRuntimePermissions(2, 0x800000);
    EXPECT_TRUE(scene.answers.empty()) << "answered inside the request";
    runPending();
    EXPECT_EQ(scene.answers, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));

    // The host must follow the property at the time of a later request, so only the answer added
    // last is compared; the two earlier ones were granted.
    setProperty("tovanu.permission", "deny");
    manager->requestRuntimePermissions(1, 0x800000);
    runPending();
    EXPECT_EQ(scene.answers.back(), std::make_pair(1, false));
    env()->DeleteLocalRef(host);
}

TEST(DesktopHost, AnAnswerAfterTheSceneLeftReachesNobody) {
    jobject host = make("com/common/android/permission/PermissionJNI");
    ASSERT_NE(host, nullptr);
    RuntimePermissionManager* manager = RuntimePermissionManager::getInstance();
    Asker leaving;
    manager->setGrantedCallback(&leaving);
    // The answer to this request is already on its way when the callback is cleared, and clearing
    // must still keep it from the scene.
    manager->requestRuntimePermissions(1, 0x800000);
    manager->clearGrantedCallback(&leaving);
    {
        // This scene is destroyed at the end of the block without clearing its callback, while its
        // answer is still waiting. The dead object can't be asked afterwards, so the log below has
        // to show that it was not called.
        auto gone = std::make_unique<Asker>();
        manager->setGrantedCallback(gone.get());
        manager->requestRuntimePermissions(1, 0x800000);
    }
    engine::LogCapture log;
    runPending();
    EXPECT_TRUE(leaving.answers.empty());
    // Both answers do arrive from the host, hence two lines; the line logged when a callback is
    // notified must be absent.
    EXPECT_EQ(jniLines(log, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted"), 2u);
    EXPECT_EQ(
        jniLines(log, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback"),
        0u);
    env()->DeleteLocalRef(host);
}

// Counts the download events that reach the delegate, beside the callable that the test counts
// separately.
struct Listener : QNRMoreGameDelegate {
    int downloads = 0;
    void downloadImagesFinished() override { ++downloads; }
};

TEST(DesktopHost, MoreGamesPicturesComeFromTheAssetPack) {
    const fs::path pictures = fs::path(assetFolder()) / "moregames" / "host";
    // icon_2 is written before icon_1, so the expected order below comes from the names and not
    // from the order of writing.
    writePicture(pictures / "button.png");
    writePicture(pictures / "icon_2.png");
    writePicture(pictures / "icon_1.png");
    jobject host = make("com/common/android/moregame/MoreGamesJni");
    ASSERT_NE(host, nullptr);
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    EXPECT_EQ(manager->getButtonImagePath(), (pictures / "button.png").string());
    EXPECT_EQ(manager->getIconsPath(),
              (std::vector<std::string>{(pictures / "icon_1.png").string(), (pictures / "icon_2.png").string()}));
    EXPECT_EQ(manager->getFirstAppIconPath(), (pictures / "icon_1.png").string());
    {
        // A picture the pack lacks takes the logged path; a button of that style stays hidden.
        engine::LogCapture log;
        EXPECT_EQ(manager->getSmallButtonImagePath(), "");
        EXPECT_EQ(jniLines(log, "Method getSmallButtonImagePath return NULL!"), 1u);
        EXPECT_EQ(manager->getDefaultAppIconPath(), "");
        // The style asked for with true lacks its button picture here, so it is not ready. The
        // other style is ready although the default app icon is missing too, so that icon is not
        // required for it.
        EXPECT_FALSE(QNRMoreGameIcons::fetch(true).ready(true));
        EXPECT_TRUE(QNRMoreGameIcons::fetch(false).ready(false));
    }

    Listener button;
    int callableCalls = 0;
    // The manager has two ways to tell of a finished download, the delegate and the callable. Both
    // are set, and each must fire once for one refresh.
    manager->delegate = &button;
    manager->downloadImagesFinished = [&] { ++callableCalls; };
    manager->refresh();
    EXPECT_EQ(button.downloads, 0) << "the download event arrived inside the host's init";
    // The event waits for the next frame; running the pending work is what delivers it to both
    // listeners.
    runPending();
    EXPECT_EQ(button.downloads, 1);
    EXPECT_EQ(callableCalls, 1);
    // The callable holds a reference to a local counter, and the manager lives on after this test,
    // so it must be dropped before the counter goes.
    manager->downloadImagesFinished = nullptr;
    env()->DeleteLocalRef(host);
}

TEST(DesktopHost, AssetFoldersOutsideThePackCountNothing) {
    const fs::path particle = fs::path(assetFolder()) / "particle";
    writePicture(particle / "a.png");
    writePicture(particle / "b.png");
    jobject host = make("com/common/android/system/SystemFunction");
    ASSERT_NE(host, nullptr);
    // A path may step up as long as it ends inside the pack: "particle/../particle" comes back to
    // the folder and counts its two pictures. The pack's parent, folders further up and an
    // absolute path give 0, the same as a folder that doesn't exist.
    const std::pair<const char*, int> cases[] = {
        {"particle", 2}, {"particle/../particle", 2}, {"missing", 0}, {"..", 0}, {"../..", 0}, {"/etc", 0},
    };
    for (const auto& [folder, count] : cases)
        EXPECT_EQ(QNRInternalLibManager::getInstance()->listAssetFiles(folder), count) << folder;
    env()->DeleteLocalRef(host);
}

TEST(DesktopHost, OnlyWebAddressesReachTheDesktopOpener) {
    JNIEnv* e = env();
    jclass host = e->FindClass("com/common/android/desktop/Host");
    jmethodID openUrl = e->GetStaticMethodID(host, "openUrl", "(Ljava/lang/String;Z)Z");
    // A wrong name or signature gives a null method ID, and calling through it would crash, so the
    // test stops here.
    ASSERT_NE(openUrl, nullptr);
    // Asked to open only where nothing may be opened: a test never starts the opener.
    const std::pair<const char*, jboolean> cases[] = {
        {"https://tovanu.example/privacy", JNI_FALSE},
        {"file:///etc/passwd", JNI_TRUE},
        {"--help", JNI_TRUE},
        {"javascript:alert(1)", JNI_TRUE},
    };
    // False has two reasons in these rows. The https address is turned down because the flag says
    // not to open; the others come with the flag set and must be turned down for the address
    // itself, "--help" having no scheme at all.
    for (const auto& [url, open] : cases) {
        jstring address = e->NewStringUTF(url);
        EXPECT_FALSE(e->CallStaticBooleanMethod(host, openUrl, address, open)) << url;
        EXPECT_FALSE(takeException());
        e->DeleteLocalRef(address);
    }
    e->DeleteLocalRef(host);
}

} // namespace

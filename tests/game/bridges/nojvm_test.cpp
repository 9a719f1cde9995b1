// Without a JVM, as on a device whose app lacks the host classes: every bridge logs its line,
// answers its default, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Classes/framework/Analytics.h"
#include "Classes/framework/JNIHelper.h"
#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/QNRFileUtility.h"
#include "Classes/framework/QNRInternalLibManager.h"
#include "Classes/framework/QNRMoreGameIcons.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "Classes/framework/RuntimePermissionJNI.h"
#include "Classes/framework/RuntimePermissionManager.h"
#include "Classes/framework/SystemFunctionManager.h"
#include "Classes/framework/ZBSystemFunction.h"
#include "Classes/framework/ZB_JNI_Helper.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "tests/game/bridges/JvmTestHost.h"

namespace {

using bridges_test::jniLines;
using bridges_test::jniLog;

// These overloads bring each result into one text form, so a single table can hold all operations.
// Pass a std::string and not a bare literal: a char pointer converts to bool before it converts to
// std::string, and text("x") would give "true".
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int i) { return std::to_string(i); }
std::string text(float f) { return std::to_string(f); }
// The quotes make an empty string visible as two quote marks, distinct from the "-" of an
// operation without a result.
std::string text(const std::string& s) { return "\"" + s + "\""; }
// Only the number of items is shown, which is enough here because the default is an empty list.
std::string text(const std::vector<std::string>& list) { return "[" + std::to_string(list.size()) + " items]"; }

// One row of the table: run makes the call, and line and result are what it must log and answer.
// line is the exact text, including the class prefix the bridge uses.
struct Case {
    const char* operation;
    std::function<std::string()> run; // the result as text; "-" for none
    const char* line;                 // the one line logged; null: nothing at all
    std::string result;
};

QNRInternalLibManager& lib() { return *QNRInternalLibManager::getInstance(); }
QNRMoreGameManager& moreGames() { return *QNRMoreGameManager::getInstance(); }

// Wraps a call without a result so that it fits Case::run, giving "-" in place of an answer. The
// callable is copied into the wrapper, but what it captured by reference must still be alive when
// the row runs.
template <class F> std::function<std::string()> none(F f) {
    return [f] {
        f();
        return std::string("-");
    };
}

TEST(BridgesWithoutJvm, EveryOperationLogsItsLineAndAnswersItsDefault) {
    // Once a JVM is running, a bridge may find a host, and neither the logged lines nor the
    // defaults below would hold.
    if (JNIHelper::stJavaVM) GTEST_SKIP() << "needs a process without a JVM (ctest runs each case alone)";
    // zb and params are captured by reference in the rows below, so they are declared ahead of the
    // table and live until its loop is done.
    ZBSystemFunction zb;
    std::map<std::string, std::string> params{{"b", "2"}, {"a", "1"}};
    // The defaults are not uniform: checkNetworkAvailable, isTablet and hasRated answer true,
    // getDebugMode answers false, numbers are 0, and strings and lists are empty. The prefixes are
    // not uniform either: sendEmail through lib() logs as SystemFunctionManager, while its
    // neighbours log as SystemFunctionJNI. A new row needs the text the bridge really logs, not
    // one derived from its class.
    const Case cases[] = {
        // QNRInternalLibManager over SystemFunctionJNI
        {"popAlertDialog", none([] { lib().popAlertDialog("hi"); }), "SystemFunctionJNI::popAlertDialog() failed!",
         "-"},
        {"checkNetworkAvailable", [] { return text(lib().checkNetworkAvailable()); },
         "SystemFunctionJNI::checkNetworkAvailable() failed!", "true"},
        {"isTablet", [] { return text(lib().isTablet()); }, "SystemFunctionJNI::isTabletAvailable() failed!", "true"},
        {"rateUs", none([] { lib().rateUs(); }), "SystemFunctionJNI::rateUs() failed!", "-"},
        {"sendEmail", none([] { lib().sendEmail("s", "m"); }), "SystemFunctionManager::sendEmail() failed!", "-"},
        {"sendEmailAndFilePic", none([] { lib().sendEmailAndFilePic("s", "m", "/p"); }),
         "SystemFunctionManager::sendEmailAndFilePic() failed!", "-"},
        {"endSession", none([] { lib().endSession(); }), "SystemFunctionJNI::endSession() failed!", "-"},
        {"hasRated", [] { return text(lib().hasRated()); }, "SystemFunctionJNI::hasRated() failed!", "true"},
        {"refreshDCIM", none([] { lib().refreshDCIM("/p"); }), "SystemFunctionJNI::refreshDCIM() failed!", "-"},
        {"getSDCardPath", [] { return text(lib().getSDCardPath()); }, "SystemFunctionJNI::getSdCardPath() failed!",
         "\"\""},
        {"getStoragePath", [] { return text(QNRFileUtility::getStoragePath()); },
         "SystemFunctionJNI::getSdCardPath() failed!", "\"\""},
        {"makeToast", none([] { lib().makeToast("t"); }), "SystemFunctionJNI::makeToast() failed!", "-"},
        {"listAssetFiles", [] { return text(lib().listAssetFiles("x")); },
         "SystemFunctionJNI::listAssetFiles() failed!", "0"},
        {"densityScale", [] { return text(lib().densityScale()); }, "SystemFunctionJNI::densityScale() failed!",
         text(0.f)},
        {"showMoreGames", none([] { lib().showMoreGames(); }), "MoreGamesJNI::show() failed!", "-"},
        // ZBSystemFunction over SystemFunctionManager
        {"ZB sendEmail", none([&] { zb.sendEmail("s", "m"); }), "SystemFunctionManager::sendEmail() failed!", "-"},
        {"ZB sendEmailAndFilePic", none([&] { zb.sendEmailAndFilePic("s", "m", "/p"); }),
         "SystemFunctionManager::sendEmailAndFilePic() failed!", "-"},
        {"ZB popAlertDialog", none([&] { zb.popAlertDialog("hi"); }), "SystemFunctionManager::popAlertDialog() failed!",
         "-"},
        {"ZB checkNetworkAvailable", [&] { return text(zb.checkNetworkAvailable()); },
         "SystemFunctionManager::checkNetworkAvailable() failed!", "true"},
        {"ZB isTablet", [&] { return text(zb.isTablet()); }, "SystemFunctionManager::isTabletAvailable() failed!",
         "true"},
        {"ZB listAssetFiles", [&] { return text(zb.listAssetFiles("x")); },
         "SystemFunctionManager::listAssetFiles() failed!", "0"},
        {"ZB showMoreGame", none([&] { zb.showMoreGame(); }), "SystemFunctionManager::showMoreGame() failed!", "-"},
        {"ZB showPrivacy", none([&] { zb.showPrivacy(); }), nullptr, "-"},
        {"ZB makeToast", none([&] { zb.makeToast("t"); }), nullptr, "-"},
        {"ZB refreshDCIM", none([&] { zb.refreshDCIM("/p"); }), "SystemFunctionManager::refreshDCIM() failed!", "-"},
        {"ZB rateUs", none([&] { zb.rateUs(); }), "SystemFunctionManager::rateUs() failed!", "-"},
        {"ZB rating", none([&] { zb.rating(); }), "SystemFunctionManager::rating() failed!", "-"},
        {"ZB go2MarketDetail", none([&] { zb.go2MarketDetail("app"); }),
         "SystemFunctionManager::Go2MarketDetail() failed!", "-"},
        {"ZB contactUs", none([&] { zb.contactUs(); }), "SystemFunctionManager::ContactUs() failed!", "-"},
        {"ZB densityScale", [&] { return text(zb.densityScale()); }, "SystemFunctionManager::densityScale() failed!",
         text(0.f)},
        {"ZB getSDCardPath", [&] { return text(zb.getSDCardPath()); }, "SystemFunctionManager::getSdCardPath() failed!",
         "\"\""},
        {"manager makeToast", none([] { SystemFunctionManager::getInstance()->makeToast("t"); }),
         "SystemFunctionManager::makeToast() failed!", "-"},
        {"manager sendEmailAndAssetPic",
         none([] { SystemFunctionManager::getInstance()->sendEmailAndAssetPic("s", "m", "a.png"); }),
         "SystemFunctionManager::sendEmailAndAssetPic() failed!", "-"},
        // Permissions
        {"requestRuntimePermissions",
         none([] { RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000); }),
         "RuntimePermissionJNI::requestRuntimePermissions() failed!", "-"},
        // Analytics: silent
        {"sendScreenEvent", none([] { Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_home"); }), nullptr,
         "-"},
        {"sendEvent", none([] { Analytics::getInstance()->sendEvent("e", "v"); }), nullptr, "-"},
        {"sendEvent map", none([&] { Analytics::getInstance()->sendEvent("e", params); }), nullptr, "-"},
        {"sendEvent long", none([] { Analytics::getInstance()->sendEvent("e", "a", "b", -1L); }), nullptr, "-"},
        {"setDebugMode", none([] { Analytics::getInstance()->setDebugMode(true); }), nullptr, "-"},
        {"analytics endSession", none([] { Analytics::getInstance()->endSession(); }), nullptr, "-"},
        {"getDebugMode", [] { return text(Analytics::getInstance()->getDebugMode()); }, nullptr, "false"},
        // More games
        {"show", none([&] { moreGames().show(MoreGameAnimationType{2}, &params); }), "MoreGamesJNI::show() failed!",
         "-"},
        {"refresh", none([] { moreGames().refresh(); }), "MoreGamesJNI::init failed!", "-"},
        {"MoreGamesJNI refresh", none([] { MoreGamesJNI::getInstance()->refresh(); }),
         "MoreGamesJNI::refresh() failed!", "-"},
        {"getIconsPath", [] { return text(moreGames().getIconsPath()); }, "MoreGamesJNI::getIconsPath() failed!",
         "[0 items]"},
        {"getButtonImagePath", [] { return text(moreGames().getButtonImagePath()); },
         "get Method getButtonImagePath Failed!", "\"\""},
        {"getDefaultAppIconPath", [] { return text(moreGames().getDefaultAppIconPath()); },
         "get Method getDefaultAppIconPath Failed!", "\"\""},
        {"getFirstAppIconPath", [] { return text(moreGames().getFirstAppIconPath()); },
         "get getFirstAppIconPath Failed!", "\"\""},
        {"getSmallButtonImagePath", [] { return text(moreGames().getSmallButtonImagePath()); },
         "get Method getSmallButtonImagePath Failed!", "\"\""},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the lines of earlier rows out of its counts.
        engine::LogCapture log;
        EXPECT_EQ(c.run(), c.result) << c.operation;
        // A row without a line searches for an empty text, but that count is not used; the silent
        // branch looks at the total alone.
        const size_t bridgeLines = jniLines(log, c.line ? c.line : "");
        // Counts everything logged under the bridges' tag, whatever its text. A row with a line
        // needs both counts to be 1: the right line was logged, and no other beside it. For
        // example, a call that logs its own line and a second one gives 1 and 2, and fails.
        size_t all = 0;
        for (const auto& l : log.lines())
            all += l.tag == "from jni";
        if (c.line) {
            EXPECT_EQ(bridgeLines, 1u) << c.operation << " logged:\n" << jniLog(log);
            EXPECT_EQ(all, 1u) << c.operation << " logged:\n" << jniLog(log);
        } else {
            // Silent operations must log nothing under the tag, so a line added to one of them
            // fails here.
            EXPECT_EQ(all, 0u) << c.operation << " logged:\n" << jniLog(log);
        }
    }
}

TEST(BridgesWithoutJvm, FrameHasNoVmAndIgnoresNullReferences) {
    if (JNIHelper::stJavaVM) GTEST_SKIP() << "needs a process without a JVM (ctest runs each case alone)";
    JNIHelper* helper = JNIHelper::getInstance();
    // Without a VM the helper must give a null environment, and the calls below must cope with
    // that and not use it.
    EXPECT_EQ(helper->getJNIEnv(), nullptr);
    EXPECT_EQ(helper->makeGlobalRef(nullptr), nullptr);
    // There is no result to compare; the check is that the call returns.
    helper->deleteGlobalRef(nullptr);
    // HashMap exists in every Java runtime, so null here comes from the absent JVM and not from a
    // wrong class name.
    EXPECT_EQ(helper->getJClass("java/util/HashMap"), nullptr);
    EXPECT_EQ(helper->getJObject("java/util/HashMap"), nullptr);

    ZB_JNI_Helper* second = ZB_JNI_Helper::getInstance();
    EXPECT_EQ(second->getJNIEnv(), nullptr);
    EXPECT_EQ(second->makeGlobalRef(nullptr), nullptr);
    // After finalize the old pointer is not used again; the helper is asked for anew and must
    // still be there. The check doesn't say whether it is the same object.
    second->finalize();
    EXPECT_NE(ZB_JNI_Helper::getInstance(), nullptr);
}

TEST(BridgesWithoutJvm, SavingWithoutStorageFolderFailsWithoutWriting) {
    if (JNIHelper::stJavaVM) GTEST_SKIP() << "needs a process without a JVM (ctest runs each case alone)";
    const uint8_t red[4] = {255, 0, 0, 255};
    engine::RefPtr<engine::Image> image = engine::Image::createFromRGBA(red, 1, 1);
    // Runs the same save through both sets of bridges: first through QNRInternalLibManager, then
    // through ZBSystemFunction.
    for (bool secondStack : {false, true}) {
        engine::LogCapture log;
        int calls = 0;
        // Starts as true, the opposite of what is expected, so the false checked below can only
        // have come from the callback.
        bool result = true;
        auto callback = [&](bool ok) {
            ++calls;
            result = ok;
        };
        if (secondStack)
            ZBSystemFunction().saveToAlbum(image, callback, "Tovanu");
        else
            lib().saveToAlbum(image, callback, "Tovanu");
        // The count is read straight after the save, with no frame run in between, so the callback
        // must have been called once before saveToAlbum returned.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(result);
        // The index request is still made, and fails without a host.
        const char* refreshLine =
            secondStack ? "SystemFunctionManager::refreshDCIM() failed!" : "SystemFunctionJNI::refreshDCIM() failed!";
        // Only this line is counted, so the save may log others. The two sets of bridges log the
        // request under different class names.
        EXPECT_EQ(jniLines(log, refreshLine), 1u) << jniLog(log);
    }
}

// This case needs no check for a running JVM: it calls the native entry points itself, as the host
// would, and both listeners are cleared first.
TEST(BridgesWithoutJvm, HostEventsWithNobodyListeningAreDropped) {
    engine::LogCapture log;
    RuntimePermissionManager::getInstance()->clearGrantedCallback();
    // The environment and class are passed as null, so the entry point must get by without them.
    // The code and the grant are real values, yet nobody is there to receive them.
    Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(nullptr, nullptr, 1, JNI_TRUE);
    // This text is also the beginning of the ",C++11" line, and each is expected once, so jniLines
    // has to match whole lines and not beginnings.
    EXPECT_EQ(jniLines(log, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted"), 1u);
    EXPECT_EQ(jniLines(log, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,C++11"), 1u);
    EXPECT_EQ(
        jniLines(log, "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback"),
        0u);

    // The manager is shared by the whole process, so listeners left by an earlier case would
    // receive the event; both are cleared before it is sent.
    QNRMoreGameManager::getInstance()->delegate = nullptr;
    QNRMoreGameManager::getInstance()->downloadImagesFinished = nullptr;
    Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(nullptr, nullptr);
    EXPECT_EQ(jniLines(log, "----------->MoreGamesJNI::onDownloadImagesFinished()"), 1u);
    // The event's arrival is logged once above, while the lines for the callable and the delegate
    // must be absent, which shows that neither was taken to be set.
    EXPECT_EQ(jniLines(log, "----------->MoreGamesJNI::downloadImagesFinished is not null"), 0u);
    EXPECT_EQ(jniLines(log, "----------->MoreGamesJNI:delegate is not null"), 0u);
}

TEST(BridgesWithoutJvm, MoreGamesButtonStaysWithoutPictures) {
    if (JNIHelper::stJavaVM) GTEST_SKIP() << "needs a process without a JVM (ctest runs each case alone)";
    // Without a host the picture getters give empty strings, so neither style of button has what
    // it needs to be shown.
    EXPECT_FALSE(QNRMoreGameIcons::fetch(true).ready(true));
    EXPECT_FALSE(QNRMoreGameIcons::fetch(false).ready(false));
    // Sets the shared index to a known start, so the result doesn't depend on earlier calls. With
    // no icons to choose from, nextIcon must give an empty string even for index 0.
    QNRMoreGameIcons::setIconIndex(0);
    EXPECT_EQ(QNRMoreGameIcons::nextIcon(), "");
}

} // namespace

// Registration against test hosts that lack methods, throw, or register twice, in a real JVM.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/framework/Analytics.h"
#include "Classes/framework/AnalyticsJNI.h"
#include "Classes/framework/JNIHelper.h"
#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/QNRInternalLibManager.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "Classes/framework/RuntimePermissionJNI.h"
#include "Classes/framework/RuntimePermissionManager.h"
#include "Classes/framework/SystemFunctionJNI.h"
#include "Classes/framework/SystemFunctionManager.h"
#include "Classes/framework/ZBSystemFunction.h"
#include "tests/game/bridges/JvmTestHost.h"

namespace {

using namespace bridges_test;

// One host method as the library uses it.
struct Op {
    const char* lookupLine;     // logged when registration misses it; null: the lookup is unchecked
    std::function<void()> call; // the library operation that needs it
    std::string reaches;        // what the test host records when the call gets there
    const char* missingLine;    // what the operation logs without it; null: nothing
};

// A test host and what registering it must leave.
struct Row {
    std::string hostClass;
    int failingLookup;  // the op whose lookup line is logged; -1: none
    unsigned reachable; // bit i: op i reaches the host afterwards
};

// A record's ops in lookup order. Records that keep the host object only when every lookup succeeded
// have rows that reach nothing after a miss; their ops' lines are then those of a missing host.
struct Record {
    // Order matters here: an op's index is also the number in Row::failingLookup and the bit
    // number in Row::reachable, so inserting or moving an op shifts the rows that refer to later
    // ones.
    std::vector<Op> ops;
    std::vector<Row> rows;
};

// Sets the lowest n bits, which marks ops 0 to n - 1 as reachable: firstOps(0) is 0 and
// firstOps(3) is binary 111. n must stay below the width of unsigned, because shifting by the full
// width is undefined.
unsigned firstOps(int n) { return (1u << n) - 1u; }

// Both parts must occur in the same message: the opening that reports a cleared exception, and the
// error JNI raises when a method lookup finds nothing. Clearing some other exception does not
// count.
bool hasClearedMissingMethod(const engine::LogCapture& log) {
    for (const auto& line : log.lines())
        if (line.message.rfind("Java exception cleared after", 0) == 0 &&
            line.message.find("java.lang.NoSuchMethodError") != std::string::npos)
            return true;
    return false;
}

// Works through the rows one host at a time. Registration runs first and its lookup lines are
// counted; then each op is called on what that registration left behind, and the row's bit for the
// op decides whether the host's record or the log must show it.
void checkRecord(const Record& record) {
    for (const Row& row : record.rows) {
        SCOPED_TRACE(row.hostClass);
        // Calls left from an earlier row must go, since the checks below compare the whole list of
        // recorded calls.
        resetRecorder();
        {
            // Registration has a capture of its own, closed before the ops run. Some texts serve
            // as both lookupLine and missingLine, such as "get Method getButtonImagePath Failed!",
            // and would otherwise be counted together.
            engine::LogCapture log;
            registerHost(row.hostClass);
            for (size_t i = 0; i < record.ops.size(); ++i) {
                const char* line = record.ops[i].lookupLine;
                if (!line) continue;
                // Two lookups may share a line (the getDebugMode one repeats endSession's).
                size_t expected = 0;
                // The miss is matched by text, not by index alone. In the analytics record ops 5
                // and 6 have the same line, so with failingLookup 5 it is expected once when i is
                // 5 and again when i is 6.
                for (size_t j = 0; j < record.ops.size(); ++j)
                    if (static_cast<int>(j) == row.failingLookup && record.ops[j].lookupLine &&
                        std::string(record.ops[j].lookupLine) == line)
                        expected = 1;
                // Lines of lookups that did not fail are expected zero times, so a registration
                // that carried on past its first miss and logged another one fails here.
                EXPECT_EQ(jniLines(log, line), expected) << line << "\n" << jniLog(log);
            }
            // A failed JNI lookup leaves NoSuchMethodError pending, and it has to be cleared
            // before further JNI calls. Rows with -1 skip the check instead of demanding the
            // opposite, because WithoutLongEvent has -1 although one of its methods cannot be
            // reached.
            if (row.failingLookup >= 0) {
                EXPECT_TRUE(hasClearedMissingMethod(log)) << jniLog(log);
            }
        }
        for (size_t i = 0; i < record.ops.size(); ++i) {
            const Op& op = record.ops[i];
            SCOPED_TRACE(op.reaches);
            // A new capture for each op, so that a count of one below belongs to this call and not
            // to an earlier op with the same failure line.
            engine::LogCapture log;
            op.call();
            // Holds for both outcomes: neither a call that reached the host nor one that found no
            // method may leave a Java exception pending.
            EXPECT_FALSE(takeException());
            std::vector<std::string> calls = takeCalls();
            // With reachable equal to firstOps(2), binary 11, ops 0 and 1 must arrive at the host
            // and op 2 onwards must not.
            if (row.reachable & (1u << i)) {
                // Comparing the whole list also catches a call that arrives twice, reaches a
                // second method or passes other arguments.
                EXPECT_EQ(calls, std::vector<std::string>{op.reaches});
                continue;
            }
            // calls.front() is evaluated only when the expectation fails, and the list is then not
            // empty, so streaming it does no harm in the passing case.
            EXPECT_TRUE(calls.empty()) << calls.front();
            if (const char* line = op.missingLine) {
                EXPECT_EQ(jniLines(log, line), 1u) << jniLog(log);
            } else {
                // A null missingLine means the op must give up silently: the comparison adds 1 for
                // each line tagged "from jni", and the sum has to be 0.
                size_t bridgeLines = 0;
                for (const auto& l : log.lines())
                    bridgeLines += l.tag == "from jni";
                EXPECT_EQ(bridgeLines, 0u) << jniLog(log);
            }
        }
    }
}

QNRInternalLibManager& lib() { return *QNRInternalLibManager::getInstance(); }

// A miss here costs only the methods from that point on. The host object and the method ids found
// earlier stay in use, so the ops before the miss still arrive while the later ones log their own
// failure line.
TEST(Registration, SystemFunctionKeepsItsObjectAndTheMethodsBeforeTheMissingOne) {
    Record record;
    record.ops = {
        {"get Method popAlertDialog id Failed!", [] { lib().popAlertDialog("hi"); }, "popAlertDialog(hi)",
         "pop error!MethodPopAlertDialog is null"},
        {"get Method makeToast id Failed!", [] { lib().makeToast("t"); }, "makeToast(t)",
         "SystemFunctionJNI::makeToast() failed!"},
        {"get MethodRefreshDCIM id Failed!", [] { lib().refreshDCIM("/p"); }, "refreshDCIM(/p)",
         "SystemFunctionJNI::refreshDCIM() failed!"},
        {"get MethodListAsset id Failed!", [] { lib().listAssetFiles("f"); }, "listAssetFiles(f)",
         "SystemFunctionJNI::listAssetFiles() failed!"},
        {"get MethodGetSdCardPath id Failed!", [] { lib().getSDCardPath(); }, "getSdCardPath()",
         "SystemFunctionJNI::getSdCardPath() failed!"},
        {"get MethodCheckNetworkAvailable id Failed!", [] { lib().checkNetworkAvailable(); }, "checkNetworkAvailable()",
         "SystemFunctionJNI::checkNetworkAvailable() failed!"},
        {"get MethodIsTableAvailable id Failed!", [] { lib().isTablet(); }, "isTablet()",
         "SystemFunctionJNI::isTabletAvailable() failed!"},
        {"get MethodDensityScale id Failed!", [] { lib().densityScale(); }, "densityScale()",
         "SystemFunctionJNI::densityScale() failed!"},
        {"get MethodRateUs id Failed!", [] { lib().rateUs(); }, "rateUs()", "SystemFunctionJNI::rateUs() failed!"},
        {"get MethodSendEmail id Failed!", [] { lib().sendEmail("s", "m"); }, "sendMailByIntent(s,m)",
         "SystemFunctionManager::sendEmail() failed!"},
        {"get MethodSendEmailAndFilePic id Failed!", [] { lib().sendEmailAndFilePic("s", "m", "/p"); },
         "sendEmailAndFilePic(s,m,/p)", "SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {"get MethodEndSession id Failed!", [] { lib().endSession(); }, "endSession()",
         "SystemFunctionJNI::endSession() failed!"},
        {"get MethodHasRated id Failed!", [] { lib().hasRated(); }, "isRate()",
         "SystemFunctionJNI::hasRated() failed!"},
    };
    // Host S5, for example, gives failingLookup 5, the checkNetworkAvailable lookup, and
    // firstOps(5), binary 11111, for the five ops before it. S13 has every method: no miss, and
    // all 13 bits set.
    for (int k = 0; k <= 13; ++k)
        record.rows.push_back(
            {"com/common/android/testhost/SystemFunctionHosts$S" + std::to_string(k), k < 13 ? k : -1, firstOps(k)});
    checkRecord(record);
}

// This record is all or nothing: one missed lookup leaves no host object, so even ops whose
// methods were found earlier log their failure line. That is why every row but the last has 0 for
// reachable.
TEST(Registration, ZBSystemFunctionWithAMethodMissingKeepsNoObject) {
    // The ops capture zb by reference, so it has to outlive the checkRecord call at the end of the
    // test.
    ZBSystemFunction zb;
    SystemFunctionManager* manager = SystemFunctionManager::getInstance();
    Record record;
    record.ops = {
        {"get Method SendEmail id Failed!", [&] { zb.sendEmail("s", "m"); }, "sendMailByIntent(s,m)",
         "SystemFunctionManager::sendEmail() failed!"},
        {"get Method popAlertDialog id Failed!", [&] { zb.popAlertDialog("hi"); }, "popAlertDialog(hi)",
         "SystemFunctionManager::popAlertDialog() failed!"},
        {"get Method makeToast id Failed!", [&] { manager->makeToast("t"); }, "makeToast(t)",
         "SystemFunctionManager::makeToast() failed!"},
        {"get Method ShowMoreGame id Failed!", [&] { zb.showMoreGame(); }, "showMoreGame()",
         "SystemFunctionManager::showMoreGame() failed!"},
        {"get MethodGo2MarketDetail id Failed!", [&] { zb.go2MarketDetail("app"); }, "go2MarketDetail(app)",
         "SystemFunctionManager::Go2MarketDetail() failed!"},
        {"get MethodRating id Failed!", [&] { zb.rating(); }, "rating()", "SystemFunctionManager::rating() failed!"},
        {"get MethodContactUs id Failed!", [&] { zb.contactUs(); }, "contactUs()",
         "SystemFunctionManager::ContactUs() failed!"},
        {"get MethodSendEmailAndAssetPic id Failed!", [&] { manager->sendEmailAndAssetPic("s", "m", "a.png"); },
         "sendEmailAndAssetPic(s,m,a.png)", "SystemFunctionManager::sendEmailAndAssetPic() failed!"},
        {"get MethodSendEmailAndFilePic id Failed!", [&] { zb.sendEmailAndFilePic("s", "m", "/p"); },
         "sendEmailAndFilePic(s,m,/p)", "SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {"get MethodGetSdCardPath id Failed!", [&] { zb.getSDCardPath(); }, "getSdCardPath()",
         "SystemFunctionManager::getSdCardPath() failed!"},
        {"get MethodCheckNetworkAvailable id Failed!", [&] { zb.checkNetworkAvailable(); }, "checkNetworkAvailable()",
         "SystemFunctionManager::checkNetworkAvailable() failed!"},
        {"get MethodIsTableAvailable id Failed!", [&] { zb.isTablet(); }, "isTabletAvailable()",
         "SystemFunctionManager::isTabletAvailable() failed!"},
        {"get MethodDensityScale id Failed!", [&] { zb.densityScale(); }, "densityScale()",
         "SystemFunctionManager::densityScale() failed!"},
        // The second lookup of rating: a host with rating never misses it.
        {"get MethodRateUs id Failed!", [&] { zb.rateUs(); }, "rating()", "SystemFunctionManager::rateUs() failed!"},
        {"get MethodRefreshDCIM id Failed!", [&] { zb.refreshDCIM("/p"); }, "refreshDCIM(/p)",
         "SystemFunctionManager::refreshDCIM() failed!"},
        {"get MethodListAsset id Failed!", [&] { zb.listAssetFiles("f"); }, "listAssetFiles(f)",
         "SystemFunctionManager::listAssetFiles() failed!"},
    };
    const std::string prefix = "com/common/android/testhost/ZBSystemFunctionHosts$Z";
    // Up to index 12 the number in the host's name and the index of the failing lookup are the
    // same.
    for (int k = 0; k <= 12; ++k)
        record.rows.push_back({prefix + std::to_string(k), k, 0u});
    // Here name and index part. Op 13 looks up rating again, which op 5 has already found, so it
    // has no row of its own; host Z13 fails at the next lookup, op 14 for refreshDCIM.
    record.rows.push_back({prefix + "13", 14, 0u});
    record.rows.push_back({prefix + "15", 15, 0u});
    // The complete host: nothing is missed and all 16 ops arrive, with rating() recorded for both
    // op 5 and op 13.
    record.rows.push_back({prefix + "16", -1, firstOps(16)});
    checkRecord(record);
}

// The ops have no missingLine, so a call without its method must leave no bridge line at all. Only
// registration reports the miss, and for the event that takes a long it reports nothing either.
TEST(Registration, AnalyticsKeepsItsObjectAndSkipsOnlyTheUncheckedEvent) {
    Analytics* analytics = Analytics::getInstance();
    Record record;
    record.ops = {
        {"JNI get Java method sendEvent(String, String) Failed!", [=] { analytics->sendEvent("e", "v"); },
         "sendEvent(e,v)", nullptr},
        {"JNI get Java method sendEvent(String, HashMap) Failed!",
         [=] {
             // The pairs are given as b, a on purpose: std::map orders them by key, and the
             // expected text lists a before b.
             analytics->sendEvent("e", std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}});
         },
         "sendEvent(e,{a=1, b=2})", nullptr},
        {nullptr, [=] { analytics->sendEvent("e", "a", "b", -1L); }, "sendEvent(e,a,b,-1)", nullptr},
        {"JNI get Java method sendScreenEvent Failed!", [=] { analytics->sendScreenEvent("s"); }, "sendScreenEvent(s)",
         nullptr},
        {"JNI get Java method setDubugMode Failed!", [=] { analytics->setDebugMode(true); }, "setDebugMode(true)",
         nullptr},
        {"JNI get Java method endSession Failed!", [=] { analytics->endSession(); }, "endSession()", nullptr},
        {"JNI get Java method endSession Failed!", [=] { analytics->getDebugMode(); }, "getDebugMode()", nullptr},
    };
    const std::string prefix = "com/common/android/testhost/AnalyticsHosts$";
    // Host A2 reaches only ops 0 and 1, but op 2 is the unchecked lookup and has no line, so the
    // first miss to be logged is op 3, setDubugMode. For the other incomplete hosts the logged
    // miss is k itself, and k == 7 is the complete host.
    for (int k = 0; k <= 7; ++k)
        record.rows.push_back({prefix + "A" + std::to_string(k), k == 7 ? -1 : (k == 2 ? 3 : k), firstOps(k)});
    // Only bit 2 is cleared from the seven, binary 1111011: the unchecked lookup does not stop
    // registration, so the four ops after it still arrive.
    record.rows.push_back({prefix + "WithoutLongEvent", -1, firstOps(7) & ~(1u << 2)});
    checkRecord(record);
}

// Follows the same rule as the SystemFunction record: a miss leaves the host object and the
// earlier methods usable.
TEST(Registration, MoreGamesKeepsItsObjectAndTheMethodsBeforeTheMissingOne) {
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    Record record;
    // The two refresh calls are different ops. The manager's refresh arrives at the host's init,
    // while refreshIcons is reached by calling MoreGamesJNI directly. From getButtonImagePath on,
    // the failure lines are mostly worded like lookup lines, which checkRecord tells apart by its
    // separate captures.
    record.ops = {
        {"get Method init Failed!", [=] { manager->refresh(); }, "init()", "MoreGamesJNI::init failed!"},
        {"get Method refreshIcons Failed!", [] { MoreGamesJNI::getInstance()->refresh(); }, "refreshIcons()",
         "MoreGamesJNI::refresh() failed!"},
        {"get Method show Failed!", [=] { manager->show(MoreGameAnimationType{2}, nullptr); }, "show(2,{})",
         "MoreGamesJNI::show() failed!"},
        {"get Method getLocalPath Failed!", [=] { manager->getIconsPath(); }, "getIconsPath()",
         "MoreGamesJNI::getIconsPath() failed!"},
        {"get Method getButtonImagePath Failed!", [=] { manager->getButtonImagePath(); }, "getButtonImagePath()",
         "get Method getButtonImagePath Failed!"},
        {"get Method getDefaultAppIconPath Failed!", [=] { manager->getDefaultAppIconPath(); },
         "getDefaultAppIconPath()", "get Method getDefaultAppIconPath Failed!"},
        {"get Method getFirstAppIconPath Failed!", [=] { manager->getFirstAppIconPath(); }, "getFirstAppIconPath()",
         "get getFirstAppIconPath Failed!"},
        {"get Method getSmallButtonImagePath Failed!", [=] { manager->getSmallButtonImagePath(); },
         "getSmallButtonImagePath()", "get Method getSmallButtonImagePath Failed!"},
    };
    // Host M3, for example, fails at getIconsPath, op 3, and keeps init, refreshIcons and show,
    // binary 111. M8 is complete.
    for (int k = 0; k <= 8; ++k)
        record.rows.push_back(
            {"com/common/android/testhost/MoreGamesHosts$M" + std::to_string(k), k < 8 ? k : -1, firstOps(k)});
    checkRecord(record);
}

TEST(Registration, PermissionWithoutItsMethodKeepsNoObject) {
    Record record;
    // The mask is written in hexadecimal but recorded in decimal: 0x800000 is 8388608.
    record.ops = {
        {"get MethodRequestPermissons id Failed!",
         [] { RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000); },
         "requestRuntimePermissions(1,8388608)", "RuntimePermissionJNI::requestRuntimePermissions() failed!"},
    };
    // With a single lookup there are just two outcomes: P0 lacks the method and reaches nothing,
    // P1 has it and sets bit 0.
    record.rows = {{"com/common/android/testhost/PermissionHosts$P0", 0, 0u},
                   {"com/common/android/testhost/PermissionHosts$P1", -1, 1u}};
    checkRecord(record);
}

// The native functions are called directly because Java cannot call an instance method on null, so
// no test host could produce this input.
TEST(Registration, ANullHostLogsTheClassLine) {
    JNIEnv* e = env();
    struct Case {
        void (*nativeInit)(JNIEnv*, jobject);
        const char* line;
    };
    // The permission bridge logs the same text as the ZBSystemFunction one, so the first two cases
    // expect an identical line. The capture inside the loop keeps their counts apart.
    const Case cases[] = {
        {&Java_com_common_android_permission_PermissionJNI_nativeInit, "get ZBSystemFunction class Failed!"},
        {&Java_com_common_android_jni_ZBSystemFunction_nativeInit, "get ZBSystemFunction class Failed!"},
        {&Java_com_common_android_system_SystemFunction_nativeInit, "get SystemFunction class Failed!"},
        {&Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit, "initial JNI Analytics class Failed!"},
        {&Java_com_common_android_moregame_MoreGamesJni_nativeInit, "get MoreGamesJni class Failed!"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        c.nativeInit(e, nullptr);
        EXPECT_EQ(jniLines(log, c.line), 1u) << jniLog(log);
        EXPECT_FALSE(takeException());
    }
    // Registering with a null host dropped whatever a record held: the calls take their failure path.
    engine::LogCapture log;
    // True is what isTablet answers without a host; the log line checked next shows that the
    // answer came from the failure path.
    EXPECT_TRUE(lib().isTablet());
    EXPECT_EQ(jniLines(log, "SystemFunctionJNI::isTabletAvailable() failed!"), 1u);
}

TEST(Registration, TheFirstRegistrationOfAnyHostCachesTheVm) {
    // stJavaVM is static and stays set once any host has been registered, so after another test in
    // the same process the null check below could not hold.
    if (jvmStarted()) GTEST_SKIP() << "needs its own process (ctest runs each case alone)";
    env();
    // Starting the VM through env() must not set the pointer by itself; otherwise the check after
    // registerHost would prove nothing about registration.
    ASSERT_EQ(JNIHelper::stJavaVM, nullptr);
    // No analytics registration first: the permission host alone must be reachable.
    registerHost("com/common/android/testhost/PermissionHosts$P1");
    EXPECT_NE(JNIHelper::stJavaVM, nullptr);
    // A non-null pointer is not enough: the call has to get through to the host as well.
    RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"requestRuntimePermissions(1,8388608)"});
}

// Registers a new instance that the recorder tracks weakly.
void registerTracked(const std::string& hostClass) {
    JNIEnv* e = env();
    jclass recorderClass = e->FindClass("com/common/android/testhost/Recorder");
    jmethodID makeTracked =
        e->GetStaticMethodID(recorderClass, "makeTracked", "(Ljava/lang/String;)Ljava/lang/Object;");
    // The Java side is given the name with dots, while FindClass takes slashes. Only the slashes
    // change, so the $ before a nested class stays: com/common/android/testhost/PermissionHosts$P1
    // ends in testhost.PermissionHosts$P1.
    std::string binaryName = hostClass;
    for (char& c : binaryName)
        if (c == '/') c = '.';
    jstring name = e->NewStringUTF(binaryName.c_str());
    jobject host = e->CallStaticObjectMethod(recorderClass, makeTracked, name);
    EXPECT_FALSE(takeException());
    callVoid(host, "nativeInit");
    // This must go before anyone asks trackedCollected. A local reference is a strong one, and on
    // a thread that does not return to Java it would keep the host alive whatever the bridge does.
    e->DeleteLocalRef(host);
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(recorderClass);
}

// Asks the recorder on the Java side about the object made by registerTracked. As that function
// gives up its own reference, an answer of false after a successful registration points to the
// reference the bridge holds.
bool trackedCollected() {
    JNIEnv* e = env();
    jclass recorderClass = e->FindClass("com/common/android/testhost/Recorder");
    jmethodID collected = e->GetStaticMethodID(recorderClass, "trackedCollected", "()Z");
    jboolean gone = e->CallStaticBooleanMethod(recorderClass, collected);
    EXPECT_FALSE(takeException());
    e->DeleteLocalRef(recorderClass);
    return gone == JNI_TRUE;
}

TEST(Registration, ASecondRegistrationReleasesTheFirstHost) {
    // One complete host for each bridge. Completeness matters because the ZBSystemFunction and
    // permission records keep no object after a miss, and there would be nothing to release.
    const char* hosts[] = {
        "com/common/android/testhost/PermissionHosts$P1",        "com/common/android/testhost/SystemFunctionHosts$S13",
        "com/common/android/testhost/ZBSystemFunctionHosts$Z16", "com/common/android/testhost/AnalyticsHosts$A7",
        "com/common/android/testhost/MoreGamesHosts$M8",
    };
    for (const char* host : hosts) {
        SCOPED_TRACE(host);
        registerTracked(host);
        // Checked before the second registration: if the bridge had never held the host, the later
        // check would pass without showing any release.
        EXPECT_FALSE(trackedCollected()) << "the bridge should hold its host";
        registerHost(host);
        EXPECT_TRUE(trackedCollected()) << "the first host leaked";
    }
}

TEST(Registration, DestroyReleasesTheHostAndAFreshRegistrationWorks) {
    struct Case {
        const char* host;
        std::function<void()> call;
        const char* reaches;
        const char* failureLine;
    };
    // Declared before the cases because the second one captures it by reference.
    ZBSystemFunction zb;
    const Case cases[] = {
        {"com/common/android/testhost/SystemFunctionHosts$S13", [] { lib().rateUs(); }, "rateUs()",
         "SystemFunctionJNI::rateUs() failed!"},
        {"com/common/android/testhost/ZBSystemFunctionHosts$Z16", [&] { zb.rateUs(); }, "rating()",
         "SystemFunctionManager::rateUs() failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        registerTracked(c.host);
        JNIEnv* e = env();
        // nativeDestroy is called on a different instance from the registered one, so the bridge
        // must release the reference it stored and not depend on which object made the call.
        jobject other = make(c.host);
        callVoid(other, "nativeDestroy");
        e->DeleteLocalRef(other);
        EXPECT_TRUE(trackedCollected()) << "nativeDestroy kept the host";
        {
            engine::LogCapture log;
            c.call();
            // After the release the call behaves as with a missing host: one failure line, and
            // nothing recorded by the host.
            EXPECT_EQ(jniLines(log, c.failureLine), 1u) << jniLog(log);
            EXPECT_TRUE(takeCalls().empty());
        }
        // The bridge must not stay shut after a destroy: a new registration makes the same call
        // arrive again, exactly once.
        registerHost(c.host);
        c.call();
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.reaches});
    }
}

TEST(Registration, AThrowingHostMethodIsClearedAndAnswersTheDefault) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    registerHost("com/common/android/testhost/AnalyticsHosts$A7");
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    registerHost("com/common/android/testhost/PermissionHosts$P1");
    // The answers set here differ from the fallbacks below, for example 3 against 0 for
    // densityScale and false against true for isTablet, so a host answer that slipped through
    // would be noticed.
    answerBool("isTablet", false);
    answerFloat("densityScale", 3.f);
    answerString("getSdCardPath", "/somewhere");
    answerString("getButtonImagePath", "/b.png");
    answerList("getIconsPath", {"/a.png"});
    answerBool("getDebugMode", true);
    struct Case {
        // Names the Java method, not the library call: it selects what throws and is also part of
        // the expected log line. The show case, for instance, is reached through showMoreGames.
        const char* method;
        std::function<std::string()> call;
        std::string fallback;
    };
    auto text = [](bool b) { return std::string(b ? "true" : "false"); };
    // Results are turned into strings so that one table can hold every return type. Calls without
    // a result return "-", which always matches; for them the exception and log checks do the
    // work.
    const Case cases[] = {
        {"isTablet", [&] { return text(lib().isTablet()); }, "true"},
        {"densityScale", [] { return std::to_string(lib().densityScale()); }, std::to_string(0.f)},
        {"getSdCardPath", [] { return lib().getSDCardPath(); }, ""},
        {"listAssetFiles", [] { return std::to_string(lib().listAssetFiles("f")); }, "0"},
        {"rateUs",
         [] {
             lib().rateUs();
             return std::string("-");
         },
         "-"},
        {"getButtonImagePath", [] { return QNRMoreGameManager::getInstance()->getButtonImagePath(); }, ""},
        {"getIconsPath", [] { return std::to_string(QNRMoreGameManager::getInstance()->getIconsPath().size()); }, "0"},
        {"show",
         [] {
             QNRInternalLibManager::getInstance()->showMoreGames();
             return std::string("-");
         },
         "-"},
        {"sendEvent",
         [] {
             Analytics::getInstance()->sendEvent("e", std::map<std::string, std::string>{{"a", "1"}});
             return std::string("-");
         },
         "-"},
        {"getDebugMode", [&] { return text(Analytics::getInstance()->getDebugMode()); }, "false"},
        {"requestRuntimePermissions",
         [] {
             RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 1);
             return std::string("-");
         },
         "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        throwFrom(c.method);
        engine::LogCapture log;
        EXPECT_EQ(c.call(), c.fallback);
        EXPECT_FALSE(takeException());
        // For show, the expected text is "Java exception cleared after show:
        // java.lang.IllegalStateException: show failed on purpose".
        EXPECT_TRUE(log.contains(std::string("Java exception cleared after ") + c.method +
                                 ": java.lang.IllegalStateException: " + c.method + " failed on purpose"))
            << jniLog(log);
        // The recorded calls are discarded, since this test makes no claim about what a throwing
        // method records.
        takeCalls();
    }
    // The bridges go on working after the exceptions.
    resetRecorder();
    answerBool("isTablet", true);
    EXPECT_TRUE(lib().isTablet());
    // True is also the fallback of isTablet, so the recorded call is what shows that the host was
    // really reached.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"isTablet()"});
}

// The classes and objects the helper returns are global references owned by the caller, so each
// one obtained here is paired with a deleteGlobalRef.
TEST(Frame, ClassesAndObjectsByNameAndGlobalReferences) {
    JNIEnv* e = env();
    // Registering any host caches the VM, so the helper has one before it is asked for an
    // environment.
    registerHost("com/common/android/testhost/PermissionHosts$P1");
    JNIHelper* helper = JNIHelper::getInstance();
    EXPECT_EQ(helper->getJNIEnv(), e) << "the engine's thread keeps its environment";

    jclass map = helper->getJClass("java/util/HashMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(e->GetObjectRefType(map), JNIGlobalRefType);
    jobject made = helper->getJObject(map);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(e->GetObjectRefType(made), JNIGlobalRefType);
    EXPECT_TRUE(e->IsInstanceOf(made, map));
    helper->deleteGlobalRef(made);
    helper->deleteGlobalRef(map);

    // This overload takes a class name and finds the class itself, where the one above needs a
    // class already looked up.
    jobject byName = helper->getJObject("java/util/ArrayList");
    EXPECT_NE(byName, nullptr);
    helper->deleteGlobalRef(byName);
    {
        engine::LogCapture log;
        EXPECT_EQ(helper->getJClass("com/common/android/NoSuchClass"), nullptr);
        EXPECT_EQ(helper->getJObject("com/common/android/NoSuchClass"), nullptr);
        EXPECT_FALSE(takeException());
        // Two lines, one from each call: getJObject also fails at the class lookup and returns
        // null, with no exception left pending.
        EXPECT_EQ(jniLines(log, "get class com/common/android/NoSuchClass Failed!"), 2u) << jniLog(log);
    }
    jobject global = helper->makeGlobalRef(e, e->NewStringUTF("kept"));
    EXPECT_EQ(e->GetObjectRefType(global), JNIGlobalRefType);
    helper->deleteGlobalRef(e, global);
}

} // namespace

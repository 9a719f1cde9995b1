// The bridges' calls reach the right host method with the right arguments and bring back its answer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/framework/Analytics.h"
#include "Classes/framework/MoreGamesJNI.h"
#include "Classes/framework/QNRInternalLibManager.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "Classes/framework/RuntimePermissionManager.h"
#include "Classes/framework/ZBSystemFunction.h"
#include "tests/game/bridges/JvmTestHost.h"

namespace {

using namespace bridges_test;

// Lets a bool answer be compared as text in the same table as numbers and paths.
std::string text(bool b) { return b ? "true" : "false"; }

QNRInternalLibManager& lib() { return *QNRInternalLibManager::getInstance(); }

// One row of the table checkAnswers runs: answer prepares what the host will return, call runs the
// bridge and gives its result as text, and reaches is the recorder's line for the host call. Rows
// for calls without a result leave answer null and return "-" from call.
struct Answered {
    const char* operation;
    std::function<void()> answer;
    std::function<std::string()> call;
    std::string result;
    std::string reaches;
};

// Runs the rows against the host that the caller has registered beforehand. The reset must come
// before answer, since it also drops prepared answers; the other way round the host would have
// nothing to give back.
void checkAnswers(const std::vector<Answered>& cases) {
    for (const Answered& c : cases) {
        SCOPED_TRACE(c.operation);
        resetRecorder();
        if (c.answer) c.answer();
        EXPECT_EQ(c.call(), c.result);
        // The whole list is compared, so a second host call or none fails the row just as a wrong
        // argument does.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.reaches});
    }
}

TEST(Calls, SystemFunctionAnswersComeBack) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    // A bridge without a host answers true to isTablet, checkNetworkAvailable and hasRated, so the
    // false rows are the ones that prove the host's answer came through. The last column shows
    // where names differ: hasRated reaches isRate.
    checkAnswers({
        {"isTablet true", [] { answerBool("isTablet", true); }, [] { return text(lib().isTablet()); }, "true",
         "isTablet()"},
        {"isTablet false", [] { answerBool("isTablet", false); }, [] { return text(lib().isTablet()); }, "false",
         "isTablet()"},
        {"checkNetworkAvailable false", [] { answerBool("checkNetworkAvailable", false); },
         [] { return text(lib().checkNetworkAvailable()); }, "false", "checkNetworkAvailable()"},
        {"hasRated false", [] { answerBool("isRate", false); }, [] { return text(lib().hasRated()); }, "false",
         "isRate()"},
        {"densityScale", [] { answerFloat("densityScale", 2.5f); }, [] { return std::to_string(lib().densityScale()); },
         std::to_string(2.5f), "densityScale()"},
        {"listAssetFiles", [] { answerInt("listAssetFiles", 7); },
         [] { return std::to_string(lib().listAssetFiles("particle")); }, "7", "listAssetFiles(particle)"},
        {"getSDCardPath", [] { answerString("getSdCardPath", "/storage/emulated/0"); },
         [] { return lib().getSDCardPath(); }, "/storage/emulated/0", "getSdCardPath()"},
        {"getSDCardPath null", [] { answerString("getSdCardPath", std::nullopt); },
         [] { return lib().getSDCardPath(); }, "", "getSdCardPath()"},
        {"non-ASCII text", nullptr,
         [] {
             // The literal is split before the last e because a hex escape takes in each hex digit
             // that follows: "\xa9e" would be read as one escape too large for a char.
             lib().makeToast("cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                             "e");
             return std::string("-");
         },
         "-",
         "makeToast(cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
         "e)"},
    });
}

TEST(Calls, ZBSystemFunctionAnswersComeBackAndBothRatingsReachRating) {
    registerHost("com/common/android/testhost/ZBSystemFunctionHosts$Z16");
    checkAnswers({
        {"isTablet", [] { answerBool("isTabletAvailable", false); }, [] { return text(ZBSystemFunction().isTablet()); },
         "false", "isTabletAvailable()"},
        {"densityScale", [] { answerFloat("densityScale", 3.f); },
         [] { return std::to_string(ZBSystemFunction().densityScale()); }, std::to_string(3.f), "densityScale()"},
        {"getSDCardPath", [] { answerString("getSdCardPath", "/sd"); },
         [] { return ZBSystemFunction().getSDCardPath(); }, "/sd", "getSdCardPath()"},
        {"rateUs", nullptr,
         [] {
             ZBSystemFunction().rateUs();
             return std::string("-");
         },
         "-", "rating()"},
        {"rating", nullptr,
         [] {
             ZBSystemFunction().rating();
             return std::string("-");
         },
         "-", "rating()"},
    });
    // The object's own makeToast and showPrivacy reach nothing.
    ZBSystemFunction().makeToast("t");
    ZBSystemFunction().showPrivacy();
    // The last row's takeCalls already emptied the recorder, so a call found here could only come
    // from the two lines above.
    EXPECT_TRUE(takeCalls().empty());
}

TEST(Calls, AnalyticsEventsCarryTheirParameters) {
    registerHost("com/common/android/testhost/AnalyticsHosts$A7");
    Analytics* analytics = Analytics::getInstance();
    // std::map iterates by key, so a comes before b although b is written first; the expected text
    // {a=1, b=2} has that order.
    const std::map<std::string, std::string> twoKeys{{"b", "2"}, {"a", "1"}};
    const std::map<std::string, std::string> none;
    const std::map<std::string, std::string> bytes{{"dish", "cr\xc3\xa8me"}};
    analytics->sendEvent("pick", twoKeys);
    analytics->sendEvent("pick", none);
    analytics->sendEvent("pick", bytes);
    // The long is checked with a negative value and with 8388608, so both the sign and a larger
    // number must survive the crossing.
    analytics->sendEvent("long", "a", "b", -1L);
    analytics->sendEvent("long", "a", "b", 8388608L);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                               "sendEvent(pick,{a=1, b=2})",
                               "sendEvent(pick,{})",
                               "sendEvent(pick,{dish=cr\xc3\xa8me})",
                               "sendEvent(long,a,b,-1)",
                               "sendEvent(long,a,b,8388608)",
                           }));
    answerBool("getDebugMode", true);
    EXPECT_TRUE(analytics->getDebugMode());
}

TEST(Calls, PermissionMaskArrivesAsA64BitLong) {
    registerHost("com/common/android/testhost/PermissionHosts$P1");
    struct Case {
        int code;
        long mask;
        std::string reaches;
    };
    // The third mask is 2 to the power 32, or 4294967296: cut to 32 bits it would arrive as 0. The
    // -1 row shows that the sign is kept, and the request code -3 that a negative code passes
    // unchanged.
    const Case cases[] = {
        {1, 0x800000, "requestRuntimePermissions(1,8388608)"},
        {7, -1, "requestRuntimePermissions(7,-1)"},
        {-3, 0x100000000L, "requestRuntimePermissions(-3,4294967296)"},
    };
    for (const Case& c : cases) {
        RuntimePermissionManager::getInstance()->requestRuntimePermissions(c.code, c.mask);
        // takeCalls also empties the recorder, which is why each round sees one call without a
        // reset in between.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.reaches});
    }
}

TEST(Calls, MoreGamesListsAndPathsSkipWhatTheHostLeftOut) {
    registerHost("com/common/android/testhost/MoreGamesHosts$M8");
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    {
        engine::LogCapture log;
        // The null in the middle is dropped and not turned into an empty path, so three entries
        // give two paths in their old order. Each path kept is logged once.
        answerList("getIconsPath", {"/icons/a.png", std::nullopt, "/icons/b.png"});
        EXPECT_EQ(manager->getIconsPath(), (std::vector<std::string>{"/icons/a.png", "/icons/b.png"}));
        EXPECT_EQ(jniLines(log, "----+++---/icons/a.png"), 1u);
        EXPECT_EQ(jniLines(log, "----+++---/icons/b.png"), 1u);
    }
    // Dropping the prepared list makes the host return null, which must come back as an empty
    // vector.
    resetRecorder();
    EXPECT_TRUE(manager->getIconsPath().empty()) << "a null list";

    // method serves both as the trace text and as the key under which answerString prepares the
    // host's answer; nullLine is what the bridge logs when the host returns null.
    struct Getter {
        const char* method;
        std::function<std::string()> get;
        const char* nullLine;
    };
    const Getter getters[] = {
        {"getButtonImagePath", [=] { return manager->getButtonImagePath(); }, "Method getButtonImagePath return NULL!"},
        {"getDefaultAppIconPath", [=] { return manager->getDefaultAppIconPath(); },
         "Method getDefaultAppIconPath return NULL!"},
        {"getFirstAppIconPath", [=] { return manager->getFirstAppIconPath(); },
         "Method getFirstAppIconPath return NULL!"},
        {"getSmallButtonImagePath", [=] { return manager->getSmallButtonImagePath(); },
         "Method getSmallButtonImagePath return NULL!"},
    };
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.method);
        // With no string prepared after the reset the host returns null, so the getter must give
        // an empty string and log its own line once.
        resetRecorder();
        {
            // The inner block ends this capture before the next one opens, so each counts the
            // lines of one call.
            engine::LogCapture log;
            EXPECT_EQ(g.get(), "");
            EXPECT_EQ(jniLines(log, g.nullLine), 1u) << jniLog(log);
        }
        answerString(g.method, "/pictures/p.png");
        engine::LogCapture log;
        EXPECT_EQ(g.get(), "/pictures/p.png");
        EXPECT_EQ(jniLines(log, "----+++---/pictures/p.png"), 1u) << jniLog(log);
    }

    resetRecorder();
    const std::map<std::string, std::string> params{{"b", "2"}, {"a", "1"}};
    manager->show(MoreGameAnimationType{2}, &params);
    // A null parameter pointer still reaches the host as an empty map. showMoreGames takes the
    // same host method, with animation type 1 and no parameters.
    manager->show(MoreGameAnimationType{2}, nullptr);
    lib().showMoreGames();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"show(2,{a=1, b=2})", "show(2,{})", "show(1,{})"}));
}

} // namespace

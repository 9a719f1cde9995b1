// Inside a JVM started in a comma-decimal locale: the JVM sets the process's C locale from the
// environment, so every number the game writes as text must not follow it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/core/FoodData.h"
#include "Classes/core/GameDataManager.h"
#include "engine/files/UserDefault.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/support/GameTestFixture.h"

namespace {

using namespace bridges_test;

std::string javaDefaultLocale() {
    JNIEnv* e = env();
    jclass locale = e->FindClass("java/util/Locale");
    jmethodID getDefault = e->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    jmethodID toString = e->GetMethodID(locale, "toString", "()Ljava/lang/String;");
    jobject current = e->CallStaticObjectMethod(locale, getDefault);
    auto name = static_cast<jstring>(e->CallObjectMethod(current, toString));
    const char* chars = e->GetStringUTFChars(name, nullptr);
    std::string text(chars);
    e->ReleaseStringUTFChars(name, chars);
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(current);
    e->DeleteLocalRef(locale);
    return text;
}

class GermanJvm : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LANG", "de_DE.UTF-8", 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        ASSERT_NE(env(), nullptr);
        EXPECT_EQ(javaDefaultLocale(), "de_DE");
        // The fault only shows when the locale took: scripts/setup generates it.
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        ASSERT_EQ(std::string(numeric ? numeric : ""), "de_DE.UTF-8") << "the locale de_DE.UTF-8 is missing";
        char decimal[16];
        std::snprintf(decimal, sizeof decimal, "%g", 2.5);
        ASSERT_STREQ(decimal, "2,5");
        testing_support::useAssetPack(dataFolder());
    }
    void TearDown() override { engine::UserDefault::destroyInstance(); }
};

TEST_F(GermanJvm, PriceRecordsAreWrittenAndReadWithAPoint) {
    struct Case {
        float value1, value2;
        const char* text;
        float readBack1; // six significant digits are kept
    };
    const std::vector<Case> cases = {
        {2.5f, 3.f, "4,1,0,pizza,2.5,3,9", 2.5f},
        {0.125f, -7.75f, "4,1,0,pizza,0.125,-7.75,9", 0.125f},
        {1234567.f, 0.f, "4,1,0,pizza,1.23457e+06,0,9", 1234570.f},
    };
    GameDataManager* data = SingleTon<GameDataManager>::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FoodData d;
        d.init();
        d.number1 = 4;
        d.number2 = 9;
        d.text = "pizza";
        d.value1 = c.value1;
        d.value2 = c.value2;
        EXPECT_EQ(d.convertToString(), c.text);

        data->setPriceData(1, d);
        engine::UserDefault::destroyInstance(); // a later run reads the store again
        FoodData back = data->getPriceData(1);
        EXPECT_EQ(back.number1, 4);
        EXPECT_EQ(back.text, "pizza");
        EXPECT_FLOAT_EQ(back.value1, c.readBack1);
        EXPECT_FLOAT_EQ(back.value2, c.value2);
        EXPECT_EQ(back.number2, 9);
    }
    // A record saved in another locale reads the same here.
    EXPECT_FLOAT_EQ(FoodData::convertToFoodData("4,1,0,pizza,2.5,3.25,9").value2, 3.25f);
}

} // namespace

/*
 * Checks how the language code and its enum value follow from environment variables, and how a
 * code set by hand takes precedence. Both the environment and the set code are process-wide, so
 * the fixture clears them before each test and clears the set code again afterwards.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DeviceLanguage.h"

using namespace engine;

namespace {

class DeviceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(name);
        DeviceLanguage::setCurrentLanguageCode("");
    }
    void TearDown() override { DeviceLanguage::setCurrentLanguageCode(""); }
};

TEST_F(DeviceLanguageTest, CodesFromTheEnvironment) {
    struct Case {
        const char* language;
        const char* lang;
        const char* code;
        LanguageType number;
    };
    // The first entry of LANGUAGE wins over LANG, so "pl:en" with a French LANG gives "pl". Region
    // and encoding are cut off, and "C" or no setting at all falls back to "en".
    const Case cases[] = {
        {nullptr, nullptr, "en", LanguageType::English},
        {nullptr, "C.UTF-8", "en", LanguageType::English},
        {nullptr, "fr_CA.UTF-8", "fr", LanguageType::French},
        {"pl:en", "fr_FR.UTF-8", "pl", LanguageType::Polish},
        {"", "nb_NO", "nb", LanguageType::Norwegian},
        {nullptr, "sv_SE", "sv", LanguageType::Swedish},
        // A language the engine does not number keeps its code and counts as English.
        {nullptr, "fi_FI", "fi", LanguageType::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A null means the variable is absent, so it must be unset or the previous case's value
        // would leak into this one.
        c.language ? setenv("LANGUAGE", c.language, 1) : unsetenv("LANGUAGE");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(DeviceLanguage::getCurrentLanguageCode(), c.code);
        EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), c.number);
    }
}

TEST_F(DeviceLanguageTest, SetCodeStandsInForTheDeviceUntilCleared) {
    setenv("LANG", "de_DE.UTF-8", 1);
    DeviceLanguage::setCurrentLanguageCode("ja");
    EXPECT_EQ(DeviceLanguage::getCurrentLanguageCode(), "ja");
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::Japanese);
    DeviceLanguage::setCurrentLanguageCode("");
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::German);
}

} // namespace

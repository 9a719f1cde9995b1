/*
 * Parses argument lists into desktop launch options and checks accepted values, defaults and
 * refusals. A good list gives a filled result; a bad one gives an empty result and puts the reason
 * into the caller's error string.
 */
#include <gtest/gtest.h>

#include "host/desktop/LaunchOptions.h"

using tovanu::parseLaunchOptions;

TEST(LaunchOptions, GoodArgumentsAreTaken) {
    std::string error;
    auto o = parseLaunchOptions({"--frame", "720x1280", "--headless", "--seconds", "2.5", "--data", "/tmp/d"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->frameWidth, 720);
    EXPECT_EQ(o->frameHeight, 1280);
    EXPECT_TRUE(o->frameChosen);
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->dataDir, "/tmp/d");
}

TEST(LaunchOptions, DefaultsAreAPhone) {
    std::string error;
    auto o = parseLaunchOptions({}, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->frameWidth, 1080);
    EXPECT_EQ(o->frameHeight, 1920);
    // False although width and height are filled in, so a caller can tell the default size from a
    // requested one.
    EXPECT_FALSE(o->frameChosen) << "the window then gives the frame";
    EXPECT_FALSE(o->headless);
}

TEST(LaunchOptions, BadArgumentsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* messagePart;
    };
    // The sizes fail for different reasons: a zero width, a negative width, a missing height, a
    // fraction, and a width too large. A zero interval is refused as well.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option"},
        {{"--frame", "0x100"}, "--frame"},
        {{"--frame", "-1080x1920"}, "--frame"},
        {{"--frame", "1080"}, "--frame"},
        {{"--frame", "10.5x20"}, "--frame"},
        {{"--frame", "99999x2"}, "--frame"},
        {{"--frame"}, "needs a value"},
        {{"--seconds", "-3"}, "--seconds"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--screenshot-every", "0"}, "--screenshot-every"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The option under test is printed on failure, so each case needs at least one argument.
        EXPECT_FALSE(parseLaunchOptions(c.args, error).has_value()) << c.args[0];
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

/*
 * Checks that an address goes to the installed handler and that, with none installed, opening
 * returns false and the address lands in the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;

TEST(UrlOpener, HandsTheAddressToTheHostsHandlerOrLogsIt) {
    LogCapture log;
    EXPECT_FALSE(UrlOpener::openURL("https://tovanu.example/privacy"));
    EXPECT_TRUE(log.contains("https://tovanu.example/privacy"));

    std::vector<std::string> opened;
    UrlOpener::setHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(UrlOpener::openURL("https://tovanu.example/a"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tovanu.example/a"}));

    // The handler holds a reference to the local `opened`, so it must be gone before this test
    // returns.
    UrlOpener::setHandler(nullptr);
    EXPECT_FALSE(UrlOpener::openURL("https://tovanu.example/b"));
    EXPECT_EQ(opened.size(), 1u);
}

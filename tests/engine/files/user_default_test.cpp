/*
 * Tests UserDefault, a key-value settings store, against real files in a temporary folder. Tests
 * write through the typed setters or plant a store file by hand, then open a new instance, so the
 * values they check have come from disk. The store and FileUtils are singletons shared by the
 * whole process: the fixture points the writable path at its own folder before the store is first
 * opened, and destroys both after each test. A planted file must be in place before the instance
 * that should read it is created.
 */
#include "engine/files/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "tests/support/LogCount.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

using engine::FileUtils;
using engine::LogCapture;
using engine::PropertyList;
using engine::UserDefault;
using engine::Value;
using engine::ValueMap;
using testing_support::readFile;
using testing_support::warningLines;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// The store lives in a fresh writable folder; `restart` plays a new run of the game.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setWritablePath(folder()); }
    // The store goes first because closing it can still write unsaved changes, so it is closed
    // while FileUtils and the temporary folder still exist. The member tmp is destroyed only after
    // TearDown has run.
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }

    std::string folder() const { return tmp.path() + "/data/"; }
    std::string store() const { return folder() + UserDefault::kFileName; }
    UserDefault* ud() { return UserDefault::getInstance(); }
    // Closing the old instance saves its unsaved changes, so a value found after restart() alone
    // does not prove that flush() worked; tests of flush() check its result first. Pointers taken
    // from ud() before the call must not be used after it.
    UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    // The values the game keeps, as it writes them.
    void writeGameSettings(UserDefault* u) {
        u->setBoolForKey("isSoundOpen", false);
        u->setBoolForKey("rated", true);
        u->setFloatForKey("Coint", 12.5f);
        u->setStringForKey("Box", folder() + "cup.png");
        u->setStringForKey("Price3", "4,1,0,pizza,2.5,3,9");
        u->setIntegerForKey("level", -7);
        u->setDoubleForKey("played", 1234.0625);
    }
    // Each default passed here differs from the expected value, so a missing key fails the check
    // instead of passing by way of its default: isSoundOpen is stored as false and asked for with
    // true.
    void expectGameSettings(UserDefault* u) {
        EXPECT_FALSE(u->getBoolForKey("isSoundOpen", true));
        EXPECT_TRUE(u->getBoolForKey("rated", false));
        EXPECT_FLOAT_EQ(u->getFloatForKey("Coint", 0.f), 12.5f);
        EXPECT_EQ(u->getStringForKey("Box", ""), folder() + "cup.png");
        EXPECT_EQ(u->getStringForKey("Price3", ""), "4,1,0,pizza,2.5,3,9");
        EXPECT_EQ(u->getIntegerForKey("level", 0), -7);
        EXPECT_DOUBLE_EQ(u->getDoubleForKey("played", 0.0), 1234.0625);
    }

    testing_support::TempDir tmp;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    // Starts before ud() opens the store, so that a warning given while loading would be counted
    // too.
    LogCapture log;
    UserDefault* u = ud();
    EXPECT_TRUE(u->getBoolForKey("isSoundOpen", true));
    EXPECT_TRUE(u->getBoolForKey("FirstTime", true));
    EXPECT_FALSE(u->getBoolForKey("rated"));
    EXPECT_EQ(u->getIntegerForKey("n", 42), 42);
    EXPECT_EQ(u->getFloatForKey("Coint"), 0.f);
    EXPECT_EQ(u->getFloatForKey("Coint", 3.5f), 3.5f);
    EXPECT_EQ(u->getDoubleForKey("d", -1.5), -1.5);
    EXPECT_EQ(u->getStringForKey("Box"), "");
    EXPECT_EQ(u->getStringForKey("Price0", "none"), "none");
    EXPECT_EQ(warningLines(log), 0u) << "a fresh install is not an error";
    EXPECT_EQ(u->getFilePath(), store());
}

TEST_F(UserDefaultTest, SettingsSurviveARestart) {
    writeGameSettings(ud());
    expectGameSettings(ud());
    ASSERT_TRUE(ud()->flush());
    EXPECT_FALSE(ud()->hasUnsavedChanges());
    expectGameSettings(restart());

    // A later change replaces the value and keeps the others.
    ud()->setBoolForKey("isSoundOpen", true);
    ASSERT_TRUE(ud()->flush());
    UserDefault* again = restart();
    EXPECT_TRUE(again->getBoolForKey("isSoundOpen", false));
    EXPECT_TRUE(again->getBoolForKey("rated", false));
    EXPECT_FALSE(fs::exists(store() + ".tmp"));
}

TEST_F(UserDefaultTest, ChangesWithoutFlushStayOffDiskUntilTheStoreCloses) {
    ud()->setStringForKey("Box", "old");
    ASSERT_TRUE(ud()->flush());
    ud()->setBoolForKey("rated", true); // the rating popup writes without a flush
    EXPECT_TRUE(ud()->hasUnsavedChanges());
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(store()).count("rated") == 0);

    // An orderly shutdown saves it.
    EXPECT_TRUE(restart()->getBoolForKey("rated", false));
    EXPECT_EQ(ud()->getStringForKey("Box"), "old");
}

TEST_F(UserDefaultTest, StoredValuesOfAnotherTypeAreConverted) {
    fs::create_directories(folder());
    // Built with PropertyList because the setters would save each value in its own type, and the
    // point is a type the getter does not expect: "17" read as an integer gives 17, and 2.5 read
    // as text gives "2.5".
    writeFile(store(), PropertyList::serialize(Value(ValueMap{{"Coint", Value(5)},
                                                              {"rated", Value("true")},
                                                              {"isMusicOpen", Value(0)},
                                                              {"count", Value("17")},
                                                              {"Price1", Value(2.5)}})));
    UserDefault* u = ud();
    EXPECT_EQ(u->getFloatForKey("Coint", -1.f), 5.f);
    EXPECT_TRUE(u->getBoolForKey("rated", false));
    EXPECT_FALSE(u->getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(u->getIntegerForKey("count", 0), 17);
    EXPECT_EQ(u->getStringForKey("Price1", ""), "2.5");
}

// Other tools write 64-bit integers; one value that cannot be read costs only that value, never
// the whole store.
TEST_F(UserDefaultTest, AStoreFromAnotherToolKeepsEveryValueItCanRead) {
    fs::create_directories(folder());
    writeFile(store(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>isSoundOpen</key><false/>"
                       "<key>firstLaunch</key><integer>1735689600123</integer>"
                       "<key>broken</key><integer>123456789012345678901234567890</integer>"
                       "<key>Box</key><string>cup.png</string>"
                       "<key>installed</key><date>2024-05-01T10:00:00Z</date>"
                       "</dict></plist>");
    LogCapture log;
    UserDefault* u = ud();
    EXPECT_FALSE(u->getBoolForKey("isSoundOpen", true));
    EXPECT_EQ(u->getStringForKey("Box"), "cup.png");
    // 1735689600123 is above 2147483647, so the int getter clamps it; the next check shows through
    // the text that the stored number is still whole.
    EXPECT_EQ(u->getIntegerForKey("firstLaunch", 0), 2147483647) << "clamped to what an int holds";
    EXPECT_EQ(u->getStringForKey("firstLaunch"), "1735689600123");
    EXPECT_EQ(u->getStringForKey("installed"), "2024-05-01T10:00:00Z");
    // Thirty digits do not fit in 64 bits, so this entry is dropped with a log line that names the
    // key, and the getter falls back to -1.
    EXPECT_EQ(u->getIntegerForKey("broken", -1), -1);
    EXPECT_TRUE(log.contains("broken"));
    EXPECT_FALSE(log.contains(".corrupt"));
    EXPECT_FALSE(fs::exists(store() + ".corrupt"));

    // The values it kept are written back as they were.
    u->setIntegerForKey("level", 2);
    ASSERT_TRUE(u->flush());
    const ValueMap saved = FileUtils::getInstance()->getValueMapFromFile(store());
    EXPECT_EQ(saved.at("firstLaunch"), Value(1735689600123LL));
    EXPECT_EQ(saved.at("installed").getType(), Value::Type::Date);
    EXPECT_EQ(restart()->getStringForKey("firstLaunch"), "1735689600123");
}

TEST_F(UserDefaultTest, FlushCreatesAMissingWritableFolder) {
    FileUtils::getInstance()->setWritablePath(folder());
    UserDefault* u = ud();
    // The folder is removed after the store was opened, so flush() itself has to create it.
    fs::remove_all(folder());
    u->setIntegerForKey("n", 3);
    ASSERT_TRUE(u->flush());
    EXPECT_EQ(restart()->getIntegerForKey("n", 0), 3);
}

// A torn write: the last good store is kept, or an unreadable one is set aside, never lost.
TEST_F(UserDefaultTest, TornWritesKeepTheLastGoodValuesOrSetTheBrokenStoreAside) {
    struct Case {
        const char* name;
        bool breakStore; // false: only the temporary file is damaged
        std::function<std::string(const std::string& goodStore)> damage;
    };
    // The last row is a well-formed property list whose root is an array, so it parses but has no
    // keys to look up; it must be treated like unreadable text.
    const std::vector<Case> cases = {
        {"half-written temporary file", false, [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"empty temporary file", false, [](const std::string&) { return std::string(); }},
        {"store truncated in the middle", true,
         [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"store truncated to nothing", true, [](const std::string&) { return std::string(); }},
        {"store overwritten with garbage", true, [](const std::string&) { return std::string("\x01\x02garbage", 9); }},
        {"store of the wrong shape", true,
         [](const std::string&) { return PropertyList::serialize(Value(engine::ValueVector{Value(1)})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the leftovers of the previous case, .corrupt included, before restart() loads;
        // otherwise the new broken store would be set aside under a numbered name and the checks
        // would read the old file.
        fs::remove_all(folder());
        writeGameSettings(restart());
        ASSERT_TRUE(ud()->flush());
        const std::string good = readFile(store());
        const std::string damaged = c.damage(good);
        // The damage is done after a flush, with nothing unsaved, so that closing the instance has
        // no reason to write the store again and undo the damage.
        writeFile(c.breakStore ? store() : store() + ".tmp", damaged);
        UserDefault::destroyInstance();

        LogCapture log;
        UserDefault* u = UserDefault::getInstance();
        // Loading ignores a leftover temporary file: the store itself is whole, so all settings
        // are there and nothing is logged.
        if (!c.breakStore) {
            expectGameSettings(u);
            EXPECT_EQ(warningLines(log), 0u);
        } else {
            EXPECT_FALSE(u->getBoolForKey("rated", false));
            EXPECT_EQ(u->getStringForKey("Box", "none"), "none");
            EXPECT_TRUE(log.contains(".corrupt"));
            EXPECT_FALSE(fs::exists(store()));
            EXPECT_EQ(readFile(store() + ".corrupt"), damaged) << "set aside byte for byte";
        }
        // The next flush writes a good store and leaves the set-aside file alone.
        u->setIntegerForKey("after", 1);
        ASSERT_TRUE(u->flush());
        EXPECT_FALSE(fs::exists(store() + ".tmp"));
        UserDefault* next = restart();
        EXPECT_EQ(next->getIntegerForKey("after", 0), 1);
        if (c.breakStore) {
            EXPECT_EQ(readFile(store() + ".corrupt"), damaged);
        }
    }
}

TEST_F(UserDefaultTest, AnEarlierCorruptCopyIsNeverOverwritten) {
    fs::create_directories(folder());
    writeFile(store() + ".corrupt", "first broken store");
    writeFile(store() + ".corrupt.1", "second broken store");
    writeFile(store(), "<plist><dict><key>a</key>");
    LogCapture log;
    // Opening the store sets the broken file aside. The names .corrupt and .corrupt.1 are taken,
    // so it becomes .corrupt.2, and the flush then writes a new store.
    ud()->setBoolForKey("x", true);
    EXPECT_TRUE(ud()->flush());
    EXPECT_EQ(readFile(store() + ".corrupt"), "first broken store");
    EXPECT_EQ(readFile(store() + ".corrupt.1"), "second broken store");
    EXPECT_EQ(readFile(store() + ".corrupt.2"), "<plist><dict><key>a</key>");
    EXPECT_TRUE(log.contains(store() + ".corrupt.2"));
}

TEST_F(UserDefaultTest, AFailedFlushKeepsThePreviousStore) {
    ud()->setStringForKey("Box", "kept");
    ASSERT_TRUE(ud()->flush());
    const std::string good = readFile(store());

    // A folder where the temporary file should go makes the write fail before the rename.
    fs::create_directories(store() + ".tmp");
    ud()->setStringForKey("Box", "lost");
    LogCapture log;
    EXPECT_FALSE(ud()->flush());
    EXPECT_EQ(warningLines(log), 1u);
    // The changes stay marked as unsaved, which is what lets the second flush() below write "lost"
    // without setting it again.
    EXPECT_TRUE(ud()->hasUnsavedChanges());
    EXPECT_EQ(readFile(store()), good);

    fs::remove(store() + ".tmp");
    EXPECT_TRUE(ud()->flush());
    EXPECT_EQ(restart()->getStringForKey("Box"), "lost");
}

TEST_F(UserDefaultTest, TheStoreIsAReadablePropertyList) {
    writeGameSettings(ud());
    ASSERT_TRUE(ud()->flush());
    const ValueMap saved = FileUtils::getInstance()->getValueMapFromFile(store());
    // Value equality needs the same type on both sides, so this proves that the file holds a real
    // boolean, and below an integer, not text.
    EXPECT_EQ(saved.at("rated"), Value(true));
    EXPECT_EQ(saved.at("level"), Value(-7));
    EXPECT_EQ(saved.at("Box").asString(), folder() + "cup.png");
    // Read through asFloat() because an equality check would also demand that the number come back
    // as a Float and not as a Double.
    EXPECT_EQ(saved.at("Coint").asFloat(), 12.5f);
}

} // namespace

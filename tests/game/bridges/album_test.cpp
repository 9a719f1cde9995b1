// Saving photos into the album through both system-function stacks.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/framework/QNRFileUtility.h"
#include "Classes/framework/QNRInternalLibManager.h"
#include "Classes/framework/ZBSystemFunction.h"
#include "engine/render/Image.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/support/TempDir.h"

namespace {

using namespace bridges_test;
namespace fs = std::filesystem;

// The last second of 2026 in local time: tm_year counts from 1900 and tm_mon from 0, so 11 is
// December. With tm_isdst at -1 mktime works out daylight saving itself, and the photo name reads
// 23-59-59 in whatever time zone the test runs.
std::time_t newYearsEve() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// An opaque picture of 8 × 6 pixels in one colour, which is 48 × 4 = 192 bytes of RGBA. A flat
// colour survives JPEG nearly unchanged, so a saved photo can be recognised by its first pixel.
engine::RefPtr<engine::Image> filled(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 6; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    return engine::Image::createFromRGBA(pixels.data(), 8, 6);
}

// Saves through QNRInternalLibManager; gives the callable's result (and checks it ran once).
bool save(const engine::Image* image, const std::string& album = "Tovanu") {
    int calls = 0;
    bool result = false;
    // The callable writes to locals of this function, so it has to run before saveToAlbum()
    // returns. One that had not run by then would leave the count at 0.
    QNRInternalLibManager::getInstance()->saveToAlbum(
        image,
        [&](bool ok) {
            ++calls;
            result = ok;
        },
        album);
    EXPECT_EQ(calls, 1);
    return result;
}

// Fixes the manager's clock so that photo names are known in advance. The manager is shared by the
// whole process, so the clock has to be taken off again after each test.
class Album : public ::testing::Test {
protected:
    void SetUp() override { QNRInternalLibManager::getInstance()->setClock(&newYearsEve); }
    void TearDown() override { QNRInternalLibManager::getInstance()->setClock(nullptr); }
};

TEST_F(Album, PhotosOfOneSecondEachGetTheirOwnFile) {
    // Constructed without a nativeInit call from the test, unlike the recording hosts below.
    // Photos go to the pictures folder given to the VM, not to a scripted storage path.
    jobject host = make("com/common/android/system/SystemFunction");
    ASSERT_NE(host, nullptr);
    const fs::path album = fs::path(picturesFolder()) / "Tovanu";
    const struct {
        uint8_t r, g, b;
        const char* name;
    } photos[] = {
        {230, 20, 20, "2026-12-31 23-59-59.jpg"},
        {20, 20, 230, "2026-12-31 23-59-59-2.jpg"},
        {20, 230, 20, "2026-12-31 23-59-59-3.jpg"},
    };
    // The photos are all saved before the first is read, so a later save that overwrote an earlier
    // file would show up as a wrong colour. The first name is plain and the next two get -2 and
    // -3.
    for (const auto& p : photos)
        EXPECT_TRUE(save(filled(p.r, p.g, p.b)));
    for (const auto& p : photos) {
        SCOPED_TRACE(p.name);
        engine::RefPtr<engine::Image> read = engine::Image::createFromFile((album / p.name).string());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getWidth(), 8);
        EXPECT_EQ(read->getHeight(), 6);
        // Each file still holds its own photo: nothing was overwritten.
        const uint8_t* px = read->getData();
        // JPEG is lossy, so a value of 230 may come back as anything from 218 to 242. The three
        // colours differ by far more than that.
        EXPECT_NEAR(px[0], p.r, 12);
        EXPECT_NEAR(px[1], p.g, 12);
        EXPECT_NEAR(px[2], p.b, 12);
    }
    // Counts the directory entries, so a leftover temporary file would fail the test as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(album), fs::directory_iterator()), 3);
    env()->DeleteLocalRef(host);
}

TEST_F(Album, TheHostIndexesThePathAfterTheCallable) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    testing_support::TempDir storage;
    answerString("getSdCardPath", storage.path());
    std::vector<std::string> callsBeforeCallable;
    bool saved = false;
    QNRInternalLibManager::getInstance()->saveToAlbum(
        filled(200, 100, 50),
        [&](bool ok) {
            saved = ok;
            // Taking the calls inside the callable splits the record in two: what the host was
            // asked before it, and what is left for the check after the save.
            callsBeforeCallable = takeCalls();
        },
        "Tovanu");
    EXPECT_TRUE(saved);
    EXPECT_EQ(callsBeforeCallable, (std::vector<std::string>{"getSdCardPath()", "getSdCardPath()"}));
    const std::string path = storage.path() + "/Tovanu/2026-12-31 23-59-59.jpg";
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"refreshDCIM(" + path + ")"});
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(Album, AStorageFolderOrAlbumNameThatLeadsElsewhereWritesNothing) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    testing_support::TempDir storage;
    // A storage value of nullopt is answered as Java null. The first three cases still lead to an
    // index request although the save fails, while a bad album name stops before that.
    struct Case {
        const char* what;
        std::optional<std::string> storage;
        std::string album;
        std::vector<std::string> indexRequest; // after the two storage questions
    };
    const Case cases[] = {
        {"no storage folder", std::nullopt, "Tovanu", {"refreshDCIM(/Tovanu/2026-12-31 23-59-59.jpg)"}},
        {"empty storage folder", "", "Tovanu", {"refreshDCIM(/Tovanu/2026-12-31 23-59-59.jpg)"}},
        {"relative storage folder", "relative", "Tovanu", {"refreshDCIM(relative/Tovanu/2026-12-31 23-59-59.jpg)"}},
        {"album name with a parent step", storage.path(), "../outside", {}},
        {"album name with a folder", storage.path(), "a/b", {}},
        {"album name of dots", storage.path(), "..", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetRecorder();
        answerString("getSdCardPath", c.storage);
        EXPECT_FALSE(save(filled(1, 2, 3), c.album));
        std::vector<std::string> calls = takeCalls();
        // Both kinds of case ask for the storage folder twice; the index request follows where
        // there is one.
        std::vector<std::string> expected{"getSdCardPath()", "getSdCardPath()"};
        expected.insert(expected.end(), c.indexRequest.begin(), c.indexRequest.end());
        EXPECT_EQ(calls, expected);
    }
    // A relative storage path would be resolved against the working directory of the process, so
    // that is where a stray folder would appear.
    EXPECT_FALSE(fs::exists("relative"));
    // The album "../outside" would land beside the storage folder, not in it.
    EXPECT_FALSE(fs::exists(fs::path(storage.path()).parent_path() / "outside"));
    EXPECT_TRUE(fs::is_empty(storage.path()));
}

TEST_F(Album, NoPictureGivesFalseAndLeavesNoFile) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    testing_support::TempDir storage;
    answerString("getSdCardPath", storage.path());
    EXPECT_FALSE(save(nullptr));
    // is_empty() throws for a path that does not exist, so this also requires that the album
    // folder was made before the picture was found missing.
    EXPECT_TRUE(fs::is_empty(storage.path() + "/Tovanu"));
}

TEST_F(Album, AFailedWriteSaysWhy) {
    registerHost("com/common/android/testhost/SystemFunctionHosts$S13");
    struct Case {
        const char* what;
        // Prepares a fresh folder for its case and gives the path that the host will answer with.
        std::function<std::string(const testing_support::TempDir&)> storage; // prepared
        int error;
        // False where a line about the folder is expected. It is also true for the plain file
        // called Tovanu, since there the failure is reported for the photo alone.
        bool folderMade;
    };
    const Case cases[] = {
        {"the album is a file",
         [](const testing_support::TempDir& dir) {
             std::ofstream(dir.file("Tovanu")) << "not a folder";
             return dir.path();
         },
         ENOTDIR, true},
        {"the storage folder is gone", [](const testing_support::TempDir& dir) { return dir.file("gone"); }, ENOENT,
         false},
        // A file-size limit stands in for a full storage: the write stops partway.
        {"the write stops partway",
         [](const testing_support::TempDir& dir) {
             // Lowers the soft limit to 64 bytes and leaves the hard one unlimited, so the soft
             // limit can be raised again after the save.
             rlimit small{64, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &small);
             return dir.path();
         },
         EFBIG, true},
    };
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const std::string storage = c.storage(dir);
        answerString("getSdCardPath", storage);
        engine::LogCapture log;
        // The limit applies to the whole process, so it is lifted right after the save, before the
        // checks run.
        EXPECT_FALSE(save(filled(1, 2, 3)));
        ::setrlimit(RLIMIT_FSIZE, &before);
        const std::string photo = storage + "/Tovanu/2026-12-31 23-59-59.jpg";
        EXPECT_EQ(log.count("photo " + photo + " could not be written: " + std::strerror(c.error)), 1u);
        // A folder that could not be made says why itself; the photo's line can only say it is missing.
        EXPECT_EQ(log.count("album folder " + storage + "/Tovanu could not be made: " + std::strerror(c.error)),
                  c.folderMade ? 0u : 1u);
        // The write that stops at 64 bytes has already created the file, so a failed save has to
        // remove it.
        EXPECT_FALSE(fs::exists(photo)) << "a partial photo stayed";
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(Album, TheSecondStackNamesThePhotoByMilliseconds) {
    registerHost("com/common/android/testhost/ZBSystemFunctionHosts$Z16");
    testing_support::TempDir storage;
    answerString("getSdCardPath", storage.path());
    std::vector<bool> results;
    ZBSystemFunction zb;
    for (int i = 0; i < 2; ++i)
        zb.saveToAlbum(
            filled(9, 9, 9), [&](bool ok) { results.push_back(ok); }, "Tovanu");
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    std::vector<std::string> indexed;
    for (const std::string& call : takeCalls())
        if (call.rfind("refreshDCIM(", 0) == 0) indexed.push_back(call.substr(12, call.size() - 13));
    ASSERT_EQ(indexed.size(), 2u);
    // Two quick saves can fall into the same millisecond and still need separate files.
    EXPECT_NE(indexed[0], indexed[1]);
    for (const std::string& path : indexed) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(engine::Image::createFromFile(path));
        std::string stem = fs::path(path).stem().string();
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(storage.path()) / "Tovanu");
        // Milliseconds since 1970 have 13 digits for present dates. The stem may be longer, which
        // leaves room for a suffix after the number.
        EXPECT_GE(stem.size(), 13u);
        EXPECT_TRUE(std::all_of(stem.begin(), stem.begin() + 13, ::isdigit)) << stem;
    }
}

TEST(AlbumFolder, CreatesOnlyTheLastComponentForEveryone) {
    testing_support::TempDir dir;
    struct Case {
        std::string path;
        bool made;
    };
    // A folder that already exists counts as made, which the repeated first case checks. A missing
    // parent is not created, and an empty path fails.
    const Case cases[] = {
        {dir.file("album"), true},
        {dir.file("album"), true},
        {dir.file("missing/album"), false},
        {"", false},
    };
    // This mask would cut a plain mkdir with 0777 down to 0750, so the mode check at the end shows
    // that createDirectory() gets round it.
    const mode_t before = ::umask(027);
    for (const Case& c : cases)
        EXPECT_EQ(QNRInternalLibManager::getInstance()->createDirectory(c.path), c.made) << c.path;
    // The process's own file-creation mask is back afterwards.
    EXPECT_EQ(::umask(before), 027u);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("album").c_str(), &info), 0);
    // The & drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0777u);
}

} // namespace

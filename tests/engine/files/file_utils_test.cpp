/*
 * Checks finding, reading, writing and deleting files through the FileUtils singleton, using real
 * files in temporary folders. The fixture plants the same file name in several folders with
 * contents that name the folder, so the text read back tells which place a lookup chose. Its tests
 * set search paths, resolve a name, and compare path, content and log lines. FileUtils is one
 * shared instance, so the fixture destroys it after each test, and the default writable path test
 * destroys it itself to make it start again under a changed environment.
 */
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"
#include "tests/support/LogCount.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

using engine::FileUtils;
using engine::LogCapture;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using testing_support::readFile;
using testing_support::warningLines;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// An asset root where the same name exists in several places, each file naming its place.
class FileUtilsTest : public ::testing::Test {
protected:
    // The content is the folder plus "x": assets/a/x.txt holds "a/x" and assets/x.txt holds just
    // "x". Files that exist in one place only, such as onlyroot.txt and inres.txt, show whether a
    // lookup went on past the folders that lack them.
    void SetUp() override {
        root = tmp.path() + "/assets/";
        for (const char* place : {"", "a/", "b/", "res/"})
            writeFile(root + place + "x.txt", std::string(place) + "x");
        writeFile(root + "onlyroot.txt", "root");
        writeFile(root + "res/inres.txt", "res");
        writeFile(root + "res/KnifeNode.csb", "knife");
        writeFile(root + "config/config.plist", "config");
        // This x.txt lies outside the asset root, so only an absolute path, or a root moved there,
        // can reach it.
        writeFile(other.path() + "/x.txt", "other");
        fu = FileUtils::getInstance();
        fu->setAssetRoot(root);
        fu->setWritablePath(tmp.path() + "/data");
    }
    // Search paths, asset root and writable path live in the singleton. Without this, the values
    // set by one test would still hold in the next.
    void TearDown() override { FileUtils::destroyInstance(); }

    testing_support::TempDir tmp;
    testing_support::TempDir other;
    std::string root;
    FileUtils* fu = nullptr;
};

// The first search path that holds the file wins, in list order, and the asset root is tried after
// all of them. With {"a/", "res/"}, onlyroot.txt is in neither folder and so comes from the root.
TEST_F(FileUtilsTest, SearchPathsInOrderThenTheAssetRoot) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::string file;
        std::string expectedContent;
    };
    // The "nowhere/.." row needs the path folded as text: the system would refuse
    // a/nowhere/../x.txt because a/nowhere does not exist, while folding gives a/x.txt. Likewise
    // "../b/x.txt" under res/ folds to b/x.txt below the root.
    const std::vector<Case> cases = {
        {"no search paths", {}, "x.txt", "x"},
        {"first search path wins", {"a/", "b/"}, "x.txt", "a/x"},
        {"order is kept", {"b/", "a/"}, "x.txt", "b/x"},
        {"search path without slash", {"b"}, "x.txt", "b/x"},
        {"falls back to the root", {"a/", "res/"}, "onlyroot.txt", "root"},
        {"res appended at the end still finds its own files", {"a/", "res/"}, "inres.txt", "res"},
        {"folder names pass through search paths", {"res/"}, "config/config.plist", "config"},
        {"climbing with .. through a missing folder", {"a/"}, "nowhere/../x.txt", "a/x"},
        {"climbing out of a search path", {"res/"}, "../b/x.txt", "b/x"},
        {"absolute search path", {other.path()}, "x.txt", "other"},
    };
    for (const auto& c : cases) {
        // This replaces the whole list, so a row does not inherit the paths of the row before it.
        fu->setSearchPaths(c.paths);
        const std::string full = fu->fullPathForFilename(c.file);
        EXPECT_TRUE(FileUtils::isAbsolutePath(full)) << c.name << ": " << full;
        // The resolved path is read with the test's own helper and then the name is read through
        // FileUtils, so a wrong lookup can be told from a wrong read.
        EXPECT_EQ(readFile(full), c.expectedContent) << c.name;
        EXPECT_EQ(fu->getStringFromFile(c.file), c.expectedContent) << c.name;
        EXPECT_TRUE(fu->isFileExist(c.file)) << c.name;
    }
}

// "res" and "res/" count as the same search path: the slash is added before the comparison, so the
// second call leaves the list at two entries.
TEST_F(FileUtilsTest, ResAppendedAtTheEndAndNotTwice) {
    fu->setSearchPaths({"a/"});
    fu->addSearchPath("res/");
    fu->addSearchPath("res");
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"a/", "res/"}));
    EXPECT_EQ(fu->fullPathForFilename("x.txt"), root + "a/x.txt");
    EXPECT_EQ(fu->fullPathForFilename("KnifeNode.csb"), root + "res/KnifeNode.csb");

    // The true flag puts the path in front, so x.txt now comes from b/ where it came from a/
    // before.
    fu->addSearchPath("b/", true);
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"b/", "a/", "res/"}));
    EXPECT_EQ(fu->fullPathForFilename("x.txt"), root + "b/x.txt");
}

// Search paths are kept as given and joined to the root at lookup time, so moving the root moves
// them too.
TEST_F(FileUtilsTest, RelativeSearchPathsFollowANewAssetRoot) {
    writeFile(other.path() + "/res/x.txt", "other res");
    fu->setSearchPaths({"res/"});
    // This read comes before the root changes on purpose: a result remembered for x.txt under the
    // old root would show up as "res/x" in the last check.
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "res/x");
    fu->setAssetRoot(other.path());
    EXPECT_EQ(fu->getAssetRoot(), other.path() + "/");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "other res");
}

// An absolute path skips the search, and fullPathForFilename hands it back unchanged even when
// nothing is there. A caller therefore cannot take a non-empty result as proof that an absolute
// file exists, and needs isFileExist for that.
TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    fu->setSearchPaths({"a/", "res/"});
    const std::string absolute = other.path() + "/x.txt";
    const std::string missing = other.path() + "/missing.png";
    EXPECT_EQ(fu->fullPathForFilename(absolute), absolute);
    EXPECT_EQ(fu->fullPathForFilename(missing), missing);
    EXPECT_EQ(fu->getStringFromFile(absolute), "other");
    EXPECT_TRUE(fu->isFileExist(absolute));
    EXPECT_FALSE(fu->isFileExist(missing));
    EXPECT_TRUE(fu->isDirectoryExist(other.path()));
    // Not looked up under the search paths, even when a file of that name exists there.
    EXPECT_FALSE(fu->isFileExist("/inres.txt"));
}

// A failed read is an empty result plus one log line naming the file as the caller wrote it. The
// folder row shows that a name which exists but is not a file fails the same way.
TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndALogLine) {
    fu->setSearchPaths({"res/"});
    struct Case {
        const char* name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"missing relative", "nothing.png"},
        {"missing in a folder", "config/nothing.plist"},
        {"missing absolute", other.path() + "/nothing.png"},
        {"a folder, not a file", "config"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(fu->isFileExist(c.file)) << c.name;
        {
            // The inner block ends this capture before the next one begins, so the two pairs of
            // reads are counted apart. Two reads must give two lines.
            LogCapture log;
            EXPECT_TRUE(fu->getDataFromFile(c.file).empty()) << c.name;
            EXPECT_TRUE(fu->getStringFromFile(c.file).empty()) << c.name;
            EXPECT_EQ(log.count(c.file), 2u) << c.name;
        }
        LogCapture log;
        EXPECT_TRUE(fu->getValueMapFromFile(c.file).empty()) << c.name;
        EXPECT_TRUE(fu->getValueVectorFromFile(c.file).empty()) << c.name;
        // One line per call: a missing property list must not be reported a second time as an
        // unparsable empty document.
        EXPECT_EQ(warningLines(log), 2u) << c.name;
        EXPECT_EQ(log.count(c.file), 2u) << c.name;
    }
    // A relative name that is found nowhere resolves to an empty string, unlike a missing absolute
    // path, which comes back as it is.
    EXPECT_EQ(fu->fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(fu->fullPathForFilename(""), "");
    EXPECT_FALSE(fu->isFileExist(""));
}

// Folders are looked up like files, so "config" is found under the root although res/ is the only
// search path. The path returned for a folder has no slash at its end.
TEST_F(FileUtilsTest, FilesAndFoldersAreTellApart) {
    fu->setSearchPaths({"res/"});
    EXPECT_TRUE(fu->isDirectoryExist("config"));
    EXPECT_TRUE(fu->isDirectoryExist("a"));
    EXPECT_FALSE(fu->isDirectoryExist("x.txt"));
    EXPECT_FALSE(fu->isDirectoryExist("nowhere"));
    EXPECT_FALSE(fu->isFileExist("config"));
    EXPECT_EQ(fu->fullPathForFilename("config"), root + "config");
}

TEST_F(FileUtilsTest, WritesAndReadsBackBytesAndText) {
    const std::string dir = fu->getWritablePath();
    // Zero bytes in the middle and line ends are here to catch reading as a C string or any
    // translation of line endings.
    const std::vector<std::uint8_t> bytes = {0, 1, 255, 0, 'a', '\n', '\r'};
    ASSERT_TRUE(fu->writeDataToFile(bytes, dir + "blob.bin"));
    EXPECT_EQ(fu->getDataFromFile(dir + "blob.bin"), bytes);
    // The longer text goes first: if the second write did not truncate the file, the tail of the
    // first would follow "second".
    ASSERT_TRUE(fu->writeStringToFile("first, longer text", dir + "note.txt"));
    ASSERT_TRUE(fu->writeStringToFile("second", dir + "note.txt"));
    EXPECT_EQ(fu->getStringFromFile(dir + "note.txt"), "second");
    // An empty file reads the same as a missing one, so isFileExist is what tells them apart.
    ASSERT_TRUE(fu->writeStringToFile("", dir + "empty.txt"));
    EXPECT_TRUE(fu->isFileExist(dir + "empty.txt"));
    EXPECT_EQ(fu->getStringFromFile(dir + "empty.txt"), "");
}

// The three writers share these rules: the path must be absolute, its folder must exist already,
// and the target must not be a folder. Missing parents are not created here, unlike in
// createDirectory.
TEST_F(FileUtilsTest, WritesThatCannotHappenFailWithALogLine) {
    struct Case {
        const char* name;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"relative path", "stray.txt"},
        {"missing folder", tmp.path() + "/no/such/folder/f.txt"},
        {"a folder in the way", tmp.path()},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(fu->writeStringToFile("x", c.path)) << c.name;
        EXPECT_FALSE(fu->writeDataToFile({1, 2}, c.path)) << c.name;
        EXPECT_FALSE(fu->writeValueMapToFile({{"k", Value(1)}}, c.path)) << c.name;
        // Three failed writes per row, one warning from each.
        EXPECT_EQ(warningLines(log), 3u) << c.name;
    }
    // A relative path must be refused, not written into the working directory of the process.
    EXPECT_FALSE(fs::exists("stray.txt"));
}

// createDirectory succeeds when the folder exists after the call, whether or not it made it, but
// fails when a file has that name. Both it and removeFile take absolute paths only.
TEST_F(FileUtilsTest, CreateDirectoryMakesParentsAndRemoveFileRemovesOnlyFiles) {
    const std::string deep = tmp.path() + "/one/two/three";
    EXPECT_TRUE(fu->createDirectory(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(fu->createDirectory(deep + "/")) << "an existing folder counts as success";

    const std::string file = deep + "/f.txt";
    writeFile(file, "f");
    {
        LogCapture log;
        EXPECT_FALSE(fu->createDirectory(file)) << "a file is in the way";
        EXPECT_FALSE(fu->createDirectory("relative/dir"));
        EXPECT_EQ(warningLines(log), 2u);
    }
    EXPECT_FALSE(fs::exists("relative"));

    EXPECT_TRUE(fu->removeFile(file));
    EXPECT_FALSE(fs::exists(file));
    LogCapture log;
    EXPECT_FALSE(fu->removeFile(file)) << "already gone";
    EXPECT_FALSE(fu->removeFile(deep)) << "a folder";
    // x.txt does exist under the asset root, so this proves that removal does not go through the
    // lookup; the last check finds the file still there.
    EXPECT_FALSE(fu->removeFile("x.txt")) << "relative";
    EXPECT_EQ(warningLines(log), 3u);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(fs::exists(root + "x.txt"));
}

// The setter adds the closing slash if it is missing and creates the folder with its parents, so
// callers can append a file name directly, as the write tests do.
TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndIsCreated) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {tmp.path() + "/w1", tmp.path() + "/w1/"},
        {tmp.path() + "/w2/", tmp.path() + "/w2/"},
        {tmp.path() + "/deep/w3", tmp.path() + "/deep/w3/"},
    };
    for (const auto& [set, expected] : cases) {
        fu->setWritablePath(set);
        EXPECT_EQ(fu->getWritablePath(), expected);
        EXPECT_TRUE(fs::is_directory(expected)) << expected;
    }
}

// No fixture here, because its SetUp sets a writable path and would hide the default. An
// XDG_DATA_HOME that is unset, empty or relative gives way to .local/share under HOME.
TEST(FileUtilsWritableDefault, FollowsXdgDataHomeThenHome) {
    testing_support::TempDir tmp;
    const std::string home = tmp.path() + "/home";
    const std::string underHome = home + "/.local/share/tovanu/";
    struct Case {
        const char* name;
        std::optional<std::string> xdg; // nullopt: unset
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", tmp.path() + "/xdg", tmp.path() + "/xdg/tovanu/"},
        {"XDG_DATA_HOME with a slash", tmp.path() + "/xdg2/", tmp.path() + "/xdg2/tovanu/"},
        {"XDG_DATA_HOME unset", std::nullopt, underHome},
        {"XDG_DATA_HOME relative is ignored", "relative/data", underHome},
        {"XDG_DATA_HOME empty is ignored", "", underHome},
    };
    for (const auto& c : cases) {
        setenv("HOME", home.c_str(), 1);
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        // The variables must be set before the new instance is made, and the old one must be gone,
        // or it would answer with the previous row's path.
        FileUtils::destroyInstance();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
        // An empty path goes back to the default after an override.
        FileUtils::getInstance()->setWritablePath(tmp.path() + "/override");
        FileUtils::getInstance()->setWritablePath("");
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), c.expected) << c.name;
    }
    // Leaves no instance behind that still points into this test's temporary folder.
    FileUtils::destroyInstance();
}

// Maps and vectors must come back equal after a trip through disk, including an empty string, a
// false and nested containers, which a careless writer might drop.
TEST_F(FileUtilsTest, PropertyListFilesRoundTrip) {
    const std::string dir = fu->getWritablePath();
    const ValueMap map = {
        {"decoration", Value(ValueMap{{"box", Value(ValueMap{{"totalcount", Value(12)},
                                                             {"beginIndex", Value(1)},
                                                             {"rotatable", Value(false)},
                                                             {"typename", Value("")}})}})},
        {"color", Value(ValueVector{Value("255,128,0,255")})},
        {"scale", Value(0.75)},
    };
    ASSERT_TRUE(fu->writeValueMapToFile(map, dir + "config.plist"));
    EXPECT_EQ(fu->getValueMapFromFile(dir + "config.plist"), map);

    const ValueVector polygons = {Value(ValueVector{Value("{0,0}"), Value("{10,0}"), Value("{5,8}")})};
    ASSERT_TRUE(fu->writeValueVectorToFile(polygons, dir + "polygon.plist"));
    EXPECT_EQ(fu->getValueVectorFromFile(dir + "polygon.plist"), polygons);

    // Relative names go through the search paths like any other file.
    writeFile(root + "res/config/settings.plist", engine::PropertyList::serialize(Value(map)));
    // Needed for the next read: settings.plist exists only under res/config, and the root's own
    // config folder does not have it.
    fu->addSearchPath("res/");
    EXPECT_EQ(fu->getValueMapFromFile("config/settings.plist"), map);
}

// Malformed files on disk: an empty result and exactly one line, naming the file.
TEST_F(FileUtilsTest, MalformedPropertyListFilesGiveAnEmptyMapAndOneLine) {
    // Ten characters in a, ten times a in b, ten times b in c: the one reference would grow to
    // 1000 characters.
    std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<plist><dict><key>k</key><string>&c;</string></dict></plist>";
    std::string deep;
    // Wraps from the inside out, giving 200 nested arrays, well past the reader's depth limit.
    for (int i = 0; i < 200; ++i)
        deep = "<array>" + deep + "</array>";
    // Two rows are well-formed XML that must still fail: array-root.plist has the wrong root for a
    // map, and huge.plist passes the size limit because its tags come on top of kMaxBytes spaces.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty.plist", ""},
        {"text.plist", "just some words"},
        {"truncated.plist", "<?xml version=\"1.0\"?><plist><dict><key>a</key><str"},
        {"lonely-key.plist", "<plist><dict><key>a</key></dict></plist>"},
        {"dict-as-key.plist", "<plist><dict><dict/><true/></dict></plist>"},
        {"deep.plist", "<plist>" + deep + "</plist>"},
        {"laughs.plist", laughs},
        {"array-root.plist", "<plist><array/></plist>"},
        {"huge.plist", "<plist><array>" + std::string(engine::PropertyList::kMaxBytes, ' ') + "</array></plist>"},
    };
    for (const auto& [name, content] : cases) {
        writeFile(root + name, content);
        LogCapture log;
        EXPECT_TRUE(fu->getValueMapFromFile(name).empty()) << name;
        // An assertion and not an expectation, since the next line takes the last log line and
        // needs one to exist.
        ASSERT_EQ(warningLines(log), 1u) << name;
        EXPECT_NE(log.lines().back().message.find(name), std::string::npos) << log.lines().back().message;
    }
}

} // namespace

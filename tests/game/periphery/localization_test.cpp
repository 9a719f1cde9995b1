/*
 * Writes small string files to a temporary folder and checks which text the localization service
 * returns for a key as the device language varies. A case writes its files, starts the service
 * with a device code, loads files by base name and looks keys up; the language code is added to
 * the base name to find the file. The service outlives each case, so entries loaded earlier are
 * still there, while the folder and the file utilities are set up afresh.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/DeviceLanguage.h"
#include "framework/LocalizationHelp.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// String files in a temporary asset folder. The service is one instance for the run, so every
// case uses keys of its own and the same settings: English, French and Spanish offered, German
// switched off, Italian not listed.
class LocalizationTest : public ::testing::Test {
protected:
    // The asset root comes first, because setup() in start() is given only the bare name "lang"
    // and has to find the settings in this folder.
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(dir.path());
        write("lang.plist", {{"en", Value(true)}, {"fr", Value(true)}, {"de", Value(false)}, {"es", Value(true)}});
    }
    void TearDown() override {
        DeviceLanguage::setCurrentLanguageCode("");
        FileUtils::destroyInstance();
    }
    // Names may contain a folder, as in "v1.2/f_en.plist", so everything before the last slash is
    // created before the file is written.
    void write(const std::string& name, const std::map<std::string, Value>& entries) {
        ValueMap map;
        for (const auto& [key, value] : entries)
            map[key] = value;
        std::string path = dir.file(name);
        FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(map, path));
    }
    // The device code must be set before setup(), which picks the language from it.
    LocalizationHelp& start(const std::string& deviceCode) {
        DeviceLanguage::setCurrentLanguageCode(deviceCode);
        LocalizationHelp* help = SingleTon<LocalizationHelp>::getInstance();
        help->setup("plist", "lang");
        return *help;
    }

    testing_support::TempDir dir;
};

// Setup does not consult lang.plist: "de" is switched off there and "ja" is not listed, yet both
// are taken. "sv" and "fi" become English.
TEST_F(LocalizationTest, SetupTakesTheDeviceLanguageWhateverTheSettings) {
    const std::pair<const char*, const char*> cases[] = {{"fr", "fr"}, {"de", "de"}, {"ja", "ja"},
                                                         {"sv", "en"}, {"fi", "en"}, {"en", "en"}};
    for (const auto& [device, code] : cases) {
        SCOPED_TRACE(device);
        EXPECT_EQ(start(device).getLanguageCode(), code);
    }
}

TEST_F(LocalizationTest, LookupsInTheDeviceLanguageAndMissingKeys) {
    // a.count exists only in the English file. With a German device that file is not used as a
    // fallback, so the lookup logs the key and returns it unchanged.
    write("a_en.plist", {{"a.hello", Value("Hello")}, {"a.count", Value(3)}});
    write("a_de.plist", {{"a.hello", Value("Hallo")}});
    LocalizationHelp& help = start("de");
    help.loadFile("plist", "a");
    EXPECT_EQ(help.getString("a.hello"), "Hallo");

    LogCapture log;
    EXPECT_EQ(help.getString("a.count"), "a.count");
    EXPECT_TRUE(log.contains("LocalizationHelp: a.count has not be localized"));
    EXPECT_EQ(help.getString(""), "");
}

TEST_F(LocalizationTest, MissingLanguageFileLeavesKeysUnlocalized) {
    write("b_en.plist", {{"b.hello", Value("Hello")}});
    LocalizationHelp& help = start("es");
    LogCapture log;
    help.loadFile("plist", "b");
    EXPECT_TRUE(log.contains("b_es.plist: no such string file"));
    EXPECT_EQ(help.getString("b.hello"), "b.hello");
}

TEST_F(LocalizationTest, FirstLoadedFileWins) {
    write("c_en.plist", {{"c.title", Value("First")}, {"c.only", Value("one")}});
    write("d_en.plist", {{"c.title", Value("Second")}, {"d.flag", Value(true)}});
    LocalizationHelp& help = start("en");
    // Files are read in argument order and a key already present is kept, so the title from "d" is
    // dropped while its new key d.flag is added.
    help.loadFile("plist", "c", "d");
    EXPECT_EQ(help.getString("c.title"), "First");
    EXPECT_EQ(help.getString("c.only"), "one");
    EXPECT_EQ(help.getString("d.flag"), "true") << "values are kept as their string form";
}

TEST_F(LocalizationTest, AListEndsAtItsNullAsCallersPassIt) {
    write("n1_en.plist", {{"n1.key", Value("one")}});
    write("n2_en.plist", {{"n2.key", Value("two")}});
    write("n3_en.plist", {{"n3.key", Value("three")}});
    LocalizationHelp& help = start("en");
    // A bare nullptr has a type of its own, different from a null const char*, so both forms are
    // tried as the end of a list.
    const char* none = nullptr;
    help.loadFile("plist", "n1", nullptr);
    help.loadFile("plist", "n2", none, "n3");
    EXPECT_EQ(help.getString("n1.key"), "one");
    EXPECT_EQ(help.getString("n2.key"), "two");
    EXPECT_EQ(help.getString("n3.key"), "n3.key") << "a name after the null is not read";
}

TEST_F(LocalizationTest, DeviceLanguageChanges) {
    write("e_en.plist", {{"e.hello", Value("Hello")}, {"e.bye", Value("Bye")}});
    write("e_fr.plist", {{"e.hello", Value("Bonjour")}});
    write("e_de.plist", {{"e.hello", Value("Hallo")}, {"e.bye", Value("Tschuess")}});
    // This file exists so that the "it" step proves something: "Ciao" would appear if a language
    // outside the settings were loaded. The German file does the same for the switched-off
    // language.
    write("e_it.plist", {{"e.hello", Value("Ciao")}});
    LocalizationHelp& help = start("en");
    help.loadFile("plist", "e");

    struct Step {
        const char* device;
        const char* code;
        const char* hello;
        const char* bye;
    };
    // The steps depend on their order, since each starts from the entries the one before left.
    // e_fr.plist has no e.bye, so "Bye" survives from English; after "es" both texts are still
    // those of the French step.
    const Step steps[] = {
        {"fr", "fr", "Bonjour", "Bye"}, // offered: reloaded, entries read replace the old ones
        {"it", "fr", "Bonjour", "Bye"}, // not in the settings: nothing changes
        {"de", "en", "Hello", "Bye"},   // switched off: English, every file reloaded as _en
        {"fr", "fr", "Bonjour", "Bye"}, // offered again
        {"fr", "fr", "Bonjour", "Bye"}, // the same language again: nothing to do
        {"es", "es", "Bonjour", "Bye"}, // offered but no file: the old entries stay
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.device);
        DeviceLanguage::setCurrentLanguageCode(s.device);
        help.checkLanguage();
        EXPECT_EQ(help.getLanguageCode(), s.code);
        EXPECT_EQ(help.getString("e.hello"), s.hello);
        EXPECT_EQ(help.getString("e.bye"), s.bye);
    }
}

TEST_F(LocalizationTest, ReloadFindsFilesInDottedFolders) {
    // The dot in the folder name must not be taken for the start of a file extension when the path
    // is rebuilt for the new language.
    write("v1.2/f_en.plist", {{"f.hello", Value("Hello")}});
    write("v1.2/f_fr.plist", {{"f.hello", Value("Bonjour")}});
    LocalizationHelp& help = start("en");
    help.loadFile("plist", "v1.2/f");
    DeviceLanguage::setCurrentLanguageCode("fr");
    help.checkLanguage();
    EXPECT_EQ(help.getString("f.hello"), "Bonjour");
}

} // namespace

/*
 * Keeps the game's texts for one language in a key to string table. setup comes first, since it
 * picks the language code that loadFiles puts into each file name; getString then reads the merged
 * table. checkLanguage compares the device language with the stored one and, on an offered change,
 * reads the recorded files again over the old entries.
 */
#include "framework/LocalizationHelp.h"

#include <iterator>

#include "core/StringHelp.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/DeviceLanguage.h"

using namespace engine;

namespace {

constexpr const char* kTag = "LocalizationHelp";

// Indexed by the device language number, so the order must match that enumeration: 1 gives zh.
// Entry 0 is also what checkLanguage falls back to.
constexpr const char* kLanguageCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru",
                                          "ko", "ja", "hu", "pt", "ar", "nb", "pl"};
constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageCodes));

} // namespace

void LocalizationHelp::setup(const std::string& type, const std::string& name) {
    _loadFile(type, name, settings);
    language = static_cast<int>(DeviceLanguage::getCurrentLanguage());
    _setLanguageCode();
}

void LocalizationHelp::loadFiles(const std::string& type, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        _loadFile(type, name + "_" + languageCode, strings);
        // Recorded without the language code so that a reload can insert another: with code zh,
        // name text and type plist, text_zh.plist is read and text.plist recorded.
        files.push_back(name + "." + type);
    }
}

void LocalizationHelp::checkLanguage() {
    int deviceLanguage = static_cast<int>(DeviceLanguage::getCurrentLanguage());
    std::string deviceCode = DeviceLanguage::getCurrentLanguageCode();
    if (deviceLanguage == language) return;
    auto setting = settings.find(deviceCode);
    // A language the settings do not list changes nothing, and the stored number stays, so the
    // next check compares again.
    if (setting == settings.end()) return;
    // A listed language whose value is false selects 0, English.
    language = setting->second.asBool() ? deviceLanguage : 0;
    _setLanguageCode();
    for (const std::string& file : files) {
        // The type is the last piece, so a folder or name with a dot still finds its file.
        std::vector<std::string> parts = StringHelp::split(file, ".");
        std::string type = parts.size() > 1 ? parts.back() : "";
        // Cuts the type and its dot off the end: ui.main.plist has 13 characters, less 5 and 1
        // leaves ui.main.
        std::string name = file.substr(0, file.size() - type.size() - (parts.size() > 1 ? 1 : 0));
        // Replacing is needed because the keys are already in the table; a key absent from the new
        // file keeps its former text.
        _loadFile(type, name + "_" + languageCode, strings, true);
    }
}

std::string LocalizationHelp::getString(const std::string& key) {
    for (const auto& [entryKey, value] : strings)
        ELOGD(kTag, "key is %s,value is %s", entryKey.c_str(), value.asString().c_str());
    auto it = strings.find(key);
    if (it != strings.end()) return it->second.asString();
    ELOGW(kTag, "LocalizationHelp: %s has not be localized", key.c_str());
    return key;
}

void LocalizationHelp::_loadFile(const std::string& type, const std::string& baseName, ValueMap& table, bool replace) {
    const std::string name = baseName + "." + type;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    ELOGD(kTag, "=========%s", path.c_str());
    if (type == "xml") {
        // XML string files give no entries.
        ELOGW(kTag, "%s: xml string files give no entries", name.c_str());
        return;
    }
    if (path.empty()) {
        ELOGW(kTag, "%s: no such string file; nothing loaded", name.c_str());
        return;
    }
    // Values are stored as strings. Without replace, a key that is already present keeps its first
    // value.
    for (const auto& [key, value] : FileUtils::getInstance()->getValueMapFromFile(path)) {
        if (replace)
            table[key] = Value(value.asString());
        else
            table.emplace(key, Value(value.asString()));
    }
}

void LocalizationHelp::_setLanguageCode() {
    // A number outside the table, such as 15 or -1, gives en while language itself keeps that
    // number.
    languageCode = language >= 0 && language < kLanguageCount ? kLanguageCodes[language] : "en";
}

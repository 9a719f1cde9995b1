#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "framework/SingleTon.h"

// Per-language string tables. A string file of name N and type T exists once per language as
// N_<code>.T; the settings file N.T maps each language code to whether it is offered.
class LocalizationHelp : public SingleTon<LocalizationHelp> {
    friend class SingleTon<LocalizationHelp>;

public:
    ~LocalizationHelp() override = default;

    // Loads the settings and takes the device language (the settings are not consulted yet).
    void setup(const std::string& type, const std::string& name);
    // Loads each named string file in the current language and records it for reloading. Callers
    // end the list with a null, as with a C list; names after it are not read.
    template <typename... Names> void loadFile(const std::string& type, const Names&... names) {
        static_assert(sizeof...(Names) > 0, "loadFile takes at least one name");
        std::vector<std::string> list;
        bool ended = false;
        (addName(list, ended, names), ...);
        loadFiles(type, list);
    }
    void loadFiles(const std::string& type, const std::vector<std::string>& names);
    // Follows a change of the device language where the settings offer it, else English.
    void checkLanguage();
    // The key itself when no file holds it.
    std::string getString(const std::string& key);

    const std::string& getLanguageCode() const { return languageCode; }
    int getLanguage() const { return language; }

protected:
    // `replace`: an entry read replaces the one under the same key (a reload for a new language).
    void _loadFile(const std::string& type, const std::string& baseName, engine::ValueMap& table, bool replace = false);
    void _setLanguageCode();

private:
    LocalizationHelp() = default;

    static void addName(std::vector<std::string>& list, bool& ended, const char* name) {
        ended = ended || !name;
        if (!ended) list.emplace_back(name);
    }
    static void addName(std::vector<std::string>& list, bool& ended, const std::string& name) {
        if (!ended) list.push_back(name);
    }
    static void addName(std::vector<std::string>&, bool& ended, std::nullptr_t) { ended = true; }

    std::vector<std::string> files;
    engine::ValueMap strings;
    engine::ValueMap settings;
    std::string languageCode;
    int language = 0;
};

/*
 * Finds a two-letter language code, first from an override and then from the locale variables, and
 * maps it to the engine's numbering. Both sources pass through the same parser, so an override of
 * "pt-BR" is stored as "pt". The environment is read again on each call made without an override.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::string& overrideCode() {
    static std::string code;
    return code;
}

// "fr_CA.UTF-8", "pt-BR", "de:en" → "fr", "pt", "de"; "" for a locale without a language.
std::string codeOfLocale(const char* text) {
    if (!text) return "";
    std::string code;
    // The casts matter: the ctype functions are undefined for negative char values.
    for (const char* p = text; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // Without the name check, "POSIX" would be cut to "po" and pass for a language.
    if (code.size() < 2 || code == "c" || code == "posix") return "";
    return code.substr(0, 2);
}

struct Entry {
    const char* code;
    LanguageType language;
};

constexpr Entry kLanguages[] = {
    {"en", LanguageType::English},  {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},
    {"it", LanguageType::Italian},  {"de", LanguageType::German},    {"es", LanguageType::Spanish},
    {"nl", LanguageType::Dutch},    {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},
    {"ja", LanguageType::Japanese}, {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
    {"ar", LanguageType::Arabic},   {"nb", LanguageType::Norwegian}, {"no", LanguageType::Norwegian},
    {"pl", LanguageType::Polish},   {"tr", LanguageType::Turkish},   {"uk", LanguageType::Ukrainian},
    {"sv", LanguageType::Swedish},
};

} // namespace

std::string DeviceLanguage::getCurrentLanguageCode() {
    if (!overrideCode().empty()) return overrideCode();
    // A variable without a usable code falls through to the next: with LC_ALL=C and LANG=de_DE,
    // and the others unset, the result is "de".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string code = codeOfLocale(std::getenv(name));
        if (!code.empty()) return code;
    }
    return "en";
}

LanguageType DeviceLanguage::getCurrentLanguage() { return languageForCode(getCurrentLanguageCode()); }

LanguageType DeviceLanguage::languageForCode(const std::string& code) {
    for (const Entry& entry : kLanguages)
        if (code == entry.code) return entry.language;
    return LanguageType::English;
}

// Text without a language, such as "C", clears the override.
void DeviceLanguage::setCurrentLanguageCode(const std::string& code) { overrideCode() = codeOfLocale(code.c_str()); }

} // namespace engine

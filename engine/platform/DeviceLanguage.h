#pragma once

#include <string>

namespace engine {

// The device's interface language, numbered as the engine numbers languages.
enum class LanguageType {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Swedish = 17,
};

// What the device reports about its language. The host (or a test) sets the two-letter code;
// on the desktop it comes from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), and an
// unset or "C" locale reads "en".
class DeviceLanguage {
public:
    // Lower-case two-letter code, as the platform reports it (also for languages the engine
    // does not number).
    static std::string getCurrentLanguageCode();
    // The number of that code; English for a code the engine does not number.
    static LanguageType getCurrentLanguage();
    static LanguageType languageForCode(const std::string& code);

    // Stands in for the device setting; an empty code goes back to the environment.
    static void setCurrentLanguageCode(const std::string& code);
};

} // namespace engine

#pragma once

#include <cstdint>
#include <string>

// The items of one decoration category and how a placed item behaves.
class DecorateConfigData {
public:
    DecorateConfigData() = default;
    DecorateConfigData(const DecorateConfigData&) = default;
    DecorateConfigData(DecorateConfigData&&) = default;
    DecorateConfigData& operator=(const DecorateConfigData&) = default;
    DecorateConfigData& operator=(DecorateConfigData&&) = default;

    // Defaults for every flag and number and an empty name; typeName stays as it is.
    void init();
    void display() const;
    static DecorateConfigData copy(const DecorateConfigData& other);

    // Initialised like init() so a record that skipped it still reads defined values.
    bool small = false;
    bool rotatable = true;
    bool zoomable = true;
    bool eatable = true;
    bool single = true;
    // Item k of the strip shows picture beginIndex + k.
    int32_t beginIndex = 0;
    int32_t totalCount = 0;
    // The key under "decoration"; the item pictures' folder is built from it.
    std::string name;
    std::string typeName;
};

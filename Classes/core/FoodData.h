#pragma once

#include <cstdint>
#include <string>

// A price record, kept in the key-value store as seven comma-separated parts.
class FoodData {
public:
    void init();
    // number1,flag1,flag2,text,value1,value2,number2
    std::string convertToString() const;
    // Any text without exactly seven parts gives the defaults.
    static FoodData convertToFoodData(const std::string& text);

    int32_t number1 = 0;
    int32_t number2 = 0;
    bool flag1 = true;
    bool flag2 = false;
    std::string text;
    float value1 = 0;
    float value2 = 0;
};

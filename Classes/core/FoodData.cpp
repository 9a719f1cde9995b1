#include "core/FoodData.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/StringHelp.h"
#include "engine/base/Value.h"

namespace {

// Leading sign and digits, up to the first other character; none gives 0.
int32_t wholeFrom(const std::string& part) {
    long v = std::strtol(part.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Numbers use the point whatever the C locale: a comma would split the record.
float decimalFrom(const std::string& part) { return engine::Value(part).asFloat(); }

// Six significant digits, as "%g" gives them in the C locale.
std::string generalForm(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

} // namespace

void FoodData::init() {
    number1 = 0;
    number2 = 0;
    flag1 = true;
    flag2 = false;
    text.clear();
    value1 = 0;
    value2 = 0;
}

std::string FoodData::convertToString() const {
    return std::to_string(number1) + "," + (flag1 ? "1" : "0") + "," + (flag2 ? "1" : "0") + "," + text + "," +
           generalForm(value1) + "," + generalForm(value2) + "," + std::to_string(number2);
}

FoodData FoodData::convertToFoodData(const std::string& text) {
    FoodData data;
    data.init();
    std::vector<std::string> parts = StringHelp::split(text, ",");
    if (parts.size() != 7) return data;
    data.number1 = wholeFrom(parts[0]);
    data.flag1 = wholeFrom(parts[1]) != 0;
    data.flag2 = wholeFrom(parts[2]) != 0;
    data.text = parts[3];
    data.value1 = decimalFrom(parts[4]);
    data.value2 = decimalFrom(parts[5]);
    data.number2 = wholeFrom(parts[6]);
    return data;
}

/*
 * Merges a property-list file into one keyed map and answers queries from it with typed records.
 * loadFile has to run first; until then lookups come back empty, as defaults or, for a price, as
 * 0. Colour strings are parsed while loading and kept in colorList, whereas decoration and price
 * data stay as raw values and are looked up again on each call. The two record builders go through
 * the underscore getters, which return their maps by value.
 */
#include "core/ConfigManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/StringHelp.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr const char* kTag = "ConfigManager";

// A decimal number, truncated toward zero, negatives as 0, then the low eight bits (256 gives 0,
// 12.9 gives 12), in every C locale. Hexadecimal, infinities and NaN have no channel value: logged, 0.
uint8_t channelFrom(const std::string& part, const std::string& colour) {
    std::string_view s(part);
    // std::from_chars neither skips leading blanks nor takes a plus sign, so both are removed by
    // hand; " 12" and "+12" both give 12. The cast to unsigned char is needed because std::isspace
    // is undefined for negative char values.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    std::string_view digits = s;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    // from_chars would read "0x1F" as 0 and stop at the x without an error, so the prefix is
    // looked for separately; that is what gets such a channel logged.
    const bool hexadecimal = digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (hexadecimal || ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(d))) {
        ELOGW(kTag, "color \"%s\": channel \"%s\" is no whole number from 0 to 255, read as 0", colour.c_str(),
              part.c_str());
        return 0;
    }
    // Text without a number, such as an empty part, gives 0 with no warning. Characters after a
    // valid number are ignored, so "12px" gives 12.
    if (ec != std::errc() || !(d > 0)) return 0;
    // The wrap comes before the cast because converting a double outside the target's range is
    // undefined; 300.7 becomes 300, then 44.
    return static_cast<uint8_t>(std::fmod(std::trunc(d), 256.0));
}

} // namespace

void ConfigManager::loadFile(const std::string& fileName) {
    ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(fileName);
    for (auto& [key, value] : map) {
        ELOGD(kTag, "===%s", "engine::Value");
        configMap.emplace(key, value);
    }
    auto it = configMap.find("color");
    if (it == configMap.end()) return;
    for (const Value& entry : it->second.asValueVector())
        parseColor(entry);
}

void ConfigManager::parseColor(const Value& entry) {
    std::string text = entry.asString();
    std::vector<std::string> parts = StringHelp::split(text, ",");
    // A short entry keeps its place in the list: missing channels read 0, a missing alpha opaque.
    if (parts.size() < 4) {
        ELOGW(kTag, "color \"%s\" has %d parts instead of 4", text.c_str(), static_cast<int>(parts.size()));
        parts.resize(4);
        if (parts[3].empty()) parts[3] = "255";
    }
    // Parts after the fourth are dropped. By now "10,20,30" has been padded to 10, 20, 30, 255 and
    // "10" to 10, 0, 0, 255.
    colorList.emplace_back(channelFrom(parts[0], text), channelFrom(parts[1], text), channelFrom(parts[2], text),
                           channelFrom(parts[3], text));
}

ValueMap ConfigManager::_getDecorateTypeMap() const {
    auto it = configMap.find("dectype");
    if (it == configMap.end()) return {};
    return it->second.asValueMap();
}

ValueMap ConfigManager::_getDecorationMap(const std::string& categoryName) const {
    auto it = configMap.find("decoration");
    if (it == configMap.end()) return {};
    const ValueMap& decorations = it->second.asValueMap();
    auto cat = decorations.find(categoryName);
    if (cat == decorations.end()) return {};
    return cat->second.asValueMap();
}

ValueVector ConfigManager::getPriceDataVector() const {
    auto it = configMap.find("price");
    if (it == configMap.end()) return {};
    return it->second.asValueVector();
}

std::vector<DecorateTypeConfigData> ConfigManager::getDecorateType(const std::string& pageName) const {
    std::vector<DecorateTypeConfigData> result;
    // The loop below works on references into this local map, so it has to outlive them.
    ValueMap pages = _getDecorateTypeMap();
    auto page = pages.find(pageName);
    if (page == pages.end()) return result;
    if (page->second.getType() != Value::Type::Vector) {
        ELOGW(kTag, "dectype page \"%s\" is not a list of categories", pageName.c_str());
        return result;
    }
    for (const Value& element : page->second.asValueVector()) {
        // A category that is not a dictionary would give a button without name or icon.
        if (element.getType() != Value::Type::Map) {
            ELOGW(kTag, "dectype page \"%s\": an entry is not a category, skipped", pageName.c_str());
            continue;
        }
        const ValueMap& fields = element.asValueMap();
        DecorateTypeConfigData record;
        record.init();
        if (auto f = fields.find("TypeName"); f != fields.end()) record.decTypeName = f->second.asString();
        if (auto f = fields.find("IconImageName"); f != fields.end()) record.decIconName = f->second.asString();
        if (auto f = fields.find("path"); f != fields.end()) record.decPath = f->second.asString();
        // An empty path in the file is treated like a missing one.
        if (record.decPath.empty()) record.decPath = record.decTypeName;
        record.display();
        result.push_back(record);
    }
    return result;
}

DecorateConfigData ConfigManager::getDecorateFile(const std::string& categoryName) const {
    // An unknown category gives an empty map, so the record keeps its defaults, with totalCount 0
    // and both names set to categoryName.
    ValueMap settings = _getDecorationMap(categoryName);
    DecorateConfigData record;
    record.init();
    for (const auto& [key, value] : settings) {
        if (key == "totalcount")
            record.totalCount = value.asInt();
        else if (key == "beginIndex")
            record.beginIndex = value.asInt();
        else if (key == "rotatable")
            record.rotatable = value.asBool();
        else if (key == "zoomable")
            record.zoomable = value.asBool();
        else if (key == "eatable")
            record.eatable = value.asBool();
        else if (key == "single")
            record.single = value.asBool();
        else if (key == "small")
            record.small = value.asBool();
        else if (key == "typename")
            record.typeName = value.asString();
    }
    if (record.typeName.empty()) record.typeName = categoryName;
    record.name = categoryName;
    record.display();
    return record;
}

int32_t ConfigManager::getPrice(int index) const {
    ValueVector prices = getPriceDataVector();
    // With three prices the indexes 0 to 2 are valid. An index outside the list, or a missing
    // list, gives 0, which a caller cannot tell from a listed price of 0.
    if (index >= 0 && index < static_cast<int>(prices.size())) return prices[index].asInt();
    ELOGW(kTag, "index is out of the price array count");
    return 0;
}

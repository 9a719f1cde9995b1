#pragma once

#include <string>
#include <vector>

#include "core/DecorateConfigData.h"
#include "core/DecorateTypeConfigData.h"
#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "framework/SingleTon.h"

// Holds "config/config.plist" for the run and turns its decoration pages and categories into
// records; also keeps its colour list and gives entries of its price list.
class ConfigManager : public SingleTon<ConfigManager> {
    friend class SingleTon<ConfigManager>;

public:
    // A later load only adds keys that are missing; loaded values stay.
    void loadFile(const std::string& fileName);

    std::vector<DecorateTypeConfigData> getDecorateType(const std::string& pageName) const;
    DecorateConfigData getDecorateFile(const std::string& categoryName) const;
    std::vector<engine::Color4B> getColor() const { return colorList; }
    int32_t getPrice(int index) const;

    engine::ValueMap _getDecorateTypeMap() const;
    engine::ValueMap _getDecorationMap(const std::string& categoryName) const;
    engine::ValueVector getPriceDataVector() const;

private:
    ConfigManager() = default;
    void parseColor(const engine::Value& entry);

    engine::ValueMap configMap;
    std::vector<engine::Color4B> colorList;
};

/*
 * Resets a decoration record to its defaults, prints part of it to standard output and hands out
 * copies; getDecorateFile calls init first and then overwrites what the category's settings name.
 */
#include "core/DecorateConfigData.h"

#include <cstdio>

void DecorateConfigData::init() {
    small = false;
    rotatable = true;
    zoomable = true;
    eatable = true;
    single = true;
    beginIndex = 0;
    totalCount = 0;
    name.clear();
}

void DecorateConfigData::display() const {
    std::printf("rotatable:%d\n", rotatable ? 1 : 0);
    std::printf("zoomable:%d\n", zoomable ? 1 : 0);
    std::printf("beginIndex:%d\n", static_cast<int>(beginIndex));
    std::printf("totalCount:%d\n", static_cast<int>(totalCount));
}

DecorateConfigData DecorateConfigData::copy(const DecorateConfigData& other) { return DecorateConfigData(other); }

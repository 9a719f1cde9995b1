/*
 * Empties a category record's three strings before ConfigManager fills them, and prints them to
 * standard output.
 */
#include "core/DecorateTypeConfigData.h"

#include <cstdio>

void DecorateTypeConfigData::init() {
    decTypeName.clear();
    decPath.clear();
    decIconName.clear();
}

void DecorateTypeConfigData::display() const {
    std::printf("decTypeName:%s\n", decTypeName.c_str());
    std::printf("decPath:%s\n", decPath.c_str());
    std::printf("decIconName:%s\n", decIconName.c_str());
}

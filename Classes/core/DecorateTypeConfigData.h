#pragma once

#include <string>

// One decoration category of a page, in the order the category bar shows them.
class DecorateTypeConfigData {
public:
    void init();
    void display() const;

    std::string decTypeName;
    // Equal to decTypeName when the file gives none.
    std::string decPath;
    std::string decIconName;
};

#pragma once

#include <string>
#include <vector>

class StringHelp {
public:
    StringHelp() = delete;

    // Every piece between two separators, empty pieces included; the separator may be longer
    // than one character. An empty separator splits nothing: the text comes back whole.
    static std::vector<std::string> split(std::string text, std::string separator);
};

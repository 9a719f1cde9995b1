#pragma once

#include <string>

namespace testing_support {

// Replaces the file with the bytes, making its folders first.
void writeFile(const std::string& path, const std::string& content);
// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace testing_support

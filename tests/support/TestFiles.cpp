/*
 * Reads and writes whole files in binary mode, so tests get back exactly the bytes they wrote.
 */
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

void writeFile(const std::string& path, const std::string& content) {
    // Folders that already exist are left as they are.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace testing_support

// format_check FILE...: validates ".csb" layouts and ".ExportJson" armatures with the engine's
// own readers, so the asset generator finds a bad file at build time, not at run time.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/layout/ArmatureReader.h"
#include "engine/layout/LayoutReader.h"

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool checkFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    bool ok = false;
    if (endsWith(path, ".csb")) {
        ok = engine::LayoutReader::parseWithError(buffer.str(), &error).has_value();
    } else if (endsWith(path, ".ExportJson")) {
        ok = engine::ArmatureReader::parseWithError(buffer.str(), &error).has_value();
    } else {
        error = "not a .csb or .ExportJson file";
    }
    if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: format_check FILE...\n");
        return 2;
    }
    int bad = 0;
    for (int i = 1; i < argc; ++i)
        if (!checkFile(argv[i])) ++bad;
    return bad == 0 ? 0 : 1;
}

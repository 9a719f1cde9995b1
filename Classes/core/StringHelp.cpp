#include "core/StringHelp.h"

#include "engine/base/Log.h"

std::vector<std::string> StringHelp::split(std::string text, std::string separator) {
    std::vector<std::string> pieces;
    // Searching for an empty separator would find it at every position and never move on.
    if (separator.empty()) {
        ELOGW("StringHelp", "split: empty separator, the text stays whole");
        pieces.push_back(std::move(text));
        return pieces;
    }
    text += separator;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t p = text.find(separator, i);
        if (p == std::string::npos) break;
        pieces.push_back(text.substr(i, p - i));
        i = p + separator.size();
    }
    return pieces;
}

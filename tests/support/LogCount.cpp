/*
 * Counts captured log lines at Warn or above, adding each comparison as 0 or 1.
 */
#include "tests/support/LogCount.h"

namespace testing_support {

std::size_t warningLines(const engine::LogCapture& log) {
    std::size_t n = 0;
    for (const auto& line : log.lines())
        n += line.priority >= engine::LogPriority::Warn;
    return n;
}

} // namespace testing_support

#pragma once

#include <cstddef>

#include "engine/base/Log.h"

namespace testing_support {

// How many captured lines are warnings or worse.
std::size_t warningLines(const engine::LogCapture& log);

} // namespace testing_support

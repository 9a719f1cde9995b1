/*
 * Holds the one shared, changeable view configuration, built on first use.
 */
#include "engine/platform/ViewConfig.h"

namespace engine {

ViewConfig& ViewConfig::current() {
    static ViewConfig config;
    return config;
}

} // namespace engine

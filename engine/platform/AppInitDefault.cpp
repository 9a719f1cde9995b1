#include "engine/base/Log.h"
#include "engine/platform/Application.h"

// Stands in until the game defines its own hook: the engine then runs with no application.
extern "C" __attribute__((weak)) void engine_app_init(void*) {
    ELOGW("engine", "no game application in this build");
}

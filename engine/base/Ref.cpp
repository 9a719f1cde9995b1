#include "engine/base/Ref.h"

#include "engine/base/Log.h"

namespace engine {

void Ref::release() {
    if (refCount_ == 0) {
        logMessage(LogPriority::Error, "engine", "release of an object nobody holds");
        return;
    }
    if (--refCount_ == 0) delete this;
}

} // namespace engine

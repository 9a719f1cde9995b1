/*
 * Tracks a finger's start, previous and current positions.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::begin(int id, Vec2 location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 location) {
    // Must run before location_ is overwritten.
    previous_ = location_;
    location_ = location;
}

} // namespace engine

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger, in design units (y up, the scene's world space).
class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Location minus previous location.
    Vec2 getDelta() const { return location_ - previous_; }

    // A new touch: start, previous and current location all at `location`.
    void begin(int id, Vec2 location);
    // A later event of the same touch.
    void moveTo(Vec2 location);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

} // namespace engine

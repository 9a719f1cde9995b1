#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Sets a sprite's horizontal flip at once.
class FlipX : public ActionInstant {
public:
    static RefPtr<FlipX> create(bool flipped);
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    FlipX() = default;
    bool flipped_ = false;
};

} // namespace engine

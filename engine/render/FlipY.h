#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Sets a sprite's vertical flip at once.
class FlipY : public ActionInstant {
public:
    static RefPtr<FlipY> create(bool flipped);
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    FlipY() = default;
    bool flipped_ = false;
};

} // namespace engine

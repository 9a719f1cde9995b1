/*
 * Sets a stored vertical flip on the target, doing nothing if that is not a sprite.
 */
#include "engine/render/FlipY.h"

#include "engine/render/Sprite.h"

namespace engine {

RefPtr<FlipY> FlipY::create(bool flipped) {
    RefPtr<FlipY> f(new FlipY());
    f->flipped_ = flipped;
    return f;
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedY(flipped_);
}

RefPtr<Action> FlipY::clone() const { return FlipY::create(flipped_); }

// Gives the opposite flag, not the flip the sprite had before.
RefPtr<Action> FlipY::reverse() const { return FlipY::create(!flipped_); }

} // namespace engine

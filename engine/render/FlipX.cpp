/*
 * Sets a stored horizontal flip on the target, doing nothing if that is not a sprite.
 */
#include "engine/render/FlipX.h"

#include "engine/render/Sprite.h"

namespace engine {

RefPtr<FlipX> FlipX::create(bool flipped) {
    RefPtr<FlipX> f(new FlipX());
    f->flipped_ = flipped;
    return f;
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

RefPtr<Action> FlipX::clone() const { return FlipX::create(flipped_); }

// Gives the opposite flag, not the flip the sprite had before.
RefPtr<Action> FlipX::reverse() const { return FlipX::create(!flipped_); }

} // namespace engine

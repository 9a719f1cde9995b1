/*
 * Creates a tile turn-off of the given duration, or returns null when initWithDuration() fails.
 */
#include "engine/scene/TransitionTurnOffTiles.h"

namespace engine {

RefPtr<TransitionTurnOffTiles> TransitionTurnOffTiles::create(float duration, Scene* inScene) {
    RefPtr<TransitionTurnOffTiles> t(new TransitionTurnOffTiles());
    if (!t->initWithDuration(duration, inScene)) return nullptr;
    return t;
}

} // namespace engine

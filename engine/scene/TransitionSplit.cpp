/*
 * Creates a split in the given direction, or returns null when initWithDuration() fails.
 */
#include "engine/scene/TransitionSplit.h"

namespace engine {

RefPtr<TransitionSplit> TransitionSplit::create(float duration, Scene* inScene, Direction direction) {
    RefPtr<TransitionSplit> t(new TransitionSplit(direction));
    if (!t->initWithDuration(duration, inScene)) return nullptr;
    return t;
}

} // namespace engine

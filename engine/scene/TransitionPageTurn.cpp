/*
 * Creates a page turn in the given direction, or returns null when initWithDuration() fails.
 */
#include "engine/scene/TransitionPageTurn.h"

namespace engine {

RefPtr<TransitionPageTurn> TransitionPageTurn::create(float duration, Scene* inScene, bool backwards) {
    RefPtr<TransitionPageTurn> t(new TransitionPageTurn(backwards));
    if (!t->initWithDuration(duration, inScene)) return nullptr;
    return t;
}

} // namespace engine

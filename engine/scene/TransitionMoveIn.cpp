/*
 * Creates a slide-in whose kind matches its edge, and turns progress into the in scene's offset.
 */
#include "engine/scene/TransitionMoveIn.h"

namespace engine {

TransitionKind TransitionMoveIn::kindFor(Edge e) {
    switch (e) {
    case Right:
        return TransitionKind::MoveInFromRight;
    case Top:
        return TransitionKind::MoveInFromTop;
    case Bottom:
        return TransitionKind::MoveInFromBottom;
    }
    return TransitionKind::MoveInFromRight;
}

RefPtr<TransitionMoveIn> TransitionMoveIn::create(float duration, Scene* inScene, Edge from) {
    RefPtr<TransitionMoveIn> t(new TransitionMoveIn(from));
    if (!t->initWithDuration(duration, inScene)) return nullptr;
    return t;
}

Vec2 TransitionMoveIn::getInSceneOffset(const Size& screen) const {
    // Share of the slide still to go: at progress 0.25 on a screen 800 wide, Right gives x = 600.
    float left = 1.f - getProgress();
    switch (edge_) {
    case Right:
        return {screen.width * left, 0.f};
    case Top:
        return {0.f, screen.height * left};
    case Bottom:
        // Negative because y points up, so the scene starts below the screen.
        return {0.f, -screen.height * left};
    }
    return Vec2::ZERO;
}

} // namespace engine

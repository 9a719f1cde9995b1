/*
 * Creates a fade whose kind follows its colour, and turns progress into the colour's cover.
 */
#include "engine/scene/TransitionFade.h"

namespace engine {

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    TransitionKind kind = color == Color3B::WHITE ? TransitionKind::FadeWhite : TransitionKind::FadeBlack;
    RefPtr<TransitionFade> t(new TransitionFade(color, kind));
    if (!t->initWithDuration(duration, inScene)) return nullptr;
    return t;
}

float TransitionFade::getCoverAlpha() const {
    float p = getProgress();
    // Progress 0.25 gives 0.5, 0.5 gives full cover, and 0.75 gives 0.5 again.
    return p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
}

} // namespace engine

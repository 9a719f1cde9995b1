#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

// Fade through a colour: the first half covers the out scene with the colour, the second half
// uncovers the in scene.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* inScene, const Color3B& color = Color3B::BLACK);

    const Color3B& getColor() const { return color_; }
    // Which scene is under the colour now: the out scene in the first half, then the in scene.
    bool isShowingInScene() const { return getProgress() >= 0.5f; }
    // Cover of the colour over that scene, 0 (none) to 1 (all colour): up, then down again.
    float getCoverAlpha() const;

private:
    TransitionFade(const Color3B& color, TransitionKind kind) : TransitionScene(kind), color_(color) {}
    Color3B color_;
};

} // namespace engine

#include "engine/render/TransitionRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

void TransitionRenderer::draw(Renderer& renderer, TransitionScene& transition) {
    Scene* in = transition.getInScene();
    if (in) renderer.visitRoot(*in);
}

} // namespace engine

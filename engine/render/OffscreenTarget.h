#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

// A picture of the current target's size (with depth and stencil) that a pass can be drawn
// into and then used as a texture: grid nodes and transitions draw through it.
class OffscreenTarget {
public:
    // Draws `pass` into the picture (cleared transparent), with the current target's design
    // size and pixel size, and gives its texture (bottom row at v = 0); null when no picture
    // can be made.
    Texture2D* capture(Renderer& renderer, const std::function<void()>& pass);
    Texture2D* getTexture() const { return target_ ? target_->getTexture() : nullptr; }
    void release() { target_ = nullptr; }

private:
    RefPtr<RenderTexture> target_;
};

} // namespace engine

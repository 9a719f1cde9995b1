#pragma once

#include <cstdint>

#include "engine/render/BlendFunc.h"

namespace engine {

// Remembers the GL state the engine set, so unchanged state is not sent again.
// Anything that touches GL behind its back calls invalidate().
class GLStateCache {
public:
    static constexpr int kTextureUnits = 8;

    static void useProgram(uint32_t program);
    static void bindTexture(int unit, uint32_t texture);
    static void setBlend(const BlendFunc& blend);
    // Forgets a deleted texture or program so a reused id is bound again.
    static void forgetTexture(uint32_t texture);
    static void forgetProgram(uint32_t program);
    static void invalidate();
};

} // namespace engine

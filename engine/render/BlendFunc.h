#pragma once

#include <cstdint>

namespace engine {

// Source and destination factors, one pair for colour and alpha alike (GL enum values).
struct BlendFunc {
    uint32_t src = 1;     // GL_ONE
    uint32_t dst = 0x303; // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;

    // Textures hold premultiplied alpha, so this is the normal "over".
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    // (one, zero): an exact overwrite, alpha included.
    static const BlendFunc DISABLE;
    // (zero, one - source alpha): clears the target where the source is opaque.
    static const BlendFunc ERASE;
    // (zero, source alpha): keeps the target only where the source is opaque.
    static const BlendFunc MASK;
};

} // namespace engine

#pragma once

namespace engine {

// Bits of the drawing surface, asked of the application before the surface exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

} // namespace engine

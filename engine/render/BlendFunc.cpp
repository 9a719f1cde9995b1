/*
 * Defines the named blend pairs from the GL constants, which keeps the GL header out of
 * BlendFunc.h.
 */
#include "engine/render/BlendFunc.h"

#include <GLES3/gl3.h>

namespace engine {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Source alpha is scaled by itself too: 0.5 contributes 0.25.
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{GL_ONE, GL_ONE};
const BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::ERASE{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::MASK{GL_ZERO, GL_SRC_ALPHA};

} // namespace engine

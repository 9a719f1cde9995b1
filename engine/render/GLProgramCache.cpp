/*
 * Keeps shared GL programs by name. getProgram returns the stored program or, for the two engine
 * names, compiles it on first request and stores it. Programs added by the game stay until they
 * are removed, singly or all together.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// The test uses the product's alpha: a texel of 0.8 under a vertex alpha of 0.5 gives 0.4 and is
// discarded at a threshold of 0.4. Until the threshold is set it is 0, which discards only fully
// transparent results.
const char* kAlphaTestFragment = R"(#version 300 es
precision highp float;
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
out vec4 fragColor;
void main() {
    vec4 c = v_color * texture(u_texture, v_texCoord);
    if (c.a <= u_alphaThreshold) discard;
    fragColor = c;
}
)";

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool isEngineName(const std::string& name) { return name.rfind("engine.", 0) == 0; }

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache cache;
    return &cache;
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& name) {
    if (!program) {
        ELOGW("render", "program cache: null program for \"%s\" ignored", name.c_str());
        return;
    }
    // Replaces a program already stored under the name, an engine one included.
    programs_[name] = program;
}

RefPtr<GLProgram> GLProgramCache::getProgram(const std::string& name) {
    auto it = programs_.find(name);
    if (it != programs_.end()) return it->second;
    RefPtr<GLProgram> made;
    if (name == kPositionTextureColor)
        made = GLProgram::createWithSources(GLProgram::standardVertexSource(), GLProgram::standardFragmentSource());
    else if (name == kPositionTextureColorAlphaTest)
        made = GLProgram::createWithSources(GLProgram::standardVertexSource(), kAlphaTestFragment);
    // A failed build is not stored, so the next request compiles again.
    if (made) programs_[name] = made;
    return made;
}

void GLProgramCache::removeProgram(const std::string& name) { programs_.erase(name); }

void GLProgramCache::removeUserPrograms() {
    for (auto it = programs_.begin(); it != programs_.end();) {
        // erase returns the next entry; the erased iterator itself must not be advanced.
        if (isEngineName(it->first))
            ++it;
        else
            it = programs_.erase(it);
    }
}

} // namespace engine

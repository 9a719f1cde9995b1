/*
 * Skips GL calls that would set what is already set. Each setter first runs ensureValid, then
 * compares the request with the remembered state and calls GL only on a difference. The state is
 * one static record, so it describes a single context.
 */
#include "engine/render/GLStateCache.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

struct State {
    bool valid = false;
    uint32_t program = 0;
    uint32_t textures[GLStateCache::kTextureUnits] = {};
    int activeUnit = 0;
    BlendFunc blend;
    bool blendEnabled = false;
};

State& state() {
    static State s;
    return s;
}

// After invalidate() the real GL state is unknown. The remembered values become ones no real
// request is expected to have, so the next request of each kind reaches GL, and the three switches
// are set to match the record.
void ensureValid() {
    State& s = state();
    if (s.valid) return;
    s = State{};
    s.valid = true;
    s.program = ~0u;
    for (auto& t : s.textures)
        t = ~0u;
    s.activeUnit = -1;
    s.blend = {~0u, ~0u};
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace

void GLStateCache::useProgram(uint32_t program) {
    ensureValid();
    if (state().program == program) return;
    state().program = program;
    glUseProgram(program);
}

void GLStateCache::bindTexture(int unit, uint32_t texture) {
    ensureValid();
    State& s = state();
    if (unit < 0 || unit >= kTextureUnits) return;
    if (s.textures[unit] == texture) return;
    // glBindTexture acts on the active unit, so the unit is switched first, but only when a bind
    // is really needed.
    if (s.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        s.activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    s.textures[unit] = texture;
}

void GLStateCache::setBlend(const BlendFunc& blend) {
    ensureValid();
    State& s = state();
    if (!s.blendEnabled) {
        glEnable(GL_BLEND);
        s.blendEnabled = true;
    }
    if (s.blend == blend) return;
    glBlendFunc(blend.src, blend.dst);
    s.blend = blend;
}

void GLStateCache::forgetTexture(uint32_t texture) {
    for (auto& t : state().textures)
        if (t == texture) t = ~0u;
}

void GLStateCache::forgetProgram(uint32_t program) {
    if (state().program == program) state().program = ~0u;
}

// Makes no GL call itself; the reset waits for the next setter, when a context must be current.
void GLStateCache::invalidate() { state().valid = false; }

} // namespace engine

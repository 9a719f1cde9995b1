/*
 * Keeps a registry of live GL resource holders and leads them through a context loss. The order is
 * saveAll while the old context works, then contextLost once it is gone; holders rebuild on their
 * next use.
 */
#include "engine/render/GLResource.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Never destroyed: textures held by other statics (the texture cache) unregister at exit.
std::vector<GLResource*>& registry() {
    static auto* all = new std::vector<GLResource*>;
    return *all;
}

} // namespace

GLResource::GLResource() { registry().push_back(this); }

GLResource::~GLResource() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void GLResource::saveAll() {
    Renderer::flushCurrent();
    // The loop runs over a copy, so a holder that registers meanwhile cannot invalidate it.
    auto all = registry();
    for (GLResource* r : all)
        r->saveBeforeLoss();
}

void GLResource::contextLost() {
    auto all = registry();
    for (GLResource* r : all)
        r->dropGLObjects(false);
    // The remembered bindings belong to the old context; kept, they would suppress calls the new
    // one needs.
    GLStateCache::invalidate();
    ELOGI("render", "GL context lost: %zu holders will rebuild", all.size());
}

void GLResource::simulateContextLoss() {
    saveAll();
    auto all = registry();
    for (GLResource* r : all)
        r->dropGLObjects(true);
    GLStateCache::invalidate();
    ELOGI("render", "GL context loss simulated: %zu holders will rebuild", all.size());
}

} // namespace engine

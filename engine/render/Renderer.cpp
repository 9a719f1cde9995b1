/*
 * Collects triangles into one batch and sends it to GL when the program, texture, blend or
 * projection changes, or when a target or stencil change needs it drawn. Targets form a stack:
 * each entry carries its own projections, stencil layers and the GL bindings to restore, and the
 * top one receives the drawing. renderScene() pushes the view, visits the node tree, whose nodes
 * may push further targets, and pops again. Any code that changes GL state a pending batch depends
 * on must call flush() first, since the vertices wait on the CPU until then.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TransitionRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";
// 262144 vertices: a batch that would grow past this is flushed first, and a single larger mesh is
// refused.
constexpr size_t kMaxBatchVertices = 1u << 18;

Renderer* g_current = nullptr;
std::unique_ptr<Renderer>& standalone() {
    static std::unique_ptr<Renderer> r;
    return r;
}
void* g_lastContext = nullptr;

// Installs this renderer in the director for every view set from now on.
const bool g_installed = [] {
    Director::setRendererFactory([] { return std::unique_ptr<SceneRenderer>(new Renderer()); });
    return true;
}();

void buildProjections(Size design, float* ortho, float* perspective) {
    // A zero or negative size becomes 1, which keeps the aspect ratio and the matrices finite.
    float w = design.width > 0.f ? design.width : 1.f;
    float h = design.height > 0.f ? design.height : 1.f;
    Mat4 o = Mat4::createOrthographic(0.f, w, 0.f, h, -1.f, 1.f);
    std::memcpy(ortho, o.m, sizeof o.m);
    // 60° vertical field of view; the eye sits where the z = 0 plane fills the target exactly.
    float zEye = (h * 0.5f) / std::tan(30.f * 3.14159265358979f / 180.f);
    // For a 960x640 design zEye is 320 / tan 30°, about 554, and the far plane lies at about
    // 10154.
    Mat4 p = Mat4::createPerspective(60.f, w / h, 1.f, zEye + 10.f * std::max(w, h));
    // Moves the design's centre onto the view axis, so flat content lands where the orthographic
    // matrix would put it.
    Mat4 view = Mat4::createTranslation(-w * 0.5f, -h * 0.5f, -zEye);
    Mat4 pv = p * view;
    std::memcpy(perspective, pv.m, sizeof pv.m);
}

} // namespace

Renderer::Renderer() {
    void* context = SDL_GL_GetCurrentContext();
    // A new context (a new view): everything made in the old one must be rebuilt. A buffer made
    // in the old context tells, even when the new context reuses the old one's address.
    static GLuint sentinel = 0;
    // Zero means that no sentinel was ever made, which is the first renderer and not a loss.
    bool fresh = sentinel != 0 && !glIsBuffer(sentinel);
    if ((g_lastContext && context != g_lastContext) || fresh) GLResource::contextLost();
    if (sentinel == 0 || fresh) {
        glGenBuffers(1, &sentinel);
        // glGenBuffers only reserves a name; glIsBuffer reports true only once the name has been
        // bound.
        glBindBuffer(GL_ARRAY_BUFFER, sentinel);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    g_lastContext = context;
    context_ = context;
    g_current = this;
    // The cached bindings may describe another context, so they cannot be used to skip GL calls
    // here.
    GLStateCache::invalidate();
}

Renderer::~Renderer() {
    // Names are deleted only when their own context is current; in another one the same numbers
    // could belong to other objects.
    dropGLObjects(SDL_GL_GetCurrentContext() == context_ && context_ != nullptr);
    // A newer renderer may already have taken over g_current, and that one must stay.
    if (g_current == this) g_current = nullptr;
}

Renderer& Renderer::current() {
    if (g_current) return *g_current;
    // The constructor sets g_current, which is why it can be dereferenced right after.
    standalone() = std::make_unique<Renderer>();
    return *g_current;
}

void Renderer::flushCurrent() {
    // Unlike current(), this does not create a renderer: without one there is nothing pending.
    if (g_current) g_current->flush();
}

void Renderer::dropGLObjects(bool contextAlive) {
    if (contextAlive) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    // The pending batch goes too, undrawn.
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
}

Texture2D* Renderer::getWhiteTexture() {
    // Made on first use; flush() binds it for draws without a texture, so they need no separate
    // path.
    if (!white_) {
        const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        white_ = Texture2D::createWithPremultipliedData(white, 2, 2);
    }
    return white_.get();
}

void Renderer::ensureGLObjects() {
    if (vao_) return;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is recorded in the vertex array, so flush() need not bind it again.
    // The GL_ARRAY_BUFFER binding is not, so flush() does bind that one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(kAttribTexCoord);
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
}

void Renderer::renderScene(Scene& running, GLView& view) {
    view.makeCurrent();
    resetStatistics();
    Rect vp = view.getViewportRect();
    pushTarget(view.getFramebuffer(), static_cast<int>(std::lround(vp.origin.x)),
               static_cast<int>(std::lround(vp.origin.y)), static_cast<int>(std::lround(vp.size.width)),
               static_cast<int>(std::lround(vp.size.height)), view.getDesignResolutionSize(), true);
    const Color4F& clear = Director::getInstance()->getClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // The stencil mask limits glClear, so it must be open for the whole buffer to be reset.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (auto* transition = dynamic_cast<TransitionScene*>(&running))
        TransitionRenderer::draw(*this, *transition);
    else
        visitRoot(running);
    popTarget();
}

void Renderer::nodeColor(const Node& node, uint8_t rgba[4], const float tint[4]) {
    const Color3B& c = node.getDisplayedColor();
    float a = node.getDisplayedOpacity() / 255.f;
    float t[4] = {1.f, 1.f, 1.f, 1.f};
    if (tint) t[0] = tint[0], t[1] = tint[1], t[2] = tint[2], t[3] = tint[3];
    // Colours come out premultiplied: (200, 100, 0) at opacity 128 gives a = 0.502 and bytes 100,
    // 50, 0, 128. Tint factors must lie within 0 to 1, or the bytes can overflow.
    a *= t[3];
    rgba[0] = static_cast<uint8_t>(std::lround(c.r * t[0] * a));
    rgba[1] = static_cast<uint8_t>(std::lround(c.g * t[1] * a));
    rgba[2] = static_cast<uint8_t>(std::lround(c.b * t[2] * a));
    rgba[3] = static_cast<uint8_t>(std::lround(255.f * a));
}

void Renderer::visitRoot(Node& root) { root.visit(*this, Mat4::IDENTITY, 0); }

bool Renderer::batchMatches(const DrawState& state, bool perspective) const {
    return batchOpen_ && batchState_.program == state.program && batchState_.texture == state.texture &&
           batchState_.blend == state.blend && batchPerspective_ == perspective;
}

void Renderer::beginBatch(const DrawState& state, bool perspective) {
    // Flushes before batchState_ is overwritten, because the pending vertices are drawn with the
    // old state.
    flush();
    batchState_ = state;
    batchPerspective_ = perspective;
    batchOpen_ = true;
}

void Renderer::drawQuads(const DrawState& state, const Mat4& transform, const Vertex* vertices, size_t quadCount) {
    std::vector<uint32_t>& quadIndices = quadIndices_;
    // The index table grows to the largest quad count seen and is reused, as its contents depend
    // only on position. Quad 1 has vertices 4 to 7 and gets 4 5 6 6 5 7, so corners must come in
    // strip order.
    if (quadIndices.size() < quadCount * 6) {
        size_t start = quadIndices.size() / 6;
        quadIndices.resize(quadCount * 6);
        for (size_t q = start; q < quadCount; ++q) {
            uint32_t b = static_cast<uint32_t>(q * 4);
            uint32_t* i = &quadIndices[q * 6];
            i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b + 2, i[4] = b + 1, i[5] = b + 3;
        }
    }
    drawTriangles(state, transform, vertices, quadCount * 4, quadIndices.data(), quadCount * 6);
}

void Renderer::drawTriangles(const DrawState& state, const Mat4& transform, const Vertex* vertices, size_t vertexCount,
                             const uint32_t* indices, size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0 || targets_.empty()) return;
    if (vertexCount > kMaxBatchVertices) {
        ELOGW(kTag, "mesh of %zu vertices refused", vertexCount);
        return;
    }
    const float* m = transform.m;
    size_t base = vertices_.size();
    if (!batchOpen_ || base + vertexCount > kMaxBatchVertices) {
        // Opened as flat for now: whether the mesh has depth is known only after its vertices are
        // transformed. The check below reopens the batch if it has.
        beginBatch(state, false);
        base = 0;
    }
    vertices_.resize(base + vertexCount);
    bool deep = false;
    // Transforming on the CPU lets meshes with different transforms share one draw call.
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& in = vertices[i];
        Vertex& out = vertices_[base + i];
        out = in;
        out.x = m[0] * in.x + m[4] * in.y + m[8] * in.z + m[12];
        out.y = m[1] * in.x + m[5] * in.y + m[9] * in.z + m[13];
        out.z = m[2] * in.x + m[6] * in.y + m[10] * in.z + m[14];
        // A vertex off the z = 0 plane switches the whole mesh to the perspective projection; the
        // tolerance absorbs rounding.
        if (std::fabs(out.z) > 1e-3f) deep = true;
    }
    if (!batchMatches(state, deep)) {
        // Move the new vertices into a fresh batch.
        std::vector<Vertex> mine(vertices_.begin() + static_cast<long>(base), vertices_.end());
        // The old batch is cut back to its own vertices before beginBatch() flushes it. The new
        // ones had to be copied out first, since flush() clears the array.
        vertices_.resize(base);
        beginBatch(state, deep);
        vertices_ = std::move(mine);
        base = 0;
    }
    size_t ib = indices_.size();
    indices_.resize(ib + indexCount);
    // Indices are relative to the mesh and are shifted to its place in the batch: with base 8,
    // index 3 becomes 11.
    for (size_t i = 0; i < indexCount; ++i)
        indices_[ib + i] = static_cast<uint32_t>(base + indices[i]);
}

void Renderer::flush() {
    if (!batchOpen_) return;
    // Closed before anything else, so a nested flush returns at once and the next draw opens a new
    // batch.
    batchOpen_ = false;
    if (indices_.empty() || targets_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    const Target& target = targets_.back();
    GLProgram* program = batchState_.program;
    RefPtr<GLProgram> standard;
    // While a stencil shape is written, the batch's own program is set aside. A threshold of 1 or
    // more selects the program without the alpha test.
    if (inStencilWrite_) {
        // The stencil shape: the alpha test decides which texels count.
        if (stencilThreshold_ < 1.f) {
            standard = GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionTextureColorAlphaTest);
            if (standard) standard->setUniformFloat("u_alphaThreshold", stencilThreshold_);
        } else {
            standard = GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionTextureColor);
        }
        program = standard.get();
    } else if (!program) {
        standard = GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionTextureColor);
        program = standard.get();
    }
    // Without a usable program the batch is dropped, so its vertices cannot leak into the next
    // one.
    if (!program || !program->use(batchPerspective_ ? target.perspective : target.ortho)) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    Texture2D* texture = batchState_.texture ? batchState_.texture : getWhiteTexture();
    GLStateCache::bindTexture(0, texture ? texture->getName() : 0);
    GLStateCache::setBlend(batchState_.blend);
    ensureGLObjects();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    drawnIndices_ += indices_.size();
    vertices_.clear();
    indices_.clear();
}

void Renderer::pushTarget(uint32_t framebuffer, int x, int y, int width, int height, Size designSize, bool hasStencil) {
    // Pending triangles belong to the previous target and must be drawn while it is still bound.
    flush();
    Target t;
    t.framebuffer = framebuffer;
    t.x = x, t.y = y, t.width = width, t.height = height;
    t.designSize = designSize;
    t.hasStencil = hasStencil;
    buildProjections(designSize, t.ortho, t.perspective);
    // Read before applyTargetGLState() rebinds, so popTarget() can put back what was there,
    // including bindings made outside this class.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &t.savedFramebuffer);
    glGetIntegerv(GL_VIEWPORT, t.savedViewport);
    t.savedStencilTest = glIsEnabled(GL_STENCIL_TEST);
    targets_.push_back(t);
    applyTargetGLState();
}

void Renderer::popTarget() {
    if (targets_.empty()) return;
    // The flush comes before the pop because it takes its projection from the top of the stack.
    flush();
    Target t = targets_.back();
    targets_.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(t.savedFramebuffer));
    glViewport(t.savedViewport[0], t.savedViewport[1], t.savedViewport[2], t.savedViewport[3]);
    // An outer target's stencil test is rebuilt from its own layers; only the last pop goes back
    // to the stencil switch saved at push time.
    if (!targets_.empty()) {
        applyStencil();
    } else {
        if (t.savedStencilTest)
            glEnable(GL_STENCIL_TEST);
        else
            glDisable(GL_STENCIL_TEST);
    }
}

void Renderer::applyTargetGLState() {
    const Target& t = targets_.back();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(t.x, t.y, t.width, t.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencil();
}

Size Renderer::getTargetSize() const { return targets_.empty() ? Size::ZERO : targets_.back().designSize; }
int Renderer::getTargetPixelsWide() const { return targets_.empty() ? 0 : targets_.back().width; }
int Renderer::getTargetPixelsHigh() const { return targets_.empty() ? 0 : targets_.back().height; }
uint32_t Renderer::getTargetFramebuffer() const { return targets_.empty() ? 0 : targets_.back().framebuffer; }
bool Renderer::targetHasStencil() const { return !targets_.empty() && targets_.back().hasStencil; }
int Renderer::getStencilDepth() const {
    return targets_.empty() ? 0 : static_cast<int>(targets_.back().stencilLayers.size());
}

void Renderer::applyStencil() {
    if (targets_.empty()) return;
    const Target& t = targets_.back();
    size_t depth = t.stencilLayers.size();
    // With no layers, or no buffer to hold them, nothing is clipped.
    if (depth == 0 || !t.hasStencil) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    GLuint mask = 0, ref = 0;
    // The layer being written is not yet part of the test.
    size_t tested = inStencilWrite_ ? depth - 1 : depth;
    // Each layer owns one stencil bit. With layers {true, false}, the second one inverted, mask is
    // 3 and ref is 1: a pixel must be inside the first shape and outside the second.
    for (size_t i = 0; i < tested; ++i) {
        mask |= 1u << i;
        if (t.stencilLayers[i]) ref |= 1u << i;
    }
    glEnable(GL_STENCIL_TEST);
    if (inStencilWrite_) {
        GLuint bit = 1u << (depth - 1);
        // Only inside the outer layers (the test compares their bits); a pass sets this bit.
        glStencilMask(bit);
        // GL masks the reference for the test but GL_REPLACE writes it through the stencil mask.
        // Writing a third layer over the two above compares 1 under mask 3 and stores 5 through
        // mask 4, so only bit 2 changes.
        glStencilFunc(GL_EQUAL, ref | bit, mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        // Content drawn inside the clip must not alter the layers' bits.
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, ref, mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

bool Renderer::beginStencilLayer(float alphaThreshold) {
    // On false no layer was pushed, so the caller must not end one: that would remove an enclosing
    // layer.
    if (targets_.empty() || !targets_.back().hasStencil) return false;
    Target& t = targets_.back();
    // The stencil buffer has 8 bits, one for each layer.
    if (t.stencilLayers.size() >= 8) {
        ELOGW(kTag, "clipping nested deeper than 8 levels is drawn unclipped");
        return false;
    }
    // Content drawn so far must be clipped by the outer layers only.
    flush();
    t.stencilLayers.push_back(true);
    GLuint bit = 1u << (t.stencilLayers.size() - 1);
    // Start the layer empty.
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    inStencilWrite_ = true;
    stencilThreshold_ = alphaThreshold;
    // The shape should leave a trace in the stencil buffer only, not in the picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    applyStencil();
    return true;
}

void Renderer::endStencilWrite(bool inverted) {
    // The shape's triangles may still be batched; they must be drawn while colour writes are off
    // and inStencilWrite_ still selects the stencil program.
    flush();
    inStencilWrite_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The stored flag is the bit value that content must find: true draws inside the shape, false
    // outside it.
    if (!targets_.empty() && !targets_.back().stencilLayers.empty()) targets_.back().stencilLayers.back() = !inverted;
    applyStencil();
}

void Renderer::endStencilLayer() {
    // The clipped content must be drawn before its layer leaves the test.
    flush();
    if (targets_.empty() || targets_.back().stencilLayers.empty()) return;
    // The layer's bit stays in the buffer but is no longer in the mask, and it is cleared when the
    // layer is used again.
    targets_.back().stencilLayers.pop_back();
    applyStencil();
}

} // namespace engine

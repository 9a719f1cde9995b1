#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLResource.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {

class GLProgram;
class Node;
class Texture2D;

// One vertex as the engine's programs take it.
struct Vertex {
    float x = 0.f, y = 0.f, z = 0.f;
    uint8_t r = 255, g = 255, b = 255, a = 255; // premultiplied colour
    float u = 0.f, v = 0.f;
};

// What a run of triangles is drawn with; a batch lasts while all of it agrees.
struct DrawState {
    GLProgram* program = nullptr; // null: the standard position-texture-colour program
    Texture2D* texture = nullptr; // null: plain white
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

// Draws the scene graph over GL ES 3.0. Nodes hand it triangles in their content space with the
// transform to the current target's design space; it transforms them on the CPU and batches
// consecutive triangles that share program, texture and blend function (a uniform set on a
// program ends the batch first, so every draw sees the values it was queued with). Batches are
// drawn in the order they were queued: anything that changes GL state (targets, stencils)
// flushes first. Triangles with a z other than 0 (nodes turned about x or y) are drawn with a
// perspective projection whose z = 0 plane equals the orthographic one; no face culling.
class Renderer : public SceneRenderer, public GLResource {
public:
    static constexpr uint32_t kAttribPosition = 0;
    static constexpr uint32_t kAttribColor = 1;
    static constexpr uint32_t kAttribTexCoord = 2;

    Renderer();
    ~Renderer() override;

    // The renderer of the current view; made on first use when no view has one.
    static Renderer& current();
    // Draws what the current renderer has queued (no-op without one).
    static void flushCurrent();

    void renderScene(Scene& running, GLView& view) override;
    // Draws a tree onto the current target as if it were the root (a scene, or a node drawn
    // into a render texture with its own local transform).
    void visitRoot(Node& root);

    // Four vertices per quad, in content space: bottom-left, bottom-right, top-left, top-right.
    void drawQuads(const DrawState& state, const Mat4& transform, const Vertex* vertices, size_t quadCount);
    void drawTriangles(const DrawState& state, const Mat4& transform, const Vertex* vertices, size_t vertexCount,
                       const uint32_t* indices, size_t indexCount);
    void flush();

    // A drawing target: framebuffer, pixel viewport and the design size mapped onto it. The
    // previous binding, viewport and stencil state come back on pop.
    void pushTarget(uint32_t framebuffer, int x, int y, int width, int height, Size designSize, bool hasStencil);
    void popTarget();
    Size getTargetSize() const;
    int getTargetPixelsWide() const;
    int getTargetPixelsHigh() const;
    uint32_t getTargetFramebuffer() const;
    bool targetHasStencil() const;

    // Stencil layers of the current target (clipping nodes; one bit per nesting level).
    // beginStencilLayer returns false when the target has no free stencil bit.
    bool beginStencilLayer(float alphaThreshold);
    void endStencilWrite(bool inverted);
    void endStencilLayer();
    int getStencilDepth() const;

    // Draw statistics since the last renderScene (or reset).
    size_t getDrawCallCount() const { return drawCalls_; }
    size_t getQuadCount() const { return drawnIndices_ / 6; }
    void resetStatistics() { drawCalls_ = 0, drawnIndices_ = 0; }

    Texture2D* getWhiteTexture();

    // The node's displayed colour × displayed opacity (× an extra tint), premultiplied, 0..255.
    static void nodeColor(const Node& node, uint8_t rgba[4], const float tint[4] = nullptr);

protected:
    void dropGLObjects(bool contextAlive) override;

private:
    struct Target {
        uint32_t framebuffer = 0;
        int x = 0, y = 0, width = 0, height = 0;
        Size designSize;
        bool hasStencil = false;
        float ortho[16] = {};
        float perspective[16] = {};
        std::vector<bool> stencilLayers; // true: the layer's bit must be set to draw
        // What was bound before this target, restored on pop.
        int savedFramebuffer = 0;
        int savedViewport[4] = {};
        bool savedStencilTest = false;
    };

    bool batchMatches(const DrawState& state, bool perspective) const;
    void beginBatch(const DrawState& state, bool perspective);
    void ensureGLObjects();
    void applyStencil();
    void applyTargetGLState();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> quadIndices_; // 0 1 2, 2 1 3 per quad, grown on demand
    DrawState batchState_;
    bool batchPerspective_ = false;
    bool batchOpen_ = false;

    std::vector<Target> targets_;
    bool inStencilWrite_ = false;
    float stencilThreshold_ = 1.f;

    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    RefPtr<Texture2D> white_;
    void* context_ = nullptr;
    size_t drawCalls_ = 0;
    size_t drawnIndices_ = 0;
};

} // namespace engine

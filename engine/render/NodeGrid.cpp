/*
 * Draws a node's subtree either directly or, while its grid is active, into an off-screen picture
 * that is then stretched over the grid's vertices. The grid's extent is set to the current
 * target's size before its vertices are read, so picture and grid cover the same area.
 */
#include "engine/render/NodeGrid.h"

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<NodeGrid> NodeGrid::create() {
    RefPtr<NodeGrid> n(new NodeGrid());
    return n->init() ? n : nullptr;
}

void NodeGrid::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!grid_ || !grid_->isActive()) {
        // Frees the picture while it is not needed; the next capture makes a new one.
        picture_.release();
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    Size extent = renderer.getTargetSize();
    grid_->setExtent(extent);
    uint32_t flags = processParentFlags(parentFlags);
    Mat4 transform = parentTransform * getNodeToParentTransform();
    Texture2D* texture = picture_.capture(renderer, [&] { visitContent(renderer, transform, flags); });
    if (!texture) return;

    int cols = grid_->getColumns(), rows = grid_->getRows();
    std::vector<Vertex> vertices(static_cast<size_t>(cols + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            Vertex& v = vertices[static_cast<size_t>(j) * (cols + 1) + i];
            Vec2 p = grid_->getVertex(i, j);
            v.x = p.x, v.y = p.y;
            // The picture's texture has its bottom row at v = 0, like the grid.
            v.u = static_cast<float>(i) / cols;
            v.v = static_cast<float>(j) / rows;
        }
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(cols) * rows * 6);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Vertices lie row by row, cols + 1 to a row. With 2 columns, cell (0, 0) uses 0 and 1
            // below, 3 and 4 above, giving triangles 0 1 3 and 3 1 4.
            uint32_t bl = static_cast<uint32_t>(j * (cols + 1) + i), br = bl + 1;
            uint32_t tl = bl + static_cast<uint32_t>(cols + 1), tr = tl + 1;
            for (uint32_t k : {bl, br, tl, tl, br, tr})
                indices.push_back(k);
        }
    // The node's transform is already in the picture, so the mesh is drawn with the identity.
    renderer.drawTriangles({nullptr, texture, BlendFunc::ALPHA_PREMULTIPLIED}, Mat4::IDENTITY, vertices.data(),
                           vertices.size(), indices.data(), indices.size());
}

} // namespace engine

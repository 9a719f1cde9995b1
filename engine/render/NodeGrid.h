#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GridMesh.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children are drawn to an off-screen picture of the target's size and then
// through its grid's (deformable) vertices. Without a grid, or with an inactive one, the
// children are drawn as usual. Grid actions (Waves, Liquid) give it a grid and bend it.
class NodeGrid : public Node {
public:
    static RefPtr<NodeGrid> create();

    void setGrid(GridMesh* grid) { grid_ = grid; }
    GridMesh* getGrid() const { return grid_.get(); }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    NodeGrid() = default;

private:
    RefPtr<GridMesh> grid_;
    OffscreenTarget picture_;
};

} // namespace engine

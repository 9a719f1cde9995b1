#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// A columns × rows grid of cells laid over the drawing target (the screen, or the render
// texture being drawn into): the vertices of a grid node's picture. Grid actions move the
// vertices by offsets from their flat places; an inactive grid is not drawn through at all.
class GridMesh : public Ref {
public:
    static RefPtr<GridMesh> create(int columns, int rows);

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    // The target the grid lies over (set by the grid node as it draws).
    void setExtent(Size extent) { extent_ = extent; }
    Size getExtent() const { return extent_; }

    // Vertex (i, j), i in 0..columns, j in 0..rows from the bottom-left: where it lies flat,
    // and where it lies now.
    Vec2 getOriginalVertex(int i, int j) const;
    Vec2 getVertex(int i, int j) const;
    void setVertex(int i, int j, Vec2 position);
    // Every vertex back where it lies flat.
    void flatten();
    bool isFlat() const;

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

private:
    GridMesh() = default;
    int columns_ = 1, rows_ = 1;
    Size extent_;
    std::vector<Vec2> offsets_;
    bool active_ = true;
};

} // namespace engine

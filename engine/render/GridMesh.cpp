/*
 * Stores a bendable grid as one offset per vertex from its flat place. Flat places are computed
 * from the extent when asked for, so a new extent moves the whole mesh while the offsets stay.
 */
#include "engine/render/GridMesh.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<GridMesh> GridMesh::create(int columns, int rows) {
    if (columns < 1 || rows < 1 || columns > 256 || rows > 256) {
        ELOGE("render", "grid of %dx%d cells refused", columns, rows);
        return nullptr;
    }
    RefPtr<GridMesh> g(new GridMesh());
    g->columns_ = columns;
    g->rows_ = rows;
    // There is one more vertex than cells each way: 4 x 3 cells need 5 x 4 = 20 offsets, stored
    // row by row.
    g->offsets_.assign(static_cast<size_t>(columns + 1) * (rows + 1), Vec2::ZERO);
    // The window size serves until setExtent gives another target size.
    g->extent_ = Director::getInstance()->getWinSize();
    return g;
}

Vec2 GridMesh::getOriginalVertex(int i, int j) const {
    return {extent_.width * static_cast<float>(i) / static_cast<float>(columns_),
            extent_.height * static_cast<float>(j) / static_cast<float>(rows_)};
}

Vec2 GridMesh::getVertex(int i, int j) const {
    // Indices outside the grid read the nearest edge vertex, whereas setVertex ignores them.
    i = std::clamp(i, 0, columns_);
    j = std::clamp(j, 0, rows_);
    return getOriginalVertex(i, j) + offsets_[static_cast<size_t>(j) * (columns_ + 1) + i];
}

void GridMesh::setVertex(int i, int j, Vec2 position) {
    if (i < 0 || j < 0 || i > columns_ || j > rows_) return;
    // With 4 columns a row holds 5 vertices, so vertex (2, 1) is entry 7. On an 800 wide extent
    // its flat x is 400, and setting x to 410 stores an offset of 10.
    offsets_[static_cast<size_t>(j) * (columns_ + 1) + i] = position - getOriginalVertex(i, j);
}

void GridMesh::flatten() { std::fill(offsets_.begin(), offsets_.end(), Vec2::ZERO); }

bool GridMesh::isFlat() const {
    return std::all_of(offsets_.begin(), offsets_.end(), [](Vec2 v) { return v == Vec2::ZERO; });
}

} // namespace engine

/*
 * Gives a grid node a mesh of the action's size when the action starts, and lets go of it when it
 * stops. Subclasses set the size through initWithGrid and bend the mesh they get from grid().
 */
#include "engine/render/GridAction.h"

#include "engine/base/Log.h"
#include "engine/render/NodeGrid.h"

namespace engine {

bool GridAction::initWithGrid(float duration, int columns, int rows) {
    if (columns < 1 || rows < 1) {
        ELOGW("render", "grid action of %dx%d cells refused", columns, rows);
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    return initWithDuration(duration);
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops the mesh of an earlier run, so that grid() is null if the new target is no grid node.
    grid_ = nullptr;
    auto* node = dynamic_cast<NodeGrid*>(target);
    if (!node) {
        ELOGW("render", "grid action on a node that is not a grid node: nothing bends");
        return;
    }
    GridMesh* current = node->getGrid();
    if (current && current->getColumns() == columns_ && current->getRows() == rows_) {
        grid_ = current;
    } else {
        grid_ = GridMesh::create(columns_, rows_);
        node->setGrid(grid_);
    }
    // GridMesh::create refuses more than 256 cells a side, which leaves no mesh to activate.
    if (grid_) grid_->setActive(true);
}

void GridAction::stop() {
    if (grid_ && !keepsGridWhenStopped()) {
        grid_->flatten();
        grid_->setActive(false);
    }
    grid_ = nullptr;
    ActionInterval::stop();
}

} // namespace engine

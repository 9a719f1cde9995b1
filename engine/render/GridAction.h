#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GridMesh.h"

namespace engine {

class NodeGrid;

// Base of the actions that bend a grid node's grid. At the start the target gets a grid of the
// action's size (an existing grid of that size is kept, bent as it is). On a target that is
// not a grid node the action only takes its time. What stopping does to the grid is each
// action's choice (keepsGridWhenStopped).
class GridAction : public ActionInterval {
public:
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }

    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    GridAction() = default;
    bool initWithGrid(float duration, int columns, int rows);
    // The grid being bent, null when the target is no grid node.
    GridMesh* grid() const { return grid_.get(); }
    virtual bool keepsGridWhenStopped() const { return true; }

    int columns_ = 1, rows_ = 1;

private:
    RefPtr<GridMesh> grid_;
};

} // namespace engine

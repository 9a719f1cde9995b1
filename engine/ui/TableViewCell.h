#pragma once

#include <cstddef>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a TableView; reused for other indices once scrolled away.
class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    static RefPtr<TableViewCell> create() { return createAndInit<TableViewCell>(); }

    size_t getIdx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }
    // Called when the cell goes back to the table's reuse queue.
    virtual void reset() { idx_ = kNoIndex; }

private:
    size_t idx_ = kNoIndex;
};

} // namespace engine

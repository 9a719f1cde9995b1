#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A plain grouping node the size of the window. Its position is its lower-left corner whatever
// its anchor; it still turns and scales about the anchor.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer() = default;
    bool init() override;
};

} // namespace engine

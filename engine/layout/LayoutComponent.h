#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/NodeComponent.h"

namespace engine {

// The relative placement a layout gives a node: position and size as fractions of the
// parent's size, applied by LayoutLoader::doLayout.
class LayoutComponent : public NodeComponent {
public:
    static RefPtr<LayoutComponent> create() { return RefPtr<LayoutComponent>(new LayoutComponent()); }

    void setPercentPosition(std::optional<Vec2> percent) { percentPosition_ = percent; }
    const std::optional<Vec2>& getPercentPosition() const { return percentPosition_; }
    void setPercentSize(std::optional<Size> percent) { percentSize_ = percent; }
    const std::optional<Size>& getPercentSize() const { return percentSize_; }

private:
    LayoutComponent() = default;
    std::optional<Vec2> percentPosition_;
    std::optional<Size> percentSize_;
};

} // namespace engine

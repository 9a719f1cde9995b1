#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node is drawn (or, inverted, only where it is not),
// through the target's stencil buffer: the screen's, or a render texture's depth-stencil buffer.
// The stencil is placed in the clipping node's space, enters and leaves the stage with it and
// is never drawn itself. With an alpha threshold t below 1 only stencil pixels whose alpha is
// above t count; at 1 (the default) the whole drawn stencil geometry counts. Clipping nodes
// nest (one stencil bit per level, up to 8). Without a stencil nothing is drawn, or everything
// when inverted.
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

} // namespace engine

/*
 * Clips a node's content through a stencil layer of the renderer. visit opens the layer, draws the
 * stencil into it, switches to testing, draws the content and closes the layer. The stencil is
 * held apart from the children, so each stage event is passed on to it by hand.
 */
#include "engine/render/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create() {
    RefPtr<ClippingNode> c(new ClippingNode());
    return c->init() ? c : nullptr;
}

RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    RefPtr<ClippingNode> c = create();
    if (c) c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same node again must not make it leave and re-enter the stage.
    if (stencil_ == stencil) return;
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        // During a transition this call is left out; onEnterTransitionDidFinish makes it later.
        if (isTransitionFinished()) stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving runs in the opposite order to entering: the stencil first, then this node.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    uint32_t flags = processParentFlags(parentFlags);
    Mat4 transform = parentTransform * getNodeToParentTransform();
    if (!stencil_ || !stencil_->isVisible()) {
        // Nothing counts: all is cut away, or all is kept when inverted.
        if (inverted_) visitContent(renderer, transform, flags);
        return;
    }
    // No layer was opened on failure, so this path must return without endStencilWrite or
    // endStencilLayer.
    if (!renderer.beginStencilLayer(alphaThreshold_)) {
        // Shared by all clipping nodes, so the warning is logged once rather than every frame.
        static bool warned = false;
        if (!warned) ELOGW("render", "clipping node: the target has no free stencil bits; drawn unclipped");
        warned = true;
        visitContent(renderer, transform, flags);
        return;
    }
    stencil_->visit(renderer, transform, flags);
    renderer.endStencilWrite(inverted_);
    visitContent(renderer, transform, flags);
    renderer.endStencilLayer();
}

} // namespace engine

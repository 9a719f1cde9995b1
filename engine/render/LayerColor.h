#pragma once

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramHolder.h"
#include "engine/scene/Layer.h"

namespace engine {

// A filled rectangle over its content size (the window by default), placed by its lower-left
// corner. Its colour is the node's colour and its alpha the node's opacity, so tint and fade
// actions work on it.
class LayerColor : public Layer, public ProgramHolder {
public:
    // Transparent.
    static RefPtr<LayerColor> create();
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    // Colour of each corner (bottom-left, bottom-right, top-left, top-right), straight, 0..1.
    virtual void cornerColors(Color4F corners[4]) const;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine

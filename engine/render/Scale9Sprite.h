#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramHolder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture cut into nine parts by its cap insets (distances from its left, right, top and
// bottom edges, in picture pixels): corners keep their size, edges stretch along one axis, the
// centre along both, to fill the preferred size (the content size). Caps that do not fit the
// size shrink in proportion. Anchored at its centre.
class Scale9Sprite : public Node, public ProgramHolder {
public:
    // Insets default to a third of the picture on each side. Null for a missing picture.
    static RefPtr<Scale9Sprite> create(const std::string& path);
    static RefPtr<Scale9Sprite> create(const std::string& path, float left, float right, float top, float bottom);
    static RefPtr<Scale9Sprite> createWithTexture(Texture2D* texture);

    void setCapInsets(float left, float right, float top, float bottom);
    void setInsetLeft(float v) { setCapInsets(v, right_, top_, bottom_); }
    void setInsetRight(float v) { setCapInsets(left_, v, top_, bottom_); }
    void setInsetTop(float v) { setCapInsets(left_, right_, v, bottom_); }
    void setInsetBottom(float v) { setCapInsets(left_, right_, top_, v); }
    float getInsetLeft() const { return left_; }
    float getInsetRight() const { return right_; }
    float getInsetTop() const { return top_; }
    float getInsetBottom() const { return bottom_; }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const { return texture_ ? texture_->getContentSize() : Size::ZERO; }
    Texture2D* getTexture() const { return texture_.get(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Scale9Sprite() = default;

private:
    bool initWithTexture(Texture2D* texture);

    RefPtr<Texture2D> texture_;
    float left_ = 0.f, right_ = 0.f, top_ = 0.f, bottom_ = 0.f;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine

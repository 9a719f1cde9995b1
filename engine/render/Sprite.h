#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramHolder.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A textured quad: a rectangle of a texture (a picture, an atlas frame, a render target) at the
// size of its picture, anchored at its centre by default. Its colour and opacity tint the
// texels; flipping mirrors the picture inside the same quad.
class Sprite : public Node, public ProgramHolder {
public:
    // No picture yet: size 0, draws nothing.
    static RefPtr<Sprite> create();
    // Through the texture cache; null, with a log line, for a missing or corrupt picture.
    static RefPtr<Sprite> create(const std::string& path);
    static RefPtr<Sprite> create(const std::string& path, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // Looked up in the sprite-frame cache; null when no frame has that name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    bool init() override;

    // A new picture: the texture, rectangle and content size become the picture's. False (and
    // the sprite unchanged) when it cannot be loaded.
    bool setTexture(const std::string& path);
    // Another texture under the same rectangle (the whole texture if there was none).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // In texture pixels from its top-left corner; the content size follows.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& frameName);
    // A frame of what the sprite shows now.
    RefPtr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    void updateQuad();

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    Size untrimmedSize_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    // Content-space corners and texture coordinates: bottom-left, bottom-right, top-left, top-right.
    float corners_[4][2] = {};
    float texCoords_[4][2] = {};
};

} // namespace engine
